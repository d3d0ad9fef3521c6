#include "servidorhttp.h"

#include "piscina.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

const char* const tipoTexto = "text/plain; charset=ISO-8859-1";
// Long enough for a large reply to a slow reader; the reply itself is shared, not copied.
constexpr std::chrono::seconds plazoEscritura{60};
// After a refusal that closes: what a client already sent is drained, at most this
// much, so that the close does not reset the connection before the refusal is read.
constexpr size_t drenajeMaximo = 64 * 1024;
constexpr std::chrono::milliseconds plazoDrenaje{1000};
// Descriptors kept for the database and the rest of the process when connections
// are capped by the descriptor limit.
constexpr int reservaPorHilo = 4;
constexpr int reservaFija = 64;

// Connections the descriptor limit leaves room for, after raising it to its ceiling.
int maximoConexiones(int hilosBase)
{
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0) {
        return 1024;
    }
    if (r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_NOFILE, &r);
        getrlimit(RLIMIT_NOFILE, &r);
    }
    const long limite = r.rlim_cur == RLIM_INFINITY ? 1 << 20 : static_cast<long>(r.rlim_cur);
    return static_cast<int>(std::max(8L, limite - reservaFija - reservaPorHilo * hilosBase));
}

// What the request line and headers say, before anything else is read.
// 0: served; otherwise the refusal's status.
int rechazo(const http::request_parser<http::empty_body>& parser, const LimitesHttp& limites)
{
    const auto& req = parser.get();
    if (static_cast<size_t>(std::distance(req.begin(), req.end())) > limites.lineasCabecera) {
        return 431;
    }
    // One framing only, stated once: a second length or a length beside a transfer
    // coding is how a request hides another.
    const auto largos = req.count(http::field::content_length);
    const bool codificado = req.count(http::field::transfer_encoding) > 0;
    if (largos > 1 || (largos == 1 && codificado) ||
        (largos == 1 && req[http::field::content_length].find(',') != beast::string_view::npos)) {
        return 400;
    }
    const bool conCuerpo =
        codificado || (largos == 1 && req[http::field::content_length] != "0");
    const beast::string_view destino = req.target();
    const bool admiteCuerpo = req.method() == http::verb::post &&
                              destino.substr(0, std::strlen(prefijoConCuerpo)) == prefijoConCuerpo;
    if (admiteCuerpo) {
        // A form is small and says its length: no chunked body to read.
        if (codificado) {
            return 411;
        }
        if (conCuerpo && (!parser.content_length() || *parser.content_length() > cuerpoMaximo)) {
            return 413;
        }
        return 0;
    }
    if (conCuerpo) {
        return 413;
    }
    if (req.method() != http::verb::get && req.method() != http::verb::head) {
        return 405;
    }
    return 0;
}

} // namespace

struct ServidorHttp::Estado {
    Estado(LimitesHttp l, int hilosBase, AtenderHttp a)
        : limites(std::move(l)), atender(std::move(a)),
          hilosRed(static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u))),
          maxAbiertas(maximoConexiones(hilosBase)),
          piscina(hilosBase, limites.conexionesPorDireccion, limites.enEspera)
    {
    }

    void aceptar();
    void liberada();
    void detener()
    {
        for (auto& l : lazos) {
            l->stop();
        }
    }

    static std::vector<std::unique_ptr<asio::io_context>> crearLazos(int n)
    {
        std::vector<std::unique_ptr<asio::io_context>> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(std::make_unique<asio::io_context>(1));
        }
        return v;
    }

    LimitesHttp limites;
    AtenderHttp atender;
    const int hilosRed;
    const int maxAbiertas;
    std::atomic<int> abiertas{0};
    std::atomic<bool> cerrando{false};
    // One loop per network thread, each with its share of the connections: no lock
    // between them. The first one also accepts.
    std::vector<std::unique_ptr<asio::io_context>> lazos = crearLazos(hilosRed);
    asio::io_context& ioc = *lazos.front();
    size_t siguienteLazo = 0;
    tcp::acceptor aceptador{ioc};
    asio::steady_timer pausa{ioc};
    bool enPausa = false;
    Piscina piscina;
};

namespace {

class Sesion : public std::enable_shared_from_this<Sesion> {
public:
    Sesion(ServidorHttp::Estado& e, tcp::socket socket) : e_(e), flujo_(std::move(socket))
    {
        beast::error_code ec;
        const auto par = flujo_.socket().remote_endpoint(ec);
        if (!ec) {
            direccion_ = par.address().to_string();
        }
        // Small replies go out at once instead of waiting for the client's delayed ACK.
        flujo_.socket().set_option(tcp::no_delay(true), ec);
        // Set once (a system call each time): the direct writes of a reply must never block.
        flujo_.socket().non_blocking(true, ec);
    }

    ~Sesion() { e_.liberada(); }

    void iniciar()
    {
        if (direccion_.empty()) {
            return;
        }
        esperar();
    }

private:
    using Parser = http::request_parser<http::empty_body>;

    // Idle between requests: no deadline of a request runs until its first byte.
    void esperar()
    {
        if (buffer_.size() > 0) {
            leerCabecera();
            return;
        }
        flujo_.expires_after(e_.limites.reposo);
        flujo_.async_read_some(buffer_.prepare(2048),
                               [self = shared_from_this()](beast::error_code ec, size_t n) {
                                   if (ec || n == 0) {
                                       self->cerrar();
                                       return;
                                   }
                                   self->buffer_.commit(n);
                                   self->leerCabecera();
                               });
    }

    void leerCabecera()
    {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(e_.limites.bytesCabecera));
        parser_->eager(false);
        flujo_.expires_after(e_.limites.plazoPeticion);
        http::async_read_header(
            flujo_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->cabeceraLeida(ec); });
    }

    void cabeceraLeida(beast::error_code ec)
    {
        const bool malFormada =
            ec && ec.category() == beast::error_code(http::error::bad_field).category();
        if (ec && (!malFormada || ec == http::error::end_of_stream ||
                   ec == http::error::partial_message)) {
            // Gone, or too slow: nothing to answer.
            cerrar();
            return;
        }
        const int estado = ec == http::error::header_limit ? 431
                           : ec                            ? 400
                                                           : rechazo(*parser_, e_.limites);
        if (estado != 0) {
            responder(estado, nullptr, true);
            return;
        }
        PeticionHttp p = peticion(parser_->get());
        seguir_ = parser_->keep_alive();
        const auto largo = parser_->content_length();
        if (!largo || *largo == 0) {
            parser_.reset();
            encargar(std::move(p));
            return;
        }
        conCuerpo_.emplace(std::move(*parser_));
        parser_.reset();
        conCuerpo_->body_limit(cuerpoMaximo);
        http::async_read(flujo_, buffer_, *conCuerpo_,
                         [self = shared_from_this(), p = std::move(p)](beast::error_code ec,
                                                                        size_t) mutable {
                             if (ec) {
                                 self->cerrar();
                                 return;
                             }
                             p.cuerpo = std::move(self->conCuerpo_->get().body());
                             self->conCuerpo_.reset();
                             self->encargar(std::move(p));
                         });
    }

    static std::string ultima(const http::request_header<>& req, beast::string_view nombre)
    {
        std::string valor;
        for (auto r = req.equal_range(nombre); r.first != r.second; ++r.first) {
            valor = std::string(r.first->value());
        }
        return valor;
    }

    PeticionHttp peticion(const http::request_header<>& req)
    {
        PeticionHttp p;
        p.metodo = std::string(req.method_string());
        const beast::string_view destino = req.target();
        const size_t pregunta = destino.find('?');
        p.ruta = std::string(destino.substr(0, pregunta));
        if (pregunta != beast::string_view::npos) {
            p.consulta = std::string(destino.substr(pregunta + 1));
        }
        p.direccion = direccion_;
        for (auto r = req.equal_range("X-Forwarded-For"); r.first != r.second; ++r.first) {
            if (!p.reenviadoPor.empty()) {
                p.reenviadoPor += ", ";
            }
            p.reenviadoPor += std::string(r.first->value());
        }
        p.protocoloReenviado = ultima(req, "X-Forwarded-Proto");
        p.cookie = ultima(req, "Cookie");
        p.tipoContenido = ultima(req, "Content-Type");
        cabeza_ = req.method() == http::verb::head;
        version_ = req.version();
        return p;
    }

    void encargar(PeticionHttp p)
    {
        // The deadline of reading is over; the worker's time is the server's, not the
        // client's.
        flujo_.expires_never();
        const bool exenta = e_.limites.exentas.count(direccion_) > 0;
        auto self = shared_from_this();
        const bool aceptada = e_.piscina.encargar(
            direccion_,
            [self, p = std::move(p)] {
                RespuestaHttp r;
                try {
                    r = self->e_.atender(p);
                } catch (...) {
                    r = RespuestaHttp{500, nullptr, {}, {}};
                }
                // Nothing else runs on the connection while its request is here: the
                // reply starts from this thread (a first write at once), its end is
                // handled on the connection's network loop.
                self->tipo_ = std::move(r.tipo);
                self->cabeceras_ = std::move(r.cabeceras);
                self->responder(r.estado, std::move(r.cuerpo), false);
            },
            exenta);
        if (!aceptada) {
            responder(503, nullptr, true);
        }
    }

    void responder(int estado, std::shared_ptr<const QByteArray> cuerpo, bool cerrarDespues)
    {
        cerrarDespues_ = cerrarDespues || !seguir_;
        cuerpo_ = std::move(cuerpo);
        const size_t largo = cuerpo_ ? static_cast<size_t>(cuerpo_->size()) : 0;
        cabecera_.clear();
        // Our own version, whatever the client's (as before, and as HTTP/1.1 asks).
        cabecera_ += "HTTP/1.1 ";
        cabecera_ += std::to_string(estado);
        cabecera_ += ' ';
        cabecera_ += std::string(http::obsolete_reason(static_cast<http::status>(estado)));
        cabecera_ += "\r\nContent-Length: ";
        cabecera_ += std::to_string(largo);
        cabecera_ += "\r\nContent-Type: ";
        cabecera_ += tipo_.empty() ? tipoTexto : tipo_;
        cabecera_ += "\r\n";
        cabecera_ += cabeceras_;
        cabecera_.pop_back();
        cabecera_.pop_back();
        tipo_.clear();
        cabeceras_.clear();
        if (cerrarDespues_) {
            cabecera_ += "\r\nConnection: close";
        } else if (version_ == 10) {
            cabecera_ += "\r\nConnection: keep-alive";
        }
        cabecera_ += "\r\n\r\n";
        std::array<asio::const_buffer, 2> partes{asio::buffer(cabecera_), asio::const_buffer()};
        if (largo > 0 && !cabeza_) {
            partes[1] = asio::buffer(cuerpo_->constData(), largo);
        }
        beast::buffers_suffix<std::array<asio::const_buffer, 2>> resto(partes);
        // What the socket takes at once goes out from this thread; only the rest waits
        // for the socket on the network thread.
        beast::error_code ec;
        while (!ec && beast::buffer_bytes(resto) > 0) {
            resto.consume(flujo_.socket().write_some(resto, ec));
        }
        if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
            escrito(ec);
            return;
        }
        if (beast::buffer_bytes(resto) == 0) {
            escrito({});
            return;
        }
        flujo_.expires_after(plazoEscritura);
        // Whatever the socket takes per write, not asio's default 64 KB slices: a large
        // reply then costs a few wake-ups of the network thread, not one per slice.
        asio::async_write(
            flujo_, resto, [](beast::error_code e, size_t) -> size_t { return e ? 0 : 1 << 30; },
            [self = shared_from_this()](beast::error_code e, size_t) { self->escrito(e); });
    }

    void escrito(beast::error_code ec)
    {
        cuerpo_.reset();
        if (ec) {
            cerrar();
        } else if (cerrarDespues_) {
            drenar();
        } else {
            cabeza_ = false;
            seguir_ = true;
            version_ = 11;
            esperar();
        }
    }

    // Our side is done; read what is already on its way (bounded), then close.
    void drenar()
    {
        beast::error_code ec;
        flujo_.socket().shutdown(tcp::socket::shutdown_send, ec);
        buffer_.consume(buffer_.size());
        if (ec || drenados_ >= drenajeMaximo) {
            cerrar();
            return;
        }
        if (drenados_ == 0) {
            flujo_.expires_after(plazoDrenaje);
        }
        flujo_.async_read_some(buffer_.prepare(8192),
                               [self = shared_from_this()](beast::error_code ec, size_t n) {
                                   if (ec) {
                                       self->cerrar();
                                       return;
                                   }
                                   self->drenados_ += n;
                                   self->drenar();
                               });
    }

    void cerrar()
    {
        beast::error_code ec;
        flujo_.socket().shutdown(tcp::socket::shutdown_both, ec);
        flujo_.socket().close(ec);
    }

    ServidorHttp::Estado& e_;
    beast::tcp_stream flujo_;
    beast::flat_buffer buffer_{64 * 1024};
    std::optional<Parser> parser_;
    std::optional<http::request_parser<http::string_body>> conCuerpo_;
    std::string tipo_;
    std::string cabeceras_;
    std::string direccion_;
    std::string cabecera_;
    std::shared_ptr<const QByteArray> cuerpo_;
    bool cabeza_ = false;
    bool seguir_ = true;
    bool cerrarDespues_ = false;
    unsigned version_ = 11;
    size_t drenados_ = 0;
};

} // namespace

void ServidorHttp::Estado::aceptar()
{
    if (cerrando) {
        return;
    }
    // At the descriptor cap, connections wait in the kernel's queue until one closes.
    if (abiertas.load() >= maxAbiertas) {
        enPausa = true;
        return;
    }
    asio::io_context& lazo = *lazos[siguienteLazo++ % lazos.size()];
    aceptador.async_accept(lazo, [this](beast::error_code ec, tcp::socket s) {
        if (ec == asio::error::operation_aborted || cerrando) {
            return;
        }
        if (ec) {
            // Out of descriptors or memory: try again shortly instead of spinning.
            pausa.expires_after(std::chrono::milliseconds(50));
            pausa.async_wait([this](beast::error_code e) {
                if (!e) {
                    aceptar();
                }
            });
            return;
        }
        ++abiertas;
        std::make_shared<Sesion>(*this, std::move(s))->iniciar();
        aceptar();
    });
}

void ServidorHttp::Estado::liberada()
{
    --abiertas;
    if (cerrando) {
        return;
    }
    asio::post(ioc, [this] {
        if (enPausa && abiertas.load() < maxAbiertas) {
            enPausa = false;
            aceptar();
        }
    });
}

ServidorHttp::ServidorHttp(LimitesHttp limites, int hilosBase, AtenderHttp atender)
    : e_(std::make_unique<Estado>(std::move(limites), hilosBase, std::move(atender)))
{
}

ServidorHttp::~ServidorHttp()
{
    e_->cerrando = true;
    e_->detener();
    e_->piscina.detener();
}

const LimitesHttp& ServidorHttp::limites() const
{
    return e_->limites;
}

int ServidorHttp::escuchar(const std::string& direccion, int puerto)
{
    beast::error_code ec;
    tcp::resolver resolvedor(e_->ioc);
    const auto puntos =
        resolvedor.resolve(direccion, std::to_string(puerto), tcp::resolver::numeric_service, ec);
    if (ec || puntos.empty()) {
        return -1;
    }
    const tcp::endpoint punto = puntos.begin()->endpoint();
    auto& a = e_->aceptador;
    a.open(punto.protocol(), ec);
    if (!ec) {
        a.set_option(asio::socket_base::reuse_address(true), ec);
        a.bind(punto, ec);
    }
    if (!ec) {
        a.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        return -1;
    }
    return a.local_endpoint().port();
}

bool ServidorHttp::ejecutar()
{
    if (!e_->aceptador.is_open()) {
        return false;
    }
    asio::post(e_->ioc, [this] { e_->aceptar(); });
    std::vector<std::thread> hilos;
    // Every loop runs until detener(), with or without work: the first one has none
    // while accepting is paused at the descriptor cap, the others get their
    // connections from it.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> trabajo;
    for (auto& lazo : e_->lazos) {
        trabajo.push_back(asio::make_work_guard(*lazo));
    }
    for (size_t i = 1; i < e_->lazos.size(); ++i) {
        hilos.emplace_back([this, i] { e_->lazos[i]->run(); });
    }
    e_->ioc.run();
    for (std::thread& h : hilos) {
        h.join();
    }
    return true;
}

void ServidorHttp::detener()
{
    e_->detener();
}
