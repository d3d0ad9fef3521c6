#pragma once

#include <QString>

namespace esquema {

// Bring a PostgreSQL database to `versionActual` in one transaction under an advisory
// lock, so that several processes starting at once on an empty database all come up.
bool actualizarPostgres(int versionActual, QString* error);

} // namespace esquema
