#pragma once

// The engine the server tests run on: SQLite files by default, or databases of a
// throwaway PostgreSQL cluster when SOLVIRA_PRUEBA_POSTGRES names its socket directory
// (set by CTest for the "_postgres" runs of the server suite).

#include <QSqlDatabase>
#include <QString>

namespace basesprueba {

bool enPostgres();

// The URI of a new empty database, or of a copy of `plantilla` (a URI); empty when the
// cluster refused.
QString nuevaBase(const QString& plantilla = QString());
void borrarBase(const QString& uri);

// A connection named `nombre` to a SQLite file or a postgresql:// URI (opened or not:
// check isOpen()).
QSqlDatabase abrir(const QString& rutaOUri, const QString& nombre, bool soloLectura = false);

} // namespace basesprueba
