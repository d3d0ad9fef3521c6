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

QByteArray icono()
{
    // The logo's ball: a grey disc with a white centre and the 7.
    return QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">"
        "<circle cx=\"16\" cy=\"16\" r=\"15\" fill=\"#9aa3ad\"/>"
        "<circle cx=\"16\" cy=\"16\" r=\"9\" fill=\"#ffffff\"/>"
        "<text x=\"16\" y=\"21\" font-family=\"serif\" font-size=\"14\" font-weight=\"bold\" "
        "text-anchor=\"middle\" fill=\"#4a5058\">7</text></svg>\n");
}

} // namespace tablero
