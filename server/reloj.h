#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The server's notion of "now". By default the machine clock; a chosen start moment
// makes the whole server (datetime.php, every "today", the simulator) run from there.
namespace reloj {

// Start the clock at `inicio` and let it run (or stand still when `fijo`).
void fijarInicio(const QDateTime& inicio, bool fijo);

QDateTime ahora();
inline QDate hoy()
{
    return ahora().date();
}
inline QTime horaActual()
{
    return ahora().time();
}

} // namespace reloj
