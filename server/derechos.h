#pragma once

#include "consulta.h"

#include <QString>
#include <QStringList>

// The right each script needs, in one place. Empty: always answered (login, clock).
namespace derechos {

// The permission code that `script` needs; "root" when only "root" may use it.
QString derechoDe(const QString& script);

// Whether an account with `permisos` (a comma list as stored) may run `script`.
bool permitido(const QString& permisos, const QString& script);

// The account bound to an address, as stored (comma lists).
struct Cuenta {
    QString login;
    QString permisos;
    QString juegos;
    QString superBanca;
    QString juegosSuperBanca;
};

// Whether `cuenta` may run `script` on this query: the script's code, and every game,
// super bank and account the query names must be the account's own. "root" first in
// the permissions passes.
bool permitido(const Cuenta& cuenta, const QString& script, const Consulta& consulta);

// Rights bound to client addresses, kept in the database so that they survive a restart
// and hold for every server process on it.
struct Vinculos {
    bool activos = false;
    qint64 vigenciaSegundos = 12 * 3600;
    // Reverse proxies whose X-Forwarded-For names the client.
    QStringList proxies;
};

// The client's address: the peer, or the last X-Forwarded-For hop when the peer is a
// trusted proxy.
QString direccionCliente(const Vinculos& v, const QString& par, const QString& reenviadoPor);

// After a successful login from `direccion`: that address now has `login`'s rights.
bool vincular(const QString& direccion, const QString& login);

// Whether `direccion` may run `script` on `consulta` now: bound within the validity
// period to an account with the right. An answered request renews the binding.
bool autorizado(const Vinculos& v, const QString& direccion, const QString& script,
                const Consulta& consulta);

} // namespace derechos
