// The reference server with one more route, for tests only: /prueba/vender sells one
// play through the server's sale path, as a terminal would. Never built into the
// production server.

#include "principal.h"
#include "venta.h"

#include <httplib.h>

#include <QString>

namespace {

QString valor(const httplib::Request& req, const char* clave)
{
    return QString::fromStdString(req.get_param_value(clave));
}

void rutasVenta(httplib::Server& servidor)
{
    servidor.Get("/prueba/vender", [](const httplib::Request& req, httplib::Response& res) {
        venta::Jugada j;
        j.fecha = valor(req, "f");
        j.hora = valor(req, "h");
        j.banca = valor(req, "b");
        j.parte2 = valor(req, "p2");
        j.parte3 = valor(req, "p3");
        j.parte4 = valor(req, "p4");
        j.ticket = valor(req, "t");
        j.juego = valor(req, "j");
        j.sorteo = valor(req, "s");
        j.numero = valor(req, "n");
        j.monto = valor(req, "m").toLongLong();
        switch (venta::vender(j)) {
        case venta::Desenlace::vendida:
            res.set_content("1", "text/plain");
            return;
        case venta::Desenlace::rechazada:
            res.set_content("0", "text/plain");
            return;
        case venta::Desenlace::fallo:
            res.status = 500;
            return;
        }
    });
}

} // namespace

int main(int argc, char* argv[])
{
    return principal(argc, argv, rutasVenta);
}
