#pragma once

// The sales monitor's scripts: its reference data (banks, agencies with their commission
// per game, draws with their payout factor and the games' animals, the day's results)
// and the day's plays of one game, which the sales pass reads.

#include "core/solicitud.h"

#include <QDate>
#include <QString>
#include <QUrl>
#include <QVector>

class QNetworkAccessManager;

struct BancaMonitor {
    QString codigo;
    QString nombre;
};

struct AgenciaMonitor {
    QString clave; // the four code parts glued together
    QString nombre;
    QString juego;
    QString comision; // percentage as the server wrote it
};

struct EntradaSorteo {
    QString juego;
    QString nombreJuego;
    double factor = 0.0; // prize paid per unit played
    QString sorteo;
    QString etiqueta; // the selector's text
};

struct AnimalJuego {
    QString juego;
    QString numero;
    QString nombre;
};

struct SorteosMonitor {
    QVector<EntradaSorteo> entradas;
    QVector<AnimalJuego> animales;
};

struct ResultadoDia {
    QString juego;
    QString sorteo;
    QString numero;
};

// The banks: "code,name" lines.
QVector<BancaMonitor> leerBancasActivas(const QString& texto);
// The agencies: four code parts, name, game, commission.
QVector<AgenciaMonitor> leerAgenciasMonitor(const QString& texto);
// The draws: ";" fields; only active lines; a game's animals come from its
// first line only.
SorteosMonitor leerSorteosMonitor(const QString& texto);
// The results: the first line is the server's; then "game,draw,number".
QVector<ResultadoDia> leerResultadosDia(const QString& texto);

QUrl urlBancasActivas();
QUrl urlAgenciasMonitor();
QUrl urlSorteosMonitor(const QString& usuario);
QUrl urlResultadosDia(const QDate& fecha);
// Every draw of one game on one day.
QUrl urlVentasMonitor(const QDate& fecha, const QString& juego);

QNetworkReply* pedirBancasActivas(QNetworkAccessManager* gestor, QObject* contexto,
                                  ManejadorRespuesta manejador);
QNetworkReply* pedirAgenciasMonitor(QNetworkAccessManager* gestor, QObject* contexto,
                                    ManejadorRespuesta manejador);
QNetworkReply* pedirSorteosMonitor(QNetworkAccessManager* gestor, const QString& usuario,
                                   QObject* contexto, ManejadorRespuesta manejador);
QNetworkReply* pedirResultadosDia(QNetworkAccessManager* gestor, const QDate& fecha,
                                  QObject* contexto, ManejadorRespuesta manejador);
// Every play of one game on one day changed after `desde` (0: the whole day), the
// play's id first ("monitorcambios.php").
QUrl urlCambiosMonitor(const QDate& fecha, const QString& juego, qint64 desde);

// The long downloads: they get the download deadline and the sales' body cap.
QNetworkReply* pedirCambiosMonitor(QNetworkAccessManager* gestor, const QDate& fecha,
                                   const QString& juego, qint64 desde, QObject* contexto,
                                   ManejadorRespuesta manejador);
QNetworkReply* pedirVentasMonitor(QNetworkAccessManager* gestor, const QDate& fecha,
                                  const QString& juego, QObject* contexto,
                                  ManejadorRespuesta manejador);
