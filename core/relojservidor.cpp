#include "core/relojservidor.h"

#include "core/respuesta.h"

bool leerRelojServidor(const QString& texto, QDate* fecha, QTime* hora)
{
    if (texto.isEmpty())
        return false;
    const QStringList lineas = lineasIniciales(texto, 5);
    if (lineas.size() < 5)
        return false;
    // A broken date would stop the windows' no-future-date rules: keep the last good one.
    const QDate leida = QDate::fromString(lineas.at(0), QStringLiteral("yyyy-MM-dd"));
    if (leida.isValid())
        *fecha = leida;
    *hora = QTime::fromString(lineas.at(4), QStringLiteral("hh:mm:ss"));
    return true;
}
