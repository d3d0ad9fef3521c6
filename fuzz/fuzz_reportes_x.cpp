// "reportex.php" as the super-bank report reads it, into a report kept from one input to
// the next as the window keeps it: the bank rows and their totals, and each bank's detail
// with its game names.

#include "core/globales.h"
#include "fuzz/comun.h"
#include "guiones/lecturareportex.h"

namespace {

void mostrar(const FigurasVenta& f)
{
    for (double v :
         {f.ventaBruta, f.comision, f.ventaNeta, f.premios, f.utilidad, f.participacion, f.saldo})
        formatoNumero(v, 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    static ReporteVentas reporte;
    leerReporteVentas(textoEntrada(datos, tamano), reporte);
    if (!reporte.conVentas)
        return 0;
    FigurasVenta totales;
    for (int i = 0; i < reporte.bancasReporte.size(); ++i) {
        const FigurasVenta f = figurasBanca(reporte.bancasReporte.at(i));
        mostrar(f);
        totales += f;
        FigurasVenta detalle;
        for (int l : reporte.lineasDeBanca(i)) {
            const LineaVenta& linea = reporte.lineasVenta.at(l);
            const FigurasVenta g = figurasLinea(linea);
            reporte.nombreJuego(reporte.codigoJuego(linea));
            reporte.porcentaje(reporte.codigoBanca(linea), reporte.codigoJuego(linea));
            mostrar(g);
            detalle += g;
        }
        mostrar(detalle);
    }
    mostrar(totales);
    return 0;
}
