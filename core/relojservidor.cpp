#include "core/relojservidor.h"

#include "core/respuesta.h"

bool leerRelojServidor(const QString& texto, QDate* fecha, QTime* hora)
{
    if (texto.isEmpty())
        return false;
    const QStringList lineas = lineasRespuesta(texto);
    if (lineas.size() < 5)
        return false;
    *fecha = QDate::fromString(lineas.at(0), QStringLiteral("yyyy-MM-dd"));
    *hora = QTime::fromString(lineas.at(4), QStringLiteral("hh:mm:ss"));
    return true;
}
