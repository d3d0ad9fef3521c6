// The "validarUser.php" reply, read as the login dialog reads it, and the rights the
// main window then derives from it.

#include "app/permisosmenu.h"
#include "core/globales.h"
#include "fuzz/comun.h"
#include "guiones/guionessesion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    DatosSesion sesion;
    if (leerRespuestaLogin(textoEntrada(datos, tamano), &sesion) == ResultadoLogin::Aceptado) {
        esRoot(sesion.permisos);
        esRoot(sesion.juegos);
        for (const PermisoMenu& p : tablaPermisos())
            sesion.permisos.contains(p.codigo);
    }
    return 0;
}
