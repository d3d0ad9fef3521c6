/*
 * Keeps an audit log in the database as a chain, where each record's SHA-256 hash covers the
 * previous hash and its own fields. anotar appends within the caller's transaction, taking the
 * number and previous hash from a one-row head table, and leaves the new head in a thread-local
 * variable. Transaccion then calls alConfirmar or alDeshacer, and only a commit carries that head
 * to the anchor file. verificar walks the chain and compares it with the anchor. archivar and
 * lineas turn records into comma-separated text and delete nothing.
 */
#include "bitacora.h"

#include "basedatos.h"
#include "consulta.h"
#include "motor.h"
#include "reloj.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlError>

#include <fcntl.h>
#include <mutex>
#include <sodium.h>
#include <sys/file.h>
#include <unistd.h>

namespace bitacora {

namespace {

// Who the thread is serving. It stays until the next fijarPeticion on the same thread, so it must
// be set for each request before anything is logged.
struct Peticion {
    QString direccion;
    // Allows anotar to look up the account bound to the address when a record names none.
    bool derechos = false;
};
thread_local Peticion peticion;

// The head written by this thread's open transaction, for the anchor once it commits.
struct Pendiente {
    // Several records in one transaction overwrite each other here; the last head is enough, as
    // its hash depends on all the earlier ones.
    bool hay = false;
    qint64 cuenta = 0;
    QString hash;
};
thread_local Pendiente pendiente;

QString rutaAncla;

constexpr int fallidosPorMinuto = 3;
constexpr int largoCuenta = 64;

// One address's failed logins in one minute: how many were written and how many only counted.
struct Ventana {
    qint64 minuto = 0;
    int escritos = 0;
    int omitidos = 0;
};
// Guards `fallidos`, which all threads share.
std::mutex mutexFallidos;
QHash<QString, Ventana> fallidos;

// leer takes these columns by position, 0 to 13, and anotar binds its fourteen values in the same
// order; the three must change together.
const QString columnas = QStringLiteral(
    "id, momento, fecha_negocio, cuenta, direccion, accion, juego, fecha, sorteo, antes, "
    "despues, desenlace, premios, hash");

// No field may carry a line break into the canonical text, nor a control character
// into a reply.
QString limpio(const QString& texto, int largo = 256)
{
    // Cut first, then replaced one for one, so the result never exceeds `largo`: "a", line break,
    // "b" becomes "a?b".
    QString salida = texto.left(largo);
    for (QChar& c : salida) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            c = QLatin1Char('?');
        }
    }
    return salida;
}

Registro leer(const QSqlQuery& q)
{
    Registro r;
    r.id = q.value(0).toLongLong();
    r.momento = q.value(1).toString();
    r.fechaNegocio = q.value(2).toString();
    r.cuenta = q.value(3).toString();
    r.direccion = q.value(4).toString();
    r.accion = q.value(5).toString();
    r.juego = q.value(6).toString();
    r.fecha = q.value(7).toString();
    r.sorteo = q.value(8).toString();
    r.antes = q.value(9).toString();
    r.despues = q.value(10).toString();
    r.desenlace = q.value(11).toString();
    r.premios = q.value(12).toLongLong();
    r.hash = q.value(13).toString();
    return r;
}

// The fields that can hold free text go through campoTexto, so that a comma typed by a user is not
// left to be handled by the reader alone.
QString linea(const Registro& r)
{
    return QStringList{QString::number(r.id),
                       r.momento,
                       r.fechaNegocio,
                       campoTexto(r.cuenta),
                       campoTexto(r.direccion),
                       r.accion,
                       r.juego,
                       r.fecha,
                       r.sorteo,
                       r.antes,
                       r.despues,
                       campoTexto(r.desenlace),
                       textoCentimos(r.premios),
                       r.hash}
        .join(QLatin1Char(','));
}

QString cuentaLigada(const QString& direccion)
{
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT login FROM direcciones WHERE direccion = ?"), {direccion});
    // No binding and a failed query give the same empty answer, and the record then carries no
    // account.
    if (!basedatos::ejecutar(q) || !q.next()) {
        return QString();
    }
    return q.value(0).toString();
}

bool leerAncla(const QString& ruta, qint64* cuenta, QString* hash)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The file holds one line, the count and the hash separated by a space. Without trimming, the
    // line break would stay on the hash and it would never match.
    const QStringList partes = QString::fromLatin1(f.readLine(256)).trimmed().split(QLatin1Char(' '));
    bool bien = false;
    if (partes.size() != 2) {
        return false;
    }
    *cuenta = partes.at(0).toLongLong(&bien);
    *hash = partes.at(1);
    return bien;
}

// Several processes may append to one chain: the file only ever moves forward, under
// an exclusive lock, so a slower process never puts back an older head.
void escribirAncla(qint64 cuenta, const QString& hash)
{
    if (rutaAncla.isEmpty()) {
        return;
    }
    const QByteArray nombre = QFile::encodeName(rutaAncla);
    // Opened without truncating, because the old count must first be read under the lock. The
    // transaction is already committed by now, so a failure here does not undo it.
    const int fd = ::open(nombre.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    if (::flock(fd, LOCK_EX) == 0) {
        // A new, empty file counts as 0, so the first record is written. If the file holds 12 and
        // a slower process arrives with 11, it is left alone.
        char previo[256] = {};
        const ssize_t leidos = ::pread(fd, previo, sizeof previo - 1, 0);
        const qint64 anterior =
            leidos > 0 ? QByteArray(previo, static_cast<int>(leidos)).split(' ').value(0).toLongLong()
                       : 0;
        if (cuenta > anterior) {
            const QByteArray texto = QByteArray::number(cuenta) + ' ' + hash.toLatin1() + '\n';
            // Emptied first so that nothing of the earlier line can remain behind the new one.
            if (::ftruncate(fd, 0) == 0) {
                const ssize_t escritos = ::pwrite(fd, texto.constData(), texto.size(), 0);
                Q_UNUSED(escritos);
                ::fdatasync(fd);
            }
        }
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
}

} // namespace

// Stands in as the previous hash of record 1, with the length of a real one. Changing it would
// make every existing log fail verification.
QString hashInicial()
{
    return QString(64, QLatin1Char('0'));
}

// The order of the fields and the separator are part of every stored hash, so changing either
// makes old records look altered. The record's own hash is left out, since it is computed from
// this text.
QString textoCanonico(const Registro& r)
{
    return QStringList{QString::number(r.id), r.momento, r.fechaNegocio, r.cuenta, r.direccion,
                       r.accion, r.juego, r.fecha, r.sorteo, r.antes, r.despues, r.desenlace,
                       QString::number(r.premios)}
        .join(QLatin1Char('\n'));
}

QString hashDe(const QString& anterior, const Registro& r)
{
    const QByteArray texto = (anterior + QLatin1Char('\n') + textoCanonico(r)).toUtf8();
    unsigned char resumen[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(resumen, reinterpret_cast<const unsigned char*>(texto.constData()),
                       static_cast<unsigned long long>(texto.size()));
    // The 32 bytes become 64 lowercase hexadecimal digits, the form stored and compared
    // everywhere.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(resumen), sizeof resumen).toHex());
}

void fijarPeticion(const QString& direccion, bool derechosActivos)
{
    peticion.direccion = direccion;
    peticion.derechos = derechosActivos;
}

QString direccionPeticion()
{
    return peticion.direccion;
}

// Must run inside an open transaction. On false the caller has to let it roll back, because the
// record may be inserted without the head having moved. The record is taken by value, so the
// defaults filled in here do not reach the caller.
bool anotar(Registro r)
{
    // Always after the draw's row, when there is one: one lock order for every writer.
    QSqlQuery cabeza = basedatos::preparar(
        QStringLiteral("SELECT cuenta, hash FROM bitacora_cabeza WHERE unica = 1") +
        motor::bloquearFilas(QStringLiteral("bitacora_cabeza")));
    if (!basedatos::ejecutar(cabeza) || !cabeza.next()) {
        return false;
    }
    const qint64 cuenta = cabeza.value(0).toLongLong();
    const QString anterior = cabeza.value(1).toString();
    // Ends the read before the same connection writes.
    cabeza.finish();
    if (r.momento.isEmpty()) {
        // The moment comes from the machine's clock and the business day from reloj, so the two
        // need not agree.
        r.momento = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (r.fechaNegocio.isEmpty()) {
        r.fechaNegocio = reloj::hoy().toString(QStringLiteral("yyyy-MM-dd"));
    }
    if (r.direccion.isEmpty()) {
        r.direccion = peticion.direccion;
    }
    if (r.cuenta.isEmpty() && peticion.derechos && !r.direccion.isEmpty()) {
        r.cuenta = cuentaLigada(r.direccion);
    }
    // Cleaned before hashing, so that the hash covers exactly the text that is stored and read
    // back by verificar.
    r.cuenta = limpio(r.cuenta, largoCuenta);
    r.direccion = limpio(r.direccion, 64);
    r.desenlace = limpio(r.desenlace);
    // Numbers have no gaps: with a head of 41 this is record 42, and the head moves to 42 in the
    // same transaction. verificar relies on it.
    r.id = cuenta + 1;
    r.hash = hashDe(anterior, r);
    // preparar binds a null text as the empty one, and both hash alike, so the row gives the same
    // hash when read back.
    QSqlQuery alta = basedatos::preparar(
        QStringLiteral("INSERT INTO bitacora (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(columnas),
        {r.id, r.momento, r.fechaNegocio, r.cuenta, r.direccion, r.accion, r.juego, r.fecha,
         r.sorteo, r.antes, r.despues, r.desenlace, r.premios, r.hash});
    QSqlQuery mover = basedatos::preparar(
        QStringLiteral("UPDATE bitacora_cabeza SET cuenta = ?, hash = ? WHERE unica = 1"),
        {r.id, r.hash});
    if (!basedatos::ejecutar(alta) || !basedatos::ejecutar(mover)) {
        return false;
    }
    // Not written to the anchor yet: after a rollback the anchor would be ahead of the log, and
    // verificar would report missing records.
    pendiente = {true, r.id, r.hash};
    return true;
}

// Limits what one address can add to the log. Of ten failures in a minute three are written and
// seven counted; the address's next failure in another minute writes a record for those seven and
// then its own. It opens its own transaction, so it must be called outside one.
bool anotarLoginFallido(const QString& cuentaEscrita)
{
    // The server's clock: a test's fixed clock gives a fixed minute.
    const qint64 minuto = reloj::ahora().toSecsSinceEpoch() / 60;
    int resumen = 0;
    bool escribir = false;
    {
        std::lock_guard<std::mutex> bloqueo(mutexFallidos);
        // Pruned only when the table is large; entries of the current minute stay, so it can still
        // exceed this size.
        if (fallidos.size() > 10000) {
            // Old minutes of many addresses: their counts are dropped, not written.
            for (auto i = fallidos.begin(); i != fallidos.end();) {
                if (i->minuto < minuto) {
                    i = fallidos.erase(i);
                } else {
                    ++i;
                }
            }
        }
        // A new address starts with minute 0, which differs from the current one, so it enters the
        // branch below with nothing omitted.
        Ventana& v = fallidos[peticion.direccion];
        if (v.minuto != minuto) {
            // Taken before the reset on the next line erases it.
            resumen = v.omitidos;
            v = Ventana{minuto, 0, 0};
        }
        if (v.escritos < fallidosPorMinuto) {
            ++v.escritos;
            escribir = true;
        } else {
            ++v.omitidos;
        }
    }
    // Only counted: this is a success and the database is not touched.
    if (!escribir && resumen == 0) {
        return true;
    }
    // The mutex is already released, so a slow write does not hold up other threads' failures.
    Transaccion t;
    if (!t.iniciada()) {
        return false;
    }
    if (resumen > 0) {
        Registro r;
        r.accion = QStringLiteral("login_fallido");
        r.desenlace = QStringLiteral("%1 intentos más en un minuto").arg(resumen);
        if (!anotar(r)) {
            // Leaving here destroys the transaction, which rolls back.
            return false;
        }
    }
    if (escribir) {
        Registro r;
        r.accion = QStringLiteral("login_fallido");
        r.cuenta = cuentaEscrita.isEmpty() ? QString() : limpio(cuentaEscrita, largoCuenta);
        r.desenlace = QStringLiteral("0");
        // The typed name is the record's account, never the address's binding.
        if (r.cuenta.isEmpty()) {
            r.cuenta = QStringLiteral("(vacía)");
        }
        if (!anotar(r)) {
            return false;
        }
    }
    return t.confirmar();
}

void alConfirmar()
{
    // Called by Transaccion::confirmar after its COMMIT. A transaction that logged nothing leaves
    // the anchor file untouched.
    if (pendiente.hay) {
        escribirAncla(pendiente.cuenta, pendiente.hash);
    }
    pendiente = Pendiente();
}

void alDeshacer()
{
    // Transaccion's destructor also calls this after a commit, when the head has already been
    // anchored and cleared.
    pendiente = Pendiente();
}

void fijarAncla(const QString& ruta)
{
    // Shared by all threads without a lock, so it must be set before any of them logs. While it is
    // empty no anchor is written.
    rutaAncla = ruta;
}

QString ancla()
{
    return rutaAncla;
}

QString anclaPorOmision()
{
    // For SQLite the anchor sits beside the database, "datos.db" giving "datos.db.ancla"; for
    // PostgreSQL the name is relative to the working directory.
    if (motor::esPostgres()) {
        return QStringLiteral("solvira-%1.ancla").arg(motor::actual().base);
    }
    return motor::actual().archivo + QStringLiteral(".ancla");
}

bool textoAncla(QString* texto, QString* error)
{
    // Taken from the last record itself and not from the head table, in the form leerAncla reads.
    // An empty log gives count 0 with the initial hash.
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT id, hash FROM bitacora ORDER BY id DESC LIMIT 1"));
    if (!basedatos::ejecutar(q)) {
        *error = QStringLiteral("no se pudo leer la bitácora");
        return false;
    }
    *texto = q.next() ? q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()
                      : QStringLiteral("0 ") + hashInicial();
    return true;
}

// Stops at the first problem and describes it in `informe`, which on success holds the number of
// records checked.
bool verificar(QString* informe)
{
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT %1 FROM bitacora ORDER BY id").arg(columnas));
    // Nothing else runs on the connection meanwhile: rows stream instead of being held.
    q.setForwardOnly(true);
    if (!basedatos::ejecutar(q)) {
        *informe = QStringLiteral("no se pudo leer la bitácora");
        return false;
    }
    QString anterior = hashInicial();
    qint64 esperado = 1;
    qint64 cuentaAncla = 0;
    QString hashAncla;
    const bool hayAncla = !rutaAncla.isEmpty() && leerAncla(rutaAncla, &cuentaAncla, &hashAncla);
    QString hashEnAncla;
    while (q.next()) {
        const Registro r = leer(q);
        // With records 1, 2 and 4, the third row has id 4 while 3 is expected, so 3 is reported as
        // missing.
        if (r.id != esperado) {
            *informe = QStringLiteral("Falta el registro %1 (sigue el %2)").arg(esperado).arg(r.id);
            return false;
        }
        if (hashDe(anterior, r) != r.hash) {
            *informe = QStringLiteral("Registro %1 alterado: su hash no corresponde a su "
                                      "contenido ni al registro anterior")
                           .arg(r.id);
            return false;
        }
        // The log may have grown past the anchor, so the hash is kept at the anchor's position and
        // not at the end.
        if (r.id == cuentaAncla) {
            hashEnAncla = r.hash;
        }
        anterior = r.hash;
        ++esperado;
    }
    // Records cut from the end leave a shorter chain that still fits together, and only the anchor
    // shows the loss: with 95 records and an anchor of 100, records 96 to 100 are reported. A
    // chain recomputed from some point on shows up as a different hash at the anchor's record.
    const qint64 total = esperado - 1;
    // An unreadable anchor is accepted only while the log is empty.
    if (!hayAncla) {
        if (total > 0) {
            *informe = QStringLiteral("No se pudo leer el ancla %1").arg(rutaAncla);
            return false;
        }
    } else if (cuentaAncla > total) {
        *informe = QStringLiteral("Faltan los registros %1 a %2: el ancla tiene %2")
                       .arg(total + 1)
                       .arg(cuentaAncla);
        return false;
    } else if (cuentaAncla > 0 && hashEnAncla != hashAncla) {
        *informe = QStringLiteral("Registro %1 no coincide con el ancla: la cadena fue reescrita")
                       .arg(cuentaAncla);
        return false;
    }
    *informe = QStringLiteral("%1 registros verificados").arg(total);
    return true;
}

bool archivar(const QDate& hasta, const QString& archivo, QString* informe)
{
    // Today can still receive records, so only earlier days are accepted.
    if (!hasta.isValid() || hasta >= reloj::hoy()) {
        *informe = QStringLiteral("solo se archiva un periodo cerrado (antes de hoy)");
        return false;
    }
    const QString dia = hasta.toString(QStringLiteral("yyyy-MM-dd"));
    // Dates are stored as year, month and day with fixed widths, so comparing them as text gives
    // calendar order.
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT %1 FROM bitacora WHERE fecha_negocio <= ? ORDER BY id").arg(columnas),
        {dia});
    if (!basedatos::ejecutar(q)) {
        *informe = QStringLiteral("no se pudo leer la bitácora");
        return false;
    }
    // Writes go to a temporary file that replaces the target only on commit; leaving early keeps
    // whatever was there before.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) {
        *informe = QStringLiteral("no se pudo escribir %1").arg(archivo);
        return false;
    }
    qint64 n = 0;
    QString ultimo;
    while (q.next()) {
        const Registro r = leer(q);
        f.write((linea(r) + QLatin1Char('\n')).toUtf8());
        ultimo = r.hash;
        ++n;
    }
    q.finish();
    // Also fails if any earlier write did, which is why the loop does not check each one.
    if (!f.commit()) {
        *informe = QStringLiteral("no se pudo escribir %1").arg(archivo);
        return false;
    }
    // Logged only after the file is in place, so the log never mentions an archive that was not
    // written. This record has today's business date by default and so is not in the file itself.
    Transaccion t;
    Registro r;
    r.accion = QStringLiteral("archivar");
    r.fecha = dia;
    r.desenlace = QStringLiteral("%1 registros en %2").arg(n).arg(QFileInfo(archivo).fileName());
    if (!t.iniciada() || !anotar(r) || !t.confirmar()) {
        *informe = QStringLiteral("no se pudo anotar el archivo en la bitácora");
        return false;
    }
    *informe = QStringLiteral("%1 registros archivados hasta %2").arg(n).arg(dia);
    return true;
}

QStringList lineas(const QString& desde, const QString& hasta, const QString& juego,
                   const QString& cuenta, bool* bien)
{
    // Each filter is bound twice, and an empty one switches its condition off. Both dates are
    // inclusive, and the newest records come first.
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT %1 FROM bitacora WHERE (? = '' OR fecha_negocio >= ?) AND "
                       "(? = '' OR fecha_negocio <= ?) AND (? = '' OR juego = ?) AND "
                       "(? = '' OR cuenta = ?) ORDER BY id DESC")
            .arg(columnas),
        {desde, desde, hasta, hasta, juego, juego, cuenta, cuenta});
    *bien = basedatos::ejecutar(q);
    QStringList salida;
    // After a failed query the list is empty as well, so the caller must look at `bien` to tell
    // that from no matches.
    while (*bien && q.next()) {
        salida << linea(leer(q));
    }
    return salida;
}

} // namespace bitacora
