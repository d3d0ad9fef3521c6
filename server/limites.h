#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

// Caps on the prize liability of a number in a draw, and the sale rule that keeps to
// them. An empty draw or number stands for all of them.
namespace limites {

struct Limite {
    QString sorteo;
    QString numero;
    qint64 centimos = 0;
};

// The limit that governs (sorteo, numero) among a game's limits: one naming both wins
// over one naming the number only, which wins over one naming the draw only, which wins
// over the game's general one. nullopt when none applies.
std::optional<qint64> aplicable(const QVector<Limite>& lista, const QString& sorteo,
                                const QString& numero);

// The prize liability of `montoCentimos` sold on one number, rounded half up as each
// prize is.
qint64 riesgo(qint64 montoCentimos, qint64 premioBase, qint64 montoBase);

// "1000", "1000.5" or "1000.50" as cents; nullopt for anything else (signs, more than
// two decimals, more than twelve whole digits).
std::optional<qint64> centimosDeTexto(const QString& texto);

// A game's limits, by draw then number; nullopt when the store fails.
std::optional<QVector<Limite>> deJuego(const QString& juego);

enum class Cambio { hecho, rechazado, fallo };

// Sets (or, without `centimos`, removes) one limit. Refused when the game, the draw or
// the number does not belong to the network.
Cambio fijar(const QString& juego, const QString& sorteo, const QString& numero,
             std::optional<qint64> centimos);

} // namespace limites
