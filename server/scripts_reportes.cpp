// The two sales reports; every figure is summed by SQLite, from the per-day sales
// that the database keeps beside the plays.

#include "basedatos.h"
#include "scripts.h"
#include "sentencias.h"

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

// Appends the values after those already bound. The markers are positional, so calls must follow
// the order in which the ? appear in the SQL; a swapped call would bind game codes where another
// value is expected.
void enlazar(QSqlQuery& q, const QVariantList& valores)
{
    for (const QVariant& v : valores) {
        q.addBindValue(v);
    }
}

// addBindValue works with QVariant, so the codes are wrapped one by one, in their order.
QVariantList comoValores(const QStringList& lista)
{
    QVariantList v;
    for (const QString& s : lista) {
        v << s;
    }
    return v;
}

} // namespace

// One line per agency with sales between the two dates, both included. If the first date is later
// than the second, BETWEEN matches nothing and the reply is the body of an empty list.
QByteArray ventabancas2(const Consulta& c)
{
    const auto desde = c.fecha(QStringLiteral("d"));
    const auto hasta = c.fecha(QStringLiteral("h"));
    if (!desde || !hasta) {
        return QByteArray();
    }
    // Commission per agency, game and day: that day's gross times the game's percentage,
    // rounded to the cent; the agency's commission is the sum of those cents.
    QSqlQuery q =
        basedatos::preparar(sentencias::ventasPorAgencia(),
                            {desde->toString(formatoFecha), hasta->toString(formatoFecha)});
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        // Fields 4 and 6, which the report does not read, carry the plays and the prizes.
        lineas << QStringList{q.value(0).toString(),
                              campoTexto(q.value(1).toString()),
                              q.value(2).toString() + q.value(3).toString() + q.value(4).toString(),
                              campoTexto(q.value(5).toString()),
                              q.value(6).toString(),
                              textoCentimos(q.value(7).toLongLong()),
                              textoCentimos(q.value(8).toLongLong()),
                              textoCentimos(q.value(9).toLongLong()),
                              q.value(10).toString()}
                      .join(QLatin1Char(','));
    }
    return cuerpo(lineas);
}

// Builds a reply of three sections for one superbanca and a list of games: the games' names, the
// percentages, and the sales with their prizes. A _FIN_ line closes the first two sections; the
// third ends with the text.
QByteArray reportex(const Consulta& c)
{
    const auto superBanca = c.codigo(QStringLiteral("bx"));
    const auto juegos = c.codigos(QStringLiteral("j"));
    const auto desde = c.fecha(QStringLiteral("d"));
    const auto hasta = c.fecha(QStringLiteral("h"));
    if (!superBanca || !juegos || !desde || !hasta) {
        return QByteArray();
    }
    // The same marker list fills IN (%1) in the three statements, and it must hold as many markers
    // as codigos has values.
    const QString lista = basedatos::marcadores(juegos->size());
    const QVariantList codigos = comoValores(*juegos);

    QSqlQuery nombres = basedatos::preparar(sentencias::nombresDeJuegos().arg(lista));
    enlazar(nombres, codigos);

    // Here superbanca = ? stands before the IN list, so its value is bound first and the codes
    // follow.
    QSqlQuery porcentajes =
        basedatos::preparar(sentencias::porcentajesSuperBanca().arg(lista), {*superBanca});
    enlazar(porcentajes, codigos);

    QSqlQuery ventas =
        basedatos::preparar(sentencias::ventasSuperBanca().arg(lista),
                            {desde->toString(formatoFecha), hasta->toString(formatoFecha)});
    // The order follows the WHERE clause: the two dates, the codes, then the superbanca of the
    // subquery. With two games that makes five values: from, to, first code, second code,
    // superbanca.
    enlazar(ventas, codigos);
    ventas.addBindValue(*superBanca);

    // No text is built until the three queries have succeeded, so a failure cannot leave a reply
    // with a section missing.
    if (!basedatos::ejecutar(nombres) || !basedatos::ejecutar(porcentajes) ||
        !basedatos::ejecutar(ventas)) {
        return QByteArray();
    }
    QString texto;
    while (nombres.next()) {
        texto += nombres.value(0).toString() + QLatin1Char(',') +
                 campoTexto(nombres.value(1).toString()) + QLatin1Char('\n');
    }
    texto += QLatin1String("_FIN_\n");
    while (porcentajes.next()) {
        // Commission and share are percentages read as doubles; the sales below are whole cents
        // and go through textoCentimos.
        texto += QStringList{porcentajes.value(0).toString(), porcentajes.value(1).toString(),
                             textoMonto(porcentajes.value(2).toDouble()),
                             textoMonto(porcentajes.value(3).toDouble())}
                     .join(QLatin1Char(',')) +
                 QLatin1Char('\n');
    }
    texto += QLatin1String("_FIN_\n");
    while (ventas.next()) {
        texto +=
            QStringList{ventas.value(0).toString(), campoTexto(ventas.value(1).toString()),
                        ventas.value(2).toString(), textoCentimos(ventas.value(3).toLongLong()),
                        textoCentimos(ventas.value(4).toLongLong())}
                .join(QLatin1Char(',')) +
            QLatin1Char('\n');
    }
    return latin1(texto);
}
