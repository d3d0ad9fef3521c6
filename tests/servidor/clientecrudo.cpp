#include "clientecrudo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace clientecrudo {

// The port of `local` stays 0, so the kernel picks a free one while the source address is fixed.
// Returns -1 on failure, with nothing left to close.
int conectar(const char* origen, int puerto)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, origen, &local.sin_addr);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(static_cast<uint16_t>(puerto));
    inet_pton(AF_INET, "127.0.0.1", &destino.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&destino), sizeof destino) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// send() may take just part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into an
// error return instead of a SIGPIPE that would end the process.
bool enviar(int fd, const QByteArray& datos)
{
    qsizetype hecho = 0;
    while (hecho < datos.size()) {
        const ssize_t n = ::send(fd, datos.constData() + hecho,
                                 static_cast<size_t>(datos.size() - hecho), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        hecho += n;
    }
    return true;
}

// Reads until the peer closes, an error occurs or `ms` runs out, and returns whatever came.
// `cerrado` is true after a close or a recv() error, false after a timeout.
QByteArray recibir(int fd, int ms, bool* cerrado)
{
    QByteArray todo;
    QElapsedTimer reloj;
    reloj.start();
    bool fin = false;
    while (!fin && reloj.elapsed() < ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(ms - reloj.elapsed())) <= 0) {
            break;
        }
        char bufer[65536];
        const ssize_t n = ::recv(fd, bufer, sizeof bufer, 0);
        if (n <= 0) {
            fin = true;
        } else {
            todo.append(bufer, static_cast<int>(n));
        }
    }
    if (cerrado) {
        *cerrado = fin;
    }
    return todo;
}

namespace {

// Length of the whole reply in `datos`, or -1 while it is not all there.
qsizetype largoRespuesta(const QByteArray& datos)
{
    const int fin = datos.indexOf("\r\n\r\n");
    if (fin < 0) {
        return -1;
    }
    qsizetype largo = 0;
    for (const QByteArray& linea : datos.left(fin).split('\n')) {
        if (linea.toLower().startsWith("content-length:")) {
            // 15 is the length of "content-length:"; trimmed() also removes the carriage return
            // left by splitting on newlines.
            largo = linea.mid(15).trimmed().toLongLong();
        }
    }
    // With the blank line at 40 and a length of 10, the reply is whole at 40 + 4 + 10 = 54 bytes.
    // Without a length header the body counts as empty.
    return datos.size() >= fin + 4 + largo ? fin + 4 + largo : -1;
}

} // namespace

// Stops at a complete reply, so it need not wait for the connection to close. On timeout or close
// it returns the partial bytes, which cuerpoDe() turns into an empty result.
QByteArray recibirRespuesta(int fd, int ms)
{
    QByteArray todo;
    QElapsedTimer reloj;
    reloj.start();
    while (largoRespuesta(todo) < 0 && reloj.elapsed() < ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(ms - reloj.elapsed())) <= 0) {
            break;
        }
        char bufer[65536];
        const ssize_t n = ::recv(fd, bufer, sizeof bufer, 0);
        if (n <= 0) {
            break;
        }
        todo.append(bufer, static_cast<int>(n));
    }
    return todo;
}

QByteArray cuerpoDe(const QByteArray& respuesta)
{
    const qsizetype largo = largoRespuesta(respuesta);
    if (largo < 0 || !respuesta.startsWith("HTTP/1.1 ")) {
        return QByteArray();
    }
    const int fin = respuesta.indexOf("\r\n\r\n");
    return respuesta.mid(fin + 4, static_cast<int>(largo - fin - 4));
}

void cerrar(int fd)
{
    if (fd >= 0) {
        ::close(fd);
    }
}

// `estado` stays 0 unless a full HTTP/1.1 header arrives. "Connection: close" matters because
// recibir() reads until the server closes.
QByteArray pedirDesde(const char* origen, int puerto, const QString& ruta, int* estado,
                      const QByteArray& cabecerasExtra, int plazoMs)
{
    if (estado) {
        *estado = 0;
    }
    const QString completa =
        ruta.startsWith(QLatin1Char('/')) ? ruta : QStringLiteral("/Solvira/SolviraSU/") + ruta;
    const int fd = conectar(origen, puerto);
    if (fd < 0) {
        return QByteArray();
    }
    const QByteArray peticion = "GET " + completa.toLatin1() +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                                cabecerasExtra + "\r\n";
    QByteArray respuesta;
    if (enviar(fd, peticion)) {
        respuesta = recibir(fd, plazoMs);
    }
    cerrar(fd);
    const int fin = respuesta.indexOf("\r\n\r\n");
    if (fin < 0 || !respuesta.startsWith("HTTP/1.1 ")) {
        return QByteArray();
    }
    // "HTTP/1.1 " takes 9 characters, so the three after it are the status code.
    if (estado) {
        *estado = respuesta.mid(9, 3).toInt();
    }
    return respuesta.mid(fin + 4);
}

namespace {

// `campo` includes its colon: "VmRSS:   1234 kB" gives 1234. Returns -1 if the process or the
// field is not there.
long campoEstado(qint64 pid, const QByteArray& campo)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (linea.startsWith(campo)) {
            return linea.mid(campo.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

} // namespace

// The highest resident size so far, which does not fall when memory is released, unlike
// memoriaKb().
long memoriaPicoKb(qint64 pid)
{
    return campoEstado(pid, "VmHWM:");
}

long memoriaKb(qint64 pid)
{
    return campoEstado(pid, "VmRSS:");
}

} // namespace clientecrudo
