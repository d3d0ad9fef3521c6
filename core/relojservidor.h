#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// "datetime.php": line 0 the date "yyyy-MM-dd", line 4 the time "hh:mm:ss". Returns
// false for an empty reply or one with fewer than five lines, which the caller ignores.
// A line 0 that is not a valid date leaves `fecha` as it was.
bool leerRelojServidor(const QString& texto, QDate* fecha, QTime* hora);
