#pragma once

// The prize dialog's scripts: the game and draw list with its permission filter, a day's
// results, the computed prizes and their total, and the one-word answers of publishing
// and undoing.

#include "core/solicitud.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

class QNetworkAccessManager;

struct JuegoPremiar {
    QString codigo;
    QString nombre;
    QString marca;   // empty, or "X" for numbers without an animal name
    QString numeros; // "," separated
    QString nombres; // "," separated, same order as numeros
    QString tipo;    // "A" animal game, "T" and others three-digit games
};

struct SorteoPremiar {
    QString codigoJuego;
    QString codigoSorteo;
    QString nombreSorteo;
};

struct ListaPremiar {
    QVector<JuegoPremiar> juegos;
    QVector<SorteoPremiar> sorteos;
};

struct ResultadoSorteo {
    QString codigoSorteo;
    QString numero;
};

struct PremioCalculado {
    QString banca;
    QString agencia;
    QString ticket;
    QString numero;
    double jugado = 0.0;
    double premio = 0.0;
};

enum class RespuestaAccion { SinRespuesta, Rechazo, Exito };

// A game code the account may handle: listed exactly, or the list starts with "root".
bool juegoPermitido(const QString& codigo, const QStringList& permitidos);

// The list: games before "_FIN_", draws after it, ";" between fields. Only
// permitted games and their draws are kept, in reply order. Lines short of their layout
// are skipped; without the marker there are no draws.
ListaPremiar leerListaPremiar(const QString& texto, const QStringList& permitidos);

// A day's results: every non-empty line "draw,number"; shorter lines are skipped.
QVector<ResultadoSorteo> leerResultados(const QString& texto);

// The computation: the first line belongs to the server; every further non-empty
// line of six "," fields is one prize. Amounts that do not read as numbers count as 0.
QVector<PremioCalculado> leerPremios(const QString& texto);
double totalPremios(const QVector<PremioCalculado>& premios);
// The whole text decides: empty is no answer, exactly "0" a refusal, anything else success.
RespuestaAccion leerRespuestaAccion(const QString& texto);

// The animal name of a number over index-parallel lists of game codes and of the games'
// "," separated numbers and names; numbers compare as text, the last match wins.
QString buscarNombreAnimal(const QVector<QString>& codigos, const QStringList& listaNumeros,
                           const QStringList& listaNombres, const QString& juego,
                           const QString& numero);

QUrl urlSorteosPremiar();
QUrl urlResultadosJuego(const QDate& fecha, const QString& juego);
QUrl urlCalcularPremios(const QDate& fecha, const QString& juego, const QString& sorteo,
                        const QString& numero);
QUrl urlPublicarPremios(const QDate& fecha, const QString& juego, const QString& sorteo,
                        const QString& numero);
QUrl urlDeshacerPremios(const QDate& fecha, const QString& juego, const QString& sorteo);

QNetworkReply* pedirSorteosPremiar(QNetworkAccessManager* gestor, QObject* contexto,
                                   ManejadorRespuesta manejador);
QNetworkReply* pedirResultadosJuego(QNetworkAccessManager* gestor, const QDate& fecha,
                                    const QString& juego, QObject* contexto,
                                    ManejadorRespuesta manejador);
QNetworkReply* pedirCalcularPremios(QNetworkAccessManager* gestor, const QDate& fecha,
                                    const QString& juego, const QString& sorteo,
                                    const QString& numero, QObject* contexto,
                                    ManejadorRespuesta manejador);
QNetworkReply* pedirPublicarPremios(QNetworkAccessManager* gestor, const QDate& fecha,
                                    const QString& juego, const QString& sorteo,
                                    const QString& numero, QObject* contexto,
                                    ManejadorRespuesta manejador);
QNetworkReply* pedirDeshacerPremios(QNetworkAccessManager* gestor, const QDate& fecha,
                                    const QString& juego, const QString& sorteo, QObject* contexto,
                                    ManejadorRespuesta manejador);
