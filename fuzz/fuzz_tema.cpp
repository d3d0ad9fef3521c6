// "Solvira.thm": its first line read as the main window and the theme chooser read it,
// the chooser's row for it and the style sheet it names.

#include "core/globales.h"
#include "core/temas.h"
#include "fuzz/comun.h"
#include "resources/recursos.h"
#include "themes/archivotema.h"

#include <QBuffer>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    crearAplicacion();
    iniciarRecursos();
    // An unknown key prints a line on standard output every time.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    QByteArray contenido = bytesEntrada(datos, tamano);
    QBuffer archivo(&contenido);
    archivo.open(QIODevice::ReadOnly | QIODevice::Text);
    QString clave;
    primeraLineaDe(&archivo, &clave);
    QStringList claves;
    for (const Tema& t : tablaTemas())
        claves << t.clave;
    filaDeTema(claves, clave);
    cargarEstilo(clave);
    return 0;
}
