#include "derechos.h"

#include "basedatos.h"

#include <QDateTime>
#include <QHash>

namespace derechos {

QString derechoDe(const QString& script)
{
    // Each window's scripts need that window's right: the prize dialog (22) also reads
    // for undo (23); the monitor (21); automatic awarding (24); the reports (31, root).
    static const QHash<QString, QString> tabla = {
        {QStringLiteral("validarUser.php"), QString()},
        {QStringLiteral("datetime.php"), QString()},
        {QStringLiteral("sorteospremiar3.php"), QStringLiteral("22|23")},
        {QStringLiteral("resultadosJuego.php"), QStringLiteral("22|23")},
        {QStringLiteral("calcularpremios4.php"), QStringLiteral("22")},
        {QStringLiteral("publicarPremios2.php"), QStringLiteral("22")},
        {QStringLiteral("deshacerpremios.php"), QStringLiteral("23")},
        {QStringLiteral("bancasactivas.php"), QStringLiteral("21")},
        {QStringLiteral("monitoragencias.php"), QStringLiteral("21")},
        {QStringLiteral("monitorsorteos2.php"), QStringLiteral("21")},
        {QStringLiteral("monitorresultados.php"), QStringLiteral("21")},
        {QStringLiteral("monitorventas.php"), QStringLiteral("21")},
        {QStringLiteral("cargarsorteos.php"), QStringLiteral("24")},
        {QStringLiteral("cargarresultados.php"), QStringLiteral("24")},
        {QStringLiteral("autopremiar.php"), QStringLiteral("24")},
        {QStringLiteral("ventabancas2.php"), QStringLiteral("root")},
        {QStringLiteral("reportex.php"), QStringLiteral("31")},
        // Limits are watched from the monitor, and set by root alone.
        {QStringLiteral("limites.php"), QStringLiteral("21")},
        {QStringLiteral("fijarlimite.php"), QStringLiteral("root")},
    };
    return tabla.value(script, QStringLiteral("root"));
}

bool permitido(const QString& permisos, const QString& script)
{
    const QStringList lista = permisos.split(QLatin1Char(','));
    if (lista.first() == QLatin1String("root")) {
        return true;
    }
    const QString derecho = derechoDe(script);
    if (derecho.isEmpty()) {
        return true;
    }
    for (const QString& codigo : derecho.split(QLatin1Char('|'))) {
        if (codigo != QLatin1String("root") && lista.contains(codigo)) {
            return true;
        }
    }
    return false;
}

QString direccionCliente(const Vinculos& v, const QString& par, const QString& reenviadoPor)
{
    if (!v.proxies.contains(par) || reenviadoPor.isEmpty()) {
        return par;
    }
    // The proxy appends the address it saw; earlier hops are the client's own say.
    return reenviadoPor.split(QLatin1Char(',')).last().trimmed();
}

bool vincular(const QString& direccion, const QString& login)
{
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("INSERT INTO direcciones (direccion, login, ultimo_uso) VALUES (?, ?, ?) "
                       "ON CONFLICT (direccion) DO UPDATE SET login = excluded.login, "
                       "ultimo_uso = excluded.ultimo_uso"),
        {direccion, login, QDateTime::currentSecsSinceEpoch()});
    return basedatos::ejecutar(q);
}

bool autorizado(const Vinculos& v, const QString& direccion, const QString& script)
{
    if (derechoDe(script).isEmpty()) {
        return true;
    }
    const qint64 ahora = QDateTime::currentSecsSinceEpoch();
    QSqlQuery q =
        basedatos::preparar(QStringLiteral("SELECT u.permisos, d.ultimo_uso FROM direcciones d "
                                           "JOIN usuarios u ON u.login = d.login "
                                           "WHERE d.direccion = ? AND d.ultimo_uso >= ?"),
                            {direccion, ahora - v.vigenciaSegundos});
    if (!basedatos::ejecutar(q) || !q.next() || !permitido(q.value(0).toString(), script)) {
        return false;
    }
    const qint64 usado = q.value(1).toLongLong();
    q.finish();
    // Renewed once a minute at most: a write per request would queue every reader
    // behind the single writer.
    if (ahora - usado >= 60) {
        QSqlQuery renovar = basedatos::preparar(
            QStringLiteral("UPDATE direcciones SET ultimo_uso = ? WHERE direccion = ?"),
            {ahora, direccion});
        basedatos::ejecutar(renovar);
    }
    return true;
}

} // namespace derechos
