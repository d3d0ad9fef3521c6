/*
 * Counts the numbers whose prize exceeds the net sale and gives each bar its limit.
 */
#include "exportar/riesgonumeros.h"

#include <algorithm>

int RiesgoSorteo::sobreVentaNeta() const
{
    return static_cast<int>(
               std::count_if(barras.cbegin(), barras.cend(),
                             [this](const BarraRiesgo& b) { return b.premio > ventaNeta; })) +
           omitidasSobre;
}

void ponerLimites(RiesgoSorteo& riesgo, const QVector<LimiteNumero>& limites, const QString& sorteo)
{
    for (BarraRiesgo& b : riesgo.barras) {
        const std::optional<qint64> centimos = limiteAplicable(limites, sorteo, b.numero);
        // Limits come in hundredths: 12550 becomes 125.5. A number without one has any earlier
        // limit cleared.
        b.limite = centimos ? std::optional<double>(*centimos / 100.0) : std::nullopt;
    }
}
