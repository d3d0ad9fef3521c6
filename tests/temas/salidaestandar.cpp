/*
 * Points standard output at a temporary file while a callback runs, then restores it and returns
 * what was written.
 */
#include "tests/temas/salidaestandar.h"

#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

QByteArray capturarSalida(const std::function<void()>& accion)
{
    QTemporaryFile archivo;
    if (!archivo.open())
        return QByteArray("<no temporary file>");
    // Text buffered earlier must go out now, or it would land in the capture.
    std::fflush(stdout);
    const int copia = dup(STDOUT_FILENO);
    dup2(archivo.handle(), STDOUT_FILENO);
    accion();
    std::fflush(stdout);
    dup2(copia, STDOUT_FILENO);
    close(copia);
    archivo.seek(0);
    return archivo.readAll();
}
