#pragma once

// The report scripts: sales by bank and agency over a span ("Ventas Bancas") and the
// super bank's report ("Reporte de Ventas Super Banca"). Their readers are
// lecturaventasbancas and lecturareportex.

#include "core/solicitud.h"
#include "guiones/lecturareportex.h"
#include "guiones/lecturaventasbancas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;

QUrl urlVentasBancas(const QDate& desde, const QDate& hasta);
// "?bx=…&j=…,…&d=…&h=…": every code encoded, so none can add or cut a query item.
QUrl urlReporteVentas(const QString& superBanca, const QStringList& juegos, const QDate& desde,
                      const QDate& hasta);

// Both are long downloads: they get the download deadline.
QNetworkReply* pedirVentasBancas(QNetworkAccessManager* gestor, const QDate& desde,
                                 const QDate& hasta, QObject* contexto,
                                 ManejadorRespuesta manejador);
QNetworkReply* pedirReporteVentas(QNetworkAccessManager* gestor, const QString& superBanca,
                                  const QStringList& juegos, const QDate& desde, const QDate& hasta,
                                  QObject* contexto, ManejadorRespuesta manejador);
