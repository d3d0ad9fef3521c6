#include "esquema.h"

#include "basedatos.h"

#include <QSqlError>
#include <QStringList>

namespace {

// Migration i takes the database from version i to i + 1. Never edit a shipped step;
// append a new one.
const QStringList& migraciones()
{
    static const QStringList pasos = {
        QStringLiteral(R"SQL(
CREATE TABLE usuarios (
  login TEXT PRIMARY KEY,
  clave_hash TEXT NOT NULL,
  nombre TEXT NOT NULL DEFAULT '',
  acceso TEXT NOT NULL DEFAULT '',
  permisos TEXT NOT NULL DEFAULT '',
  juegos TEXT NOT NULL DEFAULT '',
  lista TEXT NOT NULL DEFAULT '',
  superbanca TEXT NOT NULL DEFAULT '',
  juegos_superbanca TEXT NOT NULL DEFAULT ''
);
CREATE TABLE juegos (
  codigo TEXT PRIMARY KEY,
  nombre TEXT NOT NULL,
  marca TEXT NOT NULL DEFAULT '',
  tipo TEXT NOT NULL DEFAULT 'A',
  numeros TEXT NOT NULL DEFAULT '',
  nombres TEXT NOT NULL DEFAULT '',
  monto_base REAL NOT NULL CHECK (monto_base > 0),
  premio_base REAL NOT NULL CHECK (premio_base >= 0),
  activo INTEGER NOT NULL DEFAULT 1,
  automatico TEXT NOT NULL DEFAULT '',
  script TEXT NOT NULL DEFAULT '',
  orden INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE sorteos (
  juego TEXT NOT NULL REFERENCES juegos(codigo),
  codigo TEXT NOT NULL,
  nombre TEXT NOT NULL,
  hora TEXT NOT NULL,
  PRIMARY KEY (juego, codigo)
);
CREATE TABLE bancas (
  codigo TEXT PRIMARY KEY,
  nombre TEXT NOT NULL,
  activa INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE agencias (
  banca TEXT NOT NULL REFERENCES bancas(codigo),
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  nombre TEXT NOT NULL,
  PRIMARY KEY (banca, parte2, parte3, parte4)
);
CREATE TABLE comisiones (
  banca TEXT NOT NULL,
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  juego TEXT NOT NULL REFERENCES juegos(codigo),
  porcentaje REAL NOT NULL,
  PRIMARY KEY (banca, parte2, parte3, parte4, juego),
  FOREIGN KEY (banca, parte2, parte3, parte4) REFERENCES agencias (banca, parte2, parte3, parte4)
);
CREATE TABLE porcentajes_superbanca (
  superbanca TEXT NOT NULL,
  banca TEXT NOT NULL REFERENCES bancas(codigo),
  juego TEXT NOT NULL REFERENCES juegos(codigo),
  comision REAL NOT NULL,
  participacion REAL NOT NULL,
  PRIMARY KEY (superbanca, banca, juego)
);
CREATE TABLE jugadas (
  id INTEGER PRIMARY KEY,
  fecha TEXT NOT NULL,
  hora TEXT NOT NULL,
  banca TEXT NOT NULL,
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  ticket TEXT NOT NULL,
  juego TEXT NOT NULL,
  sorteo TEXT NOT NULL,
  numero TEXT NOT NULL,
  monto REAL NOT NULL,
  premio REAL NOT NULL DEFAULT 0,
  eliminada INTEGER NOT NULL DEFAULT 0,
  pagada INTEGER NOT NULL DEFAULT 0,
  FOREIGN KEY (juego, sorteo) REFERENCES sorteos (juego, codigo),
  FOREIGN KEY (banca, parte2, parte3, parte4) REFERENCES agencias (banca, parte2, parte3, parte4)
);
CREATE INDEX jugadas_por_sorteo ON jugadas (fecha, juego, sorteo, numero);
-- The unique key is what makes one of several concurrent publications win.
CREATE TABLE resultados (
  fecha TEXT NOT NULL,
  juego TEXT NOT NULL,
  sorteo TEXT NOT NULL,
  numero TEXT NOT NULL,
  hora_calculo TEXT NOT NULL,
  PRIMARY KEY (fecha, juego, sorteo),
  FOREIGN KEY (juego, sorteo) REFERENCES sorteos (juego, codigo)
);
)SQL"),
    };
    return pasos;
}

// QSqlQuery runs one statement at a time.
QStringList sentencias(const QString& guion)
{
    QStringList resultado;
    for (const QString& parte : guion.split(QLatin1Char(';'))) {
        QStringList lineas;
        for (const QString& linea : parte.split(QLatin1Char('\n'))) {
            if (!linea.trimmed().startsWith(QLatin1String("--"))) {
                lineas << linea;
            }
        }
        const QString sentencia = lineas.join(QLatin1Char('\n')).trimmed();
        if (!sentencia.isEmpty()) {
            resultado << sentencia;
        }
    }
    return resultado;
}

int versionBase()
{
    QSqlQuery q(basedatos::conexion());
    if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) {
        return q.value(0).toInt();
    }
    return -1;
}

}  // namespace

namespace esquema {

int versionActual()
{
    return migraciones().size();
}

bool actualizar(QString* error)
{
    QSqlDatabase db = basedatos::conexion();
    if (!db.isOpen()) {
        *error = QStringLiteral("no se pudo abrir la base: ") + db.lastError().text();
        return false;
    }
    {
        // Readers never block the writer, and the writer never blocks readers.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    int version = versionBase();
    if (version < 0) {
        *error = QStringLiteral("no se pudo leer la versión del esquema");
        return false;
    }
    if (version > versionActual()) {
        *error = QStringLiteral("la base es de una versión más nueva (%1) que este programa (%2)")
                     .arg(version)
                     .arg(versionActual());
        return false;
    }
    while (version < versionActual()) {
        Transaccion t;
        if (!t.iniciada()) {
            *error = QStringLiteral("no se pudo iniciar la migración");
            return false;
        }
        QSqlQuery q(db);
        for (const QString& sentencia : sentencias(migraciones().at(version))) {
            if (!q.exec(sentencia)) {
                *error = QStringLiteral("migración %1: %2").arg(version + 1).arg(q.lastError().text());
                return false;
            }
        }
        if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1)) || !t.confirmar()) {
            *error = QStringLiteral("no se pudo registrar la versión %1").arg(version + 1);
            return false;
        }
        ++version;
    }
    return true;
}

bool ejecutarGuion(const QString& guion, QString* error)
{
    Transaccion t;
    if (!t.iniciada()) {
        *error = QStringLiteral("no se pudo iniciar la transacción");
        return false;
    }
    QSqlQuery q(basedatos::conexion());
    for (const QString& sentencia : sentencias(guion)) {
        if (!q.exec(sentencia)) {
            *error = q.lastError().text() + QStringLiteral(" en: ") + sentencia;
            return false;
        }
    }
    if (!t.confirmar()) {
        *error = QStringLiteral("no se pudo confirmar");
        return false;
    }
    return true;
}

}  // namespace esquema
