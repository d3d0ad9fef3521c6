/*
 * Gives the current moment from the machine clock or, once a valid start is set, from that start
 * plus the time elapsed since then.
 */
#include "reloj.h"

#include <chrono>

namespace {

// Written once before any worker thread starts, read-only afterwards.
bool usarInicio = false;
bool detenido = false;
QDateTime momentoInicial;
std::chrono::steady_clock::time_point arranque;

} // namespace

namespace reloj {

void fijarInicio(const QDateTime& inicio, bool fijo)
{
    usarInicio = inicio.isValid();
    detenido = fijo;
    momentoInicial = inicio;
    // A steady clock, so adjusting the machine's time does not move the chosen one.
    arranque = std::chrono::steady_clock::now();
}

QDateTime ahora()
{
    if (!usarInicio) {
        return QDateTime::currentDateTime();
    }
    if (detenido) {
        return momentoInicial;
    }
    const auto transcurrido = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - arranque);
    return momentoInicial.addMSecs(transcurrido.count());
}

} // namespace reloj
