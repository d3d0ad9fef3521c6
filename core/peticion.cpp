/*
 * Builds request URLs from raw query text, whose typed values go through componenteConsulta first,
 * or from separate pairs.
 */
#include "core/peticion.h"

#include "core/globales.h"

#include <QUrlQuery>

QString componenteConsulta(const QString& valor)
{
    // Percent-encoded bytes are plain ASCII, so Latin-1 loses nothing: "a&b" becomes "a%26b".
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

QUrl urlTexto(const QString& script, const QString& consulta)
{
    return QUrl(urlServidor() + script + consulta, QUrl::TolerantMode);
}

QUrl urlConsulta(const QString& script, const ParesConsulta& pares)
{
    QUrl url(urlServidor() + script, QUrl::TolerantMode);
    QUrlQuery consulta;
    for (const auto& par : pares)
        consulta.addQueryItem(par.first, par.second);
    url.setQuery(consulta);
    return url;
}
