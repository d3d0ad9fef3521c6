#pragma once

#include <QString>
#include <QStringList>

// The right each script needs, in one place. Empty: always answered (login, clock).
namespace derechos {

// The permission code that `script` needs; "root" when only "root" may use it.
QString derechoDe(const QString& script);

// Whether an account with `permisos` (a comma list as stored) may run `script`.
bool permitido(const QString& permisos, const QString& script);

} // namespace derechos
