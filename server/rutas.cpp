#include "rutas.h"

#include "scripts.h"

#include <httplib.h>

#include <QHash>
#include <QString>

#include <cstdio>

namespace {

const char* const tipoTexto = "text/plain; charset=ISO-8859-1";

Consulta consultaDe(const httplib::Request& req)
{
    QHash<QString, QString> valores;
    // Equal keys keep their arrival order in the multimap; the first one counts.
    for (const auto& par : req.params) {
        const QString clave = QString::fromUtf8(par.first.c_str());
        if (!valores.contains(clave)) {
            valores.insert(clave, QString::fromUtf8(par.second.c_str()));
        }
    }
    return Consulta(valores);
}

void responder(httplib::Response& res, const QByteArray& cuerpo)
{
    res.status = 200;
    res.set_content(cuerpo.constData(), static_cast<size_t>(cuerpo.size()), tipoTexto);
}

} // namespace

const std::vector<Script>& tablaScripts()
{
    static const std::vector<Script> tabla = {
        {"validarUser.php", validarUser},
        {"datetime.php", datetimeScript},
        {"sorteospremiar3.php", sorteospremiar3},
        {"resultadosJuego.php", resultadosJuego},
        {"calcularpremios4.php", calcularpremios4},
        {"publicarPremios2.php", publicarPremios2},
        {"deshacerpremios.php", deshacerpremios},
        {"bancasactivas.php", bancasactivas},
        {"monitoragencias.php", monitoragencias},
        {"monitorsorteos2.php", monitorsorteos2},
        {"monitorresultados.php", monitorresultados},
        {"monitorventas.php", monitorventas},
        {"cargarsorteos.php", cargarsorteos},
        {"cargarresultados.php", cargarresultados},
        {"autopremiar.php", autopremiar},
        {"ventabancas2.php", ventabancas2},
        {"reportex.php", reportex},
    };
    return tabla;
}

void configurarRutas(httplib::Server& servidor, bool registro)
{
    // Small replies go out at once instead of waiting for the client's delayed ACK.
    servidor.set_tcp_nodelay(true);
    servidor.Get(R"(/Solvira/SolviraSU/([A-Za-z0-9_]+\.php))",
                 [](const httplib::Request& req, httplib::Response& res) {
                     const std::string nombre = req.matches[1];
                     for (const Script& s : tablaScripts()) {
                         if (nombre == s.nombre) {
                             responder(res, s.manejador(consultaDe(req)));
                             return;
                         }
                     }
                     res.status = 404;
                 });
    servidor.Get("/fuente/resultados.txt", [](const httplib::Request& req, httplib::Response& res) {
        responder(res, fuenteResultados(consultaDe(req)));
    });
    servidor.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404 && res.body.empty()) {
            res.set_content("No encontrado\n", tipoTexto);
        }
    });
    servidor.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            // An answer the console reads as "no answer", never a half-written body.
            res.status = 500;
            res.set_content("", tipoTexto);
        });
    if (registro) {
        servidor.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "%s %s -> %d (%zu bytes)\n", req.method.c_str(), req.path.c_str(),
                         res.status, res.body.size());
        });
    }
}
