// The server program: start-up from its options, then the listening loop.

#include "principal.h"

#include "basedatos.h"
#include "bitacora.h"
#include "claves.h"
#include "demo.h"
#include "esquema.h"
#include "numeroganador.h"
#include "opciones.h"
#include "reloj.h"
#include "rutas.h"
#include "servidorhttp.h"
#include "simulador.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <thread>

namespace {

// Flushes at once because stdout is block-buffered when it goes to a pipe or a file: a process
// waiting for the listening line would otherwise not see it while the server runs.
void escribir(FILE* destino, const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), destino);
    std::fputc('\n', destino);
    std::fflush(destino);
}

// Hashes the first line of standard input, without its line end, and prints only the hash. An
// empty hash counts as failure and gives status 1 with nothing printed.
int hashDeEntrada()
{
    QTextStream entrada(stdin);
    const QString hash = claves::hashClave(entrada.readLine());
    if (hash.isEmpty()) {
        return 1;
    }
    escribir(stdout, hash);
    return 0;
}

// The audit trail's one-shot commands.
int bitacoraPorLinea(const Opciones& o)
{
    QString informe;
    // When several commands are given, verifying goes before exporting and exporting before
    // archiving; only one runs. Reports go to stdout on success and to stderr on failure.
    if (o.verificarBitacora) {
        const bool bien = bitacora::verificar(&informe);
        escribir(bien ? stdout : stderr, informe);
        return bien ? 0 : 1;
    }
    if (o.exportarAncla) {
        // One string serves both outputs: it holds the anchor's text on success and the error
        // message on failure.
        if (!bitacora::textoAncla(&informe, &informe)) {
            escribir(stderr, informe);
            return 1;
        }
        escribir(stdout, informe);
        return 0;
    }
    // Reached only with a valid `archivarHasta`, because prepararBase returns -1 for just these
    // three commands.
    const bool bien = bitacora::archivar(o.archivarHasta, o.archivoBitacora, &informe);
    escribir(bien ? stdout : stderr, informe);
    return bien ? 0 : 1;
}

// Schema, the optional script and the demo; 0 when all went well, -1 when an audit-trail
// command runs instead, else the exit status.
int prepararBase(const Opciones& o)
{
    QString error;
    // A bad --base is a usage error and gives status 2; the later failures in this function give
    // 1.
    if (!basedatos::fijarDestino(o.base, &error)) {
        escribir(stderr, QStringLiteral("--base: %1").arg(error));
        return 2;
    }
    if (!esquema::actualizar(&error)) {
        escribir(stderr, QStringLiteral("Base %1: %2").arg(o.base, error));
        return 1;
    }
    // Set before the early return below, so that the audit-trail commands work with the chosen
    // anchor too.
    bitacora::fijarAncla(o.ancla.isEmpty() ? bitacora::anclaPorOmision() : o.ancla);
    if (o.verificarBitacora || o.exportarAncla || o.archivarHasta.isValid()) {
        return -1;
    }
    if (!o.guionSql.isEmpty()) {
        QFile archivo(o.guionSql);
        if (!archivo.open(QIODevice::ReadOnly) ||
            !esquema::ejecutarGuion(QString::fromUtf8(archivo.readAll()), &error)) {
            escribir(stderr, QStringLiteral("Guion %1: %2").arg(o.guionSql, error));
            return 1;
        }
    }
    // Comes after the optional script, so rows that script inserted are already there when the
    // seed looks at the database. Finding data in place is not an error.
    if (o.demo) {
        OpcionesDemo opciones;
        opciones.loginRoot = o.loginRoot;
        opciones.loginLimitado = o.loginLimitado;
        opciones.claveRoot = o.claveRoot;
        opciones.claveLimitada = o.claveLimitada;
        bool yaExistia = false;
        if (!demo::sembrar(opciones, &yaExistia, &error)) {
            escribir(stderr, QStringLiteral("Demo: %1").arg(error));
            return 1;
        }
        escribir(stderr, yaExistia
                             ? QStringLiteral("Demo: la base ya tenía datos; se usa tal cual.")
                             : QStringLiteral("Demo: base creada."));
    }
    return 0;
}

int servir(const Opciones& o, RutasAdicionales adicionales)
{
    // Signals go to one thread that stops the server; the workers never see them.
    sigset_t senales;
    // The mask must be set before the server, the simulator or the signal thread exist, since new
    // threads inherit it. A thread started earlier could receive SIGTERM with its default action,
    // which ends the process without an orderly stop.
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);

    AtenderHttp atender = configurarRutas(o.registro, o.vinculos);
    if (adicionales) {
        // The extra routes see each request first; when they return false their half-filled `r` is
        // dropped and the normal routes answer.
        atender = [atender, adicionales](const PeticionHttp& req) {
            RespuestaHttp r;
            return adicionales(req, &r) ? r : atender(req);
        };
    }
    ServidorHttp servidor(o.limites, o.hilos, std::move(atender));
    const int puerto = servidor.escuchar(o.direccion.toStdString(), o.puerto);
    if (puerto <= 0) {
        escribir(stderr,
                 QStringLiteral("No se pudo escuchar en %1:%2").arg(o.direccion).arg(o.puerto));
        return 1;
    }
    std::unique_ptr<Simulador> simulador;
    if (o.demo && o.simulador) {
        simulador = std::make_unique<Simulador>(o.intervaloSimulador);
        simulador->iniciar();
    }
    // Detached because a join would block for good if the server ended without a signal. sigwait
    // needs the signals blocked, as done above.
    std::thread([&servidor, senales] {
        int senal = 0;
        sigwait(&senales, &senal);
        servidor.detener();
    }).detach();

    // Printed only once the socket listens, with the port that escuchar returned and not the one
    // asked for.
    escribir(stdout, QStringLiteral("Escuchando en %1:%2").arg(o.direccion).arg(puerto));
    const bool bien = servidor.ejecutar();
    if (simulador) {
        simulador->detener();
    }
    return bien ? 0 : 1;
}

} // namespace

int principal(int argc, char* argv[], RutasAdicionales adicionales)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("solvira-servidor"));

    const LecturaOpciones lectura = leerOpciones(QCoreApplication::arguments());
    if (lectura.pideAyuda) {
        std::fputs(lectura.ayuda.toUtf8().constData(), stdout);
        return 0;
    }
    if (!lectura.error.isEmpty()) {
        escribir(stderr, lectura.error);
        return lectura.codigo;
    }
    const Opciones& o = lectura.opciones;
    // Has to precede both the hash command and the server, as each relies on libsodium for
    // password hashes.
    if (!claves::iniciar()) {
        escribir(stderr, QStringLiteral("No se pudo iniciar libsodium"));
        return 1;
    }
    if (o.hashClave) {
        return hashDeEntrada();
    }
    if (!esBucleLocal(o.direccion)) {
        escribir(stderr, QStringLiteral(
                             "AVISO: escuchando en %1. El protocolo no lleva sesión: los derechos "
                             "se atan a la dirección desde la que entró una cuenta, y consolas "
                             "tras un mismo NAT comparten dirección.")
                             .arg(o.direccion));
    }
    // The clock and the seed are set before the database is prepared, so the demo data and the
    // served requests share one time line.
    if (o.relojInicio.isValid()) {
        reloj::fijarInicio(o.relojInicio, o.relojFijo);
    }
    numeroganador::fijarSemilla(o.semilla);
    // Zero goes on, a negative code hands over to the audit-trail commands, and a positive one is
    // the exit status: a bad --base ends the program with 2.
    if (const int codigo = prepararBase(o)) {
        return codigo < 0 ? bitacoraPorLinea(o) : codigo;
    }
    if (o.soloEsquema) {
        return 0;
    }
    return servir(o, adicionales);
}
