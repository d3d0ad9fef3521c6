#pragma once

// How close each number of the monitor's draw is to its liability limit, and the
// alerts a live monitor raises when one comes near it or reaches it. No widget.

#include "guiones/guioneslimites.h"
#include "monitor/ventasmonitor.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

enum class NivelLimite { normal, cerca, alcanzado }; // under 80 %, 80 % or more, 100 % or more

struct RiesgoNumero {
    QString numero;
    QString nombre;
    double riesgo = 0.0; // the prize the number would pay: its amount x the payout factor
    std::optional<double> limite;
    double porcentaje = 0.0; // of the limit; only with a limit
    NivelLimite nivel = NivelLimite::normal;
};

// A zero limit closes the number: it counts as reached whatever was sold before it.
NivelLimite nivelLimite(double porcentaje);
double porcentajeLimite(double riesgo, double limite);
// "87.50"; a number over a zero limit has no percentage, "∞".
QString textoPorcentaje(const RiesgoNumero& r);

// One entry per number of the pass, in its order.
QVector<RiesgoNumero> riesgosNumeros(const PasadaVentas& pasada, double factor,
                                     const QVector<LimiteNumero>& limites, const QString& sorteo);

// Where a desktop notification goes; tests put a fake in its place.
class Notificador {
public:
    virtual ~Notificador() = default;
    virtual void notificar(const QString& titulo, const QString& texto) = 0;
};

struct AlertaLimite {
    QString numero;
    NivelLimite nivel = NivelLimite::cerca;
    QString texto; // the line of the alert list
};

// Remembers, per day, game, draw and number, the highest level already announced, so
// that each number raises each level once.
class VigiaLimites {
public:
    // The alerts this pass brings: numbers that reached a level not announced yet.
    // Passing a level straight to the next raises the higher one only.
    QVector<AlertaLimite> revisar(const QString& clave, const QVector<RiesgoNumero>& riesgos);

private:
    QHash<QString, NivelLimite> anunciados;
};
