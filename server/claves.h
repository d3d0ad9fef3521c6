#pragma once

#include <QString>

// Password hashes in libsodium's self-describing string form. At most maximoALaVez()
// hashes are computed or checked at once; further callers wait.
namespace claves {

bool iniciar();
QString hashClave(const QString& clave); // empty on failure
bool verificarClave(const QString& hash, const QString& clave);
// The same work as a failed check, for an account that does not exist.
void verificarFicticia(const QString& clave);
int maximoALaVez();

} // namespace claves
