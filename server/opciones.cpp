/*
 * Turns the command line into an Opciones value, or into the text and exit status the caller has
 * to act on. It prints nothing and does not exit by itself. Options are declared first, then
 * parsed, then converted and checked in order, and the first problem found ends the reading with
 * its message in error. Help and --hash-clave return before the other values are looked at, so the
 * caller must test error, pideAyuda and hashClave before relying on the rest of the options.
 */
#include "opciones.h"

#include <QCommandLineParser>

namespace {

// Read from the option, or from the environment so that a password need not appear
// in the process list.
QString clave(const QCommandLineParser& p, const QCommandLineOption& opcion, const char* variable)
{
    // isSet is true only for an option actually given, so an empty password typed on the command
    // line still wins over the environment variable.
    if (p.isSet(opcion)) {
        return p.value(opcion);
    }
    return qEnvironmentVariable(variable);
}

} // namespace

bool esBucleLocal(const QString& direccion)
{
    return direccion.startsWith(QLatin1String("127.")) || direccion == QLatin1String("localhost") ||
           direccion == QLatin1String("::1");
}

// Fields not reached before an early return keep the defaults of their struct. When error is
// filled, opciones may be half read and should not be used.
LecturaOpciones leerOpciones(const QStringList& argumentos)
{
    LecturaOpciones r;
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Servidor de referencia de Solvira: atiende /Solvira/SolviraSU/<script> con "
                       "su propia base SQLite."));
    const QCommandLineOption optAyuda = p.addHelpOption();
    const QCommandLineOption optDireccion(
        QStringLiteral("direccion"),
        QStringLiteral("Dirección donde escuchar (por omisión 127.0.0.1)."), QStringLiteral("ip"),
        QStringLiteral("127.0.0.1"));
    // Defaults are given as text, so an omitted option goes through the same conversion and range
    // check below as a typed one. They repeat the initial values in Opciones; change both
    // together, because --hash-clave returns with the struct's own.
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
    // No default value: the password may come from the environment, which clave consults when the
    // option is absent.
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
        QStringLiteral("hilos"),
        QStringLiteral("Hilos que ejecutan los guiones contra la base (por omisión 32)."),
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
        QStringLiteral("Peticiones de una dirección que se ejecutan a la vez (por omisión 16); "
                       "las conexiones en reposo no cuentan."),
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
    // Left without a default, so that an omitted option reads as an empty string, which Opciones
    // takes to mean beside the database.
    const QCommandLineOption optAncla(
        QStringLiteral("ancla"),
        QStringLiteral("Archivo del ancla de la bitácora (por omisión junto a la base: "
                       "<base>.ancla, o solvira-<base>.ancla en PostgreSQL)."),
        QStringLiteral("archivo"));
    const QCommandLineOption optExportarAncla(
        QStringLiteral("exportar-ancla"),
        QStringLiteral("Escribe el ancla de la bitácora (cuenta y último hash) y termina."));
    const QCommandLineOption optVerificar(
        QStringLiteral("verificar-bitacora"),
        QStringLiteral("Recorre la cadena de la bitácora y su ancla y termina (1 si está rota)."));
    const QCommandLineOption optArchivar(
        QStringLiteral("archivar-bitacora"),
        QStringLiteral("Con un ARCHIVO tras las opciones: escribe allí los registros hasta esta "
                       "fecha (un día cerrado) y lo anota en la bitácora; no borra nada."),
        QStringLiteral("aaaa-mm-dd"));
    // Every option has to be registered before parse, which reports an unregistered one as
    // unknown. A new option therefore needs its declaration, a place in one of these lists and a
    // line below that reads it.
    p.addOptions({optAncla, optExportarAncla, optVerificar, optArchivar});
    p.addPositionalArgument(QStringLiteral("archivo"),
                            QStringLiteral("Con --archivar-bitacora, el archivo de salida."));
    p.addOptions({optDerechos, optVigencia});
    p.addOptions({optDireccion,    optPuerto,        optBase,        optRemoto,
                  optReloj,        optRelojFijo,     optSemilla,     optDemo,
                  optClaveRoot,    optClaveLimitada, optUsuarioRoot, optUsuarioLimitado,
                  optSinSimulador, optIntervalo,     optHilos,       optRegistro,
                  optSql,          optSoloEsquema,   optHashClave,   optConexiones,
                  optPlazo,        optProxy});
    // parse, unlike process, neither prints nor ends the program on an error or on --help. That
    // keeps this function usable apart from a running server, and is why both cases are handled
    // here by hand.
    if (!p.parse(argumentos)) {
        r.error = p.errorText();
        r.codigo = 1;
        return r;
    }
    if (p.isSet(optAyuda)) {
        r.pideAyuda = true;
        r.ayuda = p.helpText();
        return r;
    }
    Opciones& o = r.opciones;
    o.hashClave = p.isSet(optHashClave);
    // Hashing a password needs none of the server's settings, so a bad --puerto given along with
    // it is not reported.
    if (o.hashClave) {
        return r;
    }
    // toInt gives 0 for text that is not a number, and 0 is a valid port (pick a free one). Only
    // the flag tells "--puerto abc" from "--puerto 0"; the seed has the same need, since 0 is
    // accepted there too.
    bool puertoValido = false;
    o.puerto = p.value(optPuerto).toInt(&puertoValido);
    bool hilosValidos = false;
    o.hilos = p.value(optHilos).toInt(&hilosValidos);
    bool semillaValida = false;
    o.semilla = p.value(optSemilla).toULongLong(&semillaValida);
    bool conexionesValidas = false;
    o.limites.conexionesPorDireccion = p.value(optConexiones).toInt(&conexionesValidas);
    bool plazoValido = false;
    o.limites.plazoPeticion = std::chrono::milliseconds(p.value(optPlazo).toInt(&plazoValido));
    // Allowing remote listening turns the binding of rights to addresses on by itself;
    // --derechos-por-direccion is needed only to have it while listening locally.
    o.vinculos.activos = p.isSet(optDerechos) || p.isSet(optRemoto);
    bool vigenciaValida = false;
    // Given in minutes and kept in seconds: the default 720 becomes 43200.
    o.vinculos.vigenciaSegundos = 60 * p.value(optVigencia).toLongLong(&vigenciaValida);
    // Each --proxy-de-confianza goes to two places: the rights code gets the list of proxies, and
    // the HTTP limits get the same addresses as exempt. Both must stay in step, or a proxy would
    // be believed yet still limited as if it were one client.
    o.vinculos.proxies = p.values(optProxy);
    for (const QString& proxy : p.values(optProxy)) {
        o.limites.exentas.insert(proxy.toStdString());
    }
    o.intervaloSimulador = p.value(optIntervalo).toInt();
    // Accepted ranges, ends included: port 0 to 65535, threads 1 to 256, at least one request per
    // address and at least 100 ms for a request to arrive. The lifetime of rights must be above
    // zero. One message covers them all, so an option added to this test should be named there
    // too.
    if (!puertoValido || o.puerto < 0 || o.puerto > 65535 || !hilosValidos || o.hilos < 1 ||
        o.hilos > 256 || !semillaValida || !conexionesValidas || !vigenciaValida ||
        o.vinculos.vigenciaSegundos <= 0 || o.limites.conexionesPorDireccion < 1 || !plazoValido ||
        o.limites.plazoPeticion.count() < 100) {
        r.error = QStringLiteral("Valor inválido en --puerto, --hilos, --semilla, "
                                 "--conexiones-por-direccion, --plazo-peticion o "
                                 "--vigencia-derechos");
        r.codigo = 2;
        return r;
    }
    o.direccion = p.value(optDireccion);
    o.permitirRemoto = p.isSet(optRemoto);
    if (!esBucleLocal(o.direccion) && !o.permitirRemoto) {
        r.error =
            QStringLiteral("Para escuchar en %1 hace falta --permitir-remoto").arg(o.direccion);
        r.codigo = 2;
        return r;
    }
    if (p.isSet(optReloj)) {
        // The text must fit the whole pattern: "2024-05-01 08:00:00" is read, while "2024-05-01"
        // gives an invalid date and is refused.
        o.relojInicio =
            QDateTime::fromString(p.value(optReloj), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!o.relojInicio.isValid()) {
            r.error = QStringLiteral("--reloj espera \"aaaa-mm-dd hh:mm:ss\"");
            r.codigo = 2;
            return r;
        }
        // Read only inside this branch, so --reloj-fijo without --reloj has no effect and the
        // clock keeps running.
        o.relojFijo = p.isSet(optRelojFijo);
    }
    o.base = p.value(optBase);
    o.demo = p.isSet(optDemo);
    o.loginRoot = p.value(optUsuarioRoot);
    o.loginLimitado = p.value(optUsuarioLimitado);
    o.claveRoot = clave(p, optClaveRoot, "SOLVIRA_CLAVE_ROOT");
    o.claveLimitada = clave(p, optClaveLimitada, "SOLVIRA_CLAVE_LIMITADA");
    // The switch is negative and the field positive, so the simulator flag is true by default even
    // without --demo; code that uses it has to look at demo as well.
    o.simulador = !p.isSet(optSinSimulador);
    o.registro = p.isSet(optRegistro);
    o.guionSql = p.value(optSql);
    o.soloEsquema = p.isSet(optSoloEsquema);
    o.ancla = p.value(optAncla);
    o.verificarBitacora = p.isSet(optVerificar);
    o.exportarAncla = p.isSet(optExportarAncla);
    // The date is the option's own value and the output file is the one positional argument: in
    // "--archivar-bitacora 2024-01-31 salida.txt" they are 2024-01-31 and salida.txt. No file, or
    // two, is refused. Without this option, positional arguments are ignored.
    if (p.isSet(optArchivar)) {
        o.archivarHasta = QDate::fromString(p.value(optArchivar), QStringLiteral("yyyy-MM-dd"));
        if (!o.archivarHasta.isValid() || p.positionalArguments().size() != 1) {
            r.error = QStringLiteral("--archivar-bitacora HASTA ARCHIVO");
            r.codigo = 2;
            return r;
        }
        o.archivoBitacora = p.positionalArguments().first();
    }
    // Reaching this point leaves error empty and codigo at 0, which tells the caller that the
    // options passed the checks above.
    return r;
}
