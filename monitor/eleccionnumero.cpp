/*
 * Works out what a number would pay and takes it off the draw's profit, and off the day's too
 * while there is no result.
 */
#include "monitor/eleccionnumero.h"

#include "core/globales.h"

CifrasEleccion cifrasEleccion(bool conResultado, bool elegido, double factor, double monto,
                              const CifrasGuardadas& guardadas, int decimales)
{
    CifrasEleccion c;
    c.premio = factor * monto;
    c.premiosGeneral = guardadas.premiosGeneral;
    c.utilidadGeneral = guardadas.utilidadGeneral;
    if (!conResultado && !elegido) {
        c.premioSorteo = QStringLiteral("0");
        c.utilidadSorteo = guardadas.ventaNetaSorteo;
        return c;
    }
    c.premioSorteo = formatoNumero(c.premio, decimales);
    // Net sales 100, factor 30 and 2 played: prize 60, draw profit 40.
    c.utilidadSorteo = guardadas.ventaNetaSorteo - c.premio;
    if (!conResultado) {
        c.premiosGeneral += c.premio;
        c.utilidadGeneral -= c.premio;
    }
    return c;
}
