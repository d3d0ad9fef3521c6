#pragma once

// What every fuzz target starts from: the input as the request code turns a body into
// text, and an application object for the code that needs one.

#include "core/respuesta.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstdint>

inline QByteArray bytesEntrada(const uint8_t* datos, size_t tamano)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(datos), int(tamano));
}

inline QString textoEntrada(const uint8_t* datos, size_t tamano)
{
    return textoRespuesta(bytesEntrada(datos, tamano));
}

inline void crearAplicacion()
{
    static int argc = 1;
    static char nombre[] = "fuzz";
    static char* argv[] = {nombre, nullptr};
    static QCoreApplication app(argc, argv);
}
