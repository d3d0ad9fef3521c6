/*
 * Drives the super-bank report window with canned replies from a local test server and checks the
 * figures, colours, highlights and message boxes that follow. A reply has three sections separated
 * by _FIN_: game names, percentages per bank and game, and sale lines. init() builds environment,
 * server, globals and window in that order, and cleanup() takes them down again. A typical test
 * sets the reply for reportex.php, clicks the query button, waits for the answer counter to go up
 * and then reads the widgets by object name. Expected values are literal texts, so formatting is
 * checked along with the arithmetic.
 */
#include "app/mainwindow.h"
#include "core/globales.h"
#include "core/solicitud.h"
#include "reportes/reporteventasx.h"
#include "tests/reportes/dialogosreportes.h"
#include "tests/support/respuestashostiles.h"
#include "tests/support/sesionprueba.h"
#include "tests/support/ventanaprueba.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

// Bank 01 sells Fauna at 10 % / 50 % with prizes 300, and Granja (no name in section 0)
// at 20 % / 25 %; bank 02 loses on Fauna; bank 03's game has no percentages.
const QByteArray respuestaEjemplo = "01,Fauna\n"
                                    "03,Triple\n"
                                    "_FIN_\n"
                                    "01,01,10,50\n"
                                    "01,02,20,25\n"
                                    "02,01,10,50\n"
                                    "03,03,0,50\n"
                                    "_FIN_\n"
                                    "01,Banca Norte,01,1000,300\n"
                                    "02,Banca Sur,01,1000,1200\n"
                                    "01,Banca Norte,02,500,100\n"
                                    "03,Banca Este,03,800,0\n"
                                    "01,Banca Norte,01,200,0\n";

// Stored as an int because alignments are compared as ints.
constexpr int derecha = Qt::AlignRight | Qt::AlignVCenter;

// Same order as the table columns. Position matters: rojos() reads entries 4 to 6, and
// formulario() pairs each name with its frame and title.
const QStringList totalesAbajo = {
    "lineEdit_ventaBruta", "lineEdit_comision",      "lineEdit_ventaNeta", "lineEdit_premios",
    "lineEdit_utilidad",   "lineEdit_participacion", "lineEdit_saldo"};
// The same seven figures on the detail tab, in the same order, so both lists work with textos()
// and rojos().
const QStringList totalesDetalle = {
    "lineEdit_dVentaBruta", "lineEdit_dComision",      "lineEdit_dVentaNeta", "lineEdit_dPremios",
    "lineEdit_dUtilidad",   "lineEdit_dParticipacion", "lineEdit_dSaldo"};

} // namespace

// The super-bank report window against the fixture server.
class tst_reporteventasx : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<reporteVentasX> v;
    // Watches the window in v, so it is made after the window and released before it.
    std::unique_ptr<ContadorRespuestas> contador;
    RespondedorModal respondedor;

    // These helpers search on each call instead of keeping pointers, because init() builds a new
    // window for every test.
    QTableWidget* ventas() { return v->findChild<QTableWidget*>("tableWidget_ventas"); }
    QTableWidget* detalle() { return v->findChild<QTableWidget*>("tableWidget_detalle"); }
    QDateEdit* desde() { return v->findChild<QDateEdit*>("dateEdit_desde"); }
    QDateEdit* hasta() { return v->findChild<QDateEdit*>("dateEdit_hasta"); }
    QPushButton* consultar() { return v->findChild<QPushButton*>("pushButton"); }
    QLabel* banca() { return v->findChild<QLabel*>("label_banca"); }
    QTabWidget* pestanas() { return v->findChild<QTabWidget*>("tabWidget"); }
    QLineEdit* campo(const QString& nombre) { return v->findChild<QLineEdit*>(nombre); }

    // Texts in the order of the names, for comparing a whole set of totals at once.
    QStringList textos(const QStringList& nombres)
    {
        QStringList r;
        for (const QString& n : nombres)
            r << campo(n)->text();
        return r;
    }

    // Which of the last three fields (profit, participation, balance) are red.
    QString rojos(const QStringList& nombres)
    {
        // Three characters, one per field: "001" means that only the balance is red.
        QString r;
        for (int i = 4; i < 7; ++i) {
            // Anything but the red style or none shows as "?".
            const QString estilo = campo(nombres.at(i))->styleSheet();
            // The style has to match exactly, so a field with some other style cannot pass as red
            // or as plain.
            r += estilo == estiloRojo ? QLatin1Char('1')
                                      : (estilo.isEmpty() ? QLatin1Char('0') : QLatin1Char('?'));
        }
        return r;
    }

    // Reads the counter before the click and waits for one more, so replies of earlier queries in
    // the same test do not satisfy the wait. Failed requests count as well: sinRespuesta() relies
    // on it.
    bool pulsarConsultar()
    {
        const int antes = contador->cuantas();
        QTest::mouseClick(consultar(), Qt::LeftButton);
        return contador->esperar(antes + 1);
    }

    // The reply is registered before the click, so the request finds it ready.
    bool consultarCon(const QByteArray& cuerpo)
    {
        servidor->responder(QStringLiteral("reportex.php"), cuerpo);
        return pulsarConsultar();
    }

    // Clicks the centre of the cell in column 3 on the table's viewport, where item views take
    // mouse events. The click toggles: a second one on the same bank clears the choice.
    void clicFila(int fila)
    {
        QTableWidget* t = ventas();
        const QModelIndex i = t->model()->index(fila, 3);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(i).center());
    }

private slots:
    void init()
    {
        // Replies meant to arrive get all the time a loaded machine needs; a hostile row
        // that stalls caps it short (servirHostil).
        acotarPlazos(plazoHolgado);
        // The environment comes first and goes last; the server and the file with its address have
        // to exist before a window can query.
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        servidor->escribirArchivoServidor();
        // These globals are set before the window is built, since it shows the name and the date
        // as soon as it opens, without a query.
        decimales = 2;
        fechaActual = diaDeReporte();
        nombreSuperBanca = QStringLiteral("Super Banca Central");
        codigoSuperBanca = QStringLiteral("SB1");
        juegosSuperBanca = QStringList{"01", "02", "03"};
        v = std::make_unique<reporteVentasX>();
        // Attached before any click, so no reply goes uncounted.
        contador = std::make_unique<ContadorRespuestas>(v.get());
        v->show();
        respondedor.limpiar();
    }

    void cleanup()
    {
        // Checks first that the expected boxes have been dealt with and that none is still open; a
        // leftover modal box would disturb the next test.
        QVERIFY(respondedor.esperar());
        QVERIFY(!RespondedorModal::modalAbierto());
        // Takes things down in reverse order of their creation: counter, window, server,
        // environment. The globals are reset last, so the values set by init() or a test do not
        // reach the next one.
        contador.reset();
        v.reset();
        servidor.reset();
        entorno.reset();
        reiniciarGlobales();
    }

    // The window as it opens, before any query: texts, columns, read-only fields and the slots it
    // offers.
    void formulario()
    {
        QCOMPARE(campo("lineEdit_superBanca")->text(), QStringLiteral("Super Banca Central"));
        QVERIFY(campo("lineEdit_superBanca")->isReadOnly());
        for (QDateEdit* d : {desde(), hasta()}) {
            QCOMPARE(d->date(), diaDeReporte());
            QCOMPARE(d->displayFormat(), QStringLiteral("ddd dd/MM/yyyy"));
            QVERIFY(d->calendarPopup());
        }
        QCOMPARE(consultar()->text(), QStringLiteral("Consultar"));
        QCOMPARE(consultar()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(v->findChild<QListWidget*>("listWidget_juegos")->count(), 0);

        QCOMPARE(pestanas()->count(), 3);
        QCOMPARE(pestanas()->currentIndex(), 0);
        QCOMPARE(pestanas()->tabText(0), QStringLiteral("Resumen"));
        QCOMPARE(pestanas()->tabText(1), QStringLiteral("Detalle x Juego"));
        QCOMPARE(pestanas()->tabText(2), QStringLiteral("Detalle x Sorteo"));
        QCOMPARE(banca()->text(), QStringLiteral("TODAS"));
        QVERIFY(banca()->font().bold());

        const QStringList columnas = {"Venta Bruta", "Comisión",      "Venta Neta", "Premios",
                                      "Utilidad",    "Participación", "Saldo"};
        QCOMPARE(encabezados(ventas()), QStringList{"Banca"} + columnas);
        QCOMPARE(encabezados(detalle()), QStringList{"Juego"} + columnas);
        for (QTableWidget* t : {ventas(), detalle()}) {
            // The name column is wider than the seven columns of figures.
            QCOMPARE(anchos(t), QVector<int>({180, 110, 110, 110, 110, 110, 110, 110}));
            QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(t->gridStyle(), Qt::DotLine);
            QVERIFY(t->alternatingRowColors());
            QCOMPARE(t->rowCount(), 0);
        }
        // With NoSelection a click selects nothing by itself, so the highlight checked in
        // desgloseDeUnaBanca() has to be set by the window's own click handling.
        QCOMPARE(ventas()->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(detalle()->selectionMode(), QAbstractItemView::SingleSelection);

        const QStringList marcos = {"frame_ventaBruta", "frame_comision", "frame_ventaNeta",
                                    "frame_premios",    "frame_utilidad", "frame_participacion",
                                    "frame_saldo"};
        const QStringList titulos = {"Venta Bruta", "Comisión",      "Venta Neta", "Premios",
                                     "Utilidad",    "Participación", "Saldo"};
        // One index runs through frames, titles and both lists of fields, so the four must stay in
        // the same order.
        for (int i = 0; i < 7; ++i) {
            auto* marco = v->findChild<QFrame*>(marcos.at(i));
            QVERIFY2(marco, qPrintable(marcos.at(i)));
            QCOMPARE(marco->frameShape(), QFrame::Box);
            QVERIFY(marco->findChild<QLabel*>());
            QCOMPARE(marco->findChild<QLabel*>()->text(), titulos.at(i));
            QLineEdit* valor = campo(totalesAbajo.at(i));
            // The field has to be a direct child of its frame, which ties each figure to the title
            // shown with it.
            QCOMPARE(valor->parentWidget(), marco);
            QVERIFY(valor->isReadOnly());
            QCOMPARE(int(valor->alignment()), derecha);
            QLineEdit* d = campo(totalesDetalle.at(i));
            QVERIFY2(d, qPrintable(totalesDetalle.at(i)));
            QCOMPARE(int(d->alignment()), derecha);
        }
        // The slots as the meta-object lists them.
        QStringList ranuras;
        // methodOffset() skips inherited methods. The list is compared in order, so adding,
        // renaming or moving a slot in the class changes the result. Names of the form
        // on_object_signal matter because Qt can connect them by name.
        const QMetaObject* m = v->metaObject();
        for (int i = m->methodOffset(); i < m->methodCount(); ++i)
            if (m->method(i).methodType() == QMetaMethod::Slot)
                ranuras << QString::fromLatin1(m->method(i).methodSignature());
        QCOMPARE(ranuras, QStringList({"pcomision(QString,QString)", "nombreJuego(QString)",
                                       "on_pushButton_clicked()",
                                       "on_tableWidget_ventas_clicked(QModelIndex)"}));
        // Gives a request sent by merely opening the window time to arrive before checking that
        // there was none.
        QTest::qWait(50);
        QVERIFY(servidor->peticiones().isEmpty());
    }

    void consultaExacta_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("juegos");
        QTest::addColumn<QString>("consulta");
        // The start date is later than the end date in these rows: the window must send the dates
        // as they stand, without swapping them.
        QTest::newRow("tres juegos") << "SB1" << QStringList{"01", "02", "03"}
                                     << "bx=SB1&j=01,02,03&d=2026-03-01&h=2026-02-27";
        // The code keeps its leading zero, and a single game is sent without a comma.
        QTest::newRow("un juego") << "SB01" << QStringList{"02"}
                                  << "bx=SB01&j=02&d=2026-03-01&h=2026-02-27";
        // A code with query characters stays one value.
        QTest::newRow("codigos codificados") << "S&B=1" << QStringList{"0+1", "02"}
                                             << "bx=S%26B%3D1&j=0%2B1,02&d=2026-03-01&h=2026-02-27";
    }

    void consultaExacta()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, juegos);
        QFETCH(QString, consulta);
        // Changed after init() built the window, so the query has to read the globals at the
        // moment of the click.
        codigoSuperBanca = codigo;
        juegosSuperBanca = juegos;
        desde()->setDate(QDate(2026, 3, 1));
        hasta()->setDate(QDate(2026, 2, 27));
        QVERIFY(consultarCon(respuestaEjemplo));
        const QVector<PeticionRegistrada> p = servidor->peticiones();
        // One click, one request.
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.first().ruta, QStringLiteral("/Solvira/SolviraSU/reportex.php"));
        // Compared still encoded: "S&B=1" travels as S%26B%3D1 and "0+1" as 0%2B1, while the comma
        // that separates games stays plain.
        QCOMPARE(p.first().consulta, consulta);
    }

    void resumen()
    {
        QVERIFY(consultarCon(respuestaEjemplo));
        // Bank 01: Fauna 1000/300 and 200/0 (10 %, 50 %), Granja 500/100 (20 %, 25 %).
        // Bank 02: 1000/1200 at 10 %, 50 %. Bank 03: commission 0, left out.
        QCOMPARE(ventas()->rowCount(), 2);
        // Commission is 100 + 20 + 100 = 220, each line at its own rate, so profit is 1700 - 220 -
        // 400 = 1080. Participation is half of 600, half of 180 and a quarter of 300: 300 + 90 +
        // 75 = 465, which leaves 615.
        QCOMPARE(filaTabla(ventas(), 0),
                 QStringList({"Banca Norte", "1,700.00", "220.00", "1,480.00", "400.00", "1,080.00",
                              "465.00", "615.00"}));
        // A loss is shared too: 1000 - 100 - 1200 = -300, and half of it makes both participation
        // and balance -150.
        QCOMPARE(filaTabla(ventas(), 1),
                 QStringList({"Banca Sur", "1,000.00", "100.00", "900.00", "1,200.00", "-300.00",
                              "-150.00", "-150.00"}));
        QCOMPARE(rojosFila(ventas(), 0), QStringLiteral("00000000"));
        // One character per cell, the name included; only profit, participation and balance are
        // red.
        QCOMPARE(rojosFila(ventas(), 1), QStringLiteral("00000111"));
        QCOMPARE(alineacionesFila(ventas(), 0).mid(1), QVector<int>(7, derecha));
        // The totals add up the two rows shown; the 800 sold by bank 03 is not in them. Profit is
        // 1080 - 300 = 780, so the loss of one bank does not turn the totals red.
        QCOMPARE(textos(totalesAbajo), QStringList({"2,700.00", "320.00", "2,380.00", "1,600.00",
                                                    "780.00", "315.00", "465.00"}));
        QCOMPARE(rojos(totalesAbajo), QStringLiteral("000"));
        QCOMPARE(banca()->text(), QStringLiteral("TODAS"));
        QCOMPARE(detalle()->rowCount(), 0);
        // Gives commission first and participation second. A pair without an entry, such as bank
        // 03 with game 01, gives two zeros.
        QCOMPARE(v->pcomision("01", "02"), QList<double>({20.0, 25.0}));
        QCOMPARE(v->pcomision("03", "01"), QList<double>({0.0, 0.0}));
        QCOMPARE(v->nombreJuego("03"), QStringLiteral("Triple"));
        // A game missing from section 0 gives an empty name.
        QCOMPARE(v->nombreJuego("02"), QString());
    }

    void totalesEnRojo_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QStringList>("totales");
        QTest::addColumn<QString>("rojos");
        // One bank with one line, so the table row and the totals carry the same figures and must
        // show the same colours.
        QTest::newRow("premios 300")
            << QByteArray("G,Fauna\n_FIN_\nB,G,10,50\n_FIN_\nB,Banca B,G,1000,300\n")
            << QStringList{"1,000.00", "100.00", "900.00", "300.00", "600.00", "300.00", "300.00"}
            << "000";
        // Only the prizes differ from the row above; at 1200 they exceed the net sales of 900,
        // which turns profit, participation and balance negative.
        QTest::newRow("premios 1200")
            << QByteArray("G,Fauna\n_FIN_\nB,G,10,50\n_FIN_\nB,Banca B,G,1000,1200\n")
            << QStringList{"1,000.00", "100.00",  "900.00", "1,200.00",
                           "-300.00",  "-150.00", "-150.00"}
            << "111";
        // Participation above the profit: only the balance is below zero.
        QTest::newRow("solo saldo")
            << QByteArray("G,Fauna\n_FIN_\nB,G,10,150\n_FIN_\nB,Banca B,G,1000,300\n")
            << QStringList{"1,000.00", "100.00", "900.00", "300.00", "600.00", "900.00", "-300.00"}
            << "001";
    }

    void totalesEnRojo()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(QStringList, totales);
        QFETCH(QString, rojos);
        QVERIFY(consultarCon(respuesta));
        QCOMPARE(textos(totalesAbajo), totales);
        // this-> is needed because QFETCH declares a local variable with the method's name.
        QCOMPARE(this->rojos(totalesAbajo), rojos);
        // The name and the first four figures stay plain in each case.
        QCOMPARE(rojosFila(ventas(), 0), QStringLiteral("00000") + rojos);
        // A later profitable report takes the red away.
        QVERIFY(consultarCon("G,Fauna\n_FIN_\nB,G,10,50\n_FIN_\nB,Banca B,G,10,0\n"));
        QCOMPARE(this->rojos(totalesAbajo), QStringLiteral("000"));
    }

    void desgloseDeUnaBanca()
    {
        QVERIFY(consultarCon(respuestaEjemplo));
        clicFila(0);
        // One character per row of the summary: here only the first is highlighted.
        QCOMPARE(seleccionadas(ventas()), QStringLiteral("10"));
        QCOMPARE(banca()->text(), QStringLiteral("Banca Norte"));
        // Choosing a bank also switches to the detail tab.
        QCOMPARE(pestanas()->currentWidget()->objectName(), QStringLiteral("tab_detalle"));
        // One row per sale line; Granja has no name in section 0.
        QCOMPARE(detalle()->rowCount(), 3);
        // The two Fauna lines of the bank stay apart, as rows 0 and 2, in the order in which the
        // reply lists them.
        QCOMPARE(filaTabla(detalle(), 0), QStringList({"Fauna", "1,000.00", "100.00", "900.00",
                                                       "300.00", "600.00", "300.00", "300.00"}));
        // A game without a name keeps its row and its figures: 500 at 20 % leaves 400, less prizes
        // 300, of which 25 % is 75.
        QCOMPARE(filaTabla(detalle(), 1), QStringList({"", "500.00", "100.00", "400.00", "100.00",
                                                       "300.00", "75.00", "225.00"}));
        QCOMPARE(filaTabla(detalle(), 2), QStringList({"Fauna", "200.00", "20.00", "180.00", "0.00",
                                                       "180.00", "90.00", "90.00"}));
        QCOMPARE(alineacionesFila(detalle(), 1).mid(1), QVector<int>(7, derecha));
        // The detail must add up to the bank's row in the summary.
        QCOMPARE(textos(totalesDetalle), QStringList({"1,700.00", "220.00", "1,480.00", "400.00",
                                                      "1,080.00", "465.00", "615.00"}));
        QCOMPARE(rojos(totalesDetalle), QStringLiteral("000"));

        // Another bank moves the highlight; its losses are red.
        clicFila(1);
        QCOMPARE(seleccionadas(ventas()), QStringLiteral("01"));
        QCOMPARE(banca()->text(), QStringLiteral("Banca Sur"));
        QCOMPARE(detalle()->rowCount(), 1);
        QCOMPARE(rojosFila(detalle(), 0), QStringLiteral("00000111"));
        QCOMPARE(rojos(totalesDetalle), QStringLiteral("111"));

        // The same bank again: no highlight, "TODAS", nothing in the detail.
        pestanas()->setCurrentIndex(0);
        clicFila(1);
        QCOMPARE(seleccionadas(ventas()), QStringLiteral("00"));
        QCOMPARE(banca()->text(), QStringLiteral("TODAS"));
        QCOMPARE(detalle()->rowCount(), 0);
        // Clearing the choice recalculates the totals to zero; the fields are not left blank.
        QCOMPARE(textos(totalesDetalle),
                 QStringList({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
        QCOMPARE(rojos(totalesDetalle), QStringLiteral("000"));
        // Clearing a bank leaves the first tab showing, unlike choosing one.
        QCOMPARE(pestanas()->currentIndex(), 0);

        // A new report empties the detail, which keeps its totals until the next click.
        clicFila(0);
        QVERIFY(consultarCon(respuestaEjemplo));
        QCOMPARE(banca()->text(), QStringLiteral("TODAS"));
        QCOMPARE(detalle()->rowCount(), 0);
        // Gross of Banca Norte from the click before the new query, still there although the rows
        // are gone.
        QCOMPARE(campo("lineEdit_dVentaBruta")->text(), QStringLiteral("1,700.00"));
    }

    void sinVentas_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        // All three replies lack a sale line in a third section, and each must lead to the same
        // box.
        QTest::newRow("seccion de ventas vacia")
            << QByteArray("01,Fauna\n_FIN_\n01,01,10,50\n_FIN_\n");
        // With a single _FIN_ there are only two sections, so the part with the sales does not
        // exist.
        QTest::newRow("menos de tres secciones") << QByteArray("01,Fauna\n_FIN_\n01,01,10,50\n");
        QTest::newRow("respuesta vacia") << QByteArray();
    }

    void sinVentas()
    {
        QFETCH(QByteArray, respuesta);
        // Fills summary and detail first; otherwise empty tables and kept totals would prove
        // nothing.
        QVERIFY(consultarCon(respuestaEjemplo));
        clicFila(0);
        // Arranged before the click because the box is modal and has to be answered while the
        // query is being handled.
        respondedor.responder();
        QVERIFY(consultarCon(respuesta));
        QCOMPARE(respondedor.vistas().size(), 1);
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Atención"));
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("Sin ventas"));
        QCOMPARE(ventas()->rowCount(), 0);
        QCOMPARE(detalle()->rowCount(), 0);
        // The totals keep the last report's figures.
        QCOMPARE(campo("lineEdit_ventaBruta")->text(), QStringLiteral("2,700.00"));
        QCOMPARE(campo("lineEdit_dVentaBruta")->text(), QStringLiteral("1,700.00"));
    }

    void sinRespuesta_data()
    {
        QTest::addColumn<bool>("caido");
        // An HTTP error counts as no answer, just like a server that cannot be reached.
        QTest::newRow("script desconocido (404)") << false;
        QTest::newRow("servidor caido") << true;
    }

    void sinRespuesta()
    {
        QFETCH(bool, caido);
        QVERIFY(consultarCon(respuestaEjemplo));
        if (caido) {
            servidor.reset();
        } else {
            // The server answers 404 outside its base.
            QFile svr(QStringLiteral("Solvira.svr"));
            // Points the window at a path the server does not serve. The window already exists, so
            // it has to read the address again for the query. Leaving the block closes the file,
            // which writes it out before the click.
            QVERIFY(svr.open(QIODevice::WriteOnly));
            svr.write(servidor->direccion().toLatin1() + "/otra");
        }
        respondedor.responder();
        // The click alone is used, because consultarCon() would go through servidor, which is null
        // in one of the rows.
        QVERIFY(pulsarConsultar());
        QCOMPARE(respondedor.vistas().size(), 1);
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
        // Everything stays as it was, and the drill-down still works on it.
        QCOMPARE(ventas()->rowCount(), 2);
        QCOMPARE(campo("lineEdit_ventaBruta")->text(), QStringLiteral("2,700.00"));
        clicFila(1);
        QCOMPARE(detalle()->rowCount(), 1);
    }

    // After a report: what is no answer gets the error box and keeps everything; an answer
    // without a sale line gets "Sin ventas" and keeps the totals; the rest shows only the
    // lines whose commission reads above 0, with what is no finite number as 0.
    void respuestasHostiles_data()
    {
        // Each row gives the body, its HTTP status and way of delivery, then the expected box text
        // (empty for no box), the banks listed and the gross total. "2,700.00" there means the
        // total of the report loaded before was kept.
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QStringList>("bancas");
        QTest::addColumn<QString>("bruta");
        // Two valid sections, so the rows built on it differ only in their sale lines. Just bank
        // 01 with game 01 has percentages.
        const QByteArray cabeza("01,Fauna\n_FIN_\n01,01,10,50\n_FIN_\n");
        const QString error = QStringLiteral("No hubo respuesta del servidor");
        const QString sinVentas = QStringLiteral("Sin ventas");
        const QStringList dos{"Banca Norte", "Banca Sur"};
        // The last line breaks off within its amount and has no prize field, yet it counts with
        // what it has: 1000 + 20 = 1,020.00.
        QTest::newRow("linea cortada")
            << cabeza + "01,Banca Norte,01,1000,300\n01,Banca Norte,01,20" << 200 << int(entera)
            << QString() << QStringList{"Banca Norte"} << "1,020.00";
        // Without separators everything belongs to the first section, so no sales are found.
        QTest::newRow("sin _FIN_")
            << QByteArray("01,Fauna\n01,01,10,50\n01,Banca Norte,01,10\n") << 200 << int(entera)
            << sinVentas << QStringList() << "2,700.00";
        // The length is given because a plain literal would end at the NUL. Bank 02 has no
        // percentages in the header, so it is not listed.
        QTest::newRow("nul en medio")
            << cabeza + QByteArray("01,Banca Norte,01,1000,300\n02,Banca\0 Sur,01,1000,0\n", 46)
            << 200 << int(entera) << QString() << QStringList{"Banca Norte"} << "1,000.00";
        // "diez" reads as 0, so the line is left out. There is a sale line all the same, so no box
        // appears and the total becomes 0.00 instead of staying at 2,700.00.
        QTest::newRow("no son numeros")
            << QByteArray("01,Fauna\n_FIN_\n01,01,diez,x\n_FIN_\n01,Banca Norte,01,mil,y\n") << 200
            << int(entera) << QString() << QStringList() << "0.00";
        // The commission of 10 is valid, so the bank is listed, with its infinite sale counted as
        // 0.
        QTest::newRow("inf y nan")
            << QByteArray("01,Fauna\n_FIN_\n01,01,10,nan\n_FIN_\n01,Banca Norte,01,inf,nan\n")
            << 200 << int(entera) << QString() << QStringList{"Banca Norte"} << "0.00";
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << sinVentas << QStringList()
                               << "2,700.00";
        QTest::newRow("solo salto")
            << QByteArray("\n") << 200 << int(entera) << sinVentas << QStringList() << "2,700.00";
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada")
            << respuestaEjemplo << 200 << int(estancada) << error << dos << "2,700.00";
    }

    void respuestasHostiles()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(QString, caja);
        QFETCH(QStringList, bancas);
        QFETCH(QString, bruta);
        // Loads a good report first, so that a kept total can be told from a replaced one.
        QVERIFY(consultarCon(respuestaEjemplo));
        QCOMPARE(campo("lineEdit_ventaBruta")->text(), QStringLiteral("2,700.00"));
        servirHostil(*servidor, QStringLiteral("reportex.php"), cuerpo, estado, entrega);
        // An answer is arranged only when a box is expected.
        if (!caja.isEmpty())
            respondedor.responder();
        const int antes = contador->cuantas();
        QTest::mouseClick(consultar(), Qt::LeftButton);
        QVERIFY(contador->esperar(antes + 1));
        // Requests cut short must show up in the counter for exactly those deliveries that are
        // meant to be cut.
        QCOMPARE(contador->cortadas() > 0, seCorta(entrega));
        if (!caja.isEmpty()) {
            QVERIFY(respondedor.esperar());
            QCOMPARE(respondedor.ultima().texto, caja);
        }
        QCOMPARE(columnaTabla(ventas(), 0), bancas);
        QCOMPARE(campo("lineEdit_ventaBruta")->text(), bruta);
        // Whatever banks are listed must still open a breakdown with at least one row.
        if (!bancas.isEmpty()) {
            clicFila(0);
            QVERIFY(detalle()->rowCount() >= 1);
        }
    }

    void soloLaUltimaConsulta()
    {
        // The first period's reply is held until well after the second one's.
        servidor->responderCon(QStringLiteral("reportex.php"), [](const PeticionRegistrada& p) {
            // The start date in the query tells the two requests apart, and each reply names a
            // different bank, so the table shows which one was used.
            if (p.consulta.contains(QStringLiteral("d=2026-03-01"))) {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                return QByteArray("G,Fauna\n_FIN_\nB,G,10,50\n_FIN_\nB,Primera,G,1000,0\n");
            }
            return QByteArray("G,Fauna\n_FIN_\nB,G,10,50\n_FIN_\nB,Segunda,G,500,0\n");
        });
        desde()->setDate(QDate(2026, 3, 1));
        QTest::mouseClick(consultar(), Qt::LeftButton);
        desde()->setDate(QDate(2026, 3, 2));
        QTest::mouseClick(consultar(), Qt::LeftButton);
        // Waits for both requests to end. Checking after the first would pass before the late
        // reply had any chance to overwrite the newer one.
        QVERIFY(contador->esperar(2));
        // Both queries reached the server, so the second click was not held back by the pending
        // first one.
        QCOMPARE(servidor->peticiones().size(), 2);
        QCOMPARE(columnaTabla(ventas(), 0), QStringList({"Segunda"}));
        QCOMPARE(campo("lineEdit_ventaBruta")->text(), QStringLiteral("500.00"));
    }

    void abiertaDesdeElMenu()
    {
        // Drops the window from init(), so the one examined is the one the menu opens.
        v.reset();
        auto principal = abrirVentanaPrincipal(*servidor, respondedor);
        QVERIFY(respondedor.esperar());
        reporteVentasX* r = abrirDesdeMenu<reporteVentasX>(principal.get(), "actionVentas_Bancas_2");
        QVERIFY(r);
        // Opening from the menu makes exactly one report, as a child of the main window.
        QCOMPARE(principal->findChildren<reporteVentasX*>().size(), 1);
        QVERIFY(r->isVisible());
        // Not modal, so the main window stays usable while the report is open.
        QVERIFY(!r->isModal());
        QCOMPARE(r->windowTitle(), QStringLiteral("Reporte de Ventas Super Banca"));
        // The login's super bank.
        QCOMPARE(r->findChild<QLineEdit*>("lineEdit_superBanca")->text(),
                 QStringLiteral("Super Banca Central"));
    }
};

QTEST_MAIN(tst_reporteventasx)
#include "tst_reporteventasx.moc"
