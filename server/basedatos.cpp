#include "basedatos.h"

#include "bitacora.h"
#include "motor.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QtDebug>

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

QString rutaBase;
std::atomic<int> siguienteConexion{0};

// Every lock wait ends after this long, on either engine; the request then answers empty.
constexpr int esperaBloqueoMs = 20000;
// A connection that could not be opened is tried again on a later use, waiting this long
// at first and twice as long after each further failure, up to the maximum.
constexpr qint64 primeraPausaMs = 50;
constexpr qint64 pausaMaximaMs = 1000;

// The thread's connection, and what it knows of its health. Removed when the thread ends.
struct ConexionHilo {
    QString nombre;
    int transacciones = 0; // a connection is never replaced in the middle of one
    bool dudosa = false;   // a statement failed: check the connection before its next use
    bool caida = false;    // the last open failed
    qint64 pausaMs = 0;
    QElapsedTimer desdeFallo;
    ~ConexionHilo()
    {
        if (nombre.isEmpty()) {
            return;
        }
        {
            QSqlDatabase db = QSqlDatabase::database(nombre, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    }
};

thread_local ConexionHilo conexionHilo;

// The file holds password hashes and money: readable by its owner only. SQLite gives its
// -wal and -shm files the mode of the database file.
void crearPrivada(const QString& ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd = ::open(nombre.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
}

// libpq reads the password from PGPASSWORD or ~/.pgpass itself: none is set here, and
// the URI holds none, so a message naming the base never shows one.
QSqlDatabase nuevaPostgres(const QString& nombre)
{
    const motor::Destino& d = motor::actual();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    if (!d.servidor.isEmpty()) {
        db.setHostName(d.servidor);
    }
    if (d.puerto > 0) {
        db.setPort(d.puerto);
    }
    if (!d.usuario.isEmpty()) {
        db.setUserName(d.usuario);
    }
    db.setDatabaseName(d.base);
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=solvira-servidor"));
    return db;
}

QSqlDatabase nuevaSqlite(const QString& nombre)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(rutaBase);
    // Writers wait for each other instead of failing with "database is locked".
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaBloqueoMs));
    return db;
}

// Opens `db` and sets up the session; false (and closed) when either fails.
bool abrir(QSqlDatabase& db)
{
    if (!motor::esPostgres()) {
        crearPrivada(rutaBase);
    }
    if (!db.open()) {
        if (!conexionHilo.caida) {
            qWarning().noquote() << "No se pudo abrir la base" << rutaBase << db.lastError().text();
        }
        return false;
    }
    QSqlQuery q(db);
    const bool bien = motor::esPostgres()
                          ? q.exec(QStringLiteral("SET lock_timeout = %1").arg(esperaBloqueoMs))
                          : q.exec(QStringLiteral("PRAGMA foreign_keys = ON")) &&
                                q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    if (!bien) {
        qWarning().noquote() << "No se pudo preparar la conexión:" << q.lastError().text();
        q.clear();
        db.close();
    }
    return bien;
}

// A connection that failed a statement answers a trivial one, or it is closed.
void revisar(QSqlDatabase& db)
{
    conexionHilo.dudosa = false;
    if (!db.isOpen()) {
        return;
    }
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT 1"))) {
        return;
    }
    q.clear();
    db.close();
}

// Opens a closed connection again, no sooner than the pause after the last failure.
void reabrir(QSqlDatabase& db)
{
    ConexionHilo& h = conexionHilo;
    if (h.caida && h.desdeFallo.isValid() && h.desdeFallo.elapsed() < h.pausaMs) {
        return;
    }
    if (abrir(db)) {
        if (h.caida) {
            qWarning().noquote() << "Base abierta de nuevo";
        }
        h.caida = false;
        h.pausaMs = 0;
        return;
    }
    h.caida = true;
    h.pausaMs = h.pausaMs == 0 ? primeraPausaMs : std::min(2 * h.pausaMs, pausaMaximaMs);
    h.desdeFallo.start();
}

} // namespace

namespace basedatos {

void fijarRuta(const QString& ruta)
{
    // SQLite's memory statistics take one global mutex on every allocation: with many
    // workers reading large replies at once, most of them would wait on it. This must
    // come before the first connection.
    static const bool configurada = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(configurada);
    rutaBase = ruta;
    motor::Destino destino;
    destino.archivo = ruta;
    motor::fijar(destino);
}

bool fijarDestino(const QString& texto, QString* error)
{
    motor::Destino destino;
    if (!motor::leerDestino(texto, &destino, error)) {
        return false;
    }
    if (destino.tipo == motor::Tipo::sqlite) {
        fijarRuta(destino.archivo);
        return true;
    }
    rutaBase = texto;
    motor::fijar(destino);
    return true;
}

QString ruta()
{
    return rutaBase;
}

QSqlDatabase conexion()
{
    ConexionHilo& h = conexionHilo;
    if (h.nombre.isEmpty()) {
        h.nombre = QStringLiteral("solvira-%1").arg(siguienteConexion++);
        if (motor::esPostgres()) {
            nuevaPostgres(h.nombre);
        } else {
            nuevaSqlite(h.nombre);
        }
    }
    QSqlDatabase db = QSqlDatabase::database(h.nombre, false);
    if (h.transacciones > 0) {
        return db;
    }
    if (h.dudosa) {
        revisar(db);
    }
    if (!db.isOpen()) {
        reabrir(db);
    }
    return db;
}

void revisarConexion()
{
    conexionHilo.dudosa = true;
}

QSqlQuery preparar(const QString& sql, std::initializer_list<QVariant> valores)
{
    const QSqlDatabase db = conexion();
    QSqlQuery consulta(db);
    // While the database is away the statement fails unprepared, without a line per
    // statement in the log: the failed open said it once.
    if (!db.isOpen()) {
        return consulta;
    }
    // Qt's PostgreSQL driver streams a forward-only result row by row over the
    // connection, and a second statement run before the first is read cuts it short;
    // scripts interleave two reads.
    consulta.setForwardOnly(!motor::esPostgres());
    if (!consulta.prepare(sql)) {
        revisarConexion();
        qWarning().noquote() << "SQL no preparada:" << consulta.lastError().text();
        return consulta;
    }
    for (const QVariant& v : valores) {
        // A null QString would bind as SQL NULL; our columns want the empty text.
        if (v.type() == QVariant::String && v.toString().isNull()) {
            consulta.addBindValue(QStringLiteral(""));
        } else {
            consulta.addBindValue(v);
        }
    }
    return consulta;
}

bool ejecutar(QSqlQuery& consulta)
{
    if (!consulta.exec()) {
        revisarConexion();
        if (consulta.driver() && consulta.driver()->isOpen()) {
            qWarning().noquote() << "SQL fallida:" << consulta.lastError().text();
        }
        return false;
    }
    return true;
}

QString marcadores(int n)
{
    QStringList partes;
    for (int i = 0; i < n; ++i) {
        partes << QStringLiteral("?");
    }
    return partes.join(QLatin1Char(','));
}

} // namespace basedatos

Transaccion::Transaccion(Tipo tipo)
{
    const QSqlDatabase db = basedatos::conexion();
    if (!db.isOpen()) {
        return; // the database is away; the failed open was logged
    }
    QSqlQuery q(db);
    activa = q.exec(tipo == escritura ? motor::inicioEscritura() : motor::inicioLectura());
    if (!activa) {
        basedatos::revisarConexion();
        qWarning().noquote() << "No se pudo iniciar la transacción:" << q.lastError().text();
        return;
    }
    ++conexionHilo.transacciones;
}

Transaccion::~Transaccion()
{
    if (activa) {
        QSqlQuery q(basedatos::conexion());
        if (!q.exec(QStringLiteral("ROLLBACK"))) {
            basedatos::revisarConexion();
        }
        --conexionHilo.transacciones;
    }
    bitacora::alDeshacer();
}

bool Transaccion::confirmar()
{
    if (!activa) {
        return false;
    }
    QSqlQuery q(basedatos::conexion());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        basedatos::revisarConexion();
        qWarning().noquote() << "No se pudo confirmar:" << q.lastError().text();
        return false; // the destructor rolls back
    }
    activa = false;
    --conexionHilo.transacciones;
    bitacora::alConfirmar();
    return true;
}
