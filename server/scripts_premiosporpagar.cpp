// premiosporpagar.php: prizes won over a period of draw dates, per bank and agency, with
// what is still owed split by age, and the owed tickets themselves. Root only (the rights
// table's default). Every figure is a sum of stored cents.

#include "basedatos.h"
#include "reloj.h"
#include "scripts.h"

namespace {

// Year first and fixed width, so comparing these texts in SQL compares the dates.
const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

// Ages count whole days from the draw's date to the server's today: 0-7, 8-30, over 30.
const QString sqlAgencias = QStringLiteral(
    "SELECT j.banca, b.nombre, j.parte2, j.parte3, j.parte4, a.nombre, COUNT(*), "
    "CAST(SUM(j.premio) AS BIGINT), "
    "CAST(SUM(CASE WHEN j.pagada = 1 THEN j.premio ELSE 0 END) AS BIGINT), "
    "CAST(SUM(CASE WHEN j.pagada = 1 THEN 0 ELSE j.premio END) AS BIGINT), "
    "CAST(SUM(CASE WHEN j.pagada = 0 AND j.fecha >= ? THEN j.premio ELSE 0 END) AS BIGINT), "
    "CAST(SUM(CASE WHEN j.pagada = 0 AND j.fecha < ? AND j.fecha >= ? THEN j.premio ELSE 0 END) "
    "AS BIGINT), "
    "CAST(SUM(CASE WHEN j.pagada = 0 AND j.fecha < ? THEN j.premio ELSE 0 END) AS BIGINT) "
    "FROM jugadas j "
    "LEFT JOIN bancas b ON b.codigo = j.banca "
    "LEFT JOIN agencias a ON a.banca = j.banca AND a.parte2 = j.parte2 "
    "AND a.parte3 = j.parte3 AND a.parte4 = j.parte4 "
    "WHERE j.fecha BETWEEN ? AND ? AND j.premio > 0 AND j.eliminada = 0 "
    "GROUP BY j.banca, j.parte2, j.parte3, j.parte4, b.nombre, a.nombre "
    "ORDER BY j.banca, j.parte2, j.parte3, j.parte4");

// One row per play, so a ticket with two winning plays appears twice. The LEFT JOINs keep a prize
// whose agency, game or draw has no row of its own; only the name is then missing. Within an
// agency the oldest draws come first.
const QString sqlTickets = QStringLiteral(
    "SELECT j.banca, j.parte2, j.parte3, j.parte4, a.nombre, j.ticket, j.juego, g.nombre, "
    "j.sorteo, s.nombre, j.fecha, j.numero, j.premio "
    "FROM jugadas j "
    "LEFT JOIN agencias a ON a.banca = j.banca AND a.parte2 = j.parte2 "
    "AND a.parte3 = j.parte3 AND a.parte4 = j.parte4 "
    "LEFT JOIN juegos g ON g.codigo = j.juego "
    "LEFT JOIN sorteos s ON s.juego = j.juego AND s.codigo = j.sorteo "
    "WHERE j.fecha BETWEEN ? AND ? AND j.premio > 0 AND j.eliminada = 0 AND j.pagada = 0 "
    "ORDER BY j.banca, j.parte2, j.parte3, j.parte4, j.fecha, j.juego, j.sorteo, j.id");

} // namespace

QByteArray premiosporpagar(const Consulta& c)
{
    const auto desde = c.fecha(QStringLiteral("d"));
    const auto hasta = c.fecha(QStringLiteral("h"));
    // A period given backwards is not refused: BETWEEN matches nothing and the reply is just the
    // two `_FIN_` lines.
    if (!desde || !hasta) {
        return QByteArray();
    }
    // Read once, so the age limits and the days of each ticket agree even if midnight passes
    // meanwhile.
    const QDate hoy = reloj::hoy();
    const QString d = desde->toString(formatoFecha);
    const QString h = hasta->toString(formatoFecha);
    // With today on the 31st, hace7 is the 24th and hace30 the 1st: a draw of the 24th is 7 days
    // old and in the first age, those from the 23rd back to the 1st are in the second, and earlier
    // ones in the third.
    const QString hace7 = hoy.addDays(-7).toString(formatoFecha);
    const QString hace30 = hoy.addDays(-30).toString(formatoFecha);
    // One value per `?`, in order: the first age's limit, the second's two, the third's, then the
    // period. A swap would still run and put prizes under the wrong age.
    QSqlQuery agencias =
        basedatos::preparar(sqlAgencias, {hace7, hace7, hace30, hace30, d, h});
    QSqlQuery tickets = basedatos::preparar(sqlTickets, {d, h});
    if (!basedatos::ejecutar(agencias) || !basedatos::ejecutar(tickets)) {
        return QByteArray();
    }
    QStringList lineas;
    while (agencias.next()) {
        QStringList campos{agencias.value(0).toString(), campoTexto(agencias.value(1).toString()),
                           agencias.value(2).toString() + agencias.value(3).toString() +
                               agencias.value(4).toString(),
                           campoTexto(agencias.value(5).toString()), agencias.value(6).toString()};
        // Cents in the order of the SELECT: won, paid, owed, then owed by age. A total of 1000
        // with 400 paid owes 600, and the three ages add up to that 600.
        for (int i = 7; i <= 12; ++i) {
            campos << textoCentimos(agencias.value(i).toLongLong());
        }
        lineas << campos.join(QLatin1Char(','));
    }
    lineas << QStringLiteral("_FIN_");
    while (tickets.next()) {
        // Parsed back only to count days. A draw dated tomorrow gives -1, and sqlAgencias puts it
        // in the first age, which has no upper limit.
        const QDate fecha = QDate::fromString(tickets.value(10).toString(), formatoFecha);
        lineas << QStringList{tickets.value(0).toString(),
                              tickets.value(1).toString() + tickets.value(2).toString() +
                                  tickets.value(3).toString(),
                              campoTexto(tickets.value(4).toString()),
                              campoTexto(tickets.value(5).toString()),
                              tickets.value(6).toString(),
                              campoTexto(tickets.value(7).toString()),
                              tickets.value(8).toString(),
                              campoTexto(tickets.value(9).toString()),
                              tickets.value(10).toString(),
                              tickets.value(11).toString(),
                              textoCentimos(tickets.value(12).toLongLong()),
                              QString::number(fecha.daysTo(hoy))}
                      .join(QLatin1Char(','));
    }
    lineas << QStringLiteral("_FIN_");
    return cuerpo(lineas);
}
