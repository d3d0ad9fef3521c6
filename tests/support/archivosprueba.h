#pragma once

// What many tests write or read beside the console: its server address file, the
// language it runs in, and the reference server's store, read directly.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

// Writes "Solvira.svr" in `carpeta` with exactly these bytes.
void escribirArchivoServidor(const QByteArray& contenido,
                             const QString& carpeta = QStringLiteral("."));

// A canned reply of tests/datos/, byte for byte; empty when the file is missing.
QByteArray datoPrueba(const QString& archivo);

// The console's language (Spanish, Venezuela) as the default locale, as on the
// operators' desks: long dates and day names follow it.
void usarIdiomaConsola();

// The reference server's SQLite store opened read-only, for checks of the stored state
// beside what the replies said. Queries take "?" placeholders.
class AlmacenServidor {
public:
    explicit AlmacenServidor(const QString& ruta);
    ~AlmacenServidor();
    AlmacenServidor(const AlmacenServidor&) = delete;
    AlmacenServidor& operator=(const AlmacenServidor&) = delete;

    bool abierto() const { return abierto_; }
    // Every row of the query; empty when it fails.
    QVector<QVariantList> filas(const QString& sql, const QVariantList& valores = {}) const;
    // The first column of the first row; invalid when there is none.
    QVariant valor(const QString& sql, const QVariantList& valores = {}) const;
    // COUNT(*) of a table, with an optional WHERE text; -1 when it fails.
    int cuantas(const QString& tabla, const QString& donde = QString()) const;

private:
    QString nombre_;
    bool abierto_ = false;
};
