/*
 * Turns a sales pass into chart bars, one per number with its sales and prize, and counts the
 * numbers that do not fit.
 */
#include "monitor/riesgomonitor.h"

#include "monitor/eleccionnumero.h"

#include <algorithm>

RiesgoSorteo riesgoSorteo(const PasadaVentas& pasada, double factor, int maximo)
{
    RiesgoSorteo r;
    r.ventaNeta = pasada.ventaNetaSorteo;
    r.conResultado = pasada.conResultado;
    r.ganador = pasada.ganador;
    r.animalGanador = pasada.animalGanador;
    QVector<BarraRiesgo> todas;
    todas.reserve(pasada.numeros.size());
    for (const FilaNumero& n : pasada.numeros) {
        BarraRiesgo b;
        b.numero = n.numero;
        b.nombre = n.nombre;
        b.jugadas = n.jugadas;
        b.monto = n.valor;
        // The same prize the monitor shows when the number is picked.
        b.premio = cifrasEleccion(false, true, factor, n.valor, {}, pasada.decimales).premio;
        // While the draw has no result no bar is marked, whatever ganador holds.
        b.ganador = pasada.conResultado && n.numero == pasada.ganador;
        todas << b;
    }
    if (todas.size() > maximo) {
        std::stable_sort(
            todas.begin(), todas.end(),
            [](const BarraRiesgo& a, const BarraRiesgo& b) { return a.premio > b.premio; });
        // Both counts need the full sorted list, so they come before the cut. With maximo 2,
        // prizes 50, 90 and 70 and net sales of 40, the bars keep 90 and 70, omitidas is 1 and
        // omitidasSobre is 1.
        r.omitidas = todas.size() - maximo;
        r.omitidasSobre = static_cast<int>(
            std::count_if(todas.cbegin() + maximo, todas.cend(),
                          [&r](const BarraRiesgo& b) { return b.premio > r.ventaNeta; }));
        todas.resize(maximo);
    }
    r.barras = todas;
    return r;
}
