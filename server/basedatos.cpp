#include "basedatos.h"

#include "motor.h"

#include <QSqlError>
#include <QStringList>
#include <QtDebug>

#include <QFile>

#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

QString rutaBase;
std::atomic<int> siguienteConexion{0};

// Removes the thread's connection when the thread ends.
struct ConexionHilo {
    QString nombre;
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
QSqlDatabase conexionPostgres(const QString& nombre)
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
    if (!db.open()) {
        qWarning().noquote() << "No se pudo abrir la base" << rutaBase << db.lastError().text();
        return db;
    }
    return db;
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
    if (!conexionHilo.nombre.isEmpty()) {
        return QSqlDatabase::database(conexionHilo.nombre, false);
    }
    conexionHilo.nombre = QStringLiteral("solvira-%1").arg(siguienteConexion++);
    if (motor::esPostgres()) {
        return conexionPostgres(conexionHilo.nombre);
    }
    crearPrivada(rutaBase);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexionHilo.nombre);
    db.setDatabaseName(rutaBase);
    // Writers wait for each other instead of failing with "database is locked".
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=20000"));
    if (!db.open()) {
        qWarning().noquote() << "No se pudo abrir la base" << rutaBase << db.lastError().text();
        return db;
    }
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    return db;
}

QSqlQuery preparar(const QString& sql, std::initializer_list<QVariant> valores)
{
    QSqlQuery consulta(conexion());
    // Qt's PostgreSQL driver streams a forward-only result row by row over the
    // connection, and a second statement run before the first is read cuts it short;
    // scripts interleave two reads.
    consulta.setForwardOnly(!motor::esPostgres());
    if (!consulta.prepare(sql)) {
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
        qWarning().noquote() << "SQL fallida:" << consulta.lastError().text();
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

Transaccion::Transaccion()
{
    QSqlQuery q(basedatos::conexion());
    activa = q.exec(motor::inicioEscritura());
    if (!activa) {
        qWarning().noquote() << "No se pudo iniciar la transacción:" << q.lastError().text();
    }
}

Transaccion::~Transaccion()
{
    if (activa) {
        QSqlQuery q(basedatos::conexion());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

bool Transaccion::confirmar()
{
    if (!activa) {
        return false;
    }
    QSqlQuery q(basedatos::conexion());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        qWarning().noquote() << "No se pudo confirmar:" << q.lastError().text();
        return false; // the destructor rolls back
    }
    activa = false;
    return true;
}

Lectura::Lectura()
{
    activa = QSqlQuery(basedatos::conexion()).exec(motor::inicioLectura());
}

Lectura::~Lectura()
{
    if (activa) {
        QSqlQuery(basedatos::conexion()).exec(QStringLiteral("COMMIT"));
    }
}
