#pragma once

// The figures of the drill-down on one number, without any widget: what the number
// would pay, and the draw's and the day's prize and profit as if it had won.

#include <QString>

// What the last sales pass left for the drill-down to start from.
struct CifrasGuardadas {
    double ventaNetaSorteo = 0.0;
    double premiosGeneral = 0.0;
    double utilidadGeneral = 0.0;
};

struct CifrasEleccion {
    double premio = 0.0;          // payout factor x amount played on the number
    QString premioSorteo;         // "0" or the prize in money format
    double utilidadSorteo = 0.0;  // draw tab "Utilidad"
    double premiosGeneral = 0.0;  // general tab "Premios"
    double utilidadGeneral = 0.0; // general tab "Utilidad"
};

// `elegido`: the number's plays are highlighted; `conResultado`: the draw has a result,
// so the day's figures are the real ones and stay.
CifrasEleccion cifrasEleccion(bool conResultado, bool elegido, double factor, double monto,
                              const CifrasGuardadas& guardadas, int decimales);
