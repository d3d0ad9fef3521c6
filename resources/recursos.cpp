#include "resources/recursos.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be used inside a namespace.
static void registrar()
{
    Q_INIT_RESOURCE(Imagenes);
    Q_INIT_RESOURCE(temas);
}

void iniciarRecursos()
{
    static const bool hecho = (registrar(), true);
    Q_UNUSED(hecho)
}
