#pragma once

namespace httplib {
class Server;
}

// Extra routes a test build adds beside the scripts; the production program has none.
using RutasAdicionales = void (*)(httplib::Server&);

// The whole server program; main() only calls it.
int principal(int argc, char* argv[], RutasAdicionales adicionales = nullptr);
