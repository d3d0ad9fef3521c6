/*
 * Runs an HTTP server on a free local port in its own thread, with one GET handler for every path.
 * The handler records the request, copies that script's settings under the mutex, and then replies
 * whole, endlessly, stalled or byte by byte. The test's calls change the same tables under the
 * same mutex, so a change applies to requests whose settings have not yet been read. On
 * destruction a flag ends the long replies, so that the thread can be joined.
 */
#include "tests/support/servidorprueba.h"

#include "tests/support/archivosprueba.h"

#include <QFile>
#include <QTextStream>
#include <chrono>
#include <httplib.h>

namespace {
const std::string prefijo = "/Solvira/SolviraSU/";
}

// The order matters: the handler is registered before the port is bound, and the port is bound
// before the thread starts, so no request finds a server without its handler.
ServidorPrueba::ServidorPrueba() : servidor_(std::make_unique<httplib::Server>())
{
    servidor_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        PeticionRegistrada p;
        p.ruta = QString::fromStdString(req.path);
        // The query is cut from the raw target because httplib decodes the parameters it parses. A
        // target ending in "validarUser.php?u=a%20b" is recorded with the query "u=a%20b".
        const auto q = req.target.find('?');
        if (q != std::string::npos)
            p.consulta = QString::fromStdString(req.target.substr(q + 1));
        // This rfind() form is a starts-with test. A path outside the base leaves the script name
        // empty, and the lookups below then use that empty name.
        if (req.path.rfind(prefijo, 0) == 0)
            p.script = QString::fromStdString(req.path.substr(prefijo.size()));
        Generador generador;
        int demora = 0;
        int estado = 200;
        int goteo = 0;
        bool estancado = false;
        bool interminable = false;
        bool crudo = false;
        {
            // Settings are copied out and the lock released before any pause or generator call.
            // Holding it longer would block other requests and the test's own calls, and would
            // deadlock a generator that calls back into this object.
            std::lock_guard<std::mutex> cierre(mutex_);
            registro_.append(p);
            generador = respuestas_.value(p.script);
            demora = demoras_.value(p.script);
            estado = estados_.value(p.script, 200);
            goteo = goteos_.value(p.script);
            estancado = estancados_.contains(p.script);
            interminable = sinFin_.contains(p.script);
            crudo = sinComprimir_.contains(p.script);
        }
        if (demora > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(demora));
        // A script with no reply set gets a 404, after its pause if it has one; a status set with
        // ponerEstado() is not used then.
        if (!generador) {
            res.status = 404;
            return;
        }
        // The generator runs on a server thread, so anything it shares with the test needs its own
        // protection.
        const QByteArray cuerpo = generador(p);
        res.status = estado;
        // httplib compresses only text types. An endless reply goes uncompressed too: the
        // compressor would hold back the bytes whose failed write tells the close.
        const char* tipo = crudo || interminable ? "application/octet-stream"
                                                 : "text/plain; charset=ISO-8859-1";
        // The checks run in order of precedence: endless wins over stalled, and stalled over
        // trickling.
        if (interminable) {
            res.set_chunked_content_provider(
                tipo, [this, cuerpo, script = p.script](size_t, httplib::DataSink& sumidero) {
                    // An empty body is replaced by 16,384 filler bytes, so each write has
                    // something to send.
                    const QByteArray trozo = cuerpo.isEmpty() ? QByteArray(1 << 14, 'z') : cuerpo;
                    while (!parando_) {
                        // A failed write is how the client's close is noticed. Stopping the server
                        // leaves the loop by its condition instead and is not counted as a close.
                        if (!sumidero.write(trozo.constData(), size_t(trozo.size()))) {
                            anotarCierre(script);
                            return false;
                        }
                        // About 8 MB/s: a flood faster than the client drains it keeps
                        // Qt's network thread too busy to take the abort promptly.
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    }
                    return false;
                });
            return;
        }
        if (estancado) {
            // Headers go out before the provider is first called.
            res.set_chunked_content_provider(
                tipo, [this](size_t, httplib::DataSink& sumidero) {
                    // Nothing is written, so the loop has to ask whether the client is still
                    // there.
                    while (!parando_ && sumidero.is_writable())
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    return false;
                });
            return;
        }
        if (goteo > 0) {
            res.set_chunked_content_provider(
                tipo, [this, cuerpo, goteo](size_t desde, httplib::DataSink& sumidero) {
                    // desde is the number of body bytes already sent, so each call sends the next
                    // one. A 3-byte body at 200 ms sends bytes at about 200, 400 and 600 ms and
                    // ends at 800. Testing the flag after the pause limits the delay at shutdown
                    // to about one interval.
                    std::this_thread::sleep_for(std::chrono::milliseconds(goteo));
                    if (parando_)
                        return false;
                    if (desde >= size_t(cuerpo.size())) {
                        sumidero.done();
                        return true;
                    }
                    return sumidero.write(cuerpo.constData() + desde, 1);
                });
            return;
        }
        res.set_content(cuerpo.toStdString(), tipo);
    });
    puerto_ = servidor_->bind_to_any_port("127.0.0.1");
    // The socket already listens, so requests sent before the thread runs just wait.
    hilo_ = std::thread([this] { servidor_->listen_after_bind(); });
    // stop() before the loop has started would be lost and join() would wait forever.
    while (puerto_ > 0 && !servidor_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServidorPrueba::~ServidorPrueba()
{
    // The flag is set before stopping, since an endless or stalled reply would otherwise keep its
    // worker busy and hold up the join.
    parando_ = true;
    servidor_->stop();
    if (hilo_.joinable())
        hilo_.join();
}

QString ServidorPrueba::direccion() const
{
    return QStringLiteral("127.0.0.1:%1").arg(puerto_);
}

// The leading :: selects the free function; without it the name would find this method, which
// takes no argument.
void ServidorPrueba::escribirArchivoServidor() const
{
    ::escribirArchivoServidor(direccion().toLatin1() + '\n');
}

// Wraps the fixed body in a generator, so both kinds of reply share one table and a later call
// replaces the earlier one.
void ServidorPrueba::responder(const QString& script, const QByteArray& cuerpo)
{
    responderCon(script, [cuerpo](const PeticionRegistrada&) { return cuerpo; });
}

void ServidorPrueba::responderCon(const QString& script, Generador generador)
{
    std::lock_guard<std::mutex> cierre(mutex_);
    respuestas_.insert(script, std::move(generador));
}

void ServidorPrueba::demorar(const QString& script, int milisegundos)
{
    std::lock_guard<std::mutex> cierre(mutex_);
    demoras_.insert(script, milisegundos);
}

void ServidorPrueba::ponerEstado(const QString& script, int estado)
{
    std::lock_guard<std::mutex> cierre(mutex_);
    estados_.insert(script, estado);
}

void ServidorPrueba::gotear(const QString& script, int milisegundos)
{
    std::lock_guard<std::mutex> cierre(mutex_);
    goteos_.insert(script, milisegundos);
}

void ServidorPrueba::estancar(const QString& script)
{
    std::lock_guard<std::mutex> cierre(mutex_);
    estancados_.insert(script);
}

void ServidorPrueba::sinFin(const QString& script)
{
    std::lock_guard<std::mutex> cierre(mutex_);
    sinFin_.insert(script);
}

void ServidorPrueba::sinComprimir(const QString& script)
{
    std::lock_guard<std::mutex> cierre(mutex_);
    sinComprimir_.insert(script);
}

void ServidorPrueba::anotarCierre(const QString& script)
{
    // The time is taken before locking, so a wait for the mutex does not make the close look
    // later.
    const auto ahora = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> cierre(mutex_);
    ++cierres_[script];
    ultimosCierres_.insert(script, ahora);
}

// Gives 0 for a script with no recorded close.
int ServidorPrueba::cierresDe(const QString& script) const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return cierres_.value(script);
}

// With no recorded close this is the clock's default time point, so check cierresDe() before using
// it.
std::chrono::steady_clock::time_point ServidorPrueba::ultimoCierre(const QString& script) const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return ultimosCierres_.value(script);
}

// Only the request log is cleared; replies, delivery modes and close counts stay.
void ServidorPrueba::olvidar()
{
    std::lock_guard<std::mutex> cierre(mutex_);
    registro_.clear();
}

// Returns a copy, so the caller can go through it while the server thread adds requests.
QVector<PeticionRegistrada> ServidorPrueba::peticiones() const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return registro_;
}

QVector<PeticionRegistrada> ServidorPrueba::peticionesDe(const QString& script) const
{
    QVector<PeticionRegistrada> r;
    // peticiones() takes the lock itself; locking here as well would deadlock, because the mutex
    // is not recursive.
    for (const auto& p : peticiones())
        if (p.script == script)
            r.append(p);
    return r;
}

QString ServidorPrueba::ultimaConsulta(const QString& script) const
{
    const auto lista = peticionesDe(script);
    return lista.isEmpty() ? QString() : lista.last().consulta;
}
