#include "tablero/paginas.h"

namespace tablero {

QByteArray guion()
{
    static const QByteArray texto(
#include "tablero.js.inc"
    );
    return texto;
}

QByteArray estilo()
{
    static const QByteArray texto(
#include "tablero.css.inc"
    );
    return texto;
}

} // namespace tablero
