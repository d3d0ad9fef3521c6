#pragma once

// premiosporpagar.php: prizes won over a period, per bank and agency, and the tickets
// whose prize is still owed; two sections, each closed by "_FIN_".

#include "core/solicitud.h"

#include <QDate>
#include <QString>
#include <QUrl>
#include <QVector>

class QNetworkAccessManager;
class QObject;

struct PremiosAgencia {
    QString banca;
    QString nombreBanca;
    QString agencia; // code parts 2 to 4 joined
    QString nombreAgencia;
    int tickets = 0; // winning plays
    double ganado = 0;
    double pagado = 0;
    double porPagar = 0;
    double hasta7 = 0;  // owed, 0 to 7 days since the draw
    double hasta30 = 0; // 8 to 30 days
    double mas30 = 0;   // over 30 days
};

struct TicketPorPagar {
    QString banca;
    QString agencia;
    QString nombreAgencia;
    QString ticket;
    QString juego;
    QString nombreJuego;
    QString sorteo;
    QString nombreSorteo;
    QDate fecha;
    QString numero;
    double premio = 0;
    int dias = 0; // since the draw, by the server's today
};

struct ReportePremiosPorPagar {
    QVector<PremiosAgencia> agencias;
    QVector<TicketPorPagar> tickets;
    bool completa = false; // both sections closed
};

QUrl urlPremiosPorPagar(const QDate& desde, const QDate& hasta);

// Lines with too few fields are skipped.
ReportePremiosPorPagar leerPremiosPorPagar(const QString& texto);

QNetworkReply* pedirPremiosPorPagar(QNetworkAccessManager* gestor, const QDate& desde,
                                    const QDate& hasta, QObject* contexto,
                                    ManejadorRespuesta manejador);
