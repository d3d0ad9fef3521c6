// The server program: its options, start-up and listening loop.

#include "principal.h"

#include "basedatos.h"
#include "claves.h"
#include "demo.h"
#include "esquema.h"
#include "numeroganador.h"
#include "reloj.h"
#include "rutas.h"
#include "servidorhttp.h"
#include "simulador.h"

#include <httplib.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <thread>

namespace {

void escribir(FILE* destino, const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), destino);
    std::fputc('\n', destino);
    std::fflush(destino);
}

bool esBucleLocal(const QString& direccion)
{
    return direccion.startsWith(QLatin1String("127.")) || direccion == QLatin1String("localhost") ||
           direccion == QLatin1String("::1");
}

// Read from the option, or from the environment so that a password need not appear
// in the process list.
QString clave(const QCommandLineParser& p, const QCommandLineOption& opcion, const char* variable)
{
    if (p.isSet(opcion)) {
        return p.value(opcion);
    }
    return qEnvironmentVariable(variable);
}

} // namespace

int principal(int argc, char* argv[], RutasAdicionales adicionales)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("solvira-servidor"));

    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Servidor de referencia de Solvira: atiende /Solvira/SolviraSU/<script> con "
                       "su propia base SQLite."));
    p.addHelpOption();
    const QCommandLineOption optDireccion(
        QStringLiteral("direccion"),
        QStringLiteral("Dirección donde escuchar (por omisión 127.0.0.1)."), QStringLiteral("ip"),
        QStringLiteral("127.0.0.1"));
    const QCommandLineOption optPuerto(
        QStringLiteral("puerto"), QStringLiteral("Puerto (por omisión 8080; 0 elige uno libre)."),
        QStringLiteral("n"), QStringLiteral("8080"));
    const QCommandLineOption optBase(
        QStringLiteral("base"),
        QStringLiteral("Archivo de la base SQLite (se crea si no existe), o una URI "
                       "postgresql://usuario@servidor:puerto/base (la clave, en PGPASSWORD "
                       "o ~/.pgpass)."),
        QStringLiteral("archivo"), QStringLiteral("solvira.db"));
    const QCommandLineOption optRemoto(
        QStringLiteral("permitir-remoto"),
        QStringLiteral("Permite escuchar en una dirección que no es local."));
    const QCommandLineOption optReloj(
        QStringLiteral("reloj"), QStringLiteral("Arranca el reloj del servidor en este momento."),
        QStringLiteral("\"aaaa-mm-dd hh:mm:ss\""));
    const QCommandLineOption optRelojFijo(QStringLiteral("reloj-fijo"),
                                          QStringLiteral("Con --reloj, el reloj no avanza."));
    const QCommandLineOption optSemilla(
        QStringLiteral("semilla"), QStringLiteral("Semilla de los números ganadores y de la demo."),
        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption optDemo(
        QStringLiteral("demo"),
        QStringLiteral("Crea (una vez) la red de demostración y simula ventas."));
    const QCommandLineOption optClaveRoot(
        QStringLiteral("clave-root"),
        QStringLiteral("Clave de la cuenta root de la demo (o SOLVIRA_CLAVE_ROOT)."),
        QStringLiteral("clave"));
    const QCommandLineOption optClaveLimitada(
        QStringLiteral("clave-limitada"),
        QStringLiteral("Clave de la cuenta limitada de la demo (o SOLVIRA_CLAVE_LIMITADA)."),
        QStringLiteral("clave"));
    const QCommandLineOption optUsuarioRoot(
        QStringLiteral("usuario-root"), QStringLiteral("Usuario de la cuenta root de la demo."),
        QStringLiteral("login"), QStringLiteral("superusuario"));
    const QCommandLineOption optUsuarioLimitado(
        QStringLiteral("usuario-limitado"),
        QStringLiteral("Usuario de la cuenta limitada de la demo."), QStringLiteral("login"),
        QStringLiteral("operador"));
    const QCommandLineOption optSinSimulador(QStringLiteral("sin-simulador"),
                                             QStringLiteral("Con --demo, no simula ventas."));
    const QCommandLineOption optIntervalo(
        QStringLiteral("intervalo-simulador"),
        QStringLiteral("Milisegundos medios entre dos tickets simulados."), QStringLiteral("ms"),
        QStringLiteral("2000"));
    const QCommandLineOption optHilos(
        QStringLiteral("hilos"), QStringLiteral("Hilos que atienden peticiones (por omisión 32)."),
        QStringLiteral("n"), QStringLiteral("32"));
    const QCommandLineOption optRegistro(
        QStringLiteral("registro"),
        QStringLiteral("Una línea por petición en stderr (sin la consulta)."));
    const QCommandLineOption optSql(
        QStringLiteral("sql"),
        QStringLiteral("Ejecuta este guion SQL tras crear el esquema (pruebas)."),
        QStringLiteral("archivo"));
    const QCommandLineOption optSoloEsquema(
        QStringLiteral("solo-esquema"),
        QStringLiteral("Crea o actualiza el esquema (y --sql, --demo) y termina."));
    const QCommandLineOption optHashClave(
        QStringLiteral("hash-clave"),
        QStringLiteral("Lee una clave de la entrada y escribe su hash."));
    const QCommandLineOption optConexiones(
        QStringLiteral("conexiones-por-direccion"),
        QStringLiteral("Conexiones abiertas a la vez desde una dirección (por omisión 16)."),
        QStringLiteral("n"), QStringLiteral("16"));
    const QCommandLineOption optPlazo(
        QStringLiteral("plazo-peticion"),
        QStringLiteral("Milisegundos para que una petición llegue entera (por omisión 10000)."),
        QStringLiteral("ms"), QStringLiteral("10000"));
    const QCommandLineOption optProxy(
        QStringLiteral("proxy-de-confianza"),
        QStringLiteral("Proxy inverso cuyo X-Forwarded-For se cree y al que no se limita "
                       "(se puede repetir)."),
        QStringLiteral("ip"));
    const QCommandLineOption optDerechos(
        QStringLiteral("derechos-por-direccion"),
        QStringLiteral("Ata los derechos a la dirección del cliente también en la red local "
                       "(con --permitir-remoto siempre)."));
    const QCommandLineOption optVigencia(
        QStringLiteral("vigencia-derechos"),
        QStringLiteral("Minutos que una dirección conserva sus derechos sin usarse "
                       "(por omisión 720)."),
        QStringLiteral("min"), QStringLiteral("720"));
    p.addOptions({optDerechos, optVigencia});
    p.addOptions({optDireccion,    optPuerto,        optBase,        optRemoto,
                  optReloj,        optRelojFijo,     optSemilla,     optDemo,
                  optClaveRoot,    optClaveLimitada, optUsuarioRoot, optUsuarioLimitado,
                  optSinSimulador, optIntervalo,     optHilos,       optRegistro,
                  optSql,          optSoloEsquema,   optHashClave,   optConexiones,
                  optPlazo,        optProxy});
    p.process(app);

    if (!claves::iniciar()) {
        escribir(stderr, QStringLiteral("No se pudo iniciar libsodium"));
        return 1;
    }
    if (p.isSet(optHashClave)) {
        QTextStream entrada(stdin);
        const QString hash = claves::hashClave(entrada.readLine());
        if (hash.isEmpty()) {
            return 1;
        }
        escribir(stdout, hash);
        return 0;
    }

    bool puertoValido = false;
    const int puerto = p.value(optPuerto).toInt(&puertoValido);
    bool hilosValidos = false;
    const int hilos = p.value(optHilos).toInt(&hilosValidos);
    bool semillaValida = false;
    const qulonglong semilla = p.value(optSemilla).toULongLong(&semillaValida);
    bool conexionesValidas = false;
    LimitesHttp limites;
    limites.conexionesPorDireccion = p.value(optConexiones).toInt(&conexionesValidas);
    bool plazoValido = false;
    limites.plazoPeticion = std::chrono::milliseconds(p.value(optPlazo).toInt(&plazoValido));
    derechos::Vinculos vinculos;
    vinculos.activos = p.isSet(optDerechos) || p.isSet(optRemoto);
    bool vigenciaValida = false;
    vinculos.vigenciaSegundos = 60 * p.value(optVigencia).toLongLong(&vigenciaValida);
    vinculos.proxies = p.values(optProxy);
    for (const QString& proxy : p.values(optProxy)) {
        limites.exentas.insert(proxy.toStdString());
    }
    if (!puertoValido || puerto < 0 || puerto > 65535 || !hilosValidos || hilos < 1 ||
        hilos > 256 || !semillaValida || !conexionesValidas || !vigenciaValida ||
        vinculos.vigenciaSegundos <= 0 || limites.conexionesPorDireccion < 1 || !plazoValido ||
        limites.plazoPeticion.count() < 100) {
        escribir(stderr, QStringLiteral("Valor inválido en --puerto, --hilos, --semilla, "
                                        "--conexiones-por-direccion o --plazo-peticion"));
        return 2;
    }
    const QString direccion = p.value(optDireccion);
    if (!esBucleLocal(direccion)) {
        if (!p.isSet(optRemoto)) {
            escribir(
                stderr,
                QStringLiteral("Para escuchar en %1 hace falta --permitir-remoto").arg(direccion));
            return 2;
        }
        escribir(stderr, QStringLiteral(
                             "AVISO: escuchando en %1. El protocolo no lleva sesión: los derechos "
                             "se atan a la dirección desde la que entró una cuenta, y consolas "
                             "tras un mismo NAT comparten dirección.")
                             .arg(direccion));
    }
    if (p.isSet(optReloj)) {
        const QDateTime inicio =
            QDateTime::fromString(p.value(optReloj), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!inicio.isValid()) {
            escribir(stderr, QStringLiteral("--reloj espera \"aaaa-mm-dd hh:mm:ss\""));
            return 2;
        }
        reloj::fijarInicio(inicio, p.isSet(optRelojFijo));
    }
    numeroganador::fijarSemilla(semilla);

    QString error;
    if (!basedatos::fijarDestino(p.value(optBase), &error)) {
        escribir(stderr, QStringLiteral("--base: %1").arg(error));
        return 2;
    }
    if (!esquema::actualizar(&error)) {
        escribir(stderr, QStringLiteral("Base %1: %2").arg(p.value(optBase), error));
        return 1;
    }
    if (p.isSet(optSql)) {
        QFile archivo(p.value(optSql));
        if (!archivo.open(QIODevice::ReadOnly) ||
            !esquema::ejecutarGuion(QString::fromUtf8(archivo.readAll()), &error)) {
            escribir(stderr, QStringLiteral("Guion %1: %2").arg(p.value(optSql), error));
            return 1;
        }
    }
    if (p.isSet(optDemo)) {
        OpcionesDemo opciones;
        opciones.loginRoot = p.value(optUsuarioRoot);
        opciones.loginLimitado = p.value(optUsuarioLimitado);
        opciones.claveRoot = clave(p, optClaveRoot, "SOLVIRA_CLAVE_ROOT");
        opciones.claveLimitada = clave(p, optClaveLimitada, "SOLVIRA_CLAVE_LIMITADA");
        bool yaExistia = false;
        if (!demo::sembrar(opciones, &yaExistia, &error)) {
            escribir(stderr, QStringLiteral("Demo: %1").arg(error));
            return 1;
        }
        escribir(stderr, yaExistia
                             ? QStringLiteral("Demo: la base ya tenía datos; se usa tal cual.")
                             : QStringLiteral("Demo: base creada."));
    }
    if (p.isSet(optSoloEsquema)) {
        return 0;
    }

    // Signals go to one thread that stops the server; the workers never see them.
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);

    ServidorHttp servidor(limites);
    servidor.new_task_queue = [hilos] {
        return new httplib::ThreadPool(static_cast<size_t>(hilos));
    };
    configurarRutas(servidor, p.isSet(optRegistro), vinculos);
    if (adicionales) {
        adicionales(servidor);
    }
    // An idle keep-alive connection holds a worker: the console keeps several open (one
    // per network object of every window), so let them go soon.
    servidor.set_keep_alive_timeout(2);

    const std::string host = direccion.toStdString();
    int puertoReal = puerto;
    if (puerto == 0) {
        puertoReal = servidor.bind_to_any_port(host);
    } else if (!servidor.bind_to_port(host, puerto)) {
        puertoReal = -1;
    }
    if (puertoReal <= 0) {
        escribir(stderr, QStringLiteral("No se pudo escuchar en %1:%2").arg(direccion).arg(puerto));
        return 1;
    }
    servidor.ampliarCola();

    std::unique_ptr<Simulador> simulador;
    if (p.isSet(optDemo) && !p.isSet(optSinSimulador)) {
        simulador = std::make_unique<Simulador>(p.value(optIntervalo).toInt());
        simulador->iniciar();
    }

    std::thread([&servidor, senales] {
        int senal = 0;
        sigwait(&senales, &senal);
        servidor.stop();
    }).detach();

    escribir(stdout, QStringLiteral("Escuchando en %1:%2").arg(direccion).arg(puertoReal));
    const bool bien = servidor.listen_after_bind();
    if (simulador) {
        simulador->detener();
    }
    return bien ? 0 : 1;
}
