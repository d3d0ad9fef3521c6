#pragma once

// Plain TCP clients for the server's limits: sockets bound to a chosen 127.0.0.x source
// address, requests written byte for byte as a misbehaving client would.

#include <QByteArray>

namespace clientecrudo {

// A socket from `origen` (e.g. "127.0.0.2") connected to 127.0.0.1:puerto; -1 on failure.
int conectar(const char* origen, int puerto);

// Writes all of `datos`; false once the peer refuses more.
bool enviar(int fd, const QByteArray& datos);

// Reads until the peer closes or `ms` pass; `cerrado` tells which.
QByteArray recibir(int fd, int ms, bool* cerrado = nullptr);

// Reads one whole reply (headers and Content-Length bytes of body) on a connection that
// stays open; what came when the peer closes or `ms` pass first.
QByteArray recibirRespuesta(int fd, int ms);

// The body of a whole reply, empty when `respuesta` is not one.
QByteArray cuerpoDe(const QByteArray& respuesta);

void cerrar(int fd);

// A whole GET of `ruta` (under /Solvira/SolviraSU/ unless it starts with "/") from
// `origen`; the body, and the status in `estado` (0 when no answer came).
QByteArray pedirDesde(const char* origen, int puerto, const QString& ruta, int* estado = nullptr,
                      const QByteArray& cabecerasExtra = QByteArray(), int plazoMs = 30000);

// Resident memory of a process in kB, from /proc.
long memoriaKb(qint64 pid);
// Its peak resident memory so far, in kB.
long memoriaPicoKb(qint64 pid);

} // namespace clientecrudo
