/*
 * Checks that the window asks for ventabancas2.php with the chosen dates, turns the
 * comma-separated reply into agency rows and per-bank sums, and copes with replies that are broken
 * or never come. A fresh environment, server, window and reply counter are built by init() for
 * each run and released by cleanup() in reverse order. The usual path is to script a reply on the
 * server, click through pulsarActualizar(), which waits for the counter, and then read tables,
 * labels, title and recorded requests. Where an error box is expected, the modal responder is
 * armed before the click, because the box appears while the test is still waiting.
 */
#include "app/mainwindow.h"
#include "core/globales.h"
#include "core/solicitud.h"
#include "reportes/ventasbancas.h"
#include "tests/reportes/dialogosreportes.h"
#include "tests/support/respuestashostiles.h"
#include "tests/support/sesionprueba.h"

#include <QAction>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>

namespace {

// Bank 01 comes twice, not in adjacent lines and under two names, so grouping has to go by code.
// Sales add up to 1234.5 + 1000000 + 65.5 = 1,001,300.00 and commissions to -12.5 + 100 + 2.5 =
// 90.00. The last line ends in an empty time. Changing any figure here changes the totals expected
// in several tests.
const QByteArray respuestaEjemplo = "01,Norte,0101,Agencia A,5,1234.5,0,-12.5,14:05:09\n"
                                    "02,Sur,0201,Agencia B,3,1000000,0,100,08:00:00\n"
                                    "01,Norte Viejo,0102,Agencia C,1,65.5,0,2.5,\n";

// Kept as int because QCOMPARE needs both sides of the same type, and the alignments read from the
// cells and labels are compared as int.
constexpr int derecha = Qt::AlignRight | Qt::AlignVCenter;
constexpr int izquierda = Qt::AlignLeft | Qt::AlignVCenter;

// Checks the shape of the time, not its value: hour 1 to 12 without a leading zero, minutes,
// seconds and a lowercase am or pm. The anchors make the bare title "Ventas Bancas" fail, so a
// match shows that a refresh stamped it.
const QRegularExpression
    tituloConHora(QStringLiteral("^Ventas Bancas - ([1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9] (am|pm)$"));

} // namespace

// The sales-by-bank window against the fixture server.
class tst_ventasbancas : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<VentasBancas> v;
    // Built on the raw pointer of v, so it is released before the window in cleanup().
    std::unique_ptr<ContadorRespuestas> contador;
    RespondedorModal respondedor;

    QTableWidget* agencias() { return v->findChild<QTableWidget*>("tableWidget_agencias"); }
    QTableWidget* bancas() { return v->findChild<QTableWidget*>("tableWidget_bancas"); }
    QDateEdit* desde() { return v->findChild<QDateEdit*>("dateEdit_desde"); }
    QDateEdit* hasta() { return v->findChild<QDateEdit*>("dateEdit_hasta"); }
    QPushButton* actualizar() { return v->findChild<QPushButton*>("pushButton_actualizar"); }
    QLabel* etiqueta(const char* nombre) { return v->findChild<QLabel*>(nombre); }

    // Clicks the button and waits for one more reply than were counted before. The count is read
    // ahead of the click so that the new reply cannot slip into the starting figure. A failed
    // reply counts too, which lets sinRespuesta() use the same helper.
    bool pulsarActualizar()
    {
        const int antes = contador->cuantas();
        QTest::mouseClick(actualizar(), Qt::LeftButton);
        return contador->esperar(antes + 1);
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so no row sees the
    // tables or requests of the one before.
    void init()
    {
        // Replies meant to arrive get all the time a loaded machine needs; a hostile row
        // that stalls caps it short (servirHostil).
        acotarPlazos(plazoHolgado);
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        // Written before the window is created, so the server's details are already in place when
        // the window first needs them.
        servidor->escribirArchivoServidor();
        // A global, not a window setting: the amounts expected below all carry two decimals, and
        // cleanup() puts the globals back through reiniciarGlobales().
        decimales = 2;
        v = std::make_unique<VentasBancas>();
        contador = std::make_unique<ContadorRespuestas>(v.get());
        v->show();
        respondedor.limpiar();
    }

    // Runs after each test and data row, also after a failed one. The first two checks make a test
    // fail if a box it armed for never came or if one is still open. Resetting an empty pointer
    // does nothing, so tests may drop servidor or v themselves.
    void cleanup()
    {
        QVERIFY(respondedor.esperar());
        QVERIFY(!RespondedorModal::modalAbierto());
        contador.reset();
        v.reset();
        servidor.reset();
        entorno.reset();
        reiniciarGlobales();
    }

    // Looks at the window as it opens, before any refresh: texts, column layout, table behaviour,
    // colours and the absence of requests.
    void formulario()
    {
        QCOMPARE(v->windowTitle(), QStringLiteral("Ventas Bancas"));
        for (QDateEdit* d : {desde(), hasta()}) {
            // The computer's day, whatever the server's working date says.
            QCOMPARE(d->date(), QDate::currentDate());
            QCOMPARE(d->displayFormat(), QStringLiteral("dddd dd/MM/yyyy"));
            QVERIFY(d->calendarPopup());
        }
        QCOMPARE(actualizar()->text(), QStringLiteral("Actualizar"));
        QVERIFY(actualizar()->isEnabled());
        QCOMPARE(etiqueta("label_desde")->text(), QStringLiteral("Desde :"));
        QCOMPARE(etiqueta("label_hasta")->text(), QStringLiteral("Hasta :"));
        QCOMPARE(v->findChild<QSplitter*>("splitter")->orientation(), Qt::Vertical);

        QCOMPARE(encabezados(agencias()),
                 QStringList({"Banca", "Agencia", "Venta Bruta", "Comisión", "Hora ult.\nVenta"}));
        // Just the first four widths are compared; the width of the time column is left out.
        QCOMPARE(anchos(agencias()).mid(0, 4), QVector<int>({130, 220, 150, 150}));
        QCOMPARE(encabezados(bancas()),
                 QStringList({"Banca", "Cantidad\nAgencias", "Venta Bruta", "Comisión"}));
        QCOMPARE(anchos(bancas()), QVector<int>({150, 100, 150, 150}));
        for (QTableWidget* t : {agencias(), bancas()}) {
            QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(t->alternatingRowColors());
            // The data tests read rows by index, so rows must stay in the order in which the
            // window fills them.
            QVERIFY(!t->isSortingEnabled());
        }
        // The two tables differ on purpose in this check: one agency can be selected at a time,
        // but several banks together.
        QCOMPARE(agencias()->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(bancas()->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(bancas()->maximumHeight(), 500);

        auto* venta = v->findChild<QFrame*>("frame_venta");
        auto* comision = v->findChild<QFrame*>("frame_2");
        QCOMPARE(venta->styleSheet(),
                 QStringLiteral("background-color: rgb(0, 85, 127);\ncolor: rgb(255, 255, 255);"));
        QCOMPARE(comision->styleSheet(),
                 QStringLiteral("background-color: rgb(0, 170, 127);\ncolor: rgb(0, 0, 0);"));
        QCOMPARE(venta->frameShape(), QFrame::WinPanel);
        QCOMPARE(venta->frameShadow(), QFrame::Raised);
        QCOMPARE(etiqueta("label_venta")->text(), QStringLiteral("Total Venta"));
        QCOMPARE(etiqueta("label_comision")->text(), QStringLiteral("Total Comisión"));
        for (const char* n : {"label_totalventa", "label_totalcomision"}) {
            QCOMPARE(int(etiqueta(n)->alignment()), derecha);
        }
        // Nothing goes out until "Actualizar".
        QTest::qWait(50);
        // The wait above keeps the event loop running, so a request sent on opening would have had
        // time to be recorded.
        QVERIFY(servidor->peticiones().isEmpty());
    }

    void consultaExacta_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("una semana") << QDate(2026, 3, 1) << QDate(2026, 3, 7)
                                    << QStringLiteral("d=2026-03-01&h=2026-03-07");
        // A reversed range is neither swapped nor refused: 31 December to 2 January of the same
        // year goes out in just that order.
        QTest::newRow("desde despues de hasta, tal cual")
            << QDate(2026, 12, 31) << QDate(2026, 1, 2)
            << QStringLiteral("d=2026-12-31&h=2026-01-02");
    }

    // The dates must leave in yyyy-MM-dd form although the editors show dd/MM/yyyy. The query is
    // compared as a whole string, so parameter order and extra parameters matter as well.
    void consultaExacta()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fin);
        QFETCH(QString, consulta);
        servidor->responder(QStringLiteral("ventabancas2.php"), respuestaEjemplo);
        desde()->setDate(inicio);
        hasta()->setDate(fin);
        QVERIFY(pulsarActualizar());
        const QVector<PeticionRegistrada> p = servidor->peticiones();
        // Checked before first() is used, since that call needs a non-empty list; it also rules
        // out a repeated request.
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.first().ruta, QStringLiteral("/Solvira/SolviraSU/ventabancas2.php"));
        QCOMPARE(p.first().consulta, consulta);
    }

    // Follows the sample reply through both tables, the totals and the title, then refreshes with
    // a different reply to show that nothing of the first remains.
    void agenciasYBancas()
    {
        servidor->responder(QStringLiteral("ventabancas2.php"), respuestaEjemplo);
        QVERIFY(pulsarActualizar());
        QCOMPARE(agencias()->rowCount(), 3);
        // Codes and names are joined with a hyphen, amounts get thousands separators, and 14:05:09
        // becomes 2:05 pm with the seconds dropped. The fifth and seventh fields of the line have
        // no column here.
        QCOMPARE(filaTabla(agencias(), 0),
                 QStringList({"01-Norte", "0101-Agencia A", "1,234.50", "-12.50", "2:05 pm"}));
        QCOMPARE(filaTabla(agencias(), 1),
                 QStringList({"02-Sur", "0201-Agencia B", "1,000,000.00", "100.00", "8:00 am"}));
        // The agency row keeps the bank name of its own line, "Norte Viejo", even though the bank
        // table shows "Norte". An empty time stays an empty cell.
        QCOMPARE(filaTabla(agencias(), 2),
                 QStringList({"01-Norte Viejo", "0102-Agencia C", "65.50", "2.50", ""}));
        QCOMPARE(alineacionesFila(agencias(), 0).mid(2), QVector<int>({derecha, derecha, derecha}));
        QCOMPARE(alineacionesFila(agencias(), 0).mid(0, 2), QVector<int>({izquierda, izquierda}));

        // 01, 02, 01: bank 01 first with both lines, under the name of its first line.
        QCOMPARE(bancas()->rowCount(), 2);
        // Two agencies: 1234.5 + 65.5 = 1,300.00 in sales and -12.5 + 2.5 = -10.00 in commission.
        QCOMPARE(filaTabla(bancas(), 0), QStringList({"01-Norte", "2", "1,300.00", "-10.00"}));
        QCOMPARE(filaTabla(bancas(), 1), QStringList({"02-Sur", "1", "1,000,000.00", "100.00"}));
        QCOMPARE(alineacionesFila(bancas(), 0).mid(1),
                 QVector<int>({int(Qt::AlignCenter), derecha, derecha}));
        // Totals cover all three lines, so they equal the sum of the two bank rows: 1,300.00 +
        // 1,000,000.00, and -10.00 + 100.00.
        QCOMPARE(etiqueta("label_totalventa")->text(), QStringLiteral("1,001,300.00"));
        QCOMPARE(etiqueta("label_totalcomision")->text(), QStringLiteral("90.00"));
        QVERIFY2(tituloConHora.match(v->windowTitle()).hasMatch(), qPrintable(v->windowTitle()));
        QVERIFY(actualizar()->isEnabled());

        // A second refresh replaces everything.
        servidor->responder(QStringLiteral("ventabancas2.php"),
                            "03,Este,0301,Agencia D,1,10,0,1,23:59:59\n");
        QVERIFY(pulsarActualizar());
        // Comparing the whole column also proves that a single row is left.
        QCOMPARE(columnaTabla(agencias(), 0), QStringList({"03-Este"}));
        QCOMPARE(filaTabla(agencias(), 0).at(4), QStringLiteral("11:59 pm"));
        QCOMPARE(columnaTabla(bancas(), 1), QStringList({"1"}));
        QCOMPARE(etiqueta("label_totalventa")->text(), QStringLiteral("10.00"));
    }

    // Covers the edges of the 12-hour clock: 00:00:00 is 12:00 am and 12:00:30 is 12:00 pm. The
    // last line has no seconds, and a time in that form is expected as an empty cell rather than
    // 2:05 pm.
    void horasDeUnMismoMinuto()
    {
        // Times of one minute share their text; the hour still tells them apart.
        servidor->responder(QStringLiteral("ventabancas2.php"), "01,Norte,0101,A,1,1,0,1,14:05:09\n"
                                                                "01,Norte,0102,B,1,1,0,1,14:05:59\n"
                                                                "01,Norte,0103,C,1,1,0,1,02:05:00\n"
                                                                "01,Norte,0104,D,1,1,0,1,00:00:00\n"
                                                                "01,Norte,0105,E,1,1,0,1,12:00:30\n"
                                                                "01,Norte,0106,F,1,1,0,1,14:06:00\n"
                                                                "01,Norte,0107,G,1,1,0,1,14:05\n");
        QVERIFY(pulsarActualizar());
        QCOMPARE(columnaTabla(agencias(), 4), QStringList({"2:05 pm", "2:05 pm", "2:05 am",
                                                           "12:00 am", "12:00 pm", "2:06 pm", ""}));
    }

    void botonEsperaLaRespuesta()
    {
        servidor->responder(QStringLiteral("ventabancas2.php"), respuestaEjemplo);
        // The 300 ms delay holds the reply back long enough for the second click to fall while the
        // button is disabled.
        servidor->demorar(QStringLiteral("ventabancas2.php"), 300);
        QTest::mouseClick(actualizar(), Qt::LeftButton);
        QVERIFY(!actualizar()->isEnabled());
        QTest::mouseClick(actualizar(), Qt::LeftButton);
        // The counter is new for this test, so the first reply brings it to 1.
        QVERIFY(contador->esperar(1));
        QVERIFY(actualizar()->isEnabled());
        // One request for two clicks: the disabled button swallowed the second.
        QCOMPARE(servidor->peticiones().size(), 1);
    }

    // An empty body counts as a valid answer with no sales. The earlier report is cleared, the
    // totals drop to 0.00, the title gets its time and no error box is expected, unlike in
    // sinRespuesta().
    void respuestaVacia()
    {
        servidor->responder(QStringLiteral("ventabancas2.php"), respuestaEjemplo);
        QVERIFY(pulsarActualizar());
        servidor->responder(QStringLiteral("ventabancas2.php"), "");
        QVERIFY(pulsarActualizar());
        QCOMPARE(agencias()->rowCount(), 0);
        QCOMPARE(bancas()->rowCount(), 0);
        QCOMPARE(etiqueta("label_totalventa")->text(), QStringLiteral("0.00"));
        QCOMPARE(etiqueta("label_totalcomision")->text(), QStringLiteral("0.00"));
        QVERIFY(tituloConHora.match(v->windowTitle()).hasMatch());
    }

    void sinRespuesta_data()
    {
        QTest::addColumn<bool>("antesLleno");
        QTest::newRow("recien abierta") << false;
        QTest::newRow("tras un informe") << true;
    }

    // Without an answer the tables are emptied, but the total and the title keep what they had
    // before the click. Both are therefore captured first, and again after the good report in the
    // second row, where the title already carries a time.
    void sinRespuesta()
    {
        QFETCH(bool, antesLleno);
        QString titulo = v->windowTitle();
        QString total = etiqueta("label_totalventa")->text();
        if (antesLleno) {
            servidor->responder(QStringLiteral("ventabancas2.php"), respuestaEjemplo);
            QVERIFY(pulsarActualizar());
            titulo = v->windowTitle();
            total = etiqueta("label_totalventa")->text();
            QCOMPARE(total, QStringLiteral("1,001,300.00"));
        }
        // Fresh: the script is unknown and answers 404. After a report: the server is gone.
        if (antesLleno)
            servidor.reset();
        // Armed before the click, since the error box opens while pulsarActualizar() is waiting
        // and has to be answered from there.
        respondedor.responder();
        QVERIFY(pulsarActualizar());
        QCOMPARE(respondedor.vistas().size(), 1);
        QCOMPARE(respondedor.ultima().clase, QStringLiteral("QMessageBox"));
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
        QCOMPARE(agencias()->rowCount(), 0);
        QCOMPARE(bancas()->rowCount(), 0);
        QCOMPARE(etiqueta("label_totalventa")->text(), total);
        QCOMPARE(v->windowTitle(), titulo);
        // The button must come back after a failure too, or the user could not try again.
        QVERIFY(actualizar()->isEnabled());
    }

    // After a report: what is no answer gets the box, empty tables and the old totals;
    // an answer shows every non-empty line, short ones with their missing fields empty,
    // and what is no finite number as 0.
    void respuestasHostiles_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<bool>("caja");
        QTest::addColumn<QStringList>("ventas");
        QTest::addColumn<QString>("total");
        const QByteArray linea("01,Norte,0101,Agencia A,5,1234.5,0,-12.5,14:05:09\n");
        const QStringList ninguna;
        // The cut line stops inside the agency name, so its sale is missing. It still gets a row,
        // with 0.00, and adds nothing to the total.
        QTest::newRow("linea cortada") << linea + "02,Sur,0201,Agen" << 200 << int(entera) << false
                                       << QStringList{"1,234.50", "0.00"} << "1,234.50";
        // The explicit length lets the bytes go on past the NUL, where a plain C string would end;
        // 47 reaches the last digit of the time and leaves out the newline. The sale lies behind
        // the NUL and is expected as 0.00.
        QTest::newRow("nul en medio")
            << linea + QByteArray("02,Sur,0201,Age\0ncia B,3,1000000,0,100,08:00:00\n", 47) << 200
            << int(entera) << false << QStringList{"1,234.50", "0.00"} << "1,234.50";
        QTest::newRow("no son numeros")
            << QByteArray("01,Norte,0101,Agencia A,x,mil,0,diez,hh:mm:ss\n") << 200 << int(entera)
            << false << QStringList{"0.00"} << "0.00";
        // 1e400 is beyond the range of a double (about 1.8e308), so it belongs with inf and nan.
        // One such value let into the sum would spoil the whole total.
        QTest::newRow("inf y nan")
            << QByteArray("01,Norte,0101,A,5,inf,0,nan,14:05:09\n"
                          "02,Sur,0201,B,5,1e400,0,-inf,\n")
            << 200 << int(entera) << false << QStringList{"0.00", "0.00"} << "0.00";
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << false
                               << QStringList{"0.00"} << "0.00";
        // A lone newline is an answer without rows: no box, empty tables and a total of 0.00.
        QTest::newRow("solo salto")
            << QByteArray("\n") << 200 << int(entera) << false << ninguna << "0.00";
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada")
            << respuestaEjemplo << 200 << int(estancada) << true << ninguna << "1,001,300.00";
    }

    // Loads the sample report first, so that rows or totals left over from it would show up in the
    // checks. It then serves the hostile body and compares the outcome with the data row.
    void respuestasHostiles()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(bool, caja);
        QFETCH(QStringList, ventas);
        QFETCH(QString, total);
        servidor->responder(QStringLiteral("ventabancas2.php"), respuestaEjemplo);
        QVERIFY(pulsarActualizar());
        QCOMPARE(etiqueta("label_totalventa")->text(), QStringLiteral("1,001,300.00"));
        servirHostil(*servidor, QStringLiteral("ventabancas2.php"), cuerpo, estado, entrega);
        if (caja)
            respondedor.responder();
        const int antes = contador->cuantas();
        QTest::mouseClick(actualizar(), Qt::LeftButton);
        QVERIFY(contador->esperar(antes + 1));
        // Replies are counted as cut off exactly when the delivery mode is one that seCorta() says
        // gets cut, so a row cannot pass through a different kind of failure than the one it
        // names.
        QCOMPARE(contador->cortadas() > 0, seCorta(entrega));
        if (caja) {
            QVERIFY(respondedor.esperar());
            QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
        }
        QCOMPARE(columnaTabla(agencias(), 2), ventas);
        // One bank row per bank code, the cut line's bank too.
        QCOMPARE(bancas()->rowCount(), ventas.size());
        QCOMPARE(etiqueta("label_totalventa")->text(), total);
        QVERIFY(actualizar()->isEnabled());
    }

    // Opens the window the way a user does. Triggering the action twice must give two independent,
    // non-modal windows, both children of the main window.
    void abiertaDesdeElMenu()
    {
        // The window made by init() is not needed here; the ones under test come from the menu.
        v.reset();
        auto principal = abrirVentanaPrincipal(*servidor, respondedor);
        QVERIFY(respondedor.esperar());
        auto* accion = principal->findChild<QAction*>("actionVentas_Bancas");
        // Triggering a disabled action does nothing, so this check separates a blocked menu entry
        // from a window that fails to open.
        QVERIFY(accion->isEnabled());
        accion->trigger();
        accion->trigger();
        const QList<VentasBancas*> abiertas = principal->findChildren<VentasBancas*>();
        QCOMPARE(abiertas.size(), 2);
        QVERIFY(abiertas.first()->isVisible());
        QVERIFY(!abiertas.first()->isModal());
        QCOMPARE(abiertas.first()->windowTitle(), QStringLiteral("Ventas Bancas"));
    }
};

// Supplies main() with the application object that widgets need. The test class lives in this
// .cpp, so its moc output is included after it.
QTEST_MAIN(tst_ventasbancas)
#include "tst_ventasbancas.moc"
