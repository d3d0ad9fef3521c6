#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

// What one client may hold of the server. Connections cost no thread: they wait on the
// network threads, and only a request read whole reaches a database worker.
struct LimitesHttp {
    // Requests of one address run at once on the workers; the next ones wait their
    // turn (at most `enEspera` of them, beyond that they are refused with 503).
    int conexionesPorDireccion = 16;
    size_t enEspera = 512;
    // From the first byte of a request to its last.
    std::chrono::milliseconds plazoPeticion{10000};
    // An idle keep-alive connection is closed after this.
    std::chrono::milliseconds reposo{30000};
    // The request line and headers together.
    size_t bytesCabecera = 32 * 1024;
    size_t lineasCabecera = 100;
    // Addresses exempt from the per-address bound: a reverse proxy in front of us
    // carries every client on its own connections, and limits them itself.
    std::set<std::string> exentas;
};

// A request read whole: the parts the routes look at.
struct PeticionHttp {
    std::string metodo;
    std::string ruta;     // the path, without the query
    std::string consulta; // what follows the first "?", as sent
    std::string direccion;
    // Every X-Forwarded-For line, joined with ", " in arrival order.
    std::string reenviadoPor;
    // The last X-Forwarded-Proto, Cookie and Content-Type lines, as sent.
    std::string protocoloReenviado;
    std::string cookie;
    std::string tipoContenido;
    // Only a POST under prefijoConCuerpo carries one; every other request is refused
    // before its body is read.
    std::string cuerpo;
};

// The one path prefix that takes POST, and the most its body may hold.
inline const char* const prefijoConCuerpo = "/tablero/";
constexpr size_t cuerpoMaximo = 4096;

struct RespuestaHttp {
    int estado = 200;
    std::shared_ptr<const QByteArray> cuerpo;
    // Empty: text/plain in ISO-8859-1, as the console expects.
    std::string tipo;
    // More header lines, each ending in "\r\n"; built by the server, never from input.
    std::string cabeceras;
};

// Runs on a database worker; must not throw (a throw answers 500 with no body).
using AtenderHttp = std::function<RespuestaHttp(const PeticionHttp&)>;

// An HTTP/1.1 server on Boost.Beast: strict request parsing on a few network threads,
// every request handed to a bounded pool of workers (piscina.h).
class ServidorHttp {
public:
    ServidorHttp(LimitesHttp limites, int hilosBase, AtenderHttp atender);
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp&) = delete;
    ServidorHttp& operator=(const ServidorHttp&) = delete;

    // Binds and listens; the port bound (0 asks for a free one), or -1.
    int escuchar(const std::string& direccion, int puerto);
    // Serves until detener(); false when it could not run.
    bool ejecutar();
    // From any thread.
    void detener();

    const LimitesHttp& limites() const;

    // Defined in the source: the sockets, the network threads' loop and the pool.
    struct Estado;

private:
    std::unique_ptr<Estado> e_;
};
