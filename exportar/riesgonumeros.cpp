#include "exportar/riesgonumeros.h"

#include <algorithm>

int RiesgoSorteo::sobreVentaNeta() const
{
    return static_cast<int>(
        std::count_if(barras.cbegin(), barras.cend(),
                      [this](const BarraRiesgo& b) { return b.premio > ventaNeta; }));
}
