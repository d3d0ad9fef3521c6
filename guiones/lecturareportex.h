#pragma once

// Reading "reportex.php" without any widget: the game names, the commission and
// participation percentages per bank and game, the counted sale lines and their sums per
// bank, and the seven figures of a row. The lookups are indexed once per reply.

#include "core/indicevistas.h"

#include <QString>
#include <QStringView>
#include <QVector>

struct JuegoReporte {
    QString codigoJuego;
    QString nombreJuego;
};
Q_DECLARE_TYPEINFO(JuegoReporte, Q_MOVABLE_TYPE);

struct PorcentajeBanca {
    QString codigoBanca;
    QString codigoJuego;
    double porcComision = 0.0;
    double porcParticipacion = 0.0;
};
Q_DECLARE_TYPEINFO(PorcentajeBanca, Q_MOVABLE_TYPE);

// A counted sale line. Its bank and game are those of its percentage entry, held by
// index: a report of 200,000 lines then makes no string per line.
struct LineaVenta {
    int banca = -1;      // entry of bancasReporte
    int porcentaje = -1; // entry of porcentajes: the bank and game codes
    double ventaBruta = 0.0;
    double premios = 0.0;
    double comision = 0.0;
    double participacion = 0.0;
};

Q_DECLARE_TYPEINFO(LineaVenta, Q_PRIMITIVE_TYPE);

struct BancaReporte {
    QString codigoBanca;
    QString nombreBanca; // from the bank's first counted line
    double ventaBruta = 0.0;
    double comision = 0.0;
    double premios = 0.0;
    double participacion = 0.0;
};

Q_DECLARE_TYPEINFO(BancaReporte, Q_MOVABLE_TYPE);

// The seven columns of a summary or detail row, and of the totals under them.
struct FigurasVenta {
    double ventaBruta = 0.0;
    double comision = 0.0;
    double ventaNeta = 0.0;
    double premios = 0.0;
    double utilidad = 0.0;
    double participacion = 0.0;
    double saldo = 0.0;

    FigurasVenta& operator+=(const FigurasVenta& otra);
};

// Net = gross - commission, profit = net - prizes, balance = profit - participation.
FigurasVenta figurasVenta(double ventaBruta, double comision, double premios, double participacion);
FigurasVenta figurasBanca(const BancaReporte& banca);
FigurasVenta figurasLinea(const LineaVenta& linea);

class ReporteVentas {
public:
    QVector<JuegoReporte> juegosReporte;
    QVector<PorcentajeBanca> porcentajes;
    QVector<LineaVenta> lineasVenta;
    QVector<BancaReporte> bancasReporte;
    // Section 2 held at least one non-empty line, counted or not.
    bool conVentas = false;

    // The name of the last game entry with this code; empty when none.
    QString nombreJuego(QStringView codigoJuego) const;
    // The last percentage entry of this bank and game, or nullptr.
    const PorcentajeBanca* porcentaje(QStringView banca, QStringView juego) const;
    QString codigoBanca(const LineaVenta& linea) const;
    QString codigoJuego(const LineaVenta& linea) const;
    // Indexes into lineasVenta of the lines of one entry of bancasReporte, in reply order.
    QVector<int> lineasDeBanca(int banca) const;

private:
    friend void leerReporteVentas(const QString& texto, ReporteVentas& r);
    void vaciar();
    void leerPorcentajes(QStringView seccion);
    void leerVentas(QStringView resto);

    // Keys are views into the strings held by the lists above.
    IndiceVistas indiceJuegos_;      // game code: entry of juegosReporte
    IndiceVistas indicePorcentajes_; // bank and game codes: entry of porcentajes
    // Per entry of porcentajes, its bank among the distinct banks of section 1; per such
    // bank, its row in bancasReporte once a line of it counts. One lookup per sale line
    // then finds the percentages and the row.
    QVector<int> bancaDePorcentaje_;
    QVector<int> filaDeBanca_;
};

// Sections 0, 1 and 2 cut on "_FIN_"; missing sections and missing fields read as empty.
// A line counts only when its bank and game have a commission above 0.
ReporteVentas leerReporteVentas(const QString& texto);
// The same into `r`, which keeps the memory of its lists for the next reply.
void leerReporteVentas(const QString& texto, ReporteVentas& r);
