#pragma once

#include "derechos.h"
#include "servidorhttp.h"

// Routes of the HTTP server: the scripts, the results source and a plain 404 for the
// rest. With `registro`, one line per request on stderr (path only, never the query).
// With `vinculos.activos`, a script is answered only for an address bound to an account
// with its right (see derechos.h); a refusal is an empty body and a line on stderr.
AtenderHttp configurarRutas(bool registro,
                            const derechos::Vinculos& vinculos = derechos::Vinculos());
