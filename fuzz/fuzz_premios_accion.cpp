// The one-word replies of "publicarPremios2.php" and "deshacerpremios.php".

#include "fuzz/comun.h"
#include "guiones/guionespremios.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    leerRespuestaAccion(textoEntrada(datos, tamano));
    return 0;
}
