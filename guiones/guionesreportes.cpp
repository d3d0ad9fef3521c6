/*
 * Builds the addresses of two sales reports and starts their downloads. Each request function gets
 * its address from the matching url function and passes it on with the context and the handler,
 * using the long download deadline. Reading the replies happens elsewhere.
 */
#include "guiones/guionesreportes.h"

#include "core/peticion.h"

namespace {

// Both scripts get their dates in this layout; an invalid QDate would turn into empty text.
const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

} // namespace

QUrl urlVentasBancas(const QDate& desde, const QDate& hasta)
{
    return urlConsulta(QStringLiteral("ventabancas2.php"),
                       {{QStringLiteral("d"), desde.toString(formatoFecha)},
                        {QStringLiteral("h"), hasta.toString(formatoFecha)}});
}

QUrl urlReporteVentas(const QString& superBanca, const QStringList& juegos, const QDate& desde,
                      const QDate& hasta)
{
    // Codes are encoded one by one before joining, so the commas between them stay plain
    // separators: "A1" and "B2" give "&j=A1,B2". An empty list leaves "&j=" without a value.
    QStringList codigos;
    for (const QString& j : juegos)
        codigos << componenteConsulta(j);
    return urlTexto(QStringLiteral("reportex.php"),
                    QStringLiteral("?bx=") + componenteConsulta(superBanca) +
                        QStringLiteral("&j=") + codigos.join(QLatin1Char(',')) +
                        QStringLiteral("&d=") + desde.toString(formatoFecha) +
                        QStringLiteral("&h=") + hasta.toString(formatoFecha));
}

QNetworkReply* pedirVentasBancas(QNetworkAccessManager* gestor, const QDate& desde,
                                 const QDate& hasta, QObject* contexto,
                                 ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlVentasBancas(desde, hasta), contexto, std::move(manejador),
                         plazoDescarga);
}

QNetworkReply* pedirReporteVentas(QNetworkAccessManager* gestor, const QString& superBanca,
                                  const QStringList& juegos, const QDate& desde, const QDate& hasta,
                                  QObject* contexto, ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlReporteVentas(superBanca, juegos, desde, hasta), contexto,
                         std::move(manejador), plazoDescarga);
}
