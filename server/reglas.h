#pragma once

#include "consulta.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <string>
#include <vector>

// What each script may be asked: the keys it reads and the rule each value must pass.
// Checked once, before any script runs; a request that fails gets an empty body.
namespace reglas {

enum class Regla {
    fecha,   // "yyyy-MM-dd", a real date
    codigo,  // letters, digits, "_" and "-", 1 to 20
    numero,  // 1 to 3 digits
    codigos, // a comma list of 1 to 100 codes
    texto,   // free text of at most 4096 characters (logins, passwords)
    fechaOVacia,  // a date, or empty for "any"
    codigoOVacio, // a code, or empty for "any" or "all"
    numeroOVacio, // a number, or empty for "all"
    montoOVacio,  // money text "1234" or "1234.5" or "1234.50", or empty for "none"
    contador,     // 1 to 18 digits (a change cursor)
};

struct Clave {
    const char* nombre;
    Regla regla;
    bool opcional = false;
};

// The keys of `script`; nullptr when the script is unknown.
const std::vector<Clave>* clavesDe(const QString& script);

// Whether one value passes its rule.
bool cumple(Regla regla, const QString& valor);

// Whether every key `script` reads is present (unless optional) and passes its rule.
bool consultaValida(const QString& script, const Consulta& c);

// Whether a key or value as received may be read at all: no NUL, no control character.
bool textoLimpio(const std::string& bytes);

// A draw's result may be published once its time has come by the server's clock:
// never for a later day, nor today before the draw's hour.
bool publicacionATiempo(const QDate& fecha, const QTime& horaSorteo, const QDateTime& ahora);

// The request log's name for a path: a known script or the results source as it is,
// anything else one fixed word, so that no query (nor its encoding) and no forged line
// reaches the log.
std::string rutaRegistrable(const std::string& ruta);

// Control characters and bytes outside printable ASCII as \xNN.
std::string escapado(const std::string& texto);

} // namespace reglas
