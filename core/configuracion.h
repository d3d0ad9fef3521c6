#pragma once

#include <QtGlobal>

// Address used when "Solvira.svr" is missing or empty. It must stay a dotted IPv4
// address: the scheme of the base URL is chosen by counting its parts.
inline constexpr const char* servidorPredeterminado = "127.0.0.1";

inline constexpr const char* archivoServidor = "Solvira.svr";
inline constexpr const char* archivoTema = "Solvira.thm";

// Every request is cut after this long, bytes trickling in or not.
inline constexpr int plazoPeticion = 30 * 1000;
// Only the monitor's sales download and the reports may take longer.
inline constexpr int plazoDescarga = 120 * 1000;
// A body past this size is no answer; the reply is aborted as soon as it gets there.
inline constexpr qint64 limiteCuerpo = 64LL * 1024 * 1024;
// The monitor's sales download holds a national day of plays.
inline constexpr qint64 limiteVentas = 256LL * 1024 * 1024;
// How often the monitor's live mode asks for what changed.
inline constexpr int intervaloVivo = 10 * 1000;
