// The monitor against the real reference server: opened from the main window on the
// demo network, a drawn draw of the day before shows the figures that the server's own
// store adds up to.

#include "core/globales.h"
#include "tests/monitor/monitorprueba.h"
#include "tests/support/celdasvista.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/ventanaprueba.h"

#include <QDateEdit>
#include <QMap>
#include <QTabWidget>
#include <QTest>

namespace {

// The server clock and the session date both use hoy, while the figures are checked for ayer. The
// two must stay consecutive days for the test to exercise the day before.
const QString hoy = QStringLiteral("2026-06-15");
const QString ayer = QStringLiteral("2026-06-14");
const QString juego = QStringLiteral("01");

// Takes whole currency units, not the stored hundredths, so the queries divide by 100.0 before
// their values get here. Using one formatter for every expected amount makes the comparison with
// the labels a comparison of text.
QString dinero(double valor)
{
    return formatoNumero(valor, 2);
}

} // namespace

// One server is shared by the whole run, while a window session is opened and closed around each
// test function. Expected values come from SQL on the server's store and actual values from the
// monitor's widgets.
class tst_monitor_servidor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    SesionVentanas sesion;
    OpcionesReferencia opciones;

    // Opens the store at the server's own database path on each call, so the expected figures do
    // not pass through the monitor. It dereferences servidor, so it can only be called between
    // initTestCase and cleanupTestCase.
    QVector<QVariantList> filas(const QString& sql, const QVariantList& valores)
    {
        AlmacenServidor almacen(servidor->rutaBase());
        return almacen.filas(sql, valores);
    }

private slots:
    void initTestCase()
    {
        // The clock has to be set before the server is constructed, because the options are handed
        // over in the constructor.
        opciones.reloj = hoy + QStringLiteral(" 10:20:30");
        servidor = std::make_unique<ServidorReferencia>(opciones);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void init()
    {
        // The session gets the same date as the server clock. If opening fails, Qt Test skips the
        // test function.
        QVERIFY2(sesion.abrir(*servidor, ServidorReferencia::loginRoot(), opciones.claveRoot,
                              QDate::fromString(hoy, Qt::ISODate)),
                 qPrintable(sesion.error()));
    }

    void cleanup() { QVERIFY2(sesion.cerrar(), qPrintable(sesion.error())); }

    void cleanupTestCase() { servidor.reset(); }

    // Follows one path through the monitor: open it, move to the day before, pick a draw and
    // refresh. It then checks the draw's totals, the day's totals, the banks, the numbers and
    // agencies, the selected plays and finally the drill-down.
    void cifrasDeUnSorteoDelDiaAnterior()
    {
        auto* monitor = abrirDesdeMenu<Monitor2>(sesion.principal(), "actionMonitorear_Ventas");
        QVERIFY(monitor && monitor->isVisible());
        MonitorPrueba m;
        m.adoptar(monitor);
        // The opening sequence: bank, agencies, results twice, draws, results again.
        QVERIFY(m.esperar(6));
        QCOMPARE(m.selector()->count(), 36);

        // Fauna's third draw of the day before: published, with plays.
        const QVector<QVariantList> sorteos = filas(
            "SELECT codigo, nombre FROM sorteos WHERE juego = ? ORDER BY hora, codigo", {juego});
        // Guards the at(2) calls below. The query's order by hour and code must match the
        // selector's, since index 2 is used for both.
        QVERIFY(sorteos.size() >= 3);
        const QString sorteo = sorteos.at(2).at(0).toString();
        QCOMPARE(m.selector()->itemText(2),
                 QStringLiteral("Fauna ") + sorteos.at(2).at(1).toString());
        QVERIFY(m.esperarLoQueEnvie([&] {
            m.hijo<QDateEdit>("dateEdit_fecha")->setDate(QDate::fromString(ayer, Qt::ISODate));
        }));
        QVERIFY(m.elegirSorteo(2));
        QVERIFY(m.pulsarActualizar());

        // Amounts are stored in hundredths and porcentaje is a percentage: a monto of 1250 at 10
        // gives 12.50 in sales and 1.25 in commission. The commission row is matched on bank, the
        // three parts and game. TOTAL gives 0.0 rather than NULL when nothing matches.
        const QVariantList sorteoDia =
            filas("SELECT COUNT(*), TOTAL(j.monto) / 100.0, TOTAL(j.monto * c.porcentaje / 100.0) "
                  "/ 100.0 "
                  "FROM jugadas j JOIN comisiones c ON c.banca = j.banca AND c.parte2 = j.parte2 "
                  "AND c.parte3 = j.parte3 AND c.parte4 = j.parte4 AND c.juego = j.juego "
                  "WHERE j.fecha = ? AND j.juego = ? AND j.sorteo = ? AND j.eliminada = 0",
                  {ayer, juego, sorteo})
                .value(0);
        // Also stops the test if the query returned no row, before the at() calls below would go
        // out of range.
        QVERIFY(sorteoDia.value(0).toInt() > 0);
        QCOMPARE(m.texto("label_jugadas"), formatoNumero(sorteoDia.at(0).toInt(), 0));
        QCOMPARE(m.texto("label_monto"), dinero(sorteoDia.at(1).toDouble()));
        QCOMPARE(m.texto("lineEdit_comisionS"), dinero(sorteoDia.at(2).toDouble()));
        QCOMPARE(m.texto("lineEdit_vnetaS"),
                 dinero(sorteoDia.at(1).toDouble() - sorteoDia.at(2).toDouble()));
        // There is no eliminada filter here, unlike the totals above: the detail table is expected
        // to list deleted plays too.
        const int todas =
            filas("SELECT COUNT(*) FROM jugadas WHERE fecha = ? AND juego = ? AND sorteo = ?",
                  {ayer, juego, sorteo})
                .value(0)
                .value(0)
                .toInt();
        QCOMPARE(filasVista(m.tabla("tableWidget")), todas);

        // The day: every draw of the game has its result, so all of them are drawn.
        const QString jugadas =
            "FROM jugadas j JOIN comisiones c ON c.banca = j.banca AND c.parte2 = j.parte2 "
            "AND c.parte3 = j.parte3 AND c.parte4 = j.parte4 AND c.juego = j.juego "
            "JOIN resultados r ON r.fecha = j.fecha AND r.juego = j.juego AND r.sorteo = j.sorteo "
            "WHERE j.fecha = ? AND j.juego = ? AND j.eliminada = 0 ";
        const QVariantList dia = filas("SELECT TOTAL(j.monto) / 100.0, TOTAL(j.monto * "
                                       "c.porcentaje / 100.0) / 100.0, TOTAL(j.premio) / 100.0 " +
                                           jugadas,
                                       {ayer, juego})
                                     .value(0);
        const double bruta = dia.at(0).toDouble(), comision = dia.at(1).toDouble(),
                     premios = dia.at(2).toDouble();
        // With no prizes, label_utilidad would equal label_ventaneta and the subtraction would go
        // untested. For example, sales of 100, commission of 10 and prizes of 30 give a net of 90
        // and a profit of 60.
        QVERIFY(premios > 0);
        QCOMPARE(m.texto("label_montott"), dinero(bruta));
        QCOMPARE(m.texto("label_comisiont"), dinero(comision));
        QCOMPARE(m.texto("label_ventaneta"), dinero(bruta - comision));
        QCOMPARE(m.texto("label_premios"), dinero(premios));
        QCOMPARE(m.texto("label_utilidad"), dinero(bruta - comision - premios));

        // Tab "Bancas": one row per bank with drawn sales, in the bank list's order.
        const QVector<QVariantList> porBanca = filas(
            "SELECT b.nombre, TOTAL(j.monto) / 100.0, TOTAL(j.monto * c.porcentaje / 100.0) / "
            "100.0, "
            "TOTAL(j.premio) / 100.0 " +
                QString(jugadas).replace("WHERE", "JOIN bancas b ON b.codigo = j.banca WHERE") +
                "AND b.activa = 1 GROUP BY j.banca ORDER BY j.banca",
            {ayer, juego});
        QTableView* bancas = m.tabla("tableWidget_tbancas");
        // Checked before the loop so that every row index used below exists in both lists.
        QCOMPARE(filasVista(bancas), porBanca.size());
        for (int i = 0; i < porBanca.size(); ++i) {
            const double b = porBanca.at(i).at(1).toDouble(), c = porBanca.at(i).at(2).toDouble(),
                         p = porBanca.at(i).at(3).toDouble();
            QCOMPARE(textoCelda(bancas, i, 0), porBanca.at(i).at(0).toString());
            QCOMPARE(textoCelda(bancas, i, 1), dinero(b));
            QCOMPARE(textoCelda(bancas, i, 2), dinero(c));
            QCOMPARE(textoCelda(bancas, i, 4), dinero(p));
            QCOMPARE(textoCelda(bancas, i, 5), dinero(b - c - p));
        }

        // The number summary and the agency table.
        QMap<QString, QString> esperado, visto;
        // Each number maps to its amount and play count as one text, such as "12.50 x3". Keying by
        // number makes the comparison independent of the table's row order.
        for (const QVariantList& f : filas("SELECT numero, TOTAL(monto) / 100.0, COUNT(*) FROM "
                                           "jugadas WHERE fecha = ? AND juego = ? "
                                           "AND sorteo = ? AND eliminada = 0 GROUP BY numero",
                                           {ayer, juego, sorteo}))
            esperado.insert(f.at(0).toString(), QString::number(f.at(1).toDouble(), 'f', 2) + " x" +
                                                    f.at(2).toString());
        QTableView* numeros = m.tabla("tableWidget_resumen_numeros");
        for (int i = 0; i < filasVista(numeros); ++i)
            visto.insert(textoCelda(numeros, i, 0),
                         textoCelda(numeros, i, 2) + " x" + textoCelda(numeros, i, 3));
        QCOMPARE(visto, esperado);
        // An agency is identified by its bank plus three parts, so one with several plays in the
        // draw counts once.
        const int agencias =
            filas("SELECT COUNT(DISTINCT banca || parte2 || parte3 || parte4) FROM jugadas "
                  "WHERE fecha = ? AND juego = ? AND sorteo = ? AND eliminada = 0",
                  {ayer, juego, sorteo})
                .value(0)
                .value(0)
                .toInt();
        QCOMPARE(filasVista(m.tabla("tableWidget_bancas")), agencias);

        // The winning number's plays are selected.
        const QString ganador =
            filas("SELECT numero FROM resultados WHERE fecha = ? AND juego = ? AND sorteo = ?",
                  {ayer, juego, sorteo})
                .value(0)
                .value(0)
                .toString();
        QVERIFY(!ganador.isEmpty());
        QTableView* detalle = m.tabla("tableWidget");
        int elegidas = 0, delGanador = 0;
        for (int f = 0; f < filasVista(detalle); ++f) {
            // The comparison adds 1 or 0. Column 4 of the detail table is read as the played
            // number.
            delGanador += textoCelda(detalle, f, 4) == ganador;
            elegidas += celdaSeleccionada(detalle, f, 0);
        }
        QCOMPARE(elegidas, delGanador);
        QCOMPARE(m.texto("lineEdit_animal"), monitor->animal(juego, ganador));

        // The drill-down on the busiest number: what it pays at 30 per 1.
        const QVariantList busiest =
            filas("SELECT numero, COUNT(*), TOTAL(monto) / 100.0 FROM jugadas WHERE fecha = ? AND "
                  "juego = ? "
                  "AND sorteo = ? AND eliminada = 0 GROUP BY numero ORDER BY COUNT(*) DESC, numero "
                  "LIMIT 1",
                  {ayer, juego, sorteo})
                .value(0);
        int fila = -1;
        // The fila < 0 condition ends the search at the first match, and -1 is left when the
        // number is not listed.
        for (int f = 0; f < filasVista(numeros) && fila < 0; ++f)
            if (textoCelda(numeros, f, 0) == busiest.at(0).toString())
                fila = f;
        QVERIFY(fila >= 0);
        m.hijo<QTabWidget>("tabWidget_numeros")->setCurrentIndex(0);
        m.pulsarCelda(numeros, fila, 0);
        QCOMPARE(m.texto("lineEdit_jugadas"), formatoNumero(busiest.at(1).toInt(), 0));
        QCOMPARE(m.texto("lineEdit_monto"), dinero(busiest.at(2).toDouble()));
        // An amount of 12.50 on the number must show a prize of 375.00.
        QCOMPARE(m.texto("lineEdit_premio"), dinero(30 * busiest.at(2).toDouble()));
        QCOMPARE(filasVista(m.tabla("tableWidget_resumen_agencias")), busiest.at(1).toInt());
        // The day's prizes must still be on show after the click: the drill-down may change only
        // its own fields.
        QCOMPARE(m.texto("label_premios"), dinero(premios));
    }
};

// Supplies main() with a Qt application. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(tst_monitor_servidor)
#include "tst_monitor_servidor.moc"
