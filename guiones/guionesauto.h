#pragma once

// The automatic awarding's scripts: the day's draw list, the results list and the award
// of one result, which the server publishes.

#include "core/solicitud.h"

#include <QString>
#include <QUrl>
#include <QVector>

class QNetworkAccessManager;

struct JuegoAuto {
    QString codigo;
    QString nombre;
    QString marcaAuto; // "X" when awarded automatically
    QString script;    // base name of the game's script and result file
};

struct SorteoAuto {
    QString codigoJuego;
    QString nombreJuego;
    QString codigoSorteo;
    QString nombreSorteo;
    QString resultadoSorteo; // empty while the draw waits for its result
};

// One line of the draw list.
struct LineaSorteoAuto {
    JuegoAuto juego;
    SorteoAuto sorteo;
};

struct ResultadoAuto {
    QString codigoJuego;
    QString nombreJuego;
    QString marca; // "X": the number is shown alone
    QString codigoSorteo;
    QString nombreSorteo;
    QString numero;
    QString nombreNumero;
    QString horaCalculo;
};

// The draw list: every non-empty line of eight or more "," fields, in order;
// shorter lines are skipped.
QVector<LineaSorteoAuto> leerSorteosAuto(const QString& texto);

// The results list, likewise.
QVector<ResultadoAuto> leerResultadosAuto(const QString& texto);

// One result to send, with the label of its draw (empty when it matches none).
struct Premiacion {
    QString juego;
    QString sorteo;
    QString numero;
    QString etiqueta;
};

// "?&j=…&s=…&a=…", each value percent-encoded.
QString consultaAutopremiar(const Premiacion& p);

// The server's success answer to an award.
bool premioAceptado(const QString& texto);

QUrl urlSorteosAuto();
QUrl urlResultadosAuto();
QUrl urlAutopremiar(const Premiacion& p);

QNetworkReply* pedirSorteosAuto(QNetworkAccessManager* gestor, QObject* contexto,
                                ManejadorRespuesta manejador);
QNetworkReply* pedirResultadosAuto(QNetworkAccessManager* gestor, QObject* contexto,
                                   ManejadorRespuesta manejador);
QNetworkReply* pedirAutopremiar(QNetworkAccessManager* gestor, const Premiacion& p,
                                QObject* contexto, ManejadorRespuesta manejador);
