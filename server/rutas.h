#pragma once

namespace httplib {
class Server;
}

// Routes of the HTTP server: the scripts, the results source and a plain 404 for the
// rest. With `registro`, one line per request on stderr (path only, never the query).
void configurarRutas(httplib::Server& servidor, bool registro);
