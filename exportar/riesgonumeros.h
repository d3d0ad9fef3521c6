#pragma once

// What each number of a draw would pay if it came out, against the draw's net sale: the
// chart's record, filled by the monitor. No widget.

#include "guiones/guioneslimites.h"

#include <optional>

#include <QString>
#include <QVector>

struct BarraRiesgo {
    QString numero;
    QString nombre;
    int jugadas = 0;
    double monto = 0.0;
    double premio = 0.0; // amount x the draw's payout factor
    bool ganador = false;
    std::optional<double> limite; // the liability limit that governs the number
};

struct RiesgoSorteo {
    QVector<BarraRiesgo> barras;
    int omitidas = 0;      // numbers left out past the limit
    int omitidasSobre = 0; // of those, the ones above the net sale
    double ventaNeta = 0.0;
    bool conResultado = false;
    QString ganador;
    QString animalGanador;

    // Numbers whose prize is above the net sale, shown or not.
    int sobreVentaNeta() const;
};

constexpr int maximoBarras = 50;

// Each bar's limit, from a game's limits for the draw `sorteo`.
void ponerLimites(RiesgoSorteo& riesgo, const QVector<LimiteNumero>& limites,
                  const QString& sorteo);
