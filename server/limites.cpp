/*
 * Chooses, reads and changes the caps on what a number may pay out. Loading and choosing are
 * apart: deJuego fetches a game's rows, and aplicable then picks among them in memory, without
 * another query. Amounts are whole cents, which centimosDeTexto makes from typed text and riesgo
 * keeps by rounding. A change through fijar runs its checks, its write and its audit entry in one
 * transaction. A failed query comes back as nullopt or Cambio::fallo, apart from an ordinary
 * refusal.
 */
#include "limites.h"

#include "basedatos.h"
#include "bitacora.h"
#include "consulta.h"

#include <QRegularExpression>

namespace limites {

namespace {

// The number weighs 2 and the draw 1, so the sums 3, 2, 1 and 0 rank both, number alone, draw
// alone and the general limit without ties between kinds.
int especificidad(const Limite& l)
{
    return (l.numero.isEmpty() ? 0 : 2) + (l.sorteo.isEmpty() ? 0 : 1);
}

} // namespace

std::optional<qint64> aplicable(const QVector<Limite>& lista, const QString& sorteo,
                                const QString& numero)
{
    const Limite* mejor = nullptr;
    for (const Limite& l : lista) {
        if ((!l.sorteo.isEmpty() && l.sorteo != sorteo) ||
            (!l.numero.isEmpty() && l.numero != numero)) {
            continue;
        }
        // Strictly greater, so the first of two equally specific limits stays. For draw A and
        // number 12, a general limit (0) gives way to one on A (1), and that to one on 12 (2),
        // whatever the list order.
        if (!mejor || especificidad(l) > especificidad(*mejor)) {
            mejor = &l;
        }
    }
    return mejor ? std::optional<qint64>(mejor->centimos) : std::nullopt;
}

qint64 riesgo(qint64 montoCentimos, qint64 premioBase, qint64 montoBase)
{
    if (montoBase <= 0) {
        return 0;
    }
    // Adding half the divisor before the integer division rounds halves up for amounts that are
    // not negative: 150 * 7 / 100 is 10.5, computed as (2100 + 100) / 200 = 11. The doubled
    // product has to fit in 64 bits.
    return (2 * montoCentimos * premioBase + montoBase) / (2 * montoBase);
}

std::optional<qint64> centimosDeTexto(const QString& texto)
{
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,12})(?:\\.(\\d{1,2}))?")));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    // A single decimal means tenths, so it is padded on the right: "1000.5" gives "50" and 100050
    // cents, while "1000" gives "00" and 100000.
    const QString decimales = m.captured(2).leftJustified(2, QLatin1Char('0'));
    return m.captured(1).toLongLong() * 100 + decimales.toLongLong();
}

std::optional<QVector<Limite>> deJuego(const QString& juego)
{
    QSqlQuery q = basedatos::preparar(QStringLiteral("SELECT sorteo, numero, limite FROM limites "
                                                     "WHERE juego = ? ORDER BY sorteo, numero"),
                                      {juego});
    if (!basedatos::ejecutar(q)) {
        return std::nullopt;
    }
    // An empty list is a valid answer, a game with no limits; nullopt is kept for a failed query.
    QVector<Limite> lista;
    while (q.next()) {
        lista.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    }
    return lista;
}

namespace {

// Whether the game exists, the draw is one of its own and the number one it sells.
std::optional<bool> pertenece(const QString& juego, const QString& sorteo, const QString& numero)
{
    QSqlQuery g = basedatos::preparar(
        QStringLiteral("SELECT tipo, marca, numeros FROM juegos WHERE codigo = ?"), {juego});
    if (!basedatos::ejecutar(g)) {
        return std::nullopt;
    }
    if (!g.next()) {
        return false;
    }
    if (!numero.isEmpty() && !numeroValidoParaJuego(g.value(0).toString(), g.value(1).toString(),
                                                    g.value(2).toString(), numero)) {
        return false;
    }
    // The game's row has been used by now, so its query is closed before the one on sorteos
    // starts.
    g.finish();
    if (sorteo.isEmpty()) {
        return true;
    }
    QSqlQuery s = basedatos::preparar(
        QStringLiteral("SELECT 1 FROM sorteos WHERE juego = ? AND codigo = ?"), {juego, sorteo});
    if (!basedatos::ejecutar(s)) {
        return std::nullopt;
    }
    return s.next();
}

} // namespace

namespace {

// The limit standing for exactly (juego, sorteo, numero), as the audit trail writes it:
// "NUMBER=AMOUNT" (no number: all of them); empty when there is none.
std::optional<QString> vigente(const QString& juego, const QString& sorteo, const QString& numero)
{
    QSqlQuery q = basedatos::preparar(QStringLiteral("SELECT limite FROM limites WHERE juego = ? "
                                                     "AND sorteo = ? AND numero = ?"),
                                      {juego, sorteo, numero});
    if (!basedatos::ejecutar(q)) {
        return std::nullopt;
    }
    return q.next() ? numero + QLatin1Char('=') + textoCentimos(q.value(0).toLongLong())
                    : QString();
}

} // namespace

Cambio fijar(const QString& juego, const QString& sorteo, const QString& numero,
             std::optional<qint64> centimos)
{
    Transaccion t;
    if (!t.iniciada()) {
        return Cambio::fallo;
    }
    const std::optional<bool> valido = pertenece(juego, sorteo, numero);
    if (!valido) {
        return Cambio::fallo;
    }
    if (!*valido) {
        return Cambio::rechazado;
    }
    // Read before the write, since afterwards the old amount would be gone from the table.
    const std::optional<QString> antes = vigente(juego, sorteo, numero);
    if (!antes) {
        return Cambio::fallo;
    }
    // ON CONFLICT relies on a unique key over (juego, sorteo, numero); a second call for the same
    // three replaces the amount instead of adding a row.
    QSqlQuery q =
        centimos ? basedatos::preparar(
                       QStringLiteral("INSERT INTO limites (juego, sorteo, numero, limite) "
                                      "VALUES (?, ?, ?, ?) ON CONFLICT (juego, sorteo, numero) "
                                      "DO UPDATE SET limite = excluded.limite"),
                       {juego, sorteo, numero, *centimos})
                 : basedatos::preparar(QStringLiteral("DELETE FROM limites WHERE juego = ? AND "
                                                      "sorteo = ? AND numero = ?"),
                                       {juego, sorteo, numero});
    if (!basedatos::ejecutar(q)) {
        return Cambio::fallo;
    }
    // Every change is in the audit trail, in the same transaction.
    bitacora::Registro r;
    r.accion = QStringLiteral("limite");
    r.juego = juego;
    r.sorteo = sorteo;
    r.antes = *antes;
    // Same form as the text from vigente, so setting the amount already in force compares equal
    // below and leaves no entry either.
    r.despues = centimos ? numero + QLatin1Char('=') + textoCentimos(*centimos) : QString();
    r.desenlace = QStringLiteral("1");
    // Removing what was not there changes nothing, and records nothing.
    if (r.antes != r.despues && !bitacora::anotar(r)) {
        return Cambio::fallo;
    }
    return t.confirmar() ? Cambio::hecho : Cambio::fallo;
}

} // namespace limites
