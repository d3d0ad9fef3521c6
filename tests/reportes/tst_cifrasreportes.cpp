/*
 * Fills three report windows with the widest figures and checks that none is cut, neither at the
 * window's own size nor maximised. Each test takes its theme from temas_data(), sets a canned
 * reply on a local server, presses the query button and waits for the reply before measuring.
 * init() builds the environment, the server and the session globals afresh for every row, and
 * cleanup() undoes them in reverse. The windows are local to the tests, so they are gone by the
 * time cleanup() takes the server away.
 */
#include "core/globales.h"
#include "core/solicitud.h"
#include "reportes/premiosporpagar.h"
#include "reportes/reporteventasx.h"
#include "reportes/ventasbancas.h"
#include "tests/reportes/dialogosreportes.h"
#include "tests/support/cifrasenteras.h"
#include "tests/support/respuestashostiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Too long for a name column on purpose; nombreConAyuda() looks for this same text to check the
// tooltip.
const QString nombreLargo = QStringLiteral("Banca Agropecuaria del Oriente y los Llanos Centrales");

// Two banks of the widest figures a week can show, one of them losing the same amount.
QByteArray ventasAnchas()
{
    // The minus sign makes the second commission one character wider than the first. Over both
    // lines the gross adds up to 19999999.98, a digit more than either, while the commissions
    // cancel out to 0.
    const QByteArray n = nombreLargo.toUtf8();
    return "01," + n + ",0101,Agencia Principal del Centro Comercial Sambil,9999,9999999.99,0," +
           "9999999.99,23:59:59\n02,Sur,0201,B,9999,9999999.99,0,-9999999.99,12:00:00\n";
}

// Three sections: games, percentages and sales. With 99 % for commission and participation, a
// gross of 9999999.99 gives a commission of 9899999.99 and a net of 100000.00. Prizes equal to the
// gross then leave a profit of -9899999.99 and a participation of -9800999.99, so the derived
// columns get wide negative figures too.
QByteArray reporteAncho()
{
    const QByteArray n = nombreLargo.toUtf8();
    return "01,Fauna\n02,Granja\n_FIN_\n01,01,99,99\n01,02,99,99\n02,01,99,99\n_FIN_\n01," + n +
           ",01,9999999.99,0\n02,Sur,01,9999999.99,9999999.99\n01," + n +
           ",02,9999999.99,9999999.99\n";
}

// The totals under the summary. The next list names the same seven under one bank's breakdown, so
// a figure added to one probably belongs in the other.
const QStringList totalesAbajo = {
    "lineEdit_ventaBruta", "lineEdit_comision",      "lineEdit_ventaNeta", "lineEdit_premios",
    "lineEdit_utilidad",   "lineEdit_participacion", "lineEdit_saldo"};
const QStringList totalesDetalle = {
    "lineEdit_dVentaBruta", "lineEdit_dComision",      "lineEdit_dVentaNeta", "lineEdit_dPremios",
    "lineEdit_dUtilidad",   "lineEdit_dParticipacion", "lineEdit_dSaldo"};

} // namespace

// Both sales reports filled with the widest figures, in every theme, at their own size and
// maximised on 1366x768: no figure is cut, and a long bank name carries its whole text.
class tst_cifrasreportes : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    // Declared after the environment, so it is also destroyed before it if a test ends without
    // cleanup().
    std::unique_ptr<ServidorPrueba> servidor;
    RespondedorModal respondedor;

    // Joins what the helpers report for the chosen table columns, the line edits and the labels;
    // an empty list means that nothing is cut. The "template" in the calls is required because the
    // window's type is a template parameter.
    template <typename Ventana>
    QStringList cortadas(Ventana* v, const QVector<QPair<QString, QVector<int>>>& tablas,
                         const QStringList& campos, const QStringList& etiquetas)
    {
        QStringList r;
        for (const auto& t : tablas)
            r << cifrasCortadas(v->template findChild<QTableWidget*>(t.first), t.second);
        for (const QString& c : campos)
            r << cifraCortada(v->template findChild<QLineEdit*>(c));
        for (const QString& e : etiquetas)
            r << cifraCortada(v->template findChild<QLabel*>(e));
        return r;
    }

    // The first row ending in the long name decides, since its text starts with the bank's code.
    // When no row has it the result is false, so a table that lost the name fails instead of
    // passing unnoticed.
    static bool nombreConAyuda(const QTableWidget* t)
    {
        for (int f = 0; f < t->rowCount(); ++f)
            if (t->item(f, 0) && t->item(f, 0)->text().endsWith(nombreLargo))
                return t->item(f, 0)->toolTip() == t->item(f, 0)->text();
        return false;
    }

private slots:
    void initTestCase() { acotarPlazos(plazoPruebas); }

    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        servidor->escribirArchivoServidor();
        // Stands in for what a login would leave in the globals. They are set before any window is
        // built, and the two games are the ones that reporteAncho() sells.
        decimales = 2;
        fechaActual = diaDeReporte();
        nombreSuperBanca = QStringLiteral("Super Banca Central");
        codigoSuperBanca = QStringLiteral("SB1");
        juegosSuperBanca = QStringList{"01", "02"};
    }

    void cleanup()
    {
        // Any modal box has to be finished before the server and the environment go. The empty key
        // puts the platform's own look back, so no theme reaches the next row.
        QVERIFY(respondedor.esperar());
        ponerTema(QString());
        servidor.reset();
        entorno.reset();
        reiniciarGlobales();
    }

    // Qt Test doesn't run slots ending in "_data" as tests, so this one can serve as the shared
    // source of rows.
    void temas_data()
    {
        QTest::addColumn<QString>("clave");
        // The empty key is the platform's look and needs a readable row name.
        for (const QString& c : clavesTemas())
            QTest::newRow(c.isEmpty() ? "plataforma" : qPrintable(c)) << c;
    }

    // Qt Test finds a test's rows by name, so each test needs a "_data" slot of its own even if it
    // just forwards.
    void ventasBancas_data() { temas_data(); }
    void ventasBancas()
    {
        QFETCH(QString, clave);
        // The theme goes on before the window is built, so the window takes its first sizes from
        // that theme's fonts and margins.
        ponerTema(clave);
        servidor->responder(QStringLiteral("ventabancas2.php"), ventasAnchas());
        VentasBancas v;
        ContadorRespuestas contador(&v);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTest::mouseClick(v.findChild<QPushButton*>("pushButton_actualizar"), Qt::LeftButton);
        QVERIFY2(contador.esperar(1), "the sales reply was not handled");
        const QVector<QPair<QString, QVector<int>>> tablas = {{"tableWidget_agencias", {2, 3, 4}},
                                                              {"tableWidget_bancas", {1, 2, 3}}};
        const QStringList etiquetas = {"label_totalventa", "label_totalcomision"};
        // Lets the layout changes caused by the reply settle; measuring earlier could use stale
        // widths.
        QApplication::processEvents();
        QCOMPARE(cortadas(&v, tablas, {}, etiquetas), QStringList());
        QVERIFY2(maximizar1366(&v), "the window does not fit a 1366x768 screen");
        QCOMPARE(cortadas(&v, tablas, {}, etiquetas), QStringList());
        QVERIFY(nombreConAyuda(v.findChild<QTableWidget*>("tableWidget_agencias")));
    }

    void reporteSuperBanca_data() { temas_data(); }
    void reporteSuperBanca()
    {
        QFETCH(QString, clave);
        ponerTema(clave);
        servidor->responder(QStringLiteral("reportex.php"), reporteAncho());
        reporteVentasX v;
        ContadorRespuestas contador(&v);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTest::mouseClick(v.findChild<QPushButton*>("pushButton"), Qt::LeftButton);
        QVERIFY2(contador.esperar(1), "the report's reply was not handled");
        // Column 0 holds the bank's name, which may be shortened because it has a tooltip; the
        // other seven are figures.
        const QVector<int> cifras = {1, 2, 3, 4, 5, 6, 7};
        QApplication::processEvents();
        QCOMPARE(cortadas(&v, {{"tableWidget_ventas", cifras}}, totalesAbajo, {}), QStringList());
        QVERIFY2(maximizar1366(&v), "the window does not fit a 1366x768 screen");
        QCOMPARE(cortadas(&v, {{"tableWidget_ventas", cifras}}, totalesAbajo, {}), QStringList());

        // One bank broken down by game, at the window's size again.
        v.showNormal();
        // Leaving the maximised state is not enough to fix a size, so the window is put at its
        // size hint.
        v.resize(v.sizeHint());
        QTableWidget* ventas = v.findChild<QTableWidget*>("tableWidget_ventas");
        // The click lands on a figure, not on the name: any such cell has to open the bank's
        // breakdown.
        QTest::mouseClick(ventas->viewport(), Qt::LeftButton, {},
                          ventas->visualRect(ventas->model()->index(0, 3)).center());
        // Checked before measuring, because the detail table is on this second tab.
        QCOMPARE(v.findChild<QTabWidget*>("tabWidget")->currentIndex(), 1);
        QApplication::processEvents();
        QCOMPARE(cortadas(&v, {{"tableWidget_detalle", cifras}}, totalesDetalle, {}),
                 QStringList());
        QVERIFY2(maximizar1366(&v), "the window does not fit a 1366x768 screen");
        QCOMPARE(cortadas(&v, {{"tableWidget_detalle", cifras}}, totalesDetalle, {}),
                 QStringList());
        // The tooltip is checked on the summary table, where the bank names are.
        QVERIFY(nombreConAyuda(ventas));
    }

    void premiosPorPagar_data() { temas_data(); }
    void premiosPorPagar()
    {
        QFETCH(QString, clave);
        ponerTema(clave);
        const QByteArray n = nombreLargo.toUtf8();
        // After the bank and the agency come seven figures, a count and six amounts, which are
        // columns 2 to 8 of the agencies' table.
        const QByteArray agencia = "01," + n +
                                   ",0100101,Agencia Principal del Centro Comercial,"
                                   "9999,9999999.99,9999999.99,9999999.99,9999999.99,"
                                   "9999999.99,9999999.99\n";
        const QByteArray ticket = "01,0100101,Agencia Principal del Centro Comercial,99999999,02,"
                                  "Granja,03,10:30 AM,2026-05-06,16,9999999.99,9999\n";
        // The reply has two sections, agencies and then tickets, each closed by its own marker.
        servidor->responder(QStringLiteral("premiosporpagar.php"),
                            agencia + "_FIN_\n" + ticket + "_FIN_\n");
        PremiosPorPagar v;
        ContadorRespuestas contador(&v);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTest::mouseClick(v.findChild<QPushButton*>("pushButton_consultar"), Qt::LeftButton);
        QVERIFY2(contador.esperar(1), "the prizes owed reply was not handled");
        const QVector<QPair<QString, QVector<int>>> tablas = {
            {"tableWidget_agencias", {2, 3, 4, 5, 6, 7, 8}},
            {"tableWidget_tickets", {1, 3, 4, 5, 6}}};
        const QStringList campos = {"lineEdit_ganado", "lineEdit_pagado",  "lineEdit_porPagar",
                                    "lineEdit_hasta7", "lineEdit_hasta30", "lineEdit_mas30"};
        QApplication::processEvents();
        QCOMPARE(cortadas(&v, tablas, campos, {}), QStringList());
        QVERIFY2(maximizar1366(&v), "the window does not fit a 1366x768 screen");
        QCOMPARE(cortadas(&v, tablas, campos, {}), QStringList());
        QVERIFY(nombreConAyuda(v.findChild<QTableWidget*>("tableWidget_agencias")));
    }
};

QTEST_MAIN(tst_cifrasreportes)
#include "tst_cifrasreportes.moc"
