#pragma once

#include <httplib.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>

// What one client may hold of the server. cpp-httplib gives each connection a worker
// for the connection's whole life and times each read on its own, so a client that
// trickles its request could hold every worker; these bounds keep it to its share.
struct LimitesHttp {
    // Connections of one address served at once; the next ones wait their turn without
    // holding a worker (at most `enEspera` of them, beyond that they are closed).
    int conexionesPorDireccion = 16;
    size_t enEspera = 512;
    // From the first byte of a request to its last.
    std::chrono::milliseconds plazoPeticion{10000};
    // The request line and headers together.
    size_t bytesCabecera = 32 * 1024;
    size_t lineasCabecera = 100;
    // Addresses exempt from the per-address bound: a reverse proxy in front of us
    // carries every client on its own connections, and limits them itself.
    std::set<std::string> exentas;
};

class ServidorHttp : public httplib::Server {
public:
    explicit ServidorHttp(LimitesHttp limites);
    ~ServidorHttp() override;

    // Asked from a handler: close the connection once this reply is out (a request
    // whose body was not read leaves the stream unusable).
    static void cerrarTrasResponder();

    // After binding: cpp-httplib listens with a backlog of 5, and a burst of connections
    // beyond that waits a second for a SYN retry.
    void ampliarCola(int largo = 1024);

    const LimitesHttp& limites() const { return limites_; }

private:
    bool process_and_close_socket(socket_t sock) override;
    bool atender(socket_t sock);
    bool admitir(const std::string& direccion, socket_t sock);
    socket_t siguiente(const std::string& direccion);

    struct PorDireccion {
        int atendidas = 0;
        std::deque<socket_t> esperando;
    };

    LimitesHttp limites_;
    std::mutex mutex_;
    std::map<std::string, PorDireccion> direcciones_;
};
