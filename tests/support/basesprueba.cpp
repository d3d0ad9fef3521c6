/*
 * Creates, copies, opens and drops the databases the server tests use. nuevaBase() hands out a URI
 * from which the other functions read back only the database name; the socket directory comes from
 * the environment each time. CREATE and DROP run on short-lived connections to the maintenance
 * database, since a session cannot drop the database it is connected to. abrir() chooses the
 * driver by the URI prefix and takes anything else as a SQLite path.
 */
#include "tests/support/basesprueba.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace {

QString socketCluster()
{
    return qEnvironmentVariable("SOLVIRA_PRUEBA_POSTGRES");
}

QString nombreDe(const QString& uri)
{
    const QString sinConsulta = uri.section(QLatin1Char('?'), 0, 0);
    return sinConsulta.section(QLatin1Char('/'), -1);
}

// One statement on the cluster's maintenance database.
bool enMantenimiento(const QString& sql, QString* error)
{
    const QString nombre = QUuid::createUuid().toString();
    bool bien = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
        db.setHostName(socketCluster());
        db.setUserName(QStringLiteral("test"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            bien = q.exec(sql);
            *error = q.lastError().text();
        } else {
            *error = db.lastError().text();
        }
        db.close();
    }
    // The inner block has ended, so db and q are gone; Qt warns when a connection is removed while
    // handles to it remain.
    QSqlDatabase::removeDatabase(nombre);
    return bien;
}

} // namespace

namespace basesprueba {

bool enPostgres()
{
    return !socketCluster().isEmpty();
}

QString nuevaBase(const QString& plantilla)
{
    // The leading letter and the lower case let the name go unquoted: PostgreSQL folds unquoted
    // names to lower case and refuses one that starts with a digit, as a UUID can.
    const QString nombre =
        QStringLiteral("p") + QUuid::createUuid().toString(QUuid::Id128).toLower();
    const QString sql =
        plantilla.isEmpty()
            ? QStringLiteral("CREATE DATABASE %1").arg(nombre)
            : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nombre, nombreDe(plantilla));
    // A copy waits until the sessions of a server just stopped or killed are gone.
    QDeadlineTimer plazo(15000);
    QString error;
    // Any failure is retried, not just a busy template, so a lasting error takes about 15 seconds
    // to come back as an empty URI.
    while (!enMantenimiento(sql, &error)) {
        if (plazo.hasExpired()) {
            qWarning("CREATE DATABASE failed: %s", qPrintable(error));
            return QString();
        }
        QThread::msleep(50);
    }
    return QStringLiteral("postgresql://test@/%1?host=%2")
        .arg(nombre, QString::fromLatin1(QUrl::toPercentEncoding(socketCluster())));
}

void borrarBase(const QString& uri)
{
    // A server kept until the end of the program outlives the application and its
    // drivers: its database goes with the cluster.
    if (!QCoreApplication::instance()) {
        return;
    }
    QString error;
    // FORCE ends sessions still connected to the database, which would otherwise make the DROP
    // fail.
    enMantenimiento(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombreDe(uri)),
                    &error);
}

QSqlDatabase abrir(const QString& rutaOUri, const QString& nombre, bool soloLectura)
{
    if (!rutaOUri.startsWith(QLatin1String("postgresql://"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(rutaOUri);
        if (soloLectura) {
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        }
        db.open();
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    db.setHostName(socketCluster());
    db.setUserName(QStringLiteral("test"));
    db.setDatabaseName(nombreDe(rutaOUri));
    db.open();
    return db;
}

} // namespace basesprueba
