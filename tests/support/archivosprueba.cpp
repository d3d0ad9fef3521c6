/*
 * Puts the console's address file on disk, loads canned replies, sets the locale and reads the
 * server's store for checks. The class opens one connection under a random name and keeps only
 * that name, looking the connection up again for each query. cuantas() builds on valor() and
 * valor() on filas(), so a failed query travels up as an empty result.
 */
#include "tests/support/archivosprueba.h"

#include "tests/support/basesprueba.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

void escribirArchivoServidor(const QByteArray& contenido, const QString& carpeta)
{
    QFile f(QDir(carpeta).filePath(QStringLiteral("Solvira.svr")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contenido);
}

QByteArray datoPrueba(const QString& archivo)
{
    QFile f(QStringLiteral(SOLVIRA_DATOS "/") + archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void usarIdiomaConsola()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
}

AlmacenServidor::AlmacenServidor(const QString& ruta) : nombre_(QUuid::createUuid().toString())
{
    abierto_ = basesprueba::abrir(ruta, nombre_, true).isOpen();
}

AlmacenServidor::~AlmacenServidor()
{
    // The handle looked up here is a temporary that is gone when the statement ends, so
    // removeDatabase() finds no copy still in use.
    QSqlDatabase::database(nombre_, false).close();
    QSqlDatabase::removeDatabase(nombre_);
}

QVector<QVariantList> AlmacenServidor::filas(const QString& sql, const QVariantList& valores) const
{
    QVector<QVariantList> salida;
    QSqlQuery q(QSqlDatabase::database(nombre_, false));
    if (!q.prepare(sql))
        return salida;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return salida;
    while (q.next()) {
        QVariantList fila;
        for (int i = 0; i < q.record().count(); ++i)
            fila << q.value(i);
        salida << fila;
    }
    return salida;
}

QVariant AlmacenServidor::valor(const QString& sql, const QVariantList& valores) const
{
    const QVector<QVariantList> r = filas(sql, valores);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

int AlmacenServidor::cuantas(const QString& tabla, const QString& donde) const
{
    // COUNT(*) gives one row even for an empty table, so 0 means no matches, while an invalid
    // value means the query failed.
    const QVariant n = valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                             (donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde));
    return n.isValid() ? n.toInt() : -1;
}
