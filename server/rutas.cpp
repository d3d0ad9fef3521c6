/*
 * Turns an HTTP request into an answer: the dashboard's paths are tried first, then the scripts
 * under their prefix, then the results source, and the rest gets 404. A script request has its
 * query checked against reglas, its client address worked out and, when links are active, its
 * rights checked before the handler runs. A refused script request still answers 200, with a null
 * body. configurarRutas wraps all this in the one function the server calls, which also catches
 * exceptions and writes the request log.
 */
#include "rutas.h"

#include "bitacora.h"
#include "reglas.h"
#include "scripts.h"
#include "tablero/tablero.h"

#include <QHash>
#include <QString>

#include <cstdio>
#include <optional>

namespace {

// The query of `script` read and checked against its keys; nullopt answers "no answer".
std::optional<Consulta> consultaValida(const QString& script, const PeticionHttp& req)
{
    // An unreadable query and one that breaks the script's rules end alike, so the client cannot
    // tell which it was.
    const std::optional<Consulta> c = leerConsulta(req.consulta);
    if (!c || !reglas::consultaValida(script, *c)) {
        return std::nullopt;
    }
    return c;
}

// Takes the body by shared pointer, so a body shared between requests is sent without a copy. A
// null pointer is kept as it is.
RespuestaHttp respuesta(std::shared_ptr<const QByteArray> cuerpo)
{
    return RespuestaHttp{200, std::move(cuerpo), {}, {}};
}

RespuestaHttp respuesta(const QByteArray& cuerpo)
{
    return respuesta(std::make_shared<const QByteArray>(cuerpo));
}

} // namespace

// Each entry sets one of two handlers: a plain one that returns its own body, or, as for
// monitorventas.php, a null followed by one that returns a shared body. A new script also needs
// its entry in reglas, or its requests are refused before they reach the handler.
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
        {"monitorcambios.php", monitorcambios},
        {"cargarsorteos.php", cargarsorteos},
        {"cargarresultados.php", cargarresultados},
        {"autopremiar.php", autopremiar},
        {"ventabancas2.php", ventabancas2},
        {"reportex.php", reportex},
        {"bitacora.php", bitacoraScript},
        {"premiosporpagar.php", premiosporpagar},
        {"limites.php", limitesScript},
        {"fijarlimite.php", fijarlimite},
    };
    return tabla;
}

// The shared handler must be tested first, because `manejador` is null in such an entry.
std::shared_ptr<const QByteArray> ejecutar(const Script& s, const Consulta& c)
{
    if (s.compartido) {
        return s.compartido(c);
    }
    return std::make_shared<const QByteArray>(s.manejador(c));
}

std::shared_ptr<const QByteArray> atender(const Script& s, const PeticionHttp& req,
                                          const derechos::Vinculos& v)
{
    const QString nombre = QString::fromLatin1(s.nombre);
    const auto c = consultaValida(nombre, req);
    if (!c) {
        return nullptr;
    }
    const QString direccion = derechos::direccionCliente(v, QString::fromStdString(req.direccion),
                                                         QString::fromStdString(req.reenviadoPor));
    // Set before the script runs, so that the audit records written during it belong to this
    // request, and set even when links are inactive.
    bitacora::fijarPeticion(direccion, v.activos);
    if (!v.activos) {
        return ejecutar(s, *c);
    }
    if (!derechos::autorizado(v, direccion, nombre, *c)) {
        // The address is escaped because it may derive from what a proxy forwarded; the script's
        // name comes from the table.
        std::fprintf(stderr, "Sin derecho: %s %s\n",
                     reglas::escapado(direccion.toStdString()).c_str(), s.nombre);
        return nullptr;
    }
    const std::shared_ptr<const QByteArray> cuerpo = ejecutar(s, *c);
    // The address is linked to the login only after the script itself has accepted it, with a body
    // whose first line is "1". A failed login leaves the links as they were.
    if (nombre == QLatin1String("validarUser.php") && cuerpo && cuerpo->startsWith("1\n")) {
        derechos::vincular(direccion, c->valor(QStringLiteral("u")));
    }
    return cuerpo;
}

namespace {

const std::string prefijoScripts = "/Solvira/SolviraSU/";

RespuestaHttp enrutar(const PeticionHttp& req, const derechos::Vinculos& vinculos,
                      const tablero::Ajustes& ajustes)
{
    if (tablero::esRuta(req.ruta)) {
        return tablero::atender(req, ajustes);
    }
    if (req.ruta.compare(0, prefijoScripts.size(), prefijoScripts) == 0) {
        const std::string nombre = req.ruta.substr(prefijoScripts.size());
        for (const Script& s : tablaScripts()) {
            // The whole name must match; an unknown name under the prefix falls through to the 404
            // below.
            if (nombre == s.nombre) {
                return respuesta(atender(s, req, vinculos));
            }
        }
    } else if (req.ruta == "/fuente/resultados.txt") {
        // The rules for this path are stored under the full path, not under a script name. A bad
        // query gives an empty body with status 200.
        const auto c = consultaValida(QStringLiteral("/fuente/resultados.txt"), req);
        return respuesta(c ? fuenteResultados(*c) : QByteArray());
    }
    static const auto noEncontrado =
        std::make_shared<const QByteArray>(QByteArrayLiteral("No encontrado\n"));
    return RespuestaHttp{404, noEncontrado, {}, {}};
}

} // namespace

AtenderHttp configurarRutas(bool registro, const derechos::Vinculos& vinculos)
{
    tablero::Ajustes ajustes;
    ajustes.proxies = vinculos.proxies;
    // Captures copies, so the returned function does not depend on the caller's arguments staying
    // alive.
    return [registro, vinculos, ajustes](const PeticionHttp& req) {
        RespuestaHttp r;
        try {
            r = enrutar(req, vinculos, ajustes);
        } catch (...) {
            // An answer the console reads as "no answer", never a half-written body.
            r = RespuestaHttp{500, nullptr, {}, {}};
        }
        // Logged after the answer is built, so the line shows the final status, including a 500
        // from the catch. A null body counts as 0 bytes.
        if (registro) {
            std::fprintf(stderr, "%s %s -> %d (%d bytes)\n", reglas::escapado(req.metodo).c_str(),
                         reglas::rutaRegistrable(req.ruta).c_str(), r.estado,
                         r.cuerpo ? r.cuerpo->size() : 0);
        }
        return r;
    };
}
