#include "derechos.h"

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

} // namespace derechos
