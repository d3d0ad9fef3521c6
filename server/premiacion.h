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

// Who asks: the prize dialog (by hand) or the automatic awarding cycle.
enum class Origen { mano, automatico };

// Store the result and every winning play's prize in one transaction, with its audit
// record. Refused when the draw already has a result for that date, when the game or
// draw does not exist, when the number cannot win in that game, or (automatic only)
// while an undo by hand holds the draw. A publication by hand ends that hold.
Desenlace publicar(const QDate& fecha, const QString& juego, const QString& sorteo,
                   const QString& numero, Origen origen = Origen::mano);

// Remove the result and zero its prizes in one transaction, with its audit record, and
// hold the draw from automatic awarding. Refused when there is no result, or when a
// prize of it was already paid.
Desenlace deshacer(const QDate& fecha, const QString& juego, const QString& sorteo);

// Tests only (a separate test binary sets it): run inside a publication's transaction,
// after its writes and before COMMIT.
extern void (*antesDeConfirmar)();

// The reply body for a desenlace: "1", "0" or empty.
QByteArray respuesta(Desenlace d);

} // namespace premiacion
