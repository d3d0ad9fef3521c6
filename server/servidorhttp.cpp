/*
 * Runs cpp-httplib's server with limits on what one client can take up. An accepted socket enters
 * process_and_close_socket, where admitir serves it, queues it or closes it according to the
 * connections its address already has. atender then answers its requests through a FlujoLimitado,
 * which bounds the time and bytes of each, and siguiente hands the freed place to a waiting
 * socket. Workers share the table of addresses, which is guarded by mutex_; the request to close
 * after a reply travels in a flag of the thread.
 */
#include "servidorhttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

using Reloj = std::chrono::steady_clock;

// Set from a handler and read by atender once process_request returns. Both run on the same worker
// thread, which serves one connection at a time, so no lock is needed.
thread_local bool cerrarConexion = false;

// For other address families the text is empty and the port is left untouched. The text is also
// the key of direcciones_ and is compared with exentas, so exempt addresses must be spelled as
// inet_ntop writes them.
std::string textoDireccion(const sockaddr_storage& a, int* puerto)
{
    char texto[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &v4->sin_addr, texto, sizeof texto);
        *puerto = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &v6->sin6_addr, texto, sizeof texto);
        *puerto = ntohs(v6->sin6_port);
    }
    return texto;
}

// An empty result means that the peer could not be determined, for example because it has already
// disconnected.
std::string direccionRemota(socket_t sock, int* puerto)
{
    sockaddr_storage a{};
    socklen_t largo = sizeof a;
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&a), &largo) != 0) {
        return std::string();
    }
    return textoDireccion(a, puerto);
}

bool esperar(socket_t sock, short evento, Reloj::duration plazo)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(plazo).count();
    // poll takes a negative timeout as an endless wait, so a term already past must not reach it.
    // Terms under one millisecond are cut to 0 and also end here.
    if (ms <= 0) {
        return false;
    }
    pollfd p{sock, evento, 0};
    int r;
    do {
        r = poll(&p, 1, static_cast<int>(ms));
    } while (r < 0 && errno == EINTR);
    // A hang-up or an error counts as ready: the recv or send that follows then reports it, with
    // no wait until the term ends.
    return r > 0 && (p.revents & (evento | POLLHUP | POLLERR)) != 0;
}

// A socket stream whose reads share one deadline per request and one byte budget, the
// request line and headers first, then at most the payload limit.
class FlujoLimitado : public httplib::Stream {
public:
    FlujoLimitado(socket_t sock, const LimitesHttp& limites, size_t carga,
                  Reloj::duration plazoLectura, Reloj::duration plazoEscritura)
        : sock_(sock), limites_(limites), presupuesto_(limites.bytesCabecera + carga),
          plazoLectura_(plazoLectura), plazoEscritura_(plazoEscritura)
    {
    }

    // Must be called before each request: a new stream starts with its deadline already reached.
    // Bytes left in the buffer are kept, since they may be the start of this request.
    void nuevaPeticion()
    {
        limite_ = Reloj::now() + limites_.plazoPeticion;
        leidos_ = 0;
    }

    bool hayPendiente() const { return inicio_ < fin_; }

    // Out of bytes or of time: what is left on the connection cannot be trusted.
    bool agotado() const { return leidos_ >= presupuesto_ || Reloj::now() >= limite_; }

    bool is_readable() const override
    {
        // Buffered bytes are readable at once, even past the deadline; the deadline governs
        // waiting for new ones.
        if (hayPendiente()) {
            return true;
        }
        const auto ahora = Reloj::now();
        if (ahora >= limite_) {
            return false;
        }
        // The shorter term wins: with a read timeout of 5 seconds and 2 left for the request, the
        // wait is 2. A client that sends a byte now and then cannot stretch its request this way.
        return esperar(sock_, POLLIN, std::min(plazoLectura_, limite_ - ahora));
    }

    bool is_writable() const override { return esperar(sock_, POLLOUT, plazoEscritura_); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (leidos_ >= presupuesto_) {
            return -1;
        }
        // The budget was found not to be spent, so the subtraction cannot wrap around and at least
        // one byte may still be read.
        size = std::min(size, presupuesto_ - leidos_);
        if (!hayPendiente()) {
            if (!is_readable()) {
                return -1;
            }
            ssize_t n;
            do {
                n = ::recv(sock_, bufer_, sizeof bufer_, 0);
            } while (n < 0 && errno == EINTR);
            // 0 means that the peer closed its side and is passed on as such; a negative value is
            // an error. The buffer marks stay as they were, with nothing pending.
            if (n <= 0) {
                return n;
            }
            inicio_ = 0;
            fin_ = static_cast<size_t>(n);
        }
        // May return fewer bytes than asked, never more than the buffer holds. If 300 bytes arrive
        // and 100 are asked for, 200 stay for the next call, which does not touch the socket.
        const size_t n = std::min(size, fin_ - inicio_);
        std::memcpy(ptr, bufer_ + inicio_, n);
        inicio_ += n;
        // Bytes count when handed over, not when received, so the start of a following request
        // already in the buffer is charged to that request.
        leidos_ += n;
        return static_cast<ssize_t>(n);
    }

    // Each call waits up to the write timeout, apart from the request's deadline. send may take
    // part of the data, and the count returned tells the caller how much.
    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable()) {
            return -1;
        }
        ssize_t n;
        do {
            // Without MSG_NOSIGNAL, writing to a connection closed by the client would raise
            // SIGPIPE, which by default ends the process.
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = direccionRemota(sock_, &port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage a{};
        socklen_t largo = sizeof a;
        if (getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &largo) == 0) {
            ip = textoDireccion(a, &port);
        }
    }

    socket_t socket() const override { return sock_; }

private:
    socket_t sock_;
    // A reference to the server's own limits, so the stream must not outlive the server; atender
    // keeps it on its stack.
    const LimitesHttp& limites_;
    size_t presupuesto_;
    Reloj::duration plazoLectura_, plazoEscritura_;
    Reloj::time_point limite_ = Reloj::now();
    size_t leidos_ = 0;
    char bufer_[4096];
    // The unread bytes are those from inicio_ up to, but not including, fin_; equal values mean an
    // empty buffer.
    size_t inicio_ = 0, fin_ = 0;
};

} // namespace

ServidorHttp::ServidorHttp(LimitesHttp limites) : limites_(std::move(limites))
{
    // Refused before anything of it is read: too many header lines, or a body sent to
    // scripts that take none.
    set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Any Transfer-Encoding counts as a body, since the length is then not known beforehand. A
        // Content-Length of "0" does not.
        const bool conCuerpo =
            req.has_header("Transfer-Encoding") ||
            (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
        if (req.headers.size() > limites_.lineasCabecera) {
            res.status = 431;
        } else if (conCuerpo || (req.method != "GET" && req.method != "HEAD")) {
            // The body is judged before the method: a POST with a body gets 413, one without gets
            // 405.
            res.status = conCuerpo ? 413 : 405;
        } else {
            return HandlerResponse::Unhandled;
        }
        // The refused body has not been read; on a connection kept open its bytes would be taken
        // for the next request.
        cerrarTrasResponder();
        return HandlerResponse::Handled;
    });
    // These 8192 bytes also enter the budget of FlujoLimitado, which atender builds from
    // payload_max_length_.
    set_payload_max_length(8 * 1024);
}

void ServidorHttp::ampliarCola(int largo)
{
    // Listening again on a listening socket only changes its backlog.
    ::listen(svr_sock_, largo);
}

// Acts on the request that the calling thread is answering, so it has to be called from within its
// handler; atender clears the flag before the next one.
void ServidorHttp::cerrarTrasResponder()
{
    cerrarConexion = true;
}

// Waiting sockets belong to their queues and no worker will close them any more. The table is read
// without the lock, so the workers must have ended by now.
ServidorHttp::~ServidorHttp()
{
    for (auto& par : direcciones_) {
        for (const socket_t sock : par.second.esperando) {
            ::close(sock);
        }
    }
}

// True means that the caller must serve the socket and then call siguiente. False means that the
// socket has been queued or closed here, and the caller must not touch it again. With a share of 2
// and room for 1 waiting, the third connection of an address waits and the fourth is closed.
bool ServidorHttp::admitir(const std::string& direccion, socket_t sock)
{
    if (limites_.exentas.count(direccion) > 0) {
        return true;
    }
    std::lock_guard<std::mutex> bloqueo(mutex_);
    PorDireccion& d = direcciones_[direccion];
    if (d.atendidas < limites_.conexionesPorDireccion) {
        ++d.atendidas;
        return true;
    }
    if (d.esperando.size() < limites_.enEspera) {
        d.esperando.push_back(sock);
    } else {
        ::close(sock);
    }
    return false;
}

// Counterpart of admitir, to be called once for each connection that ends. The exemption test must
// be the same in both, as exempt addresses have no entry here.
socket_t ServidorHttp::siguiente(const std::string& direccion)
{
    if (limites_.exentas.count(direccion) > 0) {
        return INVALID_SOCKET;
    }
    std::lock_guard<std::mutex> bloqueo(mutex_);
    auto i = direcciones_.find(direccion);
    if (i == direcciones_.end()) {
        return INVALID_SOCKET;
    }
    // A waiting socket inherits the place of the finished one, so atendidas does not change.
    // Looking and taking under one lock keeps a new arrival from claiming the place in between.
    if (!i->second.esperando.empty()) {
        const socket_t sock = i->second.esperando.front();
        i->second.esperando.pop_front();
        return sock;
    }
    // With nobody waiting the place is given back, and the entry goes with the last one, so the
    // table does not grow with old addresses.
    if (--i->second.atendidas <= 0) {
        direcciones_.erase(i);
    }
    return INVALID_SOCKET;
}

// One address is served on at most its share of workers: a connection over the share
// waits in its address's queue, and the worker that ends one of them takes the next.
bool ServidorHttp::process_and_close_socket(socket_t sock)
{
    int puerto = 0;
    const std::string direccion = direccionRemota(sock, &puerto);
    // Without an address the connection cannot be counted against a share, so it is closed
    // unserved.
    if (direccion.empty()) {
        ::close(sock);
        return false;
    }
    if (!admitir(direccion, sock)) {
        return false;
    }
    bool bien = false;
    // The worker stays with this address until siguiente has nothing more for it; the result
    // returned is that of the last connection served.
    for (; sock != INVALID_SOCKET; sock = siguiente(direccion)) {
        bien = atender(sock);
    }
    return bien;
}

// The keep-alive loop of cpp-httplib, over a stream that bounds each request.
bool ServidorHttp::atender(socket_t sock)
{
    bool bien = false;
    // One stream lasts for the whole connection, so bytes of the next request read along with the
    // current one are not lost.
    FlujoLimitado flujo(
        sock, limites_, payload_max_length_,
        std::chrono::seconds(read_timeout_sec_) + std::chrono::microseconds(read_timeout_usec_),
        std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_));
    const auto espera = std::chrono::seconds(keep_alive_timeout_sec_);
    for (size_t n = 0; n < keep_alive_max_count_ && svr_sock_ != INVALID_SOCKET; ++n) {
        // Idle between requests: wait in short slices so that a stop is seen.
        bool llego = flujo.hayPendiente();
        for (auto fin = Reloj::now() + espera;
             !llego && Reloj::now() < fin && svr_sock_ != INVALID_SOCKET;) {
            llego = esperar(
                sock, POLLIN,
                std::min<Reloj::duration>(std::chrono::milliseconds(100), fin - Reloj::now()));
        }
        if (!llego) {
            break;
        }
        // The request's time starts when its first bytes are there, so idle time between requests
        // is not charged to it.
        flujo.nuevaPeticion();
        cerrarConexion = false;
        bool cerrada = false;
        // The second argument tells the library that this is the last request allowed: with a
        // maximum of 5, it is true for n = 4.
        bien = process_request(flujo, n + 1 == keep_alive_max_count_, cerrada, nullptr);
        if (!bien || cerrada || cerrarConexion || flujo.agotado()) {
            break;
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return bien;
}
