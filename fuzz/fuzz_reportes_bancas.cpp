// "ventabancas2.php" as the sales-by-bank report reads it: the row count, every agency
// line with its figures and sale time as the table shows them, the banks and the totals.

#include "core/globales.h"
#include "fuzz/comun.h"
#include "guiones/lecturaventasbancas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString texto = textoEntrada(datos, tamano);
    const int filas = contarAgencias(texto);
    int vistas = 0;
    const ResumenVentasBancas r = leerVentasBancas(texto, [&](int i, const AgenciaVenta& a) {
        if (i != vistas++ || i >= filas)
            __builtin_trap(); // the window fills exactly the rows it counted
        formatoNumero(a.ventaBruta, 2);
        formatoNumero(a.comision, 2);
        if (a.horaUltimaVenta.isValid())
            textoHoraVenta(a.horaUltimaVenta);
    });
    if (vistas != filas)
        __builtin_trap();
    for (const BancaVenta& b : r.bancasVenta) {
        formatoNumero(b.agencias, 0);
        formatoNumero(b.ventaBruta, 2);
        formatoNumero(b.comision, 2);
    }
    formatoNumero(r.totalVenta, 2);
    formatoNumero(r.totalComision, 2);
    return 0;
}
