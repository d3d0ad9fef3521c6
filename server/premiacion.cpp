/*
 * Publishes and withdraws a draw's result, keeping the result row, the plays' prizes, the hold on
 * automatic awarding and the audit records within one transaction. Both operations first lock the
 * draw's row in sorteos, then read its present state, write, append the audit records and commit
 * as the last step. A step that fails returns before the commit. Callers get rechazado when the
 * request cannot be granted as things stand, and fallo when the storage did not do its part.
 */
#include "premiacion.h"

#include "basedatos.h"
#include "bitacora.h"
#include "consulta.h"
#include "motor.h"
#include "reglas.h"
#include "reloj.h"
#include "sentencias.h"

#include <QByteArray>
#include <QSqlError>

namespace premiacion {

namespace {

// The one text form in which this code writes and looks up `fecha`, so that a row stored by
// publicar is found by deshacer.
const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

// Tells a key that another writer stored first from a real storage failure: publicar answers
// rechazado to the one and fallo to the other.
bool esClaveRepetida(const QSqlQuery& q)
{
    return motor::esClaveRepetida(q.lastError().nativeErrorCode(), q.lastError().databaseText());
}

} // namespace

void (*antesDeConfirmar)() = nullptr;

namespace {

// The prizes of a draw's plays, in cents, as they stand inside the transaction.
bool sumaPremios(const QString& dia, const QString& juego, const QString& sorteo, qint64* suma)
{
    // COALESCE turns the NULL that SUM gives over no rows into 0. Leaving out the zero prizes
    // cannot change the total: 500, 0 and 250 cents add up to 750 either way.
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT COALESCE(SUM(premio), 0) FROM jugadas%1 "
                       "WHERE fecha = ? AND juego = ? AND sorteo = ? AND premio <> 0")
            .arg(motor::indice(QStringLiteral("jugadas_por_sorteo"))),
        {dia, juego, sorteo});
    // An aggregate without GROUP BY yields one row even when nothing matches, so a missing row
    // here is a failure and not an empty draw.
    if (!basedatos::ejecutar(q) || !q.next()) {
        return false;
    }
    *suma = q.value(0).toLongLong();
    return true;
}

// The published number of a draw, or the empty text; false when the read failed.
bool resultadoActual(const QString& dia, const QString& juego, const QString& sorteo,
                     QString* numero)
{
    QSqlQuery q = basedatos::preparar(
        QStringLiteral(
            "SELECT numero FROM resultados WHERE fecha = ? AND juego = ? AND sorteo = ?"),
        {dia, juego, sorteo});
    if (!basedatos::ejecutar(q)) {
        return false;
    }
    *numero = q.next() ? q.value(0).toString() : QString();
    // No row is a normal answer and becomes the empty text, which the callers test with isEmpty().
    return true;
}

// A hold is the mere presence of a row: deshacer inserts it and a publication by hand deletes it.
// The answer goes into `*si`; the return value only says whether the read worked.
bool retenido(const QString& dia, const QString& juego, const QString& sorteo, bool* si)
{
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT 1 FROM retenciones WHERE fecha = ? AND juego = ? AND sorteo = ?"),
        {dia, juego, sorteo});
    if (!basedatos::ejecutar(q)) {
        return false;
    }
    *si = q.next();
    return true;
}

// Fills in what identifies the draw. The caller adds `desenlace`, and `antes`, `despues` or
// `premios` where they apply.
bitacora::Registro registro(const QString& accion, const QString& dia, const QString& juego,
                            const QString& sorteo)
{
    bitacora::Registro r;
    r.accion = accion;
    r.fecha = dia;
    r.juego = juego;
    r.sorteo = sorteo;
    return r;
}

// A refusal by the draw's state is a record of its own: only it is committed.
Desenlace rechazoAnotado(Transaccion& t, bitacora::Registro r)
{
    // The commit covers whatever the transaction holds, so callers must come here before their
    // first write to the draw. When the refusal itself cannot be recorded the answer is fallo, not
    // rechazado.
    r.desenlace = QStringLiteral("0");
    if (!bitacora::anotar(r) || !t.confirmar()) {
        return Desenlace::fallo;
    }
    return Desenlace::rechazado;
}

} // namespace

Desenlace publicar(const QDate& fecha, const QString& juego, const QString& sorteo,
                   const QString& numero, Origen origen)
{
    Transaccion t;
    if (!t.iniciada()) {
        return Desenlace::fallo;
    }
    // The draw's row is the lock that publications and undos of one draw queue on,
    // across server processes too; the chain's head is always taken after it.
    QSqlQuery datos = basedatos::preparar(
        QStringLiteral("SELECT g.tipo, g.marca, g.numeros, g.premio_base, g.monto_base, s.hora "
                       "FROM juegos g JOIN sorteos s "
                       "ON s.juego = g.codigo WHERE g.codigo = ? AND s.codigo = ?") +
            motor::bloquearFilas(QStringLiteral("s")),
        {juego, sorteo});
    if (!basedatos::ejecutar(datos)) {
        return Desenlace::fallo;
    }
    // The join gives no row when the game is unknown, the draw is unknown, or the draw belongs to
    // another game.
    if (!datos.next()) {
        return Desenlace::rechazado;
    }
    if (!numeroValidoParaJuego(datos.value(0).toString(), datos.value(1).toString(),
                               datos.value(2).toString(), numero)) {
        return Desenlace::rechazado;
    }
    // The console refuses later draws too, but the server must not rely on it: a result
    // out before its draw would also close the draw's sales.
    if (!reglas::publicacionATiempo(
            fecha, QTime::fromString(datos.value(5).toString(), QStringLiteral("HH:mm:ss")),
            reloj::ahora())) {
        return Desenlace::rechazado;
    }
    // Both amounts are copied out before finish() releases the result set; they are bound to the
    // prize statement further down.
    const QVariant premioBase = datos.value(3).toLongLong();
    const QVariant montoBase = datos.value(4).toLongLong();
    datos.finish();

    const QString dia = fecha.toString(formatoFecha);
    const bool aMano = origen == Origen::mano;
    bitacora::Registro r = registro(aMano ? QStringLiteral("publicar")
                                          : QStringLiteral("autopremiar"),
                                    dia, juego, sorteo);
    r.despues = numero;
    QString anterior;
    bool enEspera = false;
    // Read only now that the draw's row is locked, so another publication or undo of this draw
    // cannot change either answer before the commit.
    if (!resultadoActual(dia, juego, sorteo, &anterior) ||
        !retenido(dia, juego, sorteo, &enEspera)) {
        return Desenlace::fallo;
    }
    // A stored result is not overwritten, not even by the same number: it has to be withdrawn with
    // deshacer first.
    if (!anterior.isEmpty()) {
        // The automatic cycle asks again at every pass; only a person's refusal is news.
        r.antes = anterior;
        return aMano ? rechazoAnotado(t, r) : Desenlace::rechazado;
    }
    // The hold stops only the automatic cycle. A person's publication goes on and removes it
    // below.
    if (enEspera && !aMano) {
        return Desenlace::rechazado;
    }

    // Run with exec() and not basedatos::ejecutar, so that a repeated key can be told apart before
    // the error is treated as a possible loss of the connection.
    QSqlQuery alta = basedatos::preparar(
        QStringLiteral("INSERT INTO resultados (fecha, juego, sorteo, numero, hora_calculo) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {dia, juego, sorteo, numero, reloj::horaActual().toString(QStringLiteral("HH:mm:ss"))});
    if (!alta.exec()) {
        if (esClaveRepetida(alta)) {
            return Desenlace::rechazado;
        }
        basedatos::revisarConexion();
        return Desenlace::fallo;
    }
    // The same expression as calcularpremios4.php: the stored prize is the one the
    // operator was shown, to the cent.
    QSqlQuery premios = basedatos::preparar(
        sentencias::premiosPublicados(),
        {premioBase, montoBase, montoBase, dia, juego, sorteo, numero});
    // The sum is read after the update and inside the same transaction, so the audit record
    // carries the prizes just written.
    if (!basedatos::ejecutar(premios) || !sumaPremios(dia, juego, sorteo, &r.premios)) {
        return Desenlace::fallo;
    }
    r.desenlace = QStringLiteral("1");
    if (!bitacora::anotar(r)) {
        return Desenlace::fallo;
    }
    // Only a publication by hand gets here with a hold, since the automatic one returned above.
    // The hold's end gets its own record, after the publication's.
    if (enEspera) {
        QSqlQuery libre = basedatos::preparar(
            QStringLiteral("DELETE FROM retenciones WHERE fecha = ? AND juego = ? AND sorteo = ?"),
            {dia, juego, sorteo});
        bitacora::Registro fin = registro(QStringLiteral("liberar"), dia, juego, sorteo);
        fin.despues = numero;
        fin.desenlace = QStringLiteral("1");
        if (!basedatos::ejecutar(libre) || !bitacora::anotar(fin)) {
            return Desenlace::fallo;
        }
    }
    if (antesDeConfirmar) {
        antesDeConfirmar();
    }
    return t.confirmar() ? Desenlace::hecho : Desenlace::fallo;
}

// Takes the same row lock as publicar, so an undo and a publication of one draw run one after the
// other. An unknown draw is refused without a record; a refusal because of the draw's state leaves
// one.
Desenlace deshacer(const QDate& fecha, const QString& juego, const QString& sorteo)
{
    Transaccion t;
    if (!t.iniciada()) {
        return Desenlace::fallo;
    }
    const QString dia = fecha.toString(formatoFecha);
    QSqlQuery sorteoBloqueado = basedatos::preparar(
        QStringLiteral("SELECT s.codigo FROM sorteos s WHERE s.juego = ? AND s.codigo = ?") +
            motor::bloquearFilas(QStringLiteral("s")),
        {juego, sorteo});
    if (!basedatos::ejecutar(sorteoBloqueado)) {
        return Desenlace::fallo;
    }
    if (!sorteoBloqueado.next()) {
        return Desenlace::rechazado;
    }
    sorteoBloqueado.finish();
    bitacora::Registro r = registro(QStringLiteral("deshacer"), dia, juego, sorteo);
    if (!resultadoActual(dia, juego, sorteo, &r.antes)) {
        return Desenlace::fallo;
    }
    if (r.antes.isEmpty()) {
        return rechazoAnotado(t, r);
    }
    QSqlQuery pagados = basedatos::preparar(sentencias::premiosPagados(), {dia, juego, sorteo});
    if (!basedatos::ejecutar(pagados) || !pagados.next()) {
        return Desenlace::fallo;
    }
    // The refused undo still records the prize total, so the record shows what the withdrawal
    // would have zeroed.
    if (pagados.value(0).toInt() > 0) {
        pagados.finish();
        if (!sumaPremios(dia, juego, sorteo, &r.premios)) {
            return Desenlace::fallo;
        }
        return rechazoAnotado(t, r);
    }
    pagados.finish();
    // Must come before the prizes are zeroed: with prizes of 500 and 250 cents the record keeps
    // 750, while a sum taken afterwards would give 0.
    if (!sumaPremios(dia, juego, sorteo, &r.premios)) {
        return Desenlace::fallo;
    }
    QSqlQuery baja = basedatos::preparar(
        QStringLiteral("DELETE FROM resultados WHERE fecha = ? AND juego = ? AND sorteo = ?"),
        {dia, juego, sorteo});
    QSqlQuery ceros = basedatos::preparar(sentencias::premiosACero(), {dia, juego, sorteo});
    if (!basedatos::ejecutar(baja) || !basedatos::ejecutar(ceros)) {
        return Desenlace::fallo;
    }
    // Held until a person publishes it again: the automatic cycle would otherwise put
    // back the results source's number within one pass.
    QSqlQuery espera = basedatos::preparar(
        QStringLiteral("INSERT INTO retenciones (fecha, juego, sorteo) VALUES (?, ?, ?) "
                       "ON CONFLICT (fecha, juego, sorteo) DO NOTHING"),
        {dia, juego, sorteo});
    r.desenlace = QStringLiteral("1");
    bitacora::Registro inicio = registro(QStringLiteral("retener"), dia, juego, sorteo);
    inicio.antes = r.antes;
    inicio.desenlace = QStringLiteral("1");
    // The && chain fixes the order: the undo's record, the hold, then the hold's record. The first
    // failure skips the rest and the commit.
    if (!bitacora::anotar(r) || !basedatos::ejecutar(espera) || !bitacora::anotar(inicio)) {
        return Desenlace::fallo;
    }
    return t.confirmar() ? Desenlace::hecho : Desenlace::fallo;
}

QByteArray respuesta(Desenlace d)
{
    switch (d) {
    case Desenlace::hecho:
        return QByteArrayLiteral("1");
    case Desenlace::rechazado:
        return QByteArrayLiteral("0");
    case Desenlace::fallo:
        break;
    }
    return QByteArray();
}

} // namespace premiacion
