// Every reply reader of the session must take any bytes without failing.

#include "core/relojservidor.h"
#include "core/respuesta.h"
#include "login/respuestalogin.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString texto =
        textoRespuesta(QByteArray::fromRawData(reinterpret_cast<const char*>(datos), int(tamano)));
    DatosSesion sesion;
    leerRespuestaLogin(texto, &sesion);
    QDate fecha;
    QTime hora;
    leerRelojServidor(texto, &fecha, &hora);
    for (const QString& seccion : seccionesRespuesta(texto))
        for (const QString& linea : lineasNoVacias(seccion))
            campo(camposLinea(linea, QLatin1Char(';')), 5);
    return 0;
}
