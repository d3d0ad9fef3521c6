#pragma once

#include <QString>

// What differs between the two engines the server runs on, kept here so that the
// statements elsewhere are written once. SQLite (a file) is the default; a
// "postgresql://" URI in --base selects PostgreSQL.
namespace motor {

enum class Tipo { sqlite, postgres };

struct Destino {
    Tipo tipo = Tipo::sqlite;
    QString archivo;  // SQLite
    QString servidor; // PostgreSQL: host name or socket directory
    int puerto = -1;
    QString usuario;
    QString base;
    bool conClave = false; // a password was written in the URI (refused)
};

// Reads --base: a file path, or postgresql://[user@]host[:port]/db[?host=/socket/dir].
// False when the URI cannot be read; never echoes a password.
bool leerDestino(const QString& texto, Destino* destino, QString* error);

void fijar(const Destino& destino);
const Destino& actual();
bool esPostgres();

// How to say it on the current engine.
QString indice(const QString& nombre);       // pick this index (SQLite only takes a hint)
QString inicioEscritura();                   // a transaction that writes
QString inicioLectura();                     // a transaction that reads one snapshot
QString bloquearFilas(const QString& tabla); // lock the rows a SELECT read, to the end
QString redondear(const QString& expresion); // half away from zero, to an integer

// The driver's code for a violated unique or primary key.
bool esClaveRepetida(const QString& codigoNativo, const QString& texto);

} // namespace motor
