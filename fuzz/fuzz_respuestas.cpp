// Reply decoding and cutting, as every handler does it: text up to the first NUL, then
// sections, lines (all, or the first few) and fields on both separators.

#include "fuzz/comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString texto = textoEntrada(datos, tamano);
    lineasRespuesta(texto);
    lineasIniciales(texto, 8);
    for (const QString& seccion : seccionesRespuesta(texto))
        for (const QString& linea : lineasNoVacias(seccion)) {
            const QStringList comas = camposLinea(linea, QLatin1Char(','));
            const QStringList puntos = camposLinea(linea, QLatin1Char(';'));
            campo(comas, comas.size());
            campo(puntos, 5);
            campo(puntos, -1);
        }
    return 0;
}
