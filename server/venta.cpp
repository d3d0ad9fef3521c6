/*
 * Records a play only if the number's liability, with that play included, stays within its limit.
 * registrar locks the draw, reads the limits, adds up what is already sold and inserts, all in the
 * caller's transaction; vender wraps it in one of its own. The lock must come before the sum, or
 * two sales could each fit alone and exceed the limit together. A refusal by the rules is kept
 * apart from a database failure throughout.
 */
#include "venta.h"

#include "basedatos.h"
#include "limites.h"
#include "motor.h"

namespace venta {

namespace {

struct Juego {
    qint64 premioBase = 0, montoBase = 0;
};

// The draw's row, locked to the end of the transaction on PostgreSQL (SQLite's
// writer already holds the whole file): two sales of one draw never both read the
// liability before either is written. Publication and undo queue on the same row.
std::optional<Juego> bloquearSorteo(const Jugada& j, bool* existe)
{
    // The alias s names the draw's row as the one to lock, not the joined game's.
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT g.premio_base, g.monto_base FROM sorteos s "
                       "JOIN juegos g ON g.codigo = s.juego WHERE s.juego = ? AND s.codigo = ?") +
            motor::bloquearFilas(QStringLiteral("s")),
        {j.juego, j.sorteo});
    if (!basedatos::ejecutar(q)) {
        return std::nullopt;
    }
    *existe = q.next();
    // Three results for the caller: no value when the query failed, existe false when there is no
    // such draw, otherwise the game's base amounts.
    return *existe ? Juego{q.value(0).toLongLong(), q.value(1).toLongLong()} : Juego{};
}

// Deleted plays do not count. COALESCE turns "no plays yet" into 0, so a missing row means a
// failure.
std::optional<qint64> vendidoDelNumero(const Jugada& j)
{
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM jugadas%1 WHERE fecha = ? AND "
                       "juego = ? AND sorteo = ? AND numero = ? AND eliminada = 0")
            .arg(motor::indice(QStringLiteral("jugadas_por_sorteo"))),
        {j.fecha, j.juego, j.sorteo, j.numero});
    if (!basedatos::ejecutar(q) || !q.next()) {
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

bool insertar(const Jugada& j)
{
    // Twelve columns but eleven bound values: the id comes from the subquery, which gives 1 on an
    // empty table. The values must stay in the order of the columns.
    QSqlQuery alta = basedatos::preparar(
        QStringLiteral("INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, "
                       "ticket, juego, sorteo, numero, monto) VALUES ((SELECT COALESCE(MAX(id), "
                       "0) + 1 FROM jugadas), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {j.fecha, j.hora, j.banca, j.parte2, j.parte3, j.parte4, j.ticket, j.juego, j.sorteo,
         j.numero, j.monto});
    return basedatos::ejecutar(alta);
}

} // namespace

Desenlace registrar(const Jugada& j)
{
    // A negative amount would lower the number's total and make room for sales beyond its limit.
    if (j.monto <= 0) {
        return Desenlace::rechazada;
    }
    bool existe = false;
    const std::optional<Juego> juego = bloquearSorteo(j, &existe);
    if (!juego) {
        return Desenlace::fallo;
    }
    if (!existe) {
        return Desenlace::rechazada;
    }
    const auto lista = limites::deJuego(j.juego);
    if (!lista) {
        return Desenlace::fallo;
    }
    // With no limit for this draw and number the sum is skipped and the play goes straight in.
    if (const auto tope = limites::aplicable(*lista, j.sorteo, j.numero)) {
        const std::optional<qint64> vendido = vendidoDelNumero(j);
        if (!vendido) {
            return Desenlace::fallo;
        }
        // Judges the total as it would be after the sale: with 900 sold and a play of 100, the
        // risk is that of 1000. A risk equal to the limit is still accepted.
        if (limites::riesgo(*vendido + j.monto, juego->premioBase, juego->montoBase) > *tope) {
            return Desenlace::rechazada;
        }
    }
    return insertar(j) ? Desenlace::vendida : Desenlace::fallo;
}

Desenlace vender(const Jugada& j)
{
    Transaccion t;
    if (!t.iniciada()) {
        return Desenlace::fallo;
    }
    const Desenlace d = registrar(j);
    if (d != Desenlace::vendida) {
        return d;
    }
    // A play counts as sold only once the commit succeeds.
    return t.confirmar() ? Desenlace::vendida : Desenlace::fallo;
}

} // namespace venta
