// The reference server with one more route, for tests only: /prueba/vender sells one
// play through the server's sale path, as a terminal would. Never built into the
// production server.

#include "consulta.h"
#include "principal.h"
#include "venta.h"

#include <QString>

namespace {

bool rutaVenta(const PeticionHttp& req, RespuestaHttp* r)
{
    if (req.ruta != "/prueba/vender") {
        return false;
    }
    const std::optional<Consulta> c = leerConsulta(req.consulta);
    if (!c) {
        *r = RespuestaHttp{400, nullptr};
        return true;
    }
    venta::Jugada j;
    j.fecha = c->valor(QStringLiteral("f"));
    j.hora = c->valor(QStringLiteral("h"));
    j.banca = c->valor(QStringLiteral("b"));
    j.parte2 = c->valor(QStringLiteral("p2"));
    j.parte3 = c->valor(QStringLiteral("p3"));
    j.parte4 = c->valor(QStringLiteral("p4"));
    j.ticket = c->valor(QStringLiteral("t"));
    j.juego = c->valor(QStringLiteral("j"));
    j.sorteo = c->valor(QStringLiteral("s"));
    j.numero = c->valor(QStringLiteral("n"));
    j.monto = c->valor(QStringLiteral("m")).toLongLong();
    switch (venta::vender(j)) {
    case venta::Desenlace::vendida:
        *r = RespuestaHttp{200, std::make_shared<const QByteArray>(QByteArrayLiteral("1"))};
        break;
    case venta::Desenlace::rechazada:
        *r = RespuestaHttp{200, std::make_shared<const QByteArray>(QByteArrayLiteral("0"))};
        break;
    case venta::Desenlace::fallo:
        *r = RespuestaHttp{500, nullptr};
        break;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    return principal(argc, argv, rutaVenta);
}
