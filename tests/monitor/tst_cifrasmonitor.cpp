/*
 * Loads a monitor with very wide sales figures from a canned server and checks that no figure is
 * cut off, once per theme and at two window sizes. Each data row gets its own environment, server
 * and monitor, opens draw 0, refreshes, and clicks the first number so that its drill-down has
 * rows. The measuring helper then walks the tabs and returns the cut figures as text, so an empty
 * list is a pass. The name lists below decide what is measured and must match the widgets' object
 * names.
 */
#include "core/globales.h"
#include "core/solicitud.h"
#include "tests/monitor/monitorprueba.h"
#include "tests/support/cifrasenteras.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/respuestashostiles.h"
#include "tests/support/servidorprueba.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace {

const QByteArray bancas = "01,Banca Agropecuaria del Oriente y los Llanos Centrales\n02,Sur\n";
const QByteArray agencias = "01,1,1,1,Agencia Principal del Centro Comercial,01,15\n"
                            "02,2,1,1,B,01,10\n";
const QByteArray sorteos = "01;Fauna;1;1.00;30.00;00,12;Delfin,Ballena;101;8 AM\n";
const QByteArray resultados = "1\n01,101,12\n";
// Draw 101, drawn as 12: the widest plays and prizes a day can hold.
const QByteArray ventas = "01,08:10:00,1,1,1,T99999999,101,12,9999999.99,9999999.99,,X\n"
                          "02,08:15:00,2,1,1,T2,101,00,9999999.99,0.00,,\n"
                          "02,08:16:00,2,1,1,T3,101,12,9999999.99,9999999.99,,\n";

// Object name of each table with the columns whose figures are measured; the other columns may be
// cut without failing the test.
const QVector<QPair<const char*, QVector<int>>> tablas = {
    {"tableWidget", {2, 3, 4, 6}},
    {"tableWidget_resumen_numeros", {0, 2, 3}},
    {"tableWidget_resumen_agencias", {2}},
    {"tableWidget_bancas", {1, 2}},
    {"tableWidget_tbancas", {1, 2, 3, 4, 5}}};
// A total needs more room than the plays it adds: three of 9999999.99 make 29999999.97.
const char* const etiquetas[] = {"label_jugadas",   "label_monto",     "label_montott",
                                 "label_comisiont", "label_ventaneta", "label_premios",
                                 "label_utilidad"};
const char* const campos[] = {"lineEdit_vbrutaS", "lineEdit_comisionS", "lineEdit_vnetaS",
                              "lineEdit_utilidadS"};

} // namespace

// The monitor filled with the widest figures, in every theme, at its own size and maximised
// on 1366x768: no figure of any tab or total is cut. Its tables scroll sideways, so a cell
// counts whole in its own column, on screen or scrolled to.
class tst_cifrasmonitor : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<MonitorPrueba> m;
    RespondedorModal respondedor;

    // Tries each page of one tab widget with each page of the other and measures only what is
    // visible then, because a widget on a hidden page has not been given its real size.
    QStringList cortadasEnPestanas()
    {
        QStringList r;
        auto* pestanas = m->hijo<QTabWidget>("tabWidget");
        auto* numeros = m->hijo<QTabWidget>("tabWidget_numeros");
        for (int p = 0; p < pestanas->count(); ++p) {
            pestanas->setCurrentIndex(p);
            for (int n = 0; n < numeros->count(); ++n) {
                numeros->setCurrentIndex(n);
                // Lets the page just chosen be laid out before its widths are read.
                QApplication::processEvents();
                for (const auto& t : tablas) {
                    QTableView* tabla = m->tabla(t.first);
                    if (tabla->isVisible())
                        r << cifrasCortadas(tabla, t.second, 0, false);
                }
                for (const char* e : etiquetas)
                    if (m->hijo<QLabel>(e)->isVisible())
                        r << cifraCortada(m->hijo<QLabel>(e));
                for (const char* c : campos)
                    if (m->hijo<QLineEdit>(c)->isVisible())
                        r << cifraCortada(m->hijo<QLineEdit>(c));
            }
        }
        // A widget that stays visible across several page combinations is measured each time and
        // would be reported again.
        r.removeDuplicates();
        return r;
    }

private slots:
    void initTestCase() { acotarPlazos(plazoHolgado); }

    void init()
    {
        // The environment comes first and is the last to go in cleanup, so the server and the
        // monitor live entirely inside it.
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        servidor->responder("bancasactivas.php", bancas);
        servidor->responder("monitoragencias.php", agencias);
        servidor->responder("monitorsorteos2.php", sorteos);
        servidor->responder("monitorresultados.php", resultados);
        servidor->responder("monitorventas.php", ventas);
        fechaActual = QDate(2026, 3, 5);
        decimales = 2;
        m = std::make_unique<MonitorPrueba>();
        respondedor.limpiar();
    }

    void cleanup()
    {
        QVERIFY(respondedor.esperar());
        m.reset();
        // The theme is application-wide, so it is put back once the window is gone and before the
        // next row starts.
        ponerTema(QString());
        servidor.reset();
        entorno.reset();
    }

    void monitor_data()
    {
        QTest::addColumn<QString>("clave");
        // The empty key stands for no theme of our own and gets a readable row name.
        for (const QString& c : clavesTemas())
            QTest::newRow(c.isEmpty() ? "plataforma" : qPrintable(c)) << c;
    }

    void monitor()
    {
        QFETCH(QString, clave);
        // Set before the window exists, so that it is built and sized under the theme being
        // tested.
        ponerTema(clave);
        servidor->escribirArchivoServidor();
        m->crear();
        QVERIFY2(m->esperar(6), "the monitor's opening replies were not handled");
        QVERIFY(m->elegirSorteo(0));
        QVERIFY2(m->pulsarActualizar(), "the sales pass was not handled");
        // Empty tables have nothing to cut, so without rows the checks below would pass without
        // measuring anything.
        QVERIFY(m->tabla("tableWidget")->model()->rowCount() > 0);
        // The number's plays, as a click on it lists them.
        m->hijo<QTabWidget>("tabWidget_numeros")->setCurrentIndex(0);
        QApplication::processEvents();
        m->pulsarCelda(m->tabla("tableWidget_resumen_numeros"), 0, 0);
        QVERIFY(m->tabla("tableWidget_resumen_agencias")->model()->rowCount() > 0);
        m->ventana()->show();
        // Measured at the window's own size first, since maximising changes it; both lists are
        // complete before either is checked.
        const QStringList propio = cortadasEnPestanas();
        QVERIFY2(maximizar1366(m->ventana()), "the window does not fit a 1366x768 screen");
        const QStringList maximo = cortadasEnPestanas();
        // The commission says what it counts: the agencies' percentages, play by play.
        QVERIFY(m->hijo<QTableWidget>("tableWidget_tbancas")
                    ->horizontalHeaderItem(2)
                    ->toolTip()
                    .contains(QStringLiteral("su agencia")));
        QVERIFY2(propio.isEmpty(), qPrintable(propio.join(QStringLiteral("; "))));
        QVERIFY2(maximo.isEmpty(), qPrintable(maximo.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(tst_cifrasmonitor)
#include "tst_cifrasmonitor.moc"
