/*
 * Keeps the dashboard's login sessions in the database and the counts of failed logins in memory.
 * A session starts with a random id, of which only a hash is stored; later lookups and the logout
 * hash the id they receive and search for that. Starting and ending a session each write their
 * audit record in the same transaction as the session row. The failure counts belong to this
 * process, are shared by its threads under one mutex and vanish when it ends. A caller asks
 * frenado() before checking a password and then reports the outcome with anotarFallo() or
 * anotarExito().
 */
#include "tablero/sesiones.h"

#include "basedatos.h"
#include "bitacora.h"
#include "reloj.h"

#include <sodium.h>

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <mutex>

namespace tablero {

namespace {

// An unkeyed 32-byte libsodium hash as 64 hex digits. The same id always gives the same text,
// which is what lets a row be found by it.
QString huella(const QString& id)
{
    const QByteArray datos = id.toLatin1();
    unsigned char salida[32];
    crypto_generichash(salida, sizeof salida, reinterpret_cast<const unsigned char*>(datos.constData()),
                       static_cast<unsigned long long>(datos.size()), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(salida), sizeof salida).toHex());
}

qint64 ahora()
{
    return reloj::ahora().toSecsSinceEpoch();
}

// Accepts exactly what aleatorio(32) produces, 64 lowercase hex digits, so anything else is turned
// away before a query is made.
bool esIdValido(const QString& id)
{
    if (id.size() != 64) {
        return false;
    }
    for (const QChar c : id) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')))) {
            return false;
        }
    }
    return true;
}

using Reloj = std::chrono::steady_clock;
// Measured on the steady clock, so setting the system time neither shortens nor extends a window.
constexpr auto ventana = std::chrono::minutes(15);
constexpr int maximoPorCuenta = 5;
constexpr int maximoPorDireccion = 20;
// Bounded: past this many keys the oldest windows are dropped first.
constexpr int clavesMaximas = 10000;

// desde is the first failure of the window; later ones do not move it.
struct Fallos {
    int cuenta = 0;
    Reloj::time_point desde;
};

// Guards fallos. fallosDe() and sumarFallo() do not lock it themselves, so their callers must hold
// it.
std::mutex mutexFallos;
QHash<QString, Fallos> fallos;

int fallosDe(const QString& clave, Reloj::time_point t)
{
    const auto it = fallos.constFind(clave);
    if (it == fallos.constEnd() || t - it->desde > ventana) {
        return 0;
    }
    return it->cuenta;
}

void sumarFallo(const QString& clave, Reloj::time_point t)
{
    // Expired windows are removed first; if the table is still full it is emptied, so it never
    // holds more than clavesMaximas keys.
    if (fallos.size() >= clavesMaximas) {
        for (auto it = fallos.begin(); it != fallos.end();) {
            it = t - it->desde > ventana ? fallos.erase(it) : std::next(it);
        }
        if (fallos.size() >= clavesMaximas) {
            fallos.clear();
        }
    }
    Fallos& f = fallos[clave];
    // A new key has count 0 and starts its window here. Failures at minutes 0 and 10 count as 2,
    // while one at minute 16 starts again at 1.
    if (f.cuenta == 0 || t - f.desde > ventana) {
        f = Fallos{0, t};
    }
    ++f.cuenta;
}

} // namespace

// Two hex digits per byte, so the text is twice as long as the number asked for.
QString aleatorio(int bytes)
{
    QByteArray b(bytes, '\0');
    randombytes_buf(b.data(), static_cast<size_t>(b.size()));
    return QString::fromLatin1(b.toHex());
}

bool mismoToken(const QString& a, const QString& b)
{
    const QByteArray x = a.toLatin1();
    const QByteArray y = b.toLatin1();
    // Two empty tokens do not match, so a missing one is refused. The sizes are compared first
    // because sodium_memcmp() reads the same length from both.
    return !x.isEmpty() && x.size() == y.size() &&
           sodium_memcmp(x.constData(), y.constData(), static_cast<size_t>(x.size())) == 0;
}

bool abrirSesion(const QString& login, QString* id, QString* csrf)
{
    *id = aleatorio(32);
    *csrf = aleatorio(32);
    const qint64 t = ahora();
    Transaccion tr;
    if (!tr.iniciada()) {
        return false;
    }
    // Each login also clears out expired sessions; the condition is the exact opposite of the one
    // in buscarSesion().
    QSqlQuery borrar = basedatos::preparar(
        QStringLiteral("DELETE FROM sesiones_tablero WHERE vence <= ?"), {t});
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("INSERT INTO sesiones_tablero (huella, login, csrf, vence) VALUES (?, ?, ?, ?)"),
        {huella(*id), login, *csrf, t + duracionSesion});
    bitacora::Registro r;
    r.accion = QStringLiteral("tablero_entrada");
    r.cuenta = login;
    r.desenlace = QStringLiteral("1");
    // The chain stops at the first failure, and confirmar() is reached only when all three writes
    // succeeded.
    return basedatos::ejecutar(borrar) && basedatos::ejecutar(q) && bitacora::anotar(r) &&
           tr.confirmar();
}

std::optional<Sesion> buscarSesion(const QString& id)
{
    if (!esIdValido(id)) {
        return std::nullopt;
    }
    // Rights come from usuarios at every lookup, so a change applies to sessions already open, and
    // a deleted account has none. The expiry is not extended by use.
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT s.login, s.csrf, u.permisos, u.juegos FROM sesiones_tablero s "
                       "JOIN usuarios u ON u.login = s.login WHERE s.huella = ? AND s.vence > ?"),
        {huella(id), ahora()});
    if (!basedatos::ejecutar(q) || !q.next()) {
        return std::nullopt;
    }
    return Sesion{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                  q.value(3).toString()};
}

bool cerrarSesion(const QString& id, const QString& login)
{
    Transaccion tr;
    if (!esIdValido(id) || !tr.iniciada()) {
        return false;
    }
    QSqlQuery q =
        basedatos::preparar(QStringLiteral("DELETE FROM sesiones_tablero WHERE huella = ?"), {huella(id)});
    bitacora::Registro r;
    r.accion = QStringLiteral("tablero_salida");
    r.cuenta = login;
    r.desenlace = QStringLiteral("1");
    return basedatos::ejecutar(q) && bitacora::anotar(r) && tr.confirmar();
}

bool frenado(const QString& login, const QString& direccion)
{
    const std::lock_guard<std::mutex> l(mutexFallos);
    const auto t = Reloj::now();
    // The prefixes keep a login and an address with the same text apart in one table. After five
    // failures of an account, the sixth attempt is refused.
    return fallosDe(QStringLiteral("c:") + login, t) >= maximoPorCuenta ||
           fallosDe(QStringLiteral("d:") + direccion, t) >= maximoPorDireccion;
}

void anotarFallo(const QString& login, const QString& direccion)
{
    const std::lock_guard<std::mutex> l(mutexFallos);
    const auto t = Reloj::now();
    sumarFallo(QStringLiteral("c:") + login, t);
    sumarFallo(QStringLiteral("d:") + direccion, t);
}

void anotarExito(const QString& login)
{
    const std::lock_guard<std::mutex> l(mutexFallos);
    // Only the account's count is cleared; the failures of the address stay until their window
    // ends.
    fallos.remove(QStringLiteral("c:") + login);
}

} // namespace tablero
