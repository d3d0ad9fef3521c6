#pragma once

// Reading "reportex.php" without any widget: the game names, the commission and
// participation percentages per bank and game, the counted sale lines and their sums per
// bank, and the seven figures of a row. The lookups are indexed once per reply.

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

struct JuegoReporte {
    QString codigoJuego;
    QString nombreJuego;
};

struct PorcentajeBanca {
    QString codigoBanca;
    QString codigoJuego;
    double porcComision = 0.0;
    double porcParticipacion = 0.0;
};

struct LineaVenta {
    QString codigoBanca;
    QString nombreBanca;
    QString codigoJuego;
    double ventaBruta = 0.0;
    double premios = 0.0;
    double comision = 0.0;
    double participacion = 0.0;
};

struct BancaReporte {
    QString codigoBanca;
    QString nombreBanca; // from the bank's first counted line
    double ventaBruta = 0.0;
    double comision = 0.0;
    double premios = 0.0;
    double participacion = 0.0;
};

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

struct ClaveBancaJuego {
    QStringView banca;
    QStringView juego;
    bool operator==(const ClaveBancaJuego& o) const { return banca == o.banca && juego == o.juego; }
};
uint qHash(const ClaveBancaJuego& clave, uint semilla = 0) noexcept;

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
    // Indexes into lineasVenta of one entry of bancasReporte, in reply order.
    QVector<int> lineasDeBanca(int banca) const { return lineasPorBanca_.value(banca); }

private:
    friend ReporteVentas leerReporteVentas(const QString& texto);

    // Keys are views into the strings held by the lists above.
    QHash<QStringView, int> indiceJuegos_;
    QHash<ClaveBancaJuego, int> indicePorcentajes_;
    QVector<QVector<int>> lineasPorBanca_;
};

// Sections 0, 1 and 2 cut on "_FIN_"; missing sections and missing fields read as empty.
// A line counts only when its bank and game have a commission above 0.
ReporteVentas leerReporteVentas(const QString& texto);
