#include "derechos.h"

#include "basedatos.h"

#include <QDateTime>
#include <QHash>

namespace derechos {

namespace {

// What a script's query names that must be the bound account's own: a game of its
// games, a list of its super bank's games, its super bank, the account itself.
struct Regla {
    explicit Regla(QString c = {}, QString j = {}, QString js = {}, QString sb = {}, QString u = {})
        : codigos(std::move(c)), juego(std::move(j)), juegosSuperBanca(std::move(js)),
          superBanca(std::move(sb)), cuenta(std::move(u))
    {
    }
    QString codigos;
    QString juego;
    QString juegosSuperBanca;
    QString superBanca;
    QString cuenta;
};

const Regla& reglaDe(const QString& script)
{
    // Each window's scripts need that window's right: the prize dialog (22) also reads
    // for undo (23); the monitor (21); automatic awarding (24); the reports (31, root).
    static const QString j = QStringLiteral("j");
    static const QHash<QString, Regla> tabla = {
        {QStringLiteral("validarUser.php"), Regla()},
        {QStringLiteral("datetime.php"), Regla()},
        {QStringLiteral("sorteospremiar3.php"), Regla(QStringLiteral("22|23"))},
        {QStringLiteral("resultadosJuego.php"), Regla(QStringLiteral("22|23"), j)},
        {QStringLiteral("calcularpremios4.php"), Regla(QStringLiteral("22"), j)},
        {QStringLiteral("publicarPremios2.php"), Regla(QStringLiteral("22"), j)},
        {QStringLiteral("deshacerpremios.php"), Regla(QStringLiteral("23"), j)},
        {QStringLiteral("bancasactivas.php"), Regla(QStringLiteral("21"))},
        {QStringLiteral("monitoragencias.php"), Regla(QStringLiteral("21"))},
        {QStringLiteral("monitorsorteos2.php"),
         Regla(QStringLiteral("21"), {}, {}, {}, QStringLiteral("u"))},
        {QStringLiteral("monitorresultados.php"), Regla(QStringLiteral("21"))},
        {QStringLiteral("monitorventas.php"), Regla(QStringLiteral("21"), j)},
        {QStringLiteral("monitorcambios.php"), Regla(QStringLiteral("21"), j)},
        {QStringLiteral("cargarsorteos.php"), Regla(QStringLiteral("24"))},
        {QStringLiteral("cargarresultados.php"), Regla(QStringLiteral("24"))},
        {QStringLiteral("autopremiar.php"), Regla(QStringLiteral("24"), j)},
        {QStringLiteral("ventabancas2.php"), Regla(QStringLiteral("root"))},
        // The report asks for the super bank's games, as the login listed them.
        {QStringLiteral("reportex.php"), Regla(QStringLiteral("31"), {}, j, QStringLiteral("bx"))},
        // Limits are read with the monitor's right, for the account's games, and set by
        // root alone.
        {QStringLiteral("limites.php"), Regla(QStringLiteral("21"), j)},
        {QStringLiteral("fijarlimite.php"), Regla(QStringLiteral("root"))},
    };
    static const Regla soloRoot(QStringLiteral("root"));
    const auto i = tabla.constFind(script);
    return i == tabla.constEnd() ? soloRoot : *i;
}

QStringList lista(const QString& texto)
{
    return texto.split(QLatin1Char(','));
}

bool esRoot(const QString& permisos)
{
    return lista(permisos).first() == QLatin1String("root");
}

// Every code of the comma list `valor` is in `propios`; "root" first in `propios`
// stands for all.
bool todosPropios(const QString& valor, const QString& propios)
{
    const QStringList suyos = lista(propios);
    for (const QString& codigo : lista(valor)) {
        if (!juegoPermitido(suyos, codigo)) {
            return false;
        }
    }
    return true;
}

} // namespace

QString derechoDe(const QString& script)
{
    return reglaDe(script).codigos;
}

bool permitido(const QString& permisos, const QString& script)
{
    // Splitting an empty string still yields one empty element, so first() is valid for an account
    // without permissions. Entries compare as exact text, without trimming.
    const QStringList lista = permisos.split(QLatin1Char(','));
    if (lista.first() == QLatin1String("root")) {
        return true;
    }
    const QString derecho = derechoDe(script);
    if (derecho.isEmpty()) {
        return true;
    }
    for (const QString& codigo : derecho.split(QLatin1Char('|'))) {
        // "root" counts only as the first entry: "21,root" fails for a script that needs root,
        // while "21,23" passes "22|23" on the second code.
        if (codigo != QLatin1String("root") && lista.contains(codigo)) {
            return true;
        }
    }
    return false;
}

bool permitido(const Cuenta& cuenta, const QString& script, const Consulta& consulta)
{
    if (!permitido(cuenta.permisos, script)) {
        return false;
    }
    if (esRoot(cuenta.permisos)) {
        return true;
    }
    const Regla& r = reglaDe(script);
    // A key the query lacks names nothing; the script answers that query as malformed.
    const auto propio = [&consulta](const QString& clave, auto&& prueba) {
        return clave.isEmpty() || !consulta.tiene(clave) || prueba(consulta.valor(clave));
    };
    return propio(r.juego, [&](const QString& v) { return todosPropios(v, cuenta.juegos); }) &&
           propio(r.juegosSuperBanca,
                  [&](const QString& v) { return todosPropios(v, cuenta.juegosSuperBanca); }) &&
           propio(r.superBanca, [&](const QString& v) { return v == cuenta.superBanca; }) &&
           propio(r.cuenta, [&](const QString& v) { return v == cuenta.login; });
}

QString direccionCliente(const Vinculos& v, const QString& par, const QString& reenviadoPor)
{
    // The header is read only when the peer is a listed proxy, since any client can send one.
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

bool autorizado(const Vinculos& v, const QString& direccion, const QString& script,
                const Consulta& consulta)
{
    if (derechoDe(script).isEmpty()) {
        return true;
    }
    const qint64 ahora = QDateTime::currentSecsSinceEpoch();
    QSqlQuery q =
        basedatos::preparar(QStringLiteral("SELECT d.ultimo_uso, u.login, u.permisos, u.juegos, "
                                           "u.superbanca, u.juegos_superbanca FROM direcciones d "
                                           "JOIN usuarios u ON u.login = d.login "
                                           "WHERE d.direccion = ? AND d.ultimo_uso >= ?"),
                            {direccion, ahora - v.vigenciaSegundos});
    if (!basedatos::ejecutar(q) || !q.next()) {
        return false;
    }
    const Cuenta cuenta{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString()};
    if (!permitido(cuenta, script, consulta)) {
        return false;
    }
    const qint64 usado = q.value(0).toLongLong();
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
