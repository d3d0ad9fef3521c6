#pragma once

// Address used when "Solvira.svr" is missing or empty. It must stay a dotted IPv4
// address: the scheme of the base URL is chosen by counting its parts.
inline constexpr const char* servidorPredeterminado = "127.0.0.1";

inline constexpr const char* archivoServidor = "Solvira.svr";
inline constexpr const char* archivoTema = "Solvira.thm";
