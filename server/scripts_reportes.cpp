// The two sales reports; every figure is summed by SQLite, from the per-day sales
// that the database keeps beside the plays.

#include "basedatos.h"
#include "scripts.h"

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

void enlazar(QSqlQuery& q, const QVariantList& valores)
{
    for (const QVariant& v : valores) {
        q.addBindValue(v);
    }
}

QVariantList comoValores(const QStringList& lista)
{
    QVariantList v;
    for (const QString& s : lista) {
        v << s;
    }
    return v;
}

} // namespace

QByteArray ventabancas2(const Consulta& c)
{
    const auto desde = c.fecha(QStringLiteral("d"));
    const auto hasta = c.fecha(QStringLiteral("h"));
    if (!desde || !hasta) {
        return QByteArray();
    }
    // Commission per agency, game and day: that day's gross times the game's percentage,
    // rounded to the cent; the agency's commission is the sum of those cents.
    QSqlQuery q = basedatos::preparar(
        QStringLiteral(
            "SELECT v.banca, b.nombre, v.parte2, v.parte3, v.parte4, a.nombre, SUM(v.jugadas), "
            "SUM(v.monto), SUM(v.premio), "
            "SUM(CAST(round(v.monto * COALESCE(c.porcentaje, 0) / 100.0) AS INTEGER)), "
            "substr(MAX(v.fecha || ' ' || v.ultima_hora), 12, 8) "
            "FROM ventas_diarias v "
            "LEFT JOIN bancas b ON b.codigo = v.banca "
            "LEFT JOIN agencias a ON a.banca = v.banca AND a.parte2 = v.parte2 "
            "AND a.parte3 = v.parte3 AND a.parte4 = v.parte4 "
            "LEFT JOIN comisiones c ON c.banca = v.banca AND c.parte2 = v.parte2 "
            "AND c.parte3 = v.parte3 AND c.parte4 = v.parte4 AND c.juego = v.juego "
            "WHERE v.fecha BETWEEN ? AND ? AND v.jugadas > 0 "
            "GROUP BY v.banca, v.parte2, v.parte3, v.parte4 "
            "ORDER BY v.banca, v.parte2, v.parte3, v.parte4"),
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

QByteArray reportex(const Consulta& c)
{
    const auto superBanca = c.codigo(QStringLiteral("bx"));
    const auto juegos = c.codigos(QStringLiteral("j"));
    const auto desde = c.fecha(QStringLiteral("d"));
    const auto hasta = c.fecha(QStringLiteral("h"));
    if (!superBanca || !juegos || !desde || !hasta) {
        return QByteArray();
    }
    const QString lista = basedatos::marcadores(juegos->size());
    const QVariantList codigos = comoValores(*juegos);

    QSqlQuery nombres = basedatos::preparar(
        QStringLiteral(
            "SELECT codigo, nombre FROM juegos WHERE codigo IN (%1) ORDER BY orden, codigo")
            .arg(lista));
    enlazar(nombres, codigos);

    QSqlQuery porcentajes = basedatos::preparar(
        QStringLiteral("SELECT banca, juego, comision, participacion FROM porcentajes_superbanca "
                       "WHERE superbanca = ? AND juego IN (%1) ORDER BY banca, juego")
            .arg(lista),
        {*superBanca});
    enlazar(porcentajes, codigos);

    QSqlQuery ventas = basedatos::preparar(
        QStringLiteral(
            "SELECT v.banca, b.nombre, v.juego, SUM(v.monto), SUM(v.premio) "
            "FROM ventas_diarias v JOIN bancas b ON b.codigo = v.banca "
            "WHERE v.fecha BETWEEN ? AND ? AND v.jugadas > 0 AND v.juego IN (%1) "
            "AND v.banca IN (SELECT banca FROM porcentajes_superbanca WHERE superbanca = ?) "
            "GROUP BY v.banca, v.juego ORDER BY v.banca, v.juego")
            .arg(lista),
        {desde->toString(formatoFecha), hasta->toString(formatoFecha)});
    enlazar(ventas, codigos);
    ventas.addBindValue(*superBanca);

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
