#pragma once

#include <QString>

#include <optional>

// Dashboard sessions, kept in the database so that every server process behind one
// address shares them. The cookie holds a random id; the database only its hash.
namespace tablero {

struct Sesion {
    QString login;
    QString csrf;
    QString permisos;
    QString juegos;
};

constexpr qint64 duracionSesion = 12 * 3600;

// A new session for `login`, with its audit record in the same transaction; the id for
// the cookie in `id`. False on a storage failure (then there is no session).
bool abrirSesion(const QString& login, QString* id, QString* csrf);
// The live session of `id`, with the account's current rights.
std::optional<Sesion> buscarSesion(const QString& id);
// Ends it, with its audit record; false on a storage failure.
bool cerrarSesion(const QString& id, const QString& login);

// Random bytes as hex, from libsodium.
QString aleatorio(int bytes);
// Constant-time comparison of two tokens.
bool mismoToken(const QString& a, const QString& b);

// Failed logins, per account and per address, in this process: after too many within
// the window, further attempts are refused without checking the password.
bool frenado(const QString& login, const QString& direccion);
void anotarFallo(const QString& login, const QString& direccion);
void anotarExito(const QString& login);

} // namespace tablero
