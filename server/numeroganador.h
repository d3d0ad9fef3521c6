#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

// The demo's "lottery": a winning number per date, game and draw that depends only on
// them and a seed, so a run can be repeated figure for figure.
namespace numeroganador {

void fijarSemilla(std::uint64_t semilla);
std::uint64_t semilla();

// A mix of the seed and the text, well spread over 64 bits.
std::uint64_t mezcla(const QString& texto);

// For an animal game, one of its numbers (comma list); otherwise "000" to "999".
QString numeroGanador(const QDate& fecha, const QString& juego, const QString& sorteo,
                      const QString& tipo, const QString& numeros);

} // namespace numeroganador
