// The "datetime.php" reply as the main window reads it, and the clock text the dialogs
// then show.

#include "core/globales.h"
#include "fuzz/comun.h"
#include "guiones/guionessesion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    QDate fecha = QDate(2026, 3, 5);
    QTime hora;
    if (leerRelojServidor(textoEntrada(datos, tamano), &fecha, &hora)) {
        horaParpadeante(hora);
        horaParpadeante(hora.addSecs(1));
        fecha.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return 0;
}
