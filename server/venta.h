#pragma once

#include <QString>

// The one way a play is recorded: every seller (the simulator today, a terminal
// script tomorrow) goes through here, so that no sale passes a number's limit.
namespace venta {

struct Jugada {
    QString fecha, hora, banca, parte2, parte3, parte4, ticket, juego, sorteo, numero;
    qint64 monto = 0; // cents
};

enum class Desenlace { vendida, rechazada, fallo };

// Inside the caller's write transaction: locks the draw, checks the number's
// liability with this play against its limit, and inserts the play when it fits.
// The draw's lock is held until the caller's transaction ends.
Desenlace registrar(const Jugada& j);

// The same in a transaction of its own.
Desenlace vender(const Jugada& j);

} // namespace venta
