/*
 * Decides what a request may ask, when a result may be published and what a log line may show. A
 * constant table maps each script to its keys and their rules; consultaValida runs a query through
 * it key by key with cumple, and rutaRegistrable uses the same table to recognise paths. The table
 * is built on first use and then only read, and the other functions work on their arguments alone,
 * so threads can call them without a lock.
 */
#include "reglas.h"

#include "limites.h"

#include <QHash>

#include <algorithm>

namespace reglas {

namespace {

using Tabla = QHash<QString, std::vector<Clave>>;

// A third value of true marks an optional key. An entry with no keys is a known script that reads
// nothing, which differs from a script that is absent: the first accepts a query, the second is
// refused.
const Tabla& tabla()
{
    static const Tabla t = {
        {QStringLiteral("validarUser.php"), {{"u", Regla::texto}, {"p", Regla::texto}}},
        {QStringLiteral("datetime.php"), {}},
        {QStringLiteral("sorteospremiar3.php"), {}},
        {QStringLiteral("resultadosJuego.php"), {{"f", Regla::fecha}, {"j", Regla::codigo}}},
        {QStringLiteral("calcularpremios4.php"),
         {{"f", Regla::fecha}, {"j", Regla::codigo}, {"s", Regla::codigo}, {"a", Regla::numero}}},
        {QStringLiteral("publicarPremios2.php"),
         {{"f", Regla::fecha}, {"j", Regla::codigo}, {"s", Regla::codigo}, {"a", Regla::numero}}},
        {QStringLiteral("deshacerpremios.php"),
         {{"f", Regla::fecha}, {"j", Regla::codigo}, {"s", Regla::codigo}}},
        {QStringLiteral("bancasactivas.php"), {}},
        {QStringLiteral("monitoragencias.php"), {}},
        {QStringLiteral("monitorsorteos2.php"), {{"u", Regla::texto}}},
        {QStringLiteral("monitorresultados.php"), {{"f", Regla::fecha}}},
        {QStringLiteral("monitorventas.php"), {{"f", Regla::fecha}, {"j", Regla::codigo}}},
        {QStringLiteral("monitorcambios.php"),
         {{"f", Regla::fecha}, {"j", Regla::codigo}, {"desde", Regla::contador}}},
        {QStringLiteral("cargarsorteos.php"), {}},
        {QStringLiteral("cargarresultados.php"), {}},
        {QStringLiteral("autopremiar.php"),
         {{"j", Regla::codigo}, {"s", Regla::codigo}, {"a", Regla::numero}}},
        {QStringLiteral("ventabancas2.php"), {{"d", Regla::fecha}, {"h", Regla::fecha}}},
        {QStringLiteral("reportex.php"),
         {{"bx", Regla::codigo}, {"j", Regla::codigos}, {"d", Regla::fecha}, {"h", Regla::fecha}}},
        {QStringLiteral("limites.php"), {{"j", Regla::codigo}}},
        {QStringLiteral("fijarlimite.php"),
         {{"j", Regla::codigo},
          {"s", Regla::codigoOVacio},
          {"n", Regla::numeroOVacio},
          {"l", Regla::montoOVacio}}},
        {QStringLiteral("bitacora.php"),
         {{"d", Regla::fechaOVacia, true},
          {"h", Regla::fechaOVacia, true},
          {"j", Regla::codigoOVacio, true},
          {"u", Regla::texto, true}}},
        {QStringLiteral("premiosporpagar.php"), {{"d", Regla::fecha}, {"h", Regla::fecha}}},
        {QStringLiteral("/fuente/resultados.txt"), {{"j", Regla::codigo, true}}},
    };
    return t;
}

} // namespace

// The pointer leads into the static table, so it stays valid while the program runs and the caller
// must not free it.
const std::vector<Clave>* clavesDe(const QString& script)
{
    const auto i = tabla().constFind(script);
    return i == tabla().constEnd() ? nullptr : &i.value();
}

bool cumple(Regla regla, const QString& valor)
{
    switch (regla) {
    case Regla::fecha:
        return esFecha(valor);
    case Regla::codigo:
        return esCodigo(valor);
    case Regla::numero:
        return esNumero(valor);
    case Regla::codigos:
        return esListaCodigos(valor);
    // size() counts UTF-16 units, so a character outside the basic plane uses two of the 4096.
    case Regla::texto:
        return valor.size() <= 4096;
    case Regla::fechaOVacia:
        return valor.isEmpty() || esFecha(valor);
    case Regla::codigoOVacio:
        return valor.isEmpty() || esCodigo(valor);
    case Regla::numeroOVacio:
        return valor.isEmpty() || esNumero(valor);
    case Regla::montoOVacio:
        return valor.isEmpty() || limites::centimosDeTexto(valor).has_value();
    // Eighteen digits always fit a signed 64-bit integer, whose largest value has nineteen. The
    // emptiness test is needed because all_of is true for an empty range, and the explicit '0' to
    // '9' range keeps out the digits of other scripts that isDigit() would accept.
    case Regla::contador:
        return !valor.isEmpty() && valor.size() <= 18 &&
               std::all_of(valor.begin(), valor.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    }
    return false;
}

// Keys that the table does not list are ignored, not refused. A bitacora.php query with no keys
// passes because all four are optional; resultadosJuego.php with only `f` fails for want of `j`.
bool consultaValida(const QString& script, const Consulta& c)
{
    const std::vector<Clave>* claves = clavesDe(script);
    if (!claves) {
        return false;
    }
    for (const Clave& clave : *claves) {
        const QString nombre = QString::fromLatin1(clave.nombre);
        // Optional means that the key may be absent, not that its value is free: the results
        // source accepts a query without `j`, but an empty `j` fails Regla::codigo.
        if (!c.tiene(nombre)) {
            if (clave.opcional) {
                continue;
            }
            return false;
        }
        if (!cumple(clave.regla, c.valor(nombre))) {
            return false;
        }
    }
    return true;
}

std::string rutaRegistrable(const std::string& ruta)
{
    static const std::string base = "/Solvira/SolviraSU/";
    if (ruta.compare(0, base.size(), base) == 0) {
        const QString script = QString::fromStdString(ruta.substr(base.size()));
        // The table also holds the results source under its full path, so the leading slash is
        // excluded; otherwise the script prefix followed by that path would pass for a known
        // script.
        if (!script.startsWith(QLatin1Char('/')) && clavesDe(script) != nullptr) {
            return ruta;
        }
    } else if (ruta == "/fuente/resultados.txt") {
        return ruta;
    }
    return "(otra-ruta)";
}

// The backslash is escaped too, so an escape in the output cannot be confused with the same
// characters in the input. A line feed becomes \x0a, and "é" in UTF-8 becomes \xc3\xa9.
std::string escapado(const std::string& texto)
{
    static const char cifras[] = "0123456789abcdef";
    std::string salida;
    for (const char c : texto) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would give
        // a negative index into `cifras`.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f || c == '\\') {
            salida += "\\x";
            salida += cifras[u >> 4];
            salida += cifras[u & 15];
        } else {
            salida += c;
        }
    }
    return salida;
}

// Bytes from 0x80 up pass, unlike in escapado, so that UTF-8 text with accents is accepted. Empty
// text passes as well.
bool textoLimpio(const std::string& bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

// The draw's own minute counts as on time: at 14:00:00 today's 14:00 draw may be published and the
// 14:01 one may not. For an earlier day the hour is not looked at.
bool publicacionATiempo(const QDate& fecha, const QTime& horaSorteo, const QDateTime& ahora)
{
    if (fecha > ahora.date()) {
        return false;
    }
    return fecha < ahora.date() || horaSorteo <= ahora.time();
}

} // namespace reglas
