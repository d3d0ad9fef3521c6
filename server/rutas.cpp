#include "rutas.h"

#include "reglas.h"
#include "scripts.h"

#include <httplib.h>

#include <QHash>
#include <QString>

#include <cstdio>
#include <optional>

namespace {

const char* const tipoTexto = "text/plain; charset=ISO-8859-1";

QString texto(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
}

// Keys and values are read whole, with their length; one holding a NUL or another
// control character makes the whole query unreadable.
std::optional<Consulta> consultaDe(const httplib::Request& req)
{
    QHash<QString, QString> valores;
    // Equal keys keep their arrival order in the multimap; the first one counts.
    for (const auto& par : req.params) {
        if (!reglas::textoLimpio(par.first) || !reglas::textoLimpio(par.second)) {
            return std::nullopt;
        }
        const QString clave = texto(par.first);
        if (!valores.contains(clave)) {
            valores.insert(clave, texto(par.second));
        }
    }
    return Consulta(valores);
}

// The query of `script` read and checked against its keys; nullopt answers "no answer".
std::optional<Consulta> consultaValida(const QString& script, const httplib::Request& req)
{
    const std::optional<Consulta> c = consultaDe(req);
    if (!c || !reglas::consultaValida(script, *c)) {
        return std::nullopt;
    }
    return c;
}

void responder(httplib::Response& res, const QByteArray& cuerpo)
{
    res.status = 200;
    res.set_content(cuerpo.constData(), static_cast<size_t>(cuerpo.size()), tipoTexto);
}

// A shared reply goes out from the one buffer, not from a copy per request.
void responder(httplib::Response& res, std::shared_ptr<const QByteArray> cuerpo)
{
    if (!cuerpo || cuerpo->size() < 65536) {
        responder(res, cuerpo ? *cuerpo : QByteArray());
        return;
    }
    res.status = 200;
    const auto largo = static_cast<size_t>(cuerpo->size());
    res.set_content_provider(largo, tipoTexto,
                             [cuerpo, largo](size_t desde, size_t cuanto, httplib::DataSink& sink) {
                                 const size_t n = std::min(cuanto, largo - desde);
                                 return sink.write(cuerpo->constData() + desde, n);
                             });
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
        {"monitorventas.php", nullptr, monitorventas},
        {"cargarsorteos.php", cargarsorteos},
        {"cargarresultados.php", cargarresultados},
        {"autopremiar.php", autopremiar},
        {"ventabancas2.php", ventabancas2},
        {"reportex.php", reportex},
        {"limites.php", limitesScript},
        {"fijarlimite.php", fijarlimite},
    };
    return tabla;
}

std::shared_ptr<const QByteArray> ejecutar(const Script& s, const Consulta& c)
{
    if (s.compartido) {
        return s.compartido(c);
    }
    return std::make_shared<const QByteArray>(s.manejador(c));
}

std::shared_ptr<const QByteArray> atender(const Script& s, const httplib::Request& req,
                                          const derechos::Vinculos& v)
{
    const QString nombre = QString::fromLatin1(s.nombre);
    const auto c = consultaValida(nombre, req);
    if (!c) {
        return nullptr;
    }
    if (!v.activos) {
        return ejecutar(s, *c);
    }
    const QString direccion =
        derechos::direccionCliente(v, QString::fromStdString(req.remote_addr),
                                   QString::fromStdString(req.get_header_value("X-Forwarded-For")));
    if (!derechos::autorizado(v, direccion, nombre, *c)) {
        std::fprintf(stderr, "Sin derecho: %s %s\n",
                     reglas::escapado(direccion.toStdString()).c_str(), s.nombre);
        return nullptr;
    }
    const std::shared_ptr<const QByteArray> cuerpo = ejecutar(s, *c);
    if (nombre == QLatin1String("validarUser.php") && cuerpo && cuerpo->startsWith("1\n")) {
        derechos::vincular(direccion, c->valor(QStringLiteral("u")));
    }
    return cuerpo;
}

void configurarRutas(httplib::Server& servidor, bool registro, const derechos::Vinculos& vinculos)
{
    // Small replies go out at once instead of waiting for the client's delayed ACK.
    servidor.set_tcp_nodelay(true);
    servidor.Get(R"(/Solvira/SolviraSU/([A-Za-z0-9_]+\.php))",
                 [vinculos](const httplib::Request& req, httplib::Response& res) {
                     const std::string nombre = req.matches[1];
                     for (const Script& s : tablaScripts()) {
                         if (nombre == s.nombre) {
                             responder(res, atender(s, req, vinculos));
                             return;
                         }
                     }
                     res.status = 404;
                 });
    servidor.Get("/fuente/resultados.txt", [](const httplib::Request& req, httplib::Response& res) {
        const auto c = consultaValida(QStringLiteral("/fuente/resultados.txt"), req);
        responder(res, c ? fuenteResultados(*c) : QByteArray());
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
            std::fprintf(stderr, "%s %s -> %d (%zu bytes)\n", reglas::escapado(req.method).c_str(),
                         reglas::rutaRegistrable(req.path).c_str(), res.status, res.body.size());
        });
    }
}
