#pragma once

#include <QDate>
#include <QString>

// Publishing and withdrawing a draw's result, shared by the prize scripts, the
// automatic awarding and the demo seed.
namespace premiacion {

enum class Desenlace {
    hecho,     // "1"
    rechazado, // "0"
    fallo,     // storage failed: no answer
};

// Store the result and every winning play's prize in one transaction. Refused when the
// draw already has a result for that date (decided by the unique key), when the game
// or draw does not exist, or when the number cannot win in that game.
Desenlace publicar(const QDate& fecha, const QString& juego, const QString& sorteo,
                   const QString& numero);

// Remove the result and zero its prizes in one transaction. Refused when there is no
// result, or when a prize of it was already paid.
Desenlace deshacer(const QDate& fecha, const QString& juego, const QString& sorteo);

// The reply body for a desenlace: "1", "0" or empty.
QByteArray respuesta(Desenlace d);

} // namespace premiacion
