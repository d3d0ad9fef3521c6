// "calcularpremios4.php" as the prize dialog reads it: the prize rows, their amounts as
// the table shows them, and the total.

#include "core/globales.h"
#include "fuzz/comun.h"
#include "guiones/guionespremios.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QVector<PremioCalculado> premios = leerPremios(textoEntrada(datos, tamano));
    for (const PremioCalculado& p : premios) {
        formatoNumero(p.jugado, 2);
        formatoNumero(p.premio, 2);
    }
    formatoNumero(totalPremios(premios), 2);
    return 0;
}
