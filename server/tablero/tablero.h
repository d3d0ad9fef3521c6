#pragma once

#include "servidorhttp.h"

#include <QStringList>

// The read-only web dashboard under /tablero/: login, pages, the live update's JSON
// and its two files. A request in, a reply out; no HTTP engine in here.
namespace tablero {

struct Ajustes {
    // Reverse proxies believed when they say (X-Forwarded-Proto) that the client used
    // HTTPS, and whose X-Forwarded-For names the client.
    QStringList proxies;
};

bool esRuta(const std::string& ruta);
RespuestaHttp atender(const PeticionHttp& p, const Ajustes& ajustes);

} // namespace tablero
