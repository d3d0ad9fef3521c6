#pragma once

#include "servidorhttp.h"

// Extra routes a test build answers before the scripts: true when it answered the
// request. The production program has none.
using RutasAdicionales = bool (*)(const PeticionHttp&, RespuestaHttp*);

// The whole server program; main() only calls it.
int principal(int argc, char* argv[], RutasAdicionales adicionales = nullptr);
