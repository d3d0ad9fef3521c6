// validarUser.php and datetime.php.

#include "basedatos.h"
#include "bitacora.h"
#include "claves.h"
#include "reloj.h"
#include "scripts.h"
#include "sentencias.h"

namespace {

// The refusal of a login, recorded under the name as typed (never the password); nullopt
// when it could not be recorded.
std::optional<QStringList> fallido(const QString& login)
{
    if (!bitacora::anotarLoginFallido(login)) {
        return std::nullopt;
    }
    return QStringList();
}

} // namespace

std::optional<QStringList> comprobarLogin(const QString& login, const QString& clave)
{
    if (login.isEmpty() || login.size() > 64 || clave.size() > 256) {
        return fallido(login);
    }
    QSqlQuery q = basedatos::preparar(sentencias::cuentaPorLogin(), {login});
    if (!basedatos::ejecutar(q)) {
        return std::nullopt;
    }
    if (!q.next()) {
        q.finish();
        claves::verificarFicticia(clave);
        return fallido(login);
    }
    if (!claves::verificarClave(q.value(0).toString(), clave)) {
        // A read left open would pin an old snapshot under the record's write.
        q.finish();
        return fallido(login);
    }
    QStringList lineas{QStringLiteral("1")};
    for (int i = 1; i <= 7; ++i) {
        lineas << campoTexto(q.value(i).toString());
    }
    // The lists keep their commas: they are comma lists on purpose.
    lineas[3] = q.value(3).toString().remove(QLatin1Char('\n'));
    lineas[4] = q.value(4).toString().remove(QLatin1Char('\n'));
    lineas[5] = q.value(5).toString().remove(QLatin1Char('\n'));
    lineas[7] = q.value(7).toString().remove(QLatin1Char('\n'));
    q.finish();
    return lineas;
}

QByteArray validarUser(const Consulta& c)
{
    if (!c.tiene(QStringLiteral("u")) || !c.tiene(QStringLiteral("p"))) {
        return QByteArray();
    }
    const QString login = c.valor(QStringLiteral("u"));
    const auto lineas = comprobarLogin(login, c.valor(QStringLiteral("p")));
    if (!lineas) {
        return QByteArray();
    }
    if (lineas->isEmpty()) {
        return QByteArrayLiteral("0");
    }
    // A login that cannot be recorded is no login.
    Transaccion t;
    bitacora::Registro r;
    r.accion = QStringLiteral("login");
    r.cuenta = login;
    r.desenlace = QStringLiteral("1");
    if (!t.iniciada() || !bitacora::anotar(r) || !t.confirmar()) {
        return QByteArray();
    }
    return cuerpo(*lineas);
}

QByteArray datetimeScript(const Consulta&)
{
    // The clock is read once, so the date and the time below belong to the same instant even
    // around midnight.
    const QDateTime ahora = reloj::ahora();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; the empty entry fills index 0.
    static const char* const dias[] = {"",       "lunes",   "martes", "miércoles",
                                       "jueves", "viernes", "sábado", "domingo"};
    return cuerpo({
        ahora.date().toString(QStringLiteral("yyyy-MM-dd")),
        ahora.date().toString(QStringLiteral("dd/MM/yyyy")),
        QString::fromUtf8(dias[ahora.date().dayOfWeek()]),
        ahora.time().toString(QStringLiteral("h:mm ap")),
        ahora.time().toString(QStringLiteral("HH:mm:ss")),
    });
}
