#pragma once

#include "limites.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

// The dashboard's figures of one day and game, summed by the server with the sales
// monitor's arithmetic: each play's commission unrounded, banks over drawn draws only,
// and the day's figures as the monitor's "General" shows them for the chosen draw.
namespace tablero {

struct Cifras {
    QString nombre;
    int jugadas = 0;
    double bruta = 0.0;
    double comision = 0.0;
    double neta = 0.0;
    double premios = 0.0;
    double utilidad = 0.0;
};

struct CifrasSorteo {
    QString codigo;
    Cifras cifras; // nombre: the draw's name
    bool conResultado = false;
    QString ganador;
    QString animal;
};

struct RiesgoNumero {
    QString numero;
    QString animal;
    double monto = 0.0;
    double riesgo = 0.0;          // what the number pays if it wins
    std::optional<double> limite; // none: no limit known for it
};

struct CifrasDia {
    QDate fecha;
    QString juego;
    QString nombreJuego;
    QString sorteo; // the chosen draw
    QVector<CifrasSorteo> sorteos;
    QVector<Cifras> bancas;
    Cifras general;
    QVector<RiesgoNumero> riesgo; // at most ten, highest first
};

// The games of the active list, code and name, in the console's order.
struct Juego {
    QString codigo;
    QString nombre;
};
QVector<Juego> juegosActivos();

// nullopt when the database failed or the game is unknown. An empty `sorteo` chooses
// the first draw without result, or the last one.
std::optional<CifrasDia> calcular(const QDate& fecha, const QString& juego, const QString& sorteo);

// Moves whenever the figures of that day and game can have changed (a play or a
// result); read from two keyed rows, without touching the plays.
std::optional<QString> cursor(const QDate& fecha, const QString& juego);

// The liability limit that governs a number in a draw among its game's limits, in money
// units; none when no limit applies.
std::optional<double> limiteNumero(const QVector<limites::Limite>& lista, const QString& sorteo,
                                   const QString& numero);

} // namespace tablero
