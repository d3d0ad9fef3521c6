#pragma once

// A small network and day, small enough that every figure of a reply is worked out by
// hand in the tests. Day 2026-03-10 (the server's "today", clock stopped at 12:00:00)
// and the day before, 2026-03-09, which is closed and has a paid prize.

#include "tests/support/servidorreferencia.h"

#include <QString>

#include <memory>

namespace diapequeno {

inline const QString hoy = QStringLiteral("2026-03-10");
inline const QString ayer = QStringLiteral("2026-03-09");
inline const QString reloj = QStringLiteral("2026-03-10 12:00:00");
inline const QString claveJefe = QStringLiteral("a&b#c=d+e%f ñ");
inline const QString claveLimitado = QStringLiteral("limitado-1");

// The SQL that fills an empty database with the small day (hashes computed once);
// amounts in cents, as the server stores them.
QString sql();

// A server on a fresh copy of the small day; `descriptores` and `programa` as in
// OpcionesReferencia.
std::unique_ptr<ServidorReferencia> iniciar(const QStringList& argumentos = QStringList(),
                                            int descriptores = 0,
                                            const QString& programa = QString());

// Number of rows of a table of the server's database, read directly.
int filas(const ServidorReferencia& servidor, const QString& tabla,
          const QString& donde = QString());

// Runs one statement on the server's database directly; false when it fails.
bool ejecutar(const ServidorReferencia& servidor, const QString& sql);

} // namespace diapequeno
