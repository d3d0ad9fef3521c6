#pragma once

#include <QString>

// Password hashes in libsodium's self-describing string form.
namespace claves {

bool iniciar();
QString hashClave(const QString& clave); // empty on failure
bool verificarClave(const QString& hash, const QString& clave);

} // namespace claves
