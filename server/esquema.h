#pragma once

#include <QString>

namespace esquema {

// The schema version this program writes.
int versionActual();

// Bring the open database up to versionActual(), one migration per step, each in its
// own transaction. False (with `error` filled) when a step fails or the file is newer
// than this program.
// `hasta` stops at an older version (tests of an upgrade start from one).
bool actualizar(QString* error, int hasta = -1);

// Run a script of SQL statements separated by ";" in one transaction (used to seed
// test databases). False with `error` filled when a statement fails.
bool ejecutarGuion(const QString& guion, QString* error);

} // namespace esquema
