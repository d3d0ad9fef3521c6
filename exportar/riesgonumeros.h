#pragma once

// What each number of a draw would pay if it came out, against the draw's net sale: the
// chart's record, filled by the monitor. No widget.

#include <QString>
#include <QVector>

struct BarraRiesgo {
    QString numero;
    QString nombre;
    int jugadas = 0;
    double monto = 0.0;
    double premio = 0.0; // amount x the draw's payout factor
    bool ganador = false;
};

struct RiesgoSorteo {
    QVector<BarraRiesgo> barras;
    int omitidas = 0; // numbers left out past the limit
    double ventaNeta = 0.0;
    bool conResultado = false;
    QString ganador;
    QString animalGanador;

    // Numbers whose prize is above the net sale.
    int sobreVentaNeta() const;
};

constexpr int maximoBarras = 50;
