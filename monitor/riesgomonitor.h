#pragma once

// The liability chart's figures from the monitor's sales pass. No widget.

#include "exportar/riesgonumeros.h"
#include "monitor/ventasmonitor.h"

// Up to `maximo` numbers: all of them in number order, or past it the `maximo` that
// would pay most, highest first (ties in number order).
RiesgoSorteo riesgoSorteo(const PasadaVentas& pasada, double factor, int maximo = maximoBarras);
