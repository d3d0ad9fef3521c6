#include "exportar/riesgonumeros.h"

#include "monitor/eleccionnumero.h"

#include <algorithm>

int RiesgoSorteo::sobreVentaNeta() const
{
    return static_cast<int>(
               std::count_if(barras.cbegin(), barras.cend(),
                             [this](const BarraRiesgo& b) { return b.premio > ventaNeta; })) +
           omitidasSobre;
}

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
        b.ganador = pasada.conResultado && n.numero == pasada.ganador;
        todas << b;
    }
    if (todas.size() > maximo) {
        std::stable_sort(
            todas.begin(), todas.end(),
            [](const BarraRiesgo& a, const BarraRiesgo& b) { return a.premio > b.premio; });
        r.omitidas = todas.size() - maximo;
        r.omitidasSobre = static_cast<int>(
            std::count_if(todas.cbegin() + maximo, todas.cend(),
                          [&r](const BarraRiesgo& b) { return b.premio > r.ventaNeta; }));
        todas.resize(maximo);
    }
    r.barras = todas;
    return r;
}

void ponerLimites(RiesgoSorteo& riesgo, const QVector<LimiteNumero>& limites, const QString& sorteo)
{
    for (BarraRiesgo& b : riesgo.barras) {
        const std::optional<qint64> centimos = limiteAplicable(limites, sorteo, b.numero);
        b.limite = centimos ? std::optional<double>(*centimos / 100.0) : std::nullopt;
    }
}
