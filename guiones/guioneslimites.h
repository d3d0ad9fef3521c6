#pragma once

// The limit scripts of the server: "limites.php" lists a game's limits of a number's
// prize liability, "fijarlimite.php" sets or removes one. A server that does not offer
// them answers 404; the console then shows no limits at all.

#include <QString>
#include <QUrl>
#include <QVector>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

struct LimiteNumero {
    QString sorteo; // empty: every draw of the game
    QString numero; // empty: every number
    qint64 centimos = 0;
};

// What one "limites.php" request came to.
struct LecturaLimites {
    enum class Estado { leida, sinLimites, sinRespuesta };
    Estado estado = Estado::sinRespuesta;
    QVector<LimiteNumero> limites;
    QString juego; // the game they were asked for
};

QUrl urlLimites(const QString& juego);
// An empty `monto` removes the limit.
QUrl urlFijarLimite(const QString& juego, const QString& sorteo, const QString& numero,
                    const QString& monto);

// Money text with at most two decimals ("1000", "1000.5", "1000.50") as cents; nullopt
// for anything else. What the server accepts in "l".
std::optional<qint64> centimosLimite(const QString& texto);
// Cents as the money text the server takes and gives: "1000.50".
QString textoLimite(qint64 centimos);

// "draw,number,limit" lines ended by "_FIN_"; nullopt when a line does not read or the
// end mark is missing (a cut reply is no reply).
std::optional<QVector<LimiteNumero>> leerLimites(const QString& texto);

// The limit that governs a number in a draw, as the server applies it: draw and number
// first, then the number in every draw, then every number of the draw, then the game's.
std::optional<qint64> limiteAplicable(const QVector<LimiteNumero>& limites, const QString& sorteo,
                                      const QString& numero);

// Sends "limites.php" for `juego`; `manejador` gets the outcome once.
void pedirLimites(QNetworkAccessManager* gestor, const QString& juego, QObject* contexto,
                  std::function<void(const LecturaLimites&)> manejador);

// Sends "fijarlimite.php"; `manejador` gets true only for the server's "1".
void pedirFijarLimite(QNetworkAccessManager* gestor, const QString& juego, const QString& sorteo,
                      const QString& numero, const QString& monto, QObject* contexto,
                      std::function<void(bool)> manejador);
