#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The audit trail: one append-only chain of records, each hashed over the previous
// record's hash and its own canonical text, with an anchor file outside the database
// holding the newest hash and count.
namespace bitacora {

struct Registro {
    qint64 id = 0;
    QString momento;      // the machine's wall clock, "yyyy-MM-dd HH:mm:ss"
    QString fechaNegocio; // the server clock's date, "yyyy-MM-dd"
    QString cuenta;
    QString direccion;
    QString accion;
    QString juego;
    QString fecha;
    QString sorteo;
    QString antes;
    QString despues;
    QString desenlace;
    qint64 premios = 0; // cents
    QString hash;
};

// The chain's start: the "previous hash" of record 1.
QString hashInicial();

// The fields in their fixed order, one per line; what the hash covers.
QString textoCanonico(const Registro& r);
// Hex SHA-256 of the previous hash, a line break and the canonical text.
QString hashDe(const QString& anterior, const Registro& r);

// The client of the request this thread serves: its address always, and whether the
// account bound to that address may be named (rights bound to addresses are on).
void fijarPeticion(const QString& direccion, bool derechosActivos);
QString direccionPeticion();

// Inside the caller's write transaction: lock the chain's head, append `r` (id, hash,
// clock, address and bound account filled in when empty) and move the head. The anchor
// file follows once the transaction commits.
bool anotar(Registro r);

// A failed login, at most a few per address and minute; beyond that they are counted
// and a summary record written at the address's next failed login in a later minute.
// Runs its own transaction.
bool anotarLoginFallido(const QString& cuentaEscrita);

// Called by the transaction: after COMMIT the anchor moves; after a rollback the
// pending anchor is dropped.
void alConfirmar();
void alDeshacer();

// The anchor file; empty: none is kept.
void fijarAncla(const QString& ruta);
QString ancla();
// Default anchor beside the database: the SQLite file + ".ancla", or
// "solvira-<base>.ancla" in the working directory for PostgreSQL.
QString anclaPorOmision();

// "COUNT HASH" of the chain's newest record, from the database.
bool textoAncla(QString* texto, QString* error);

// Walk the chain and the anchor. True with the count in `informe`; false with the
// first broken or missing link named there.
bool verificar(QString* informe);

// Write the records whose business date is at most `hasta` (a closed day) to
// `archivo`, with their hashes, and record the archiving in the chain.
bool archivar(const QDate& hasta, const QString& archivo, QString* informe);

// One reply line per record, newest first, with the keys of bitacora.php (empty: all).
QStringList lineas(const QString& desde, const QString& hasta, const QString& juego,
                   const QString& cuenta, bool* bien);

} // namespace bitacora
