#pragma once

// A real HTTP server on 127.0.0.1 for window tests: it answers each script with a canned
// body and records every request as it arrived (path and raw query), so a test can
// check the exact URL the console sent.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

struct PeticionRegistrada {
    QString script;   // the name after the base, e.g. "validarUser.php"
    QString ruta;     // the whole path as sent
    QString consulta; // the raw query, without "?", still percent-encoded
};

class ServidorPrueba {
public:
    using Generador = std::function<QByteArray(const PeticionRegistrada&)>;

    ServidorPrueba();
    ~ServidorPrueba();
    ServidorPrueba(const ServidorPrueba&) = delete;
    ServidorPrueba& operator=(const ServidorPrueba&) = delete;

    int puerto() const { return puerto_; }
    // "127.0.0.1:PORT", what Solvira.svr holds in tests.
    QString direccion() const;
    // Writes Solvira.svr in the current directory pointing here.
    void escribirArchivoServidor() const;

    void responder(const QString& script, const QByteArray& cuerpo);
    void responderCon(const QString& script, Generador generador);
    // Answer this script only after a pause, to let a test act while it is in flight.
    void demorar(const QString& script, int milisegundos);
    // Answer this script with another HTTP status than 200, body and all (a proxy's
    // error page, say).
    void ponerEstado(const QString& script, int estado);
    // Send this script's body one byte every `milisegundos`, as a stalling link does.
    void gotear(const QString& script, int milisegundos);
    // Send this script's status and headers, then nothing until the client gives up or
    // the server stops.
    void estancar(const QString& script);
    // Send this script's status and headers, then its body (16 KB when empty) over and
    // over, chunked and without a length, until the client closes the connection.
    void sinFin(const QString& script);
    // Serve this script's body as it is, never compressed, so a big body costs the
    // client what it tests and not a decompression.
    void sinComprimir(const QString& script);
    // How many endless replies of this script the client closed, and when the last one
    // was seen closed.
    int cierresDe(const QString& script) const;
    std::chrono::steady_clock::time_point ultimoCierre(const QString& script) const;
    void olvidar();

    QVector<PeticionRegistrada> peticiones() const;
    QVector<PeticionRegistrada> peticionesDe(const QString& script) const;
    // Raw query of the last request for the script; a null text when none arrived.
    QString ultimaConsulta(const QString& script) const;

private:
    void anotarCierre(const QString& script);

    std::unique_ptr<httplib::Server> servidor_;
    std::thread hilo_;
    int puerto_ = 0;
    mutable std::mutex mutex_;
    QHash<QString, Generador> respuestas_;
    QHash<QString, int> demoras_;
    QHash<QString, int> estados_;
    QHash<QString, int> goteos_;
    QSet<QString> estancados_;
    QSet<QString> sinFin_;
    QSet<QString> sinComprimir_;
    QHash<QString, int> cierres_;
    QHash<QString, std::chrono::steady_clock::time_point> ultimosCierres_;
    std::atomic<bool> parando_{false};
    QVector<PeticionRegistrada> registro_;
};
