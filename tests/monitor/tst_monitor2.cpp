/*
 * Drives the sales monitor window against a local fixture server and checks what it asks for, what
 * it shows and how it behaves when replies are late, broken or absent. The constants hold one
 * small day of sales, and most expected totals are worked out from them, so changing a line there
 * shifts figures across many tests. Before each test init loads those replies and resets the
 * global date, decimals and user; the test may swap replies and only then creates the window.
 * Tests then act through clicks, selector changes or a direct live tick, and wait by counting
 * replies from a number read before the action. Hence the exact count of requests an action sends
 * is part of what is checked.
 */
#include "core/globales.h"
#include "core/solicitud.h"
#include "tests/monitor/monitorprueba.h"
#include "tests/support/celdasvista.h"
#include "tests/support/cifrasenteras.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/respuestashostiles.h"
#include "tests/support/servidorprueba.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

const QByteArray bancas = "01,Banca Uno\n02,Banca Dos\n03,Banca Tres\n";
// One line per agency and game: bank, three code digits, name, game, commission. Agencia A is
// there twice, so its commission depends on the game: 10 for game 01 and 40 for game 03. The bank
// and the three digits joined give the agency key used in lookups, as 01 and 1,1,2 give 01112.
const QByteArray agencias = "01,1,1,1,Agencia A,01,10\n"
                            "01,1,1,1,Agencia A,03,40\n"
                            "01,1,1,2,Agencia B,01,12.5\n"
                            "02,2,1,1,Agencia C,01,0\n";
// Entries: Fauna 101, Fauna 102, Triple 301. Granja is not active.
const QByteArray sorteos = "01;Fauna;1;1.00;30.00;0,00,05,12;Delfin,Ballena,Jaguar,Leon;101;8 AM\n"
                           "01;Fauna;1;1.00;30.00;05;Otro;102;9 AM\n"
                           "02;Granja;0;1;25;01;Gallo;201;8:30 AM\n"
                           "03;Triple;1;1;600;000;Cero;301;8:15 AM\n";
// The first line is the number of results that follow; then come game, draw and winning number. Of
// the Fauna draws only 101 has one, which is what makes 101 drawn and 102 open in the tests.
const QByteArray resultados = "1\n01,101,12\n";

// Draw 102 (open): A plays 05 for 200 and 100 (paid), B's 12 is deleted, C plays 00 for
// a million and 05 for 50, and has a deleted 05 for 70. Draw 101 (drawn, 12): A's 12
// for 200 won 1500, C's 05 for 300, bank 03's deleted 05. Draw 103 is open. The last line
// is short.
const QByteArray ventas = "01,09:15:00,1,1,1,T1,102,05,200.00,0.00,,\n"
                          "01,09:20:00,1,1,1,T2,102,05,100.00,0.00,,X\n"
                          "01,09:25:00,1,1,2,T3,102,12,50.00,0.00,E,\n"
                          "02,13:30:00,2,1,1,T4,102,00,1000000,0,,\n"
                          "02,09:35:00,2,1,1,T10,102,05,70.00,0.00,E,\n"
                          "02,09:36:00,2,1,1,T11,102,05,50.00,0.00,,\n"
                          "01,08:10:00,1,1,1,T5,101,12,200.00,1500.00,,X\n"
                          "02,08:15:00,2,1,1,T6,101,05,300.00,0.00,,\n"
                          "01,10:10:00,1,1,2,T7,103,05,80.00,0.00,,\n"
                          "03,08:20:00,3,1,1,T8,101,05,40.00,0.00,E,\n"
                          "01,09:40:00,1,1,1,T9,102\n";

// init puts this in fechaActual, so the window opens on it and the expected queries carry
// f=2026-03-05 whatever day the suite runs.
const QDate dia(2026, 3, 5);

// Stands in for the desktop: keeps what it was asked to show.
class NotificadorPrueba : public Notificador {
public:
    // The list belongs to the test. The notifier itself is handed to the window in a unique_ptr,
    // so the test reads what was announced from its own list and keeps no pointer to the notifier.
    explicit NotificadorPrueba(QStringList* vistos) : vistos_(vistos) {}
    void notificar(const QString& titulo, const QString& texto) override
    {
        *vistos_ << titulo + QStringLiteral(": ") + texto;
    }

private:
    QStringList* vistos_;
};

// The cells of the summary row of `numero`: Riesgo, % Límite, and their background.
QStringList celdasLimite(QTableWidget* t, const QString& numero)
{
    // Finds the row by the text of column 0, because its place depends on the sort in use. A row
    // without an item there is passed over.
    for (int f = 0; f < t->rowCount(); ++f)
        if (t->item(f, 0) && t->item(f, 0)->text() == numero) {
            // An item with no background set has a brush of style NoBrush whose colour still reads
            // as black. The style is therefore looked at first, and "sin color" tells an unpainted
            // cell from a black one. Column 4 gets no such check, so for unpainted rows the
            // callers compare just the first three values.
            const QColor fondo = t->item(f, 5)->background().color();
            const QString nombre = t->item(f, 5)->background().style() == Qt::NoBrush
                                       ? QStringLiteral("sin color")
                                       : fondo.name();
            return {t->item(f, 4)->text(), t->item(f, 5)->text(), nombre,
                    t->item(f, 4)->background().color().name()};
        }
    // A number that is not in the summary gives an empty list, which matches no expected row and
    // so fails the comparison.
    return {};
}

// The sales above as the changes script gives the whole day: cursor 5, ids in reply order.
QByteArray cambiosDelDia()
{
    // The reply starts with a line holding the cursor; the window sends it back as "desde" in its
    // next request.
    QByteArray texto = "5\n";
    int id = 0;
    // Splitting at the final line break leaves an empty last piece, which must not take an id. The
    // ids run from 1 in the order of the sales: T1 is 1, T2 is 2 and the short T9 line is 11. The
    // later changes rely on this: they delete T2 by its id 2 and add T12 with the free id 12.
    for (const QByteArray& linea : ventas.split('\n'))
        if (!linea.isEmpty())
            texto += QByteArray::number(++id) + ',' + linea + '\n';
    return texto;
}

// After cursor 5: T2 deleted, and a new play of 00 for 25.
const QByteArray cambiosTras5 = "7\n2,01,09:20:00,1,1,1,T2,102,05,100.00,0.00,E,X\n"
                                "12,01,09:50:00,1,1,1,T12,102,00,25.00,0.00,,\n";

} // namespace

// The monitor window against the fixture server: its form, the opening requests, the
// sales pass on screen and the drill-down on a number.
class tst_monitor2 : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    // Made anew for each test, so replies, delays and recorded requests do not pass from one to
    // the next. A test may also destroy it early to play a server that is down.
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<MonitorPrueba> m;
    // One object for the whole run, unlike the three pointers above; init clears what it has seen,
    // and tests count its boxes from zero.
    RespondedorModal respondedor;

    // Plays of the chosen draw, deleted ones included. Its columns 8 and 9 are hidden and hold the
    // raw amount and the agency key.
    QTableView* detalle() { return m->tabla("tableWidget"); }
    QTableView* numeros() { return m->tabla("tableWidget_resumen_numeros"); }
    // The number summary stays a widget table.
    QTableWidget* celdasNumeros() { return m->hijo<QTableWidget>("tableWidget_resumen_numeros"); }
    // Plays of the number picked in the summary; deleted plays are left out of it.
    QTableView* jugadasNumero() { return m->tabla("tableWidget_resumen_agencias"); }
    // Despite its object name this is the table by agency, with the agency key in the hidden
    // column 4. The table by bank is the next one, tableWidget_tbancas.
    QTableView* porAgencia() { return m->tabla("tableWidget_bancas"); }
    QTableView* porBanca() { return m->tabla("tableWidget_tbancas"); }
    QDateEdit* fecha() { return m->hijo<QDateEdit>("dateEdit_fecha"); }

    // Opens the monitor and waits for the six replies of its opening.
    void abrir()
    {
        // The server file is written before the window is created, the order kept wherever this
        // suite opens the monitor.
        servidor->escribirArchivoServidor();
        m->crear();
        // Six is one reply each for banks, agencies and draws, and three for results. When the
        // draw list comes back without entries there are only five, so such tests open the window
        // themselves instead of calling this.
        QVERIFY(m->esperar(6));
    }

    // Opens, chooses the entry and downloads its sales.
    void verSorteo(int indice)
    {
        // The index is the place in the selector, not a draw number: 0 is Fauna 101, 1 is Fauna
        // 102 and 2 is Triple 301. The inactive Granja takes no place.
        abrir();
        QVERIFY(m->elegirSorteo(indice));
        QVERIFY(m->pulsarActualizar());
    }

    // The window opens on tab 1, as formulario checks, so tests that click the number summary have
    // to bring its tab forward first.
    void elegirResumen() { m->hijo<QTabWidget>("tabWidget_numeros")->setCurrentIndex(0); }

private slots:
    void init()
    {
        // Replies meant to arrive get all the time a loaded machine needs; a hostile row
        // that stalls caps it short (servirHostil).
        acotarPlazos(plazoHolgado);
        // Built first and released last in cleanup, so it spans the life of both the server and
        // the window.
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        servidor->responder("bancasactivas.php", bancas);
        servidor->responder("monitoragencias.php", agencias);
        servidor->responder("monitorsorteos2.php", sorteos);
        servidor->responder("monitorresultados.php", resultados);
        servidor->responder("monitorventas.php", ventas);
        // These three are globals of the program. Setting them before each test matters because a
        // test may change them, as otroDiaNoAvisa moves fechaActual a day on.
        fechaActual = dia;
        decimales = 2;
        // The plus sign and the ampersand are there on purpose: sent as they stand they would
        // change the meaning of the query string. secuenciaDeApertura expects them as %2B and %26.
        usuario = QStringLiteral("ana+b&c");
        // Only the harness is made here. The window comes with crear(), so a test can still change
        // replies, delays and globals before the opening requests go out.
        m = std::make_unique<MonitorPrueba>();
        respondedor.limpiar();
    }

    void cleanup()
    {
        // Both checks run after each test, so a message box still open makes that test fail
        // instead of disturbing the next one.
        QVERIFY(respondedor.esperar());
        QVERIFY(!RespondedorModal::modalAbierto());
        // The window goes before the server it talks to, and the environment, set up first, goes
        // last. Resetting a server that the test has already destroyed does nothing.
        m.reset();
        servidor.reset();
        entorno.reset();
    }

    // Checks the window as first shown, before the draw list is in: texts, column headings,
    // widths, selection modes and what starts hidden.
    void formulario()
    {
        // The delay keeps the draw list away long enough to see the "Cargando sorteos..." entry.
        // For the same reason the window is created here directly: abrir() would wait until that
        // entry is gone.
        servidor->demorar("monitorsorteos2.php", 300);
        servidor->escribirArchivoServidor();
        m->crear();
        Monitor2* v = m->ventana();
        QCOMPARE(v->windowTitle(), QStringLiteral("Monitorear Ventas"));
        QCOMPARE(m->texto("label_hora"), QStringLiteral("99:99:99 A.P."));
        QCOMPARE(m->selector()->count(), 1);
        QCOMPARE(m->selector()->itemText(0), QStringLiteral("Cargando sorteos..."));
        QCOMPARE(fecha()->date(), dia);
        QCOMPARE(fecha()->displayFormat(), QStringLiteral("dddd dd/MM/yyyy"));
        QVERIFY(fecha()->calendarPopup());
        QCOMPARE(m->hijo<QTabWidget>("tabWidget_numeros")->tabText(0), QStringLiteral("Resumen"));
        QCOMPARE(m->hijo<QTabWidget>("tabWidget_numeros")->currentIndex(), 1);
        QCOMPARE(m->hijo<QTabWidget>("tabWidget")->currentIndex(), 0);
        QCOMPARE(m->hijo<QTabWidget>("tabWidget")->tabText(2), QStringLiteral("Bancas"));
        QCOMPARE(m->texto("label_8"), QStringLiteral("Total\nJugadas"));
        QCOMPARE(m->estilo("label_9"),
                 QStringLiteral("background-color: rgb(0, 98, 147);\ncolor: rgb(255, 255, 255);"));
        QCOMPARE(m->texto("label_6"), QStringLiteral("Venta Bruta ............................."));
        QCOMPARE(m->texto("label_13"),
                 QStringLiteral("Utilidad ..............................................."));
        // Texts are compared letter by letter, spelling and dots included, so a change of wording
        // in the form has to be made here as well.
        QCOMPARE(m->texto("label_3"), QStringLiteral("Cantida Jugadas :"));
        for (const char* c : {"label_montott", "label_utilidad", "label_jugadas",
                              "lineEdit_vbrutaS", "lineEdit_utilidadS", "lineEdit_premioS"})
            QCOMPARE(m->texto(c), QStringLiteral("0"));
        auto* comision = m->hijo<QComboBox>("comboBox_comision");
        QCOMPARE(comision->count(), 3);
        QCOMPARE(comision->itemText(2), QStringLiteral("Sub-Banca"));
        QVERIFY(m->hijo<QLineEdit>("lineEdit_animal")->isReadOnly());
        QCOMPARE(m->actualizar()->text(), QStringLiteral("Actualizar"));
        QVERIFY(!m->actualizar()->autoDefault());
        QCOMPARE(m->actualizar()->cursor().shape(), Qt::PointingHandCursor);

        QCOMPARE(MonitorPrueba::encabezados(numeros()),
                 QStringList({"#", "Nombre", "Monto", "#\nJug", "Riesgo", "% Límite"}));
        // Hidden until the server shows it has limits.
        QVERIFY(numeros()->isColumnHidden(4));
        // The risk columns come into view only once the server has given limits, which
        // riesgoYLimitesDelResumen covers.
        QVERIFY(numeros()->isColumnHidden(5));
        // The second argument is the number of leading columns measured: here the four visible
        // ones, leaving out the hidden 4 and 5.
        QCOMPARE(MonitorPrueba::anchos(numeros(), 4), QVector<int>({50, 85, 80, 50}));
        QCOMPARE(MonitorPrueba::encabezados(jugadasNumero()),
                 QStringList({"Banca", "Nombre Agencia", "Monto"}));
        QCOMPARE(MonitorPrueba::anchos(jugadasNumero(), 3), QVector<int>({90, 125, 65}));
        QCOMPARE(MonitorPrueba::encabezados(detalle()),
                 QStringList({"Banca", "Agencia", "Ticket", "Hora", "#", "Nombre", "Monto",
                              "Estado", "monto", "codAgencia"}));
        QCOMPARE(MonitorPrueba::anchos(detalle(), 8),
                 QVector<int>({100, 140, 65, 70, 30, 90, 70, 70}));
        // Hidden but filled: 8 holds the amount as a plain number and 9 the agency key, so they
        // take part in the model without being shown.
        QVERIFY(detalle()->isColumnHidden(8));
        QVERIFY(detalle()->isColumnHidden(9));
        QVERIFY(!detalle()->isColumnHidden(7));
        QCOMPARE(MonitorPrueba::encabezados(porAgencia()),
                 QStringList({"Agencia", "#\nJug", "Monto", "Banca", "cAgencia"}));
        QCOMPARE(MonitorPrueba::anchos(porAgencia(), 4), QVector<int>({140, 30, 65, 80}));
        QVERIFY(porAgencia()->isColumnHidden(4));
        QCOMPARE(
            MonitorPrueba::encabezados(porBanca()),
            QStringList({"Banca", "Vta Bruta", "Comisión", "Vta Neta", "Premios", "Utilidad"}));
        QCOMPARE(MonitorPrueba::anchos(porBanca(), 5), QVector<int>({90, 85, 80, 85, 85}));
        for (QTableView* t : {numeros(), jugadasNumero(), detalle(), porAgencia(), porBanca()}) {
            QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(t->alternatingRowColors());
            // The detail must hold several rows lit at once, all the plays of one number, and in
            // MultiSelection a click on a lit row puts it out. The other tables pick one row at a
            // time.
            QCOMPARE(t->selectionMode(), t == detalle() ? QAbstractItemView::MultiSelection
                                                        : QAbstractItemView::SingleSelection);
        }
        QCOMPARE(detalle()->gridStyle(), Qt::DotLine);
        QCOMPARE(porAgencia()->gridStyle(), Qt::DotLine);
        // The delayed draw list is still on its way at this point. Waiting for all six replies
        // lets the opening finish before cleanup destroys the window.
        QVERIFY(m->esperar(6));
    }

    void secuenciaDeApertura()
    {
        // With the draw list late, the results request that depends on it is clearly the last of
        // the six, which the order check below needs.
        servidor->demorar("monitorsorteos2.php", 300);
        abrir();
        const QVector<PeticionRegistrada> todas = servidor->peticiones();
        QCOMPARE(todas.size(), 6);
        QCOMPARE(servidor->peticionesDe("bancasactivas.php").size(), 1);
        QCOMPARE(servidor->peticionesDe("monitoragencias.php").size(), 1);
        QCOMPARE(servidor->peticionesDe("monitorsorteos2.php").size(), 1);
        QCOMPARE(servidor->peticionesDe("monitorresultados.php").size(), 3);
        // The third results request follows the draw list.
        QCOMPARE(todas.last().script, QStringLiteral("monitorresultados.php"));
        // The list of banks is asked for without parameters, while the draws depend on the user
        // and the results on the date shown.
        QVERIFY(servidor->ultimaConsulta("bancasactivas.php").isEmpty());
        QCOMPARE(servidor->ultimaConsulta("monitorsorteos2.php"), QStringLiteral("&u=ana%2Bb%26c"));
        for (const PeticionRegistrada& p : servidor->peticionesDe("monitorresultados.php"))
            QCOMPARE(p.consulta, QStringLiteral("&f=2026-03-05"));
        // The fixture has four draw lines but three entries: Granja has 0 in its third field and
        // is not listed.
        QCOMPARE(m->selector()->count(), 3);
        QCOMPARE(m->selector()->itemText(0), QStringLiteral("Fauna 8 AM"));
        QCOMPARE(m->selector()->itemText(2), QStringLiteral("Triple 8:15 AM"));
        QCOMPARE(m->selector()->currentIndex(), 0);
        Monitor2* v = m->ventana();
        QCOMPARE(v->banca("02"), QStringLiteral("Banca Dos"));
        // The key is bank 01 followed by the digits 1, 1 and 2.
        QCOMPARE(v->agencia("01112"), QStringLiteral("Agencia B"));
        // The commission is looked up by agency and game; for game 01 the same agency has 10.
        QCOMPARE(v->comisionAgencia("01111", "03"), QStringLiteral("40"));
        // Names are matched to numbers by position: 05 is third in "0,00,05,12" and Jaguar third
        // in the list of names.
        QCOMPARE(v->animal("01", "05"), QStringLiteral("Jaguar"));
        QCOMPARE(v->animal("03", "000"), QStringLiteral("Cero"));
        // The inactive game is dropped as a whole, so even a number that its line does name gives
        // an empty string.
        QCOMPARE(v->animal("02", "01"), QString());
        QVERIFY(v->hayResultado("01", "101"));
        QCOMPARE(v->resultado("01", "101"), QStringLiteral("12"));
        QCOMPARE(v->indiceBanca("03"), 2);
        // An index counts from 0 in the order of the reply, and -1 stands for a bank that is not
        // in it.
        QCOMPARE(v->indiceBanca("99"), -1);
    }

    void reloj()
    {
        abrir();
        QTRY_VERIFY(m->texto("label_hora") != QStringLiteral("99:99:99 A.P."));
        // The fixture server runs on this machine, so the server time and the local clock may
        // differ by just the moment it takes to read them.
        QVERIFY(qAbs(horaServidor.secsTo(QTime::currentTime())) <= 2);
        // The label may have been painted just before horaServidor moved on, so the current second
        // and the one before are both accepted.
        const QString mostrado = m->texto("label_hora");
        QVERIFY2(mostrado == horaParpadeante(horaServidor) ||
                     mostrado == horaParpadeante(horaServidor.addSecs(-1)),
                 qPrintable(mostrado));
    }

    // The main walk through one download. It follows the chosen open draw 102 into each table and
    // both sets of totals, so the expected values can be checked against the sales lines by hand.
    void ventasDeUnSorteoAbierto()
    {
        // Without the delay the reply could be in before the disabled button is looked at.
        servidor->demorar("monitorventas.php", 300);
        abrir();
        QVERIFY(m->elegirSorteo(1));
        const int antes = m->respuestas();
        QTest::mouseClick(m->actualizar(), Qt::LeftButton);
        QVERIFY(!m->actualizar()->isEnabled());
        // Results, limits and sales.
        QVERIFY(m->esperar(antes + 3));
        QVERIFY(m->actualizar()->isEnabled());
        // Disabling a widget takes the focus from it, so the window has to give it back. A window
        // that is not active cannot hold the focus, and then the check is waived.
        QVERIFY(m->actualizar()->hasFocus() || !m->ventana()->isActiveWindow());
        // Sales are asked for by date and game, not by draw: one reply brings every Fauna draw of
        // the day and the window picks out the chosen one.
        QCOMPARE(servidor->ultimaConsulta("monitorventas.php"),
                 QStringLiteral("&f=2026-03-05&j=01"));
        // Three from the opening, one for choosing the entry and one for the button.
        QCOMPARE(servidor->peticionesDe("monitorresultados.php").size(), 5);

        // The rows are ordered by the number played, not as the server sent them: T4 is fourth in
        // the reply but plays 00. Six rows are listed; the plays of draws 101 and 103 and the
        // short T9 line are not among them.
        QCOMPARE(MonitorPrueba::columna(detalle(), 2),
                 QStringList({"T4", "T1", "T2", "T10", "T11", "T3"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 0),
                 QStringList({"Banca Dos", "Banca Uno", "Banca Uno", "Banca Dos", "Banca Dos",
                              "Banca Uno"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 1),
                 QStringList({"Agencia C", "Agencia A", "Agencia A", "Agencia C", "Agencia C",
                              "Agencia B"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 3),
                 QStringList({"1:30 pm", "9:15 am", "9:20 am", "9:35 am", "9:36 am", "9:25 am"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 4),
                 QStringList({"00", "05", "05", "05", "05", "12"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 5),
                 QStringList({"Ballena", "Jaguar", "Jaguar", "Jaguar", "Jaguar", "Leon"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 6),
                 QStringList({"1,000,000.00", "200.00", "100.00", "70.00", "50.00", "50.00"}));
        // Deleted plays stay in the list marked "Eliminado", though they count in no sum. T2 has
        // an X in its last field and shows as paid.
        QCOMPARE(MonitorPrueba::columna(detalle(), 7),
                 QStringList({"", "", "Pagado", "Eliminado", "", "Eliminado"}));
        // The raw amount is written with six significant digits, so a million reads 1e+06 here.
        QCOMPARE(MonitorPrueba::columna(detalle(), 8),
                 QStringList({"1e+06", "200", "100", "70", "50", "50"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 9),
                 QStringList({"02211", "01111", "01111", "02211", "02211", "01112"}));
        QCOMPARE(alineacionCelda(detalle(), 0, 6), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(alineacionCelda(detalle(), 0, 3), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(detalle()->rowHeight(0), 25);
        // A screen reader reads the figures shown.
        QCOMPARE(textoAccesible(detalle(), 0, 6), QStringLiteral("1,000,000.00"));
        QCOMPARE(textoAccesible(detalle(), 5, 4), QStringLiteral("12"));
        // Draw 102 has no result and no number was chosen, so no row is lit. In a drawn one the
        // winner's plays would be.
        QVERIFY(!detalle()->selectionModel()->hasSelection());

        // Only plays that are not deleted count. The single play of 12 is deleted, so 12 gets no
        // row at all, and 05 adds up to 200 + 100 + 50 = 350, without the deleted 70.
        QCOMPARE(MonitorPrueba::columna(numeros(), 0), QStringList({"00", "05"}));
        QCOMPARE(MonitorPrueba::columna(numeros(), 1), QStringList({"Ballena", "Jaguar"}));
        // This table writes its amounts without thousands separators, unlike the detail and the
        // other tables.
        QCOMPARE(MonitorPrueba::columna(numeros(), 2), QStringList({"1000000.00", "350.00"}));
        QCOMPARE(MonitorPrueba::columna(numeros(), 3), QStringList({"1", "3"}));
        QCOMPARE(alineacionCelda(numeros(), 1, 3), int(Qt::AlignRight | Qt::AlignVCenter));

        // Agencia B has just a deleted play in this draw, so it has no row, and agenciaTab2 gives
        // -1 for its key. Agencia C has 1,000,000 + 50 in two plays.
        QCOMPARE(MonitorPrueba::columna(porAgencia(), 0), QStringList({"Agencia A", "Agencia C"}));
        QCOMPARE(MonitorPrueba::columna(porAgencia(), 1), QStringList({"2", "2"}));
        QCOMPARE(MonitorPrueba::columna(porAgencia(), 2), QStringList({"300.00", "1,000,050.00"}));
        QCOMPARE(MonitorPrueba::columna(porAgencia(), 3), QStringList({"Banca Uno", "Banca Dos"}));
        QCOMPARE(MonitorPrueba::columna(porAgencia(), 4), QStringList({"01111", "02211"}));
        QCOMPARE(alineacionCelda(porAgencia(), 0, 1), int(Qt::AlignCenter));
        QCOMPARE(textoAccesible(porAgencia(), 1, 2), QStringLiteral("1,000,050.00"));
        QCOMPARE(m->ventana()->agenciaTab2("02211"), 1);
        QCOMPARE(m->ventana()->agenciaTab2("01112"), -1);

        // Bank 01: 200 at 10 % with a prize of 1500; bank 02: 300 at 0 %.
        QCOMPARE(MonitorPrueba::columna(porBanca(), 0), QStringList({"Banca Uno", "Banca Dos"}));
        // This table covers the drawn part of the day and not the open draw on screen, which is
        // why the million on 102 is absent. Bank 03 has no row because its one play is deleted.
        QCOMPARE(MonitorPrueba::columna(porBanca(), 1), QStringList({"200.00", "300.00"}));
        QCOMPARE(MonitorPrueba::columna(porBanca(), 2), QStringList({"20.00", "0.00"}));
        QCOMPARE(MonitorPrueba::columna(porBanca(), 3), QStringList({"180.00", "300.00"}));
        QCOMPARE(MonitorPrueba::columna(porBanca(), 4), QStringList({"1,500.00", "0.00"}));
        // Net less prizes: 200 - 20 = 180, and 180 - 1,500 = -1,320, painted red as a loss.
        QCOMPARE(MonitorPrueba::columna(porBanca(), 5), QStringList({"-1,320.00", "300.00"}));
        QCOMPARE(frenteCelda(porBanca(), 0, 5).color(), QColor(Qt::red));
        QVERIFY(frenteCelda(porBanca(), 1, 5).style() == Qt::NoBrush ||
                frenteCelda(porBanca(), 1, 5).color() != QColor(Qt::red));

        QCOMPARE(m->texto("label_juego"), QStringLiteral("Fauna"));
        // T1, T2, T4 and T11; the deleted T3 and T10 are listed but not counted.
        QCOMPARE(m->texto("label_jugadas"), QStringLiteral("4"));
        QCOMPARE(m->texto("label_monto"), QStringLiteral("1,000,350.00"));
        QCOMPARE(m->texto("lineEdit_vbrutaS"), QStringLiteral("1,000,350.00"));
        // Only Agencia A pays commission here: 10 % of its 300. Agencia C has 0 %. The net is then
        // 1,000,350 - 30 = 1,000,320.
        QCOMPARE(m->texto("lineEdit_comisionS"), QStringLiteral("30.00"));
        QCOMPARE(m->texto("lineEdit_vnetaS"), QStringLiteral("1,000,320.00"));
        // An open draw has no prize until a number is chosen, so net and profit are equal.
        QCOMPARE(m->texto("lineEdit_premioS"), QStringLiteral("0"));
        QCOMPARE(m->texto("lineEdit_utilidadS"), QStringLiteral("1,000,320.00"));
        // The day: drawn 500 (commission 20, prizes 1500) plus the open draw.
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,850.00"));
        QCOMPARE(m->texto("label_comisiont"), QStringLiteral("50.00"));
        QCOMPARE(m->texto("label_ventaneta"), QStringLiteral("1,000,800.00"));
        QCOMPARE(m->texto("label_premios"), QStringLiteral("1,500.00"));
        // 1,000,850 sold, less 50 of commission and 1,500 of prizes. T7's 80 on draw 103 is in
        // none of these totals, since that draw is neither drawn nor the one chosen.
        QCOMPARE(m->texto("label_utilidad"), QStringLiteral("999,300.00"));
        QCOMPARE(m->estilo("label_utilidad"), QString());
        QCOMPARE(m->texto("lineEdit_animal"), QString());

        for (QTableView* t : {detalle(), numeros(), porAgencia()})
            QVERIFY(t->isSortingEnabled());
        QCOMPARE(detalle()->horizontalHeader()->sortIndicatorSection(), 4);
        QCOMPARE(numeros()->horizontalHeader()->sortIndicatorSection(), 0);
        // The table by agency is ordered by its hidden key, so rows follow the agency code rather
        // than the visible name.
        QCOMPARE(porAgencia()->horizontalHeader()->sortIndicatorSection(), 4);
        QCOMPARE(porAgencia()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // The drawn counterpart of the test above: the winner is chosen by itself, and the draw is not
    // added a second time to the day.
    void sorteoConResultado()
    {
        verSorteo(0);
        QCOMPARE(MonitorPrueba::columna(detalle(), 2), QStringList({"T6", "T8", "T5"}));
        // T8 comes from bank 03, for which the agency list has no line, so its name is empty but
        // the row is still shown.
        QCOMPARE(MonitorPrueba::columna(detalle(), 1), QStringList({"Agencia C", "", "Agencia A"}));
        // 05 has 300 and not 340: the 40 of T8 was deleted.
        QCOMPARE(MonitorPrueba::columna(numeros(), 2), QStringList({"300.00", "200.00"}));
        QCOMPARE(m->texto("label_jugadas"), QStringLiteral("2"));
        QCOMPARE(m->texto("lineEdit_vnetaS"), QStringLiteral("480.00"));
        // The drawn figures alone: the draw is one of them.
        QCOMPARE(m->texto("label_montott"), QStringLiteral("500.00"));
        QCOMPARE(m->texto("label_comisiont"), QStringLiteral("20.00"));
        QCOMPARE(m->texto("label_ventaneta"), QStringLiteral("480.00"));
        QCOMPARE(m->texto("label_premios"), QStringLiteral("1,500.00"));
        // 480 net less the 1,500 paid on T5 is a loss of 1,020, so the label takes the red style.
        QCOMPARE(m->texto("label_utilidad"), QStringLiteral("-1,020.00"));
        QCOMPARE(m->estilo("label_utilidad"), estiloRojo);
        // The winning number's plays are selected.
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 2), QStringLiteral("01234567"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 0), QString());
        QCOMPARE(m->texto("lineEdit_animal"), QStringLiteral("Leon"));
    }

    // A failed request is no reply, never a day without sales: the box says so and the
    // day shown stays. An empty answer is a day without plays: it clears, with no box.
    void sinRespuestaYSinJugadas_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("detenido");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("bruta");
        // The two bodies without plays part here: an empty one leaves the totals as cleared, "0",
        // while a lone line break is processed like any day and sums to "0.00".
        QTest::newRow("cuerpo vacio") << QByteArray() << 200 << false << 0 << "0";
        QTest::newRow("dia sin jugadas") << QByteArray("\n") << 200 << false << 0 << "0.00";
        // Six rows and the old gross are expected because the day already on screen has to survive
        // a failure. The test also reads the row count to know whether a box is due.
        QTest::newRow("error 500") << ventas << 500 << false << 6 << "1,000,850.00";
        QTest::newRow("servidor detenido") << ventas << 200 << true << 6 << "1,000,850.00";
    }

    void sinRespuestaYSinJugadas()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(bool, detenido);
        QFETCH(int, filas);
        QFETCH(QString, bruta);
        verSorteo(1);
        QCOMPARE(filasVista(detalle()), 6);
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,850.00"));
        // Kept to prove later that a failure left the same rows, not merely the same number of
        // them.
        const QStringList montos = MonitorPrueba::columna(detalle(), 6);
        // In the data, the rows that keep the six plays are exactly the failing ones.
        const bool falla = filas > 0;
        // The reply is changed before the server may be destroyed below, since this call needs it
        // alive.
        servirHostil(*servidor, QStringLiteral("monitorventas.php"), cuerpo, estado, entera);
        if (detenido)
            servidor.reset();
        // The answer to the box is prepared before the press, because the box opens while the
        // press is still being handled.
        if (falla)
            respondedor.responder();
        QVERIFY(m->pulsarActualizar());
        QVERIFY(respondedor.esperar());
        if (falla) {
            // Exactly one box, even with the server down, when none of its scripts can answer.
            QCOMPARE(respondedor.vistas().size(), 1);
            QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
            QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
            QCOMPARE(respondedor.ultima().botones, QStringList{QStringLiteral("Aceptar")});
            QCOMPARE(MonitorPrueba::columna(detalle(), 6), montos);
        } else {
            QVERIFY(respondedor.vistas().isEmpty());
        }
        QCOMPARE(filasVista(detalle()), filas);
        // The summary follows the detail: the 00 and 05 rows remain after a failure, and none
        // after an answer without plays.
        QCOMPARE(filasVista(numeros()), falla ? 2 : 0);
        QCOMPARE(m->texto("label_montott"), bruta);
        QCOMPARE(m->texto("label_juego"), QStringLiteral("Fauna"));
        QVERIFY(m->actualizar()->isEnabled());
    }

    QCheckBox* vivo() { return m->hijo<QCheckBox>("checkBox_vivo"); }

    // Live mode on where the server has no changes script: the limits, then results,
    // changes (404) and the whole day.
    bool encenderVivo()
    {
        // The count is read before the switch is set, because switching on sends requests at once.
        const int antes = m->respuestas();
        vivo()->setChecked(true);
        return m->esperar(antes + 4);
    }

    // Switches live mode on for entry 1 and waits for the first tick's `replies`.
    void abrirEnVivo(int replies)
    {
        abrir();
        QVERIFY(m->elegirSorteo(1));
        QCOMPARE(vivo()->text(), QStringLiteral("En vivo"));
        QVERIFY(!vivo()->isChecked());
        const int antes = m->respuestas();
        // Switching on starts the first tick by itself. `replies` counts that tick alone: two
        // where the changes script exists (results and changes), three where it gives 404 and the
        // whole day has to follow.
        vivo()->setChecked(true);
        // Switching on also reads the limits once (this server has none).
        QVERIFY2(m->esperar(antes + replies + 1), "the first live tick was not answered");
    }

    bool tick(int replies)
    {
        const int antes = m->respuestas();
        // Calls the tick directly, so the test does not depend on the live interval. `replies`
        // must match what the tick really sends: too high a number and the wait runs out.
        m->ventana()->refrescarEnVivo();
        return m->esperar(antes + replies);
    }

    // Live mode asks for the whole day once, then for what changed after its cursor,
    // and shows the day as a full download would.
    void enVivoPideSoloLosCambios()
    {
        servidor->responder("monitorcambios.php", cambiosDelDia());
        abrirEnVivo(2);
        // Cursor 0 asks for the whole day.
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("monitorcambios.php")),
                 QStringLiteral("&f=2026-03-05&j=01&desde=0"));
        QCOMPARE(MonitorPrueba::columna(detalle(), 6),
                 (QStringList{"1,000,000.00", "200.00", "100.00", "70.00", "50.00", "50.00"}));
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,850.00"));
        servidor->responder("monitorcambios.php", cambiosTras5);
        QVERIFY(tick(2));
        // The 5 comes from the first line of the previous reply. It is not the highest id held,
        // which was 11.
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("monitorcambios.php")),
                 QStringLiteral("&f=2026-03-05&j=01&desde=5"));
        // T2 (100) is out of every sum and listed as deleted; 25 more on 00.
        QCOMPARE(
            MonitorPrueba::columna(detalle(), 6),
            (QStringList{"25.00", "1,000,000.00", "200.00", "100.00", "70.00", "50.00", "50.00"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 7),
                 (QStringList{"", "", "", "Eliminado", "Eliminado", "", "Eliminado"}));
        // 1,000,850 less the 100 of the deleted T2, plus the new 25. The plays stay at four: one
        // out and one in.
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,775.00"));
        QCOMPARE(m->texto("label_jugadas"), QStringLiteral("4"));
        // Nothing new: the next request starts from 7.
        servidor->responder("monitorcambios.php", "7\n");
        QVERIFY(tick(2));
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("monitorcambios.php")),
                 QStringLiteral("&f=2026-03-05&j=01&desde=7"));
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,775.00"));
        QVERIFY(respondedor.vistas().isEmpty());
    }

    // A live tick updates the tables in place: the user's sort of the detail, the rows
    // picked there and the number picked in the summary stay, the new play takes its
    // place in that sort, the deleted one keeps its row.
    void enVivoConservaLoElegido()
    {
        servidor->responder("monitorcambios.php", cambiosDelDia());
        abrirEnVivo(2);
        // A sort other than the default "#", so a tick that rebuilt the table in its usual order
        // would be noticed.
        detalle()->sortByColumn(6, Qt::DescendingOrder);
        const int t11 = MonitorPrueba::columna(detalle(), 2).indexOf(QStringLiteral("T11"));
        QVERIFY(t11 >= 0);
        // Selects the eight visible columns of T11 through the model, without a click: a click
        // would start the drill-down and light the other plays of 05 too.
        detalle()->selectionModel()->select(
            QItemSelection(detalle()->model()->index(t11, 0), detalle()->model()->index(t11, 7)),
            QItemSelectionModel::ClearAndSelect);
        // The summary is reached as a widget table here, because the test needs selectRow and its
        // items.
        QTableWidget* resumen = celdasNumeros();
        for (int f = 0; f < resumen->rowCount(); ++f)
            if (resumen->item(f, 0)->text() == QLatin1String("00"))
                resumen->selectRow(f);
        QVERIFY(!resumen->selectedItems().isEmpty());

        servidor->responder("monitorcambios.php", cambiosTras5);
        QVERIFY(tick(2));
        // 25 is the smallest amount, so T12 goes last in descending order. T2 stays third: its
        // amount is unchanged although it is now deleted.
        QCOMPARE(MonitorPrueba::columna(detalle(), 2),
                 (QStringList{"T4", "T1", "T2", "T10", "T11", "T3", "T12"}));
        QCOMPARE(MonitorPrueba::columna(detalle(), 7),
                 (QStringList{"", "", "Eliminado", "Eliminado", "", "Eliminado", ""}));
        QCOMPARE(detalle()->horizontalHeader()->sortIndicatorSection(), 6);
        QCOMPARE(detalle()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // T11 was in row 4 and no row was inserted above it. Going through all the rows also shows
        // that the tick lit nothing else.
        for (int f = 0; f < filasVista(detalle()); ++f)
            QCOMPARE(MonitorPrueba::elegidas(detalle(), f),
                     f == 4 ? QStringLiteral("01234567") : QString());
        const QList<QTableWidgetItem*> elegidas = resumen->selectedItems();
        QVERIFY(!elegidas.isEmpty());
        for (const QTableWidgetItem* c : elegidas) {
            QCOMPARE(resumen->item(c->row(), 0)->text(), QStringLiteral("00"));
            // The picked row was updated and not just kept: 00 now has two plays, T4 and T12.
            QCOMPARE(resumen->item(c->row(), 3)->text(), QStringLiteral("2"));
        }
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,775.00"));
        QVERIFY(respondedor.vistas().isEmpty());
    }

    // A play that comes in a live tick with a figure wider than any shown widens its
    // column: nothing of the detail's figures is cut.
    void enVivoLaCifraNuevaCabe()
    {
        servidor->responder("monitorcambios.php", cambiosDelDia());
        abrirEnVivo(2);
        // Nothing may be cut before the tick either; otherwise a cut found afterwards would not
        // point to the new play. The columns are ticket, time, number and amount.
        QVERIFY(cifrasCortadas(detalle(), {2, 3, 4, 6}, 0, false).isEmpty());
        servidor->responder("monitorcambios.php",
                            "6\n13,01,09:55:00,1,1,1,T123456789012,102,00,123456789.00,0.00,,\n");
        QVERIFY(tick(2));
        // Makes sure the wide play has arrived. Without it the check below would also pass on a
        // table that never changed.
        QVERIFY(MonitorPrueba::columna(detalle(), 6).contains(QStringLiteral("123,456,789.00")));
        const QStringList cortadas = cifrasCortadas(detalle(), {2, 3, 4, 6}, 0, false);
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QLatin1Char('\n'))));
    }

    // Live mode switched off and on while a changes request is out: its reply, asked for
    // the day held before, is not taken for a whole day.
    void enVivoRespuestaDeOtroDiaRetenido()
    {
        servidor->responder("monitorcambios.php", cambiosDelDia());
        abrirEnVivo(2);
        // A day-long interval keeps the timer from sending a tick of its own while this request is
        // held back.
        m->ventana()->ponerIntervaloVivo(24 * 3600 * 1000);
        // The first tells the test that the request is in the server, the second holds the reply
        // until the test has switched live mode off and on.
        QSemaphore llego, seguir;
        // Only a request from a later cursor is held. One from 0 is answered at once with the
        // whole day, so the last tick of the test is not stopped. The 30 seconds bound the wait if
        // the test ends early.
        servidor->responderCon("monitorcambios.php", [&](const PeticionRegistrada& p) {
            if (p.consulta.endsWith(QLatin1String("desde=0")))
                return cambiosDelDia();
            llego.release();
            seguir.tryAcquire(1, 30000);
            return cambiosTras5;
        });
        // Created before the tick, so the signal cannot be missed.
        QSignalSpy atendidos(m->ventana(), &Monitor2::vivoAtendido);
        m->ventana()->refrescarEnVivo();
        QElapsedTimer espera;
        espera.start();
        // Polls with qWait rather than blocking on the semaphore: the window needs the event loop
        // of this thread to send its request.
        while (!llego.tryAcquire() && espera.elapsed() < 30000)
            QTest::qWait(10);
        QVERIFY2(espera.elapsed() < 30000, "the changes request did not reach the server");
        // Off and on drops the day held, so the reply still out belongs to cursor 5 of a day that
        // is no longer there. It may be released only after this.
        vivo()->setChecked(false);
        vivo()->setChecked(true);
        seguir.release();
        QVERIFY2(atendidos.wait(30000), "the tick out did not end");
        // Taken as a whole day, the held reply would have left its two lines, T2 and T12. The six
        // rows show that it was dropped.
        QCOMPARE(filasVista(detalle()), 6);
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,850.00"));
        // The next tick starts the day again from cursor 0.
        QVERIFY(tick(2));
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("monitorcambios.php")),
                 QStringLiteral("&f=2026-03-05&j=01&desde=0"));
        QCOMPARE(filasVista(detalle()), 6);
        QVERIFY(respondedor.vistas().isEmpty());
    }

    // "RESYNC": the whole day again, from cursor 0.
    void enVivoResincroniza()
    {
        servidor->responder("monitorcambios.php", cambiosDelDia());
        abrirEnVivo(2);
        // Refuses any cursor but 0, and then gives a day with one play, so the new day can be told
        // from the old.
        servidor->responderCon("monitorcambios.php", [](const PeticionRegistrada& p) {
            return p.consulta.endsWith(QLatin1String("desde=0"))
                       ? QByteArray("9\n1,01,09:15:00,1,1,1,T1,102,05,200.00,0.00,,\n")
                       : QByteArray("RESYNC\n");
        });
        // Three replies in one tick: results, the refusal and the whole day asked for again from
        // 0.
        QVERIFY(tick(3));
        // The new day replaces the old one. Merged into it, the other five rows would still be
        // there.
        QCOMPARE(MonitorPrueba::columna(detalle(), 6), QStringList{"200.00"});
        QCOMPARE(m->texto("label_jugadas"), QStringLiteral("1"));
        QVERIFY(m->texto("label_vivo").isEmpty());
    }

    // A server without the changes script: a whole download each tick, as "Actualizar".
    void enVivoSinElScriptDescargaTodo()
    {
        // The first tick takes three replies: results, the 404 of the changes script and the full
        // sales.
        abrirEnVivo(3);
        QCOMPARE(filasVista(detalle()), 6);
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,850.00"));
        servidor->responder("monitorventas.php",
                            ventas + "01,09:50:00,1,1,1,T12,102,05,25.00,0.00,,\n");
        // After the first 404 a tick costs two requests, results and sales. The exact count shows
        // that the absent script is not tried again.
        const int pedidas = m->enviadas();
        QVERIFY(tick(2));
        QCOMPARE(m->enviadas(), pedidas + 2);
        QCOMPARE(filasVista(detalle()), 7);
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,875.00"));
        QVERIFY(respondedor.vistas().isEmpty());
    }

    // In live mode a failure opens no box: the day stays, a line says since when the
    // server is silent, and the next tick that answers clears it.
    void enVivoSinRespuestaNoAbreCaja_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("cambios") << QStringLiteral("monitorcambios.php");
        QTest::newRow("resultados") << QStringLiteral("monitorresultados.php");
    }

    void enVivoSinRespuestaNoAbreCaja()
    {
        QFETCH(QString, script);
        servidor->responder("monitorcambios.php", cambiosDelDia());
        abrirEnVivo(2);
        QCOMPARE(filasVista(detalle()), 6);
        servirHostil(*servidor, script, QByteArray(), 500, entera);
        // The tick asks for results first. If they fail it stops there with one reply; if the
        // changes fail, the results have already come and it takes two.
        QVERIFY(tick(script == QLatin1String("monitorcambios.php") ? 2 : 1));
        // Only the start of the line is compared, since the time in it changes with each run.
        QVERIFY2(m->texto("label_vivo")
                     .startsWith(QStringLiteral("Sin respuesta del servidor desde las ")),
                 qPrintable(m->texto("label_vivo")));
        QCOMPARE(filasVista(detalle()), 6);
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,850.00"));
        QVERIFY(m->actualizar()->isEnabled());
        QVERIFY(respondedor.vistas().isEmpty());
        // The status and both bodies are put back, because servirHostil replaced the body of the
        // failed script as well. The changes after cursor 5 then apply, which shows that the
        // cursor outlived the failure.
        servidor->ponerEstado(script, 200);
        servidor->responder("monitorresultados.php", resultados);
        servidor->responder("monitorcambios.php", cambiosTras5);
        QVERIFY(tick(2));
        QVERIFY2(m->texto("label_vivo").isEmpty(), qPrintable(m->texto("label_vivo")));
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,775.00"));
    }

    // The silent line names when the unanswered tick was sent, not when its deadline ran
    // out: the stalled reply is cut at least a second after the tick went.
    void enVivoSinRespuestaDesdeElEnvio()
    {
        servidor->responder("monitorcambios.php", cambiosDelDia());
        abrirEnVivo(2);
        servirHostil(*servidor, "monitorresultados.php", resultados, 200, estancada);
        const int antes = m->respuestas();
        m->ventana()->refrescarEnVivo();
        // Read just after the send, so a line that names the time of sending cannot be later than
        // this. One that named the end of the wait would be at least a second after.
        const QTime enviado = QTime::currentTime();
        QVERIFY2(m->esperar(antes + 1), "the stalled live tick was not cut");
        const QString linea = m->texto("label_vivo");
        const QString prefijo = QStringLiteral("Sin respuesta del servidor desde las ");
        QVERIFY2(linea.startsWith(prefijo), qPrintable(linea));
        const QTime desde = QTime::fromString(linea.mid(prefijo.size()), QStringLiteral("hh:mm:ss"));
        QVERIFY2(desde.isValid(), qPrintable(linea));
        // Seconds from the send to the time shown, across midnight too.
        int tras = QTime(enviado.hour(), enviado.minute(), enviado.second()).secsTo(desde);
        // Sent at 23:59:59 and shown as 00:00:00, the difference is -86,399 seconds; adding a day
        // makes it the true 1, and the test fails as it should. Small negative values are left
        // alone.
        if (tras < -12 * 3600)
            tras += 24 * 3600;
        QVERIFY2(tras <= 0, qPrintable(linea + QStringLiteral(", sent at ") +
                                        enviado.toString(QStringLiteral("hh:mm:ss.zzz"))));
    }

    // Sales that are no whole reply (an error status, a stalled or endless body) show the
    // no-answer box and keep the day shown; what answers shows only its lines of twelve
    // fields, with what is no finite number counted as 0. The button comes back in
    // every case.
    void ventasHostiles_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<QStringList>("montos");
        QTest::addColumn<QString>("bruta");
        const QByteArray linea("01,09:15:00,1,1,1,T1,102,05,200.00,0.00,,\n");
        // The second line breaks off after seven fields, short of the twelve a play has, so T1's
        // 200 is all that counts.
        QTest::newRow("linea cortada") << linea + "01,09:20:00,1,1,1,T2,10" << 200 << int(entera)
                                       << QStringList{"200.00"} << "200.00";
        // The length is given because the constructor without one would stop at the NUL. The octal
        // escape takes three digits, so the zero after them is text again. The damaged line is not
        // counted and T1 remains.
        QTest::newRow("nul en medio")
            << linea + QByteArray("01,09:2\0000:00,1,1,1,T2,102,05,100.00,0.00,,\n", 44) << 200
            << int(entera) << QStringList{"200.00"} << "200.00";
        QTest::newRow("no son numeros") << QByteArray("01,xx:yy:zz,1,1,1,T1,102,05,bb,cc,,\n")
                                        << 200 << int(entera) << QStringList{"0.00"} << "0.00";
        // 1e400 is beyond the range of a double, so it counts as 0 just like inf and nan. The
        // three plays are still listed: a bad amount does not drop its line.
        QTest::newRow("inf y nan")
            << QByteArray("01,09:15:00,1,1,1,T1,102,05,inf,nan,,\n"
                          "01,09:16:00,1,1,1,T2,102,05,nan,-inf,,\n"
                          "01,09:17:00,1,1,1,T3,102,05,1e400,0,,\n")
            << 200 << int(entera) << QStringList{"0.00", "0.00", "0.00"} << "0.00";
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << QStringList() << "0.00";
        QTest::newRow("solo salto")
            << QByteArray("\n") << 200 << int(entera) << QStringList() << "0.00";
        const QStringList antes{"1,000,000.00", "200.00", "100.00", "70.00", "50.00", "50.00"};
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada") << ventas << 200 << int(estancada) << antes << "1,000,850.00";
    }

    void ventasHostiles()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(QStringList, montos);
        QFETCH(QString, bruta);
        verSorteo(1);
        QCOMPARE(filasVista(detalle()), 6);
        servirHostil(*servidor, QStringLiteral("monitorventas.php"), cuerpo, estado, entrega);
        // A failure is any status other than 200 or any body that is not delivered whole; the box
        // and the untouched day are expected in just those cases.
        const bool falla = estado != 200 || entrega != int(entera);
        if (falla)
            respondedor.responder();
        const int antes = m->respuestas();
        QTest::mouseClick(m->actualizar(), Qt::LeftButton);
        // The results, limits and sales requests.
        QVERIFY(m->esperar(antes + 3));
        // Requests are cut for want of progress only with the kinds of delivery that call for it;
        // a whole reply, even the 50 MB one, must not be cut.
        QCOMPARE(m->cortadas() > 0, seCorta(entrega));
        QVERIFY(respondedor.esperar());
        QCOMPARE(respondedor.vistas().size(), falla ? 1 : 0);
        QCOMPARE(MonitorPrueba::columna(detalle(), 6), montos);
        // After a failure the 00 and 05 rows of the first download remain. Otherwise the bodies of
        // this table play no number but 05, so there is one row, or none if no line was usable.
        QCOMPARE(filasVista(numeros()), falla ? 2 : montos.isEmpty() ? 0 : 1);
        QCOMPARE(m->texto("label_montott"), bruta);
        QVERIFY(m->actualizar()->isEnabled());
    }

    // The reference replies broken or missing: the selector lists only whole active lines,
    // and sales still show, with empty names where the lists gave none.
    void referenciasHostiles_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<int>("entradas");
        // Seven of the nine fields of a draw line, so it gives no entry.
        QTest::newRow("linea cortada")
            << QByteArray("01;Fauna;1;1.00;30.00;0,00;Delfin,Bal") << 200 << int(entera) << 0;
        // The NUL falls inside the first line, before the 12 in its numbers. No entry at all is
        // expected, so the whole lines after it count for nothing either.
        QTest::newRow("nul en medio")
            << sorteos.left(30) + '\0' + sorteos.mid(30) << 200 << int(entera) << 0;
        // Factors that are no numbers do not keep a draw out of the selector: the line has all its
        // fields and is active.
        QTest::newRow("no son numeros")
            << QByteArray("01;Fauna;1;uno;dos;aa;Leon;101;8 AM\n") << 200 << int(entera) << 1;
        QTest::newRow("inf y nan")
            << QByteArray("01;Fauna;1;nan;inf;05;Leon;101;8 AM\n") << 200 << int(entera) << 1;
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << 0;
        QTest::newRow("solo salto") << QByteArray("\n") << 200 << int(entera) << 0;
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada") << sorteos << 200 << int(estancada) << 0;
    }

    void referenciasHostiles()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(int, entradas);
        // The same body goes to all four scripts, so the banks, agencies and results get text in
        // the format of a draw list too.
        for (const char* script : {"bancasactivas.php", "monitoragencias.php",
                                   "monitorsorteos2.php", "monitorresultados.php"})
            servirHostil(*servidor, QString::fromLatin1(script), cuerpo, estado, entrega);
        servidor->escribirArchivoServidor();
        m->crear();
        // The third results request follows the draw list only when that gives an entry, so
        // without one the opening ends at five replies.
        QVERIFY(m->esperar(entradas == 0 ? 5 : 6));
        QCOMPARE(m->cortadas() > 0, seCorta(entrega));
        QCOMPARE(m->selector()->count(), entradas);
        if (entradas == 0)
            return;
        // Draw 101 is the entry that the listed cases create. The play must show although banks
        // and agencies gave no usable names.
        servidor->responder("monitorventas.php", "01,09:15:00,1,1,1,T1,101,05,200.00,0.00,,\n");
        QVERIFY(m->pulsarActualizar());
        QCOMPARE(MonitorPrueba::columna(detalle(), 6), QStringList{"200.00"});
        QCOMPARE(m->texto("label_montott"), QStringLiteral("200.00"));
        // No finite payout factor pays nothing.
        QCOMPARE(m->texto("lineEdit_premioS"), QStringLiteral("0"));
    }

    void sinEntradaNoPideNada()
    {
        servidor->responder("monitorsorteos2.php", "\n");
        servidor->escribirArchivoServidor();
        m->crear();
        QVERIFY(m->esperar(5));
        QCOMPARE(m->selector()->count(), 0);
        // A plain click, without waiting for replies, since none is expected.
        QTest::mouseClick(m->actualizar(), Qt::LeftButton);
        QVERIFY(m->actualizar()->isEnabled());
        // Just the two of the opening: the click added none, and without a chosen entry the button
        // is not even disabled.
        QCOMPARE(servidor->peticionesDe("monitorresultados.php").size(), 2);
        QVERIFY(servidor->peticionesDe("monitorventas.php").isEmpty());
    }

    // Draw 102 pays 30 per 1: 05 holds 350.00 (10,500.00 of liability), 00 a million
    // (30,000,000.00).
    void riesgoYLimitesDelResumen()
    {
        // Each line is draw, number and limit. An empty field matches any, so the second line is
        // the general limit, and 00 falls under it because no line names it.
        servidor->responder("limites.php", "102,05,13000.00\n,,40000000.00\n_FIN_\n");
        QStringList avisos;
        abrir();
        // Only now is there a window to take the notifier, and it must be in place before live
        // mode is switched on.
        m->ventana()->ponerNotificador(std::make_unique<NotificadorPrueba>(&avisos));
        QVERIFY(m->elegirSorteo(1));
        QVERIFY(m->pulsarActualizar());
        auto* alertas = m->hijo<QListWidget>("listWidget_alertas");
        // By hand, with live mode off: figures and colours, no alert.
        QVERIFY(avisos.isEmpty());
        QCOMPARE(alertas->count(), 0);
        QVERIFY(encenderVivo());
        QVERIFY(!numeros()->isColumnHidden(4));
        QVERIFY(!numeros()->isColumnHidden(5));
        // 10,500 of 13,000 is 80.77 %: amber; 30 of 40 million is 75 %: no colour.
        QCOMPARE(celdasLimite(celdasNumeros(), "05"),
                 QStringList({"10,500.00", "80.77", "#ffc400", "#ffc400"}));
        // The fourth value is left out because the cell has no colour of its own to compare.
        QCOMPARE(celdasLimite(celdasNumeros(), "00").mid(0, 3),
                 QStringList({"30,000,000.00", "75.00", "sin color"}));
        QCOMPARE(alertas->count(), 1);
        QCOMPARE(alertas->item(0)->text(),
                 QStringLiteral("Fauna 9 AM - 05 Jaguar: en el 80.77% del límite (10,500.00 de "
                                "13,000.00)"));
        // The desktop notice and the list in the window carry the same text.
        QCOMPARE(avisos,
                 QStringList({QStringLiteral("Límite de riesgo: ") + alertas->item(0)->text()}));

        // Both reach their limits: red, one more alert each.
        servidor->responder("limites.php", "102,05,10500\n,00,29999999.99\n,,40000000\n_FIN_\n");
        QVERIFY(m->actualizar()->isEnabled());
        const int enviadas = m->enviadas();
        QVERIFY(m->pulsarActualizar());
        // Results, limits and sales: the button reads the limits again, which is how the new ones
        // come into force.
        QCOMPARE(m->enviadas() - enviadas, 3);
        QCOMPARE(celdasLimite(celdasNumeros(), "05"),
                 QStringList({"10,500.00", "100.00", "#d62828", "#d62828"}));
        // The line for 00 wins over the general one: against 40 million it would still be at 75 %.
        // Here 30,000,000 of 29,999,999.99 is just over 100 % and is shown as 100.00.
        QCOMPARE(celdasLimite(celdasNumeros(), "00").mid(0, 3),
                 QStringList({"30,000,000.00", "100.00", "#d62828"}));
        QCOMPARE(avisos.size(), 3);
        QCOMPARE(alertas->count(), 3);
        // The newest alert is on top: the first one, at 80.77 %, said "en el".
        QVERIFY(alertas->item(0)->text().contains(QStringLiteral("alcanzó el")));
        // The same figures once more: nothing new is announced.
        QVERIFY(m->pulsarActualizar());
        QCOMPARE(avisos.size(), 3);
        QCOMPARE(alertas->count(), 3);
        // Sorting by % Límite sorts by the figure.
        celdasNumeros()->sortItems(5, Qt::DescendingOrder);
        // Both rows read 100.00, but 00 is a hair over it and 05 is exactly at it, so 00 comes
        // first.
        QCOMPARE(textoCelda(numeros(), 0, 0), QStringLiteral("00"));
    }

    // A day that is not today's only shows the figures: nothing is announced.
    void otroDiaNoAvisa()
    {
        servidor->responder("limites.php", "102,05,100\n_FIN_\n");
        QStringList avisos;
        abrir();
        m->ventana()->ponerNotificador(std::make_unique<NotificadorPrueba>(&avisos));
        // Moves today on after the opening, so the window still shows 5 March, which is now the
        // day before.
        fechaActual = dia.addDays(1);
        QVERIFY(m->elegirSorteo(1));
        QVERIFY(encenderVivo());
        QVERIFY(m->pulsarActualizar());
        // 10,500 against a limit of 100 is 10,500 %, far past the point where today's figures
        // would be announced.
        QCOMPARE(celdasLimite(celdasNumeros(), "05").at(1), QStringLiteral("10,500.00"));
        QVERIFY(avisos.isEmpty());
        QCOMPARE(m->hijo<QListWidget>("listWidget_alertas")->count(), 0);
    }

    void cambioDeFechaYDeSorteo()
    {
        verSorteo(1);
        QCOMPARE(filasVista(detalle()), 6);
        const int resultadosAntes = servidor->peticionesDe("monitorresultados.php").size();
        const int antes = m->respuestas();
        fecha()->setDate(QDate(2026, 3, 4));
        // Checked before any reply is waited for: the tables are emptied by the change of date
        // itself, so the sales of one day are not seen under another.
        for (QTableView* t : {detalle(), numeros(), porAgencia(), porBanca()})
            QCOMPARE(filasVista(t), 0);
        QCOMPARE(m->texto("label_montott"), QStringLiteral("0"));
        QCOMPARE(m->texto("label_juego"), QString());
        QVERIFY(m->esperar(antes + 1));
        QCOMPARE(servidor->peticionesDe("monitorresultados.php").size(), resultadosAntes + 1);
        QCOMPARE(servidor->ultimaConsulta("monitorresultados.php"),
                 QStringLiteral("&f=2026-03-04"));
        // A new date asks only for its results. The draw list is kept, and the sales wait for the
        // button.
        QCOMPARE(servidor->peticionesDe("monitorsorteos2.php").size(), 1);
        QCOMPARE(servidor->peticionesDe("monitorventas.php").size(), 1);

        QVERIFY(m->pulsarActualizar());
        QCOMPARE(servidor->ultimaConsulta("monitorventas.php"),
                 QStringLiteral("&f=2026-03-04&j=01"));
        QVERIFY(m->elegirSorteo(2));
        QCOMPARE(filasVista(detalle()), 0);
        QCOMPARE(m->texto("lineEdit_utilidadS"), QStringLiteral("0"));
        // Choosing another entry clears the screen but downloads no sales: the two requests are
        // those of the button.
        QCOMPARE(servidor->peticionesDe("monitorventas.php").size(), 2);
    }

    void respuestaDeOtroJuegoNoCuenta()
    {
        abrir();
        QVERIFY(m->elegirSorteo(1));
        // Gives the test time to change the selector between the first two replies and the sales.
        servidor->demorar("monitorventas.php", 400);
        const int antes = m->respuestas();
        QTest::mouseClick(m->actualizar(), Qt::LeftButton);
        // The results and the limits (this server has none).
        QVERIFY(m->esperar(antes + 2));
        // While Fauna's sales travel, the operator moves to Triple.
        m->selector()->setCurrentIndex(2);
        // The last two are the results asked for by the new choice and the late sales of Fauna.
        QVERIFY(m->esperar(antes + 4));
        QCOMPARE(filasVista(detalle()), 0);
        QCOMPARE(m->texto("label_juego"), QString());
        QCOMPARE(m->texto("label_montott"), QStringLiteral("0"));
        // The sales reply is discarded, yet it still has to release the button.
        QVERIFY(m->actualizar()->isEnabled());
    }

    void otroSorteoDelMismoJuego()
    {
        abrir();
        QVERIFY(m->elegirSorteo(1));
        servidor->demorar("monitorventas.php", 400);
        const int antes = m->respuestas();
        QTest::mouseClick(m->actualizar(), Qt::LeftButton);
        // The results and the limits (this server has none).
        QVERIFY(m->esperar(antes + 2));
        // Draw 101 is of the same game 01, so the request on its way serves it as well. The draw
        // is picked out when the reply is shown, by the entry chosen at that time.
        m->selector()->setCurrentIndex(0);
        QVERIFY(m->esperar(antes + 4));
        // The reply holds every draw of the game: the new choice is shown from it.
        QCOMPARE(MonitorPrueba::columna(detalle(), 2), QStringList({"T6", "T8", "T5"}));
    }

    void resultadosDeOtroDiaLlegandoTarde()
    {
        // The reply for 4 March is held for 400 ms and the one for 5 March is not, so the older
        // request ends after the date has gone back. Each day has a different winner, which tells
        // whose results were kept.
        servidor->responderCon("monitorresultados.php", [](const PeticionRegistrada& p) {
            if (p.consulta.contains("2026-03-04")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                return QByteArray("1\n01,102,05\n");
            }
            return resultados;
        });
        abrir();
        const int antes = m->respuestas();
        fecha()->setDate(QDate(2026, 3, 4));
        fecha()->setDate(dia);
        QVERIFY(m->esperar(antes + 2));
        // Three from the opening and one for each change of date.
        QCOMPARE(servidor->peticionesDe("monitorresultados.php").size(), 5);
        QVERIFY(m->ventana()->hayResultado("01", "101"));
        QVERIFY(!m->ventana()->hayResultado("01", "102"));
    }

    void montosOrdenadosComoNumeros()
    {
        verSorteo(1);
        // As text, "1,000,050.00" would come before "300.00".
        porAgencia()->sortByColumn(2, Qt::AscendingOrder);
        QCOMPARE(MonitorPrueba::columna(porAgencia(), 2), QStringList({"300.00", "1,000,050.00"}));
        // Both agencies have two plays, and a tie keeps the order the rows had, even when
        // descending.
        porAgencia()->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(MonitorPrueba::columna(porAgencia(), 0), QStringList({"Agencia A", "Agencia C"}));
        detalle()->sortByColumn(6, Qt::AscendingOrder);
        QCOMPARE(MonitorPrueba::columna(detalle(), 6),
                 QStringList({"50.00", "50.00", "70.00", "100.00", "200.00", "1,000,000.00"}));
        // "#" still sorts as text, both ways, ties in their order.
        detalle()->sortByColumn(4, Qt::DescendingOrder);
        QCOMPARE(MonitorPrueba::columna(detalle(), 4),
                 QStringList({"12", "05", "05", "05", "05", "00"}));
        // The plays of 05 come out as T11, T10, T2, T1, the order left by the earlier sort by
        // amount, because the sort is stable.
        detalle()->sortByColumn(4, Qt::AscendingOrder);
        QCOMPARE(MonitorPrueba::columna(detalle(), 2),
                 QStringList({"T4", "T11", "T10", "T2", "T1", "T3"}));
        // As text, "350.00" would come first when descending.
        numeros()->sortByColumn(2, Qt::DescendingOrder);
        QCOMPARE(MonitorPrueba::columna(numeros(), 0), QStringList({"00", "05"}));
    }

    void eleccionEnElDetalle()
    {
        verSorteo(1);
        // Row 1 is T1, a play of 05; the click selects it, so every play of 05 lights up.
        m->pulsarCelda(detalle(), 1, 2);
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 0), QString());
        // The plays that count are lit up to the amount, columns 0 to 6, while the deleted one in
        // row 3 is lit in its status column too. left(8) keeps the comparison to the visible
        // columns.
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 1), QStringLiteral("0123456"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 2), QStringLiteral("0123456"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 3).left(8), QStringLiteral("01234567"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 4), QStringLiteral("0123456"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 5), QString());
        QCOMPARE(m->texto("lineEdit_animal"), QStringLiteral("Jaguar"));
        // The deleted 70 is lit but not counted: 200 + 100 + 50 in three plays. At the factor of
        // 30 that is the prize of 10,500.
        QCOMPARE(m->texto("lineEdit_jugadas"), QStringLiteral("3"));
        QCOMPARE(m->texto("lineEdit_monto"), QStringLiteral("350.00"));
        // Factor 30.
        QCOMPARE(m->texto("lineEdit_premio"), QStringLiteral("10,500.00"));
        QCOMPARE(m->texto("lineEdit_premioS"), QStringLiteral("10,500.00"));
        QCOMPARE(m->texto("lineEdit_utilidadS"), QStringLiteral("989,820.00"));
        // The supposed prize is added to the real 1,500 of the day, and the day's profit drops by
        // the same 10,500 to 988,800.
        QCOMPARE(m->texto("label_premios"), QStringLiteral("12,000.00"));
        QCOMPARE(m->texto("label_utilidad"), QStringLiteral("988,800.00"));
        QCOMPARE(m->estilo("lineEdit_utilidadS"), QString());

        // A click on a lit cell of another play of 05 unselects it: nothing is chosen.
        m->pulsarCelda(detalle(), 2, 0);
        QVERIFY(!celdaSeleccionada(detalle(), 2, 0));
        for (int f = 0; f < filasVista(detalle()); ++f)
            QCOMPARE(MonitorPrueba::elegidas(detalle(), f).left(8), QString());
        QCOMPARE(m->texto("lineEdit_animal"), QString());
        // After unselecting, the count and the amounts go to zero while the name goes blank, and
        // the totals return to what they were before any choice.
        QCOMPARE(m->texto("lineEdit_jugadas"), QStringLiteral("0"));
        QCOMPARE(m->texto("lineEdit_monto"), QStringLiteral("0.00"));
        QCOMPARE(m->texto("lineEdit_premio"), QStringLiteral("0.00"));
        QCOMPARE(m->texto("lineEdit_premioS"), QStringLiteral("0"));
        QCOMPARE(m->texto("lineEdit_utilidadS"), QStringLiteral("1,000,320.00"));
        QCOMPARE(m->texto("label_premios"), QStringLiteral("1,500.00"));
        QCOMPARE(m->texto("label_utilidad"), QStringLiteral("999,300.00"));

        // A million on 00 pays 30 million: both profits go red.
        m->pulsarCelda(detalle(), 0, 5);
        QCOMPARE(m->texto("lineEdit_premio"), QStringLiteral("30,000,000.00"));
        QCOMPARE(m->texto("lineEdit_utilidadS"), QStringLiteral("-28,999,680.00"));
        QCOMPARE(m->estilo("lineEdit_utilidadS"), estiloRojo);
        // 1,000,800 net less the real 1,500 and the supposed 30,000,000.
        QCOMPARE(m->texto("label_utilidad"), QStringLiteral("-29,000,700.00"));
        QCOMPARE(m->estilo("label_utilidad"), estiloRojo);
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 1), QString());
    }

    void eleccionEnElResumen()
    {
        verSorteo(1);
        elegirResumen();
        m->pulsarCelda(numeros(), 1, 0);
        // Bank 02's play is listed first although bank 01's come earlier in the reply, so this
        // table does not follow the order of the server.
        QCOMPARE(MonitorPrueba::columna(jugadasNumero(), 0),
                 QStringList({"Banca Dos", "Banca Uno", "Banca Uno"}));
        QCOMPARE(MonitorPrueba::columna(jugadasNumero(), 1),
                 QStringList({"Agencia C", "Agencia A", "Agencia A"}));
        QCOMPARE(MonitorPrueba::columna(jugadasNumero(), 2),
                 QStringList({"50.00", "200.00", "100.00"}));
        QCOMPARE(alineacionCelda(jugadasNumero(), 0, 2),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(jugadasNumero()->isSortingEnabled());
        // The deleted 05 is lit but not listed.
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 3).left(8), QStringLiteral("01234567"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 4), QStringLiteral("0123456"));
        QCOMPARE(m->texto("lineEdit_jugadas"), QStringLiteral("3"));
        QCOMPARE(m->texto("lineEdit_premio"), QStringLiteral("10,500.00"));

        // Another number replaces the hypothetical prize, it does not add to it.
        m->pulsarCelda(numeros(), 0, 1);
        QCOMPARE(MonitorPrueba::columna(jugadasNumero(), 0), QStringList({"Banca Dos"}));
        // The real 1,500 plus 30,000,000. Had the prize of 05 stayed in, it would be 30,012,000.
        QCOMPARE(m->texto("label_premios"), QStringLiteral("30,001,500.00"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 4), QString());
    }

    void eleccionConResultado()
    {
        verSorteo(0);
        elegirResumen();
        // 05 in a draw won by 12: the draw tab shows 05's prize, the day stays real.
        m->pulsarCelda(numeros(), 0, 0);
        // Bank 03 also played 05, but that play was deleted, so it is not listed.
        QCOMPARE(MonitorPrueba::columna(jugadasNumero(), 0), QStringList({"Banca Dos"}));
        QCOMPARE(m->texto("lineEdit_animal"), QStringLiteral("Jaguar"));
        QCOMPARE(m->texto("lineEdit_jugadas"), QStringLiteral("1"));
        QCOMPARE(m->texto("lineEdit_monto"), QStringLiteral("300.00"));
        QCOMPARE(m->texto("lineEdit_premio"), QStringLiteral("9,000.00"));
        QCOMPARE(m->texto("lineEdit_premioS"), QStringLiteral("9,000.00"));
        // 480 net less 300 at 30 to 1. The draw's tab answers "what if 05 had won", while the
        // day's labels keep the 1,500 really paid.
        QCOMPARE(m->texto("lineEdit_utilidadS"), QStringLiteral("-8,520.00"));
        QCOMPARE(m->estilo("lineEdit_utilidadS"), estiloRojo);
        QCOMPARE(m->texto("label_premios"), QStringLiteral("1,500.00"));
        QCOMPARE(m->texto("label_utilidad"), QStringLiteral("-1,020.00"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 0), QStringLiteral("0123456"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 1).left(8), QStringLiteral("01234567"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 2), QString());
    }

    void resultadoSinJugadasDelGanador()
    {
        // Gives draw 102 a result, 33, that nobody played: there is no row to light and no number
        // to drill into.
        servidor->responder("monitorresultados.php", "2\n01,101,12\n01,102,33\n");
        verSorteo(1);
        QCOMPARE(detalle()->selectionModel()->selectedIndexes().size(), 0);
        QCOMPARE(m->texto("lineEdit_animal"), QString());
        // The click lights 05's plays; the drill-down clears the last one and stops.
        m->pulsarCelda(detalle(), 1, 2);
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 1).left(8), QStringLiteral("01234567"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 3).left(8), QStringLiteral("01234567"));
        QCOMPARE(MonitorPrueba::elegidas(detalle(), 4).left(8), QString());
        QCOMPARE(m->texto("lineEdit_animal"), QString());
        // Blank and not "0": the drill-down never got as far as filling these fields.
        QCOMPARE(m->texto("lineEdit_jugadas"), QString());
        QCOMPARE(m->texto("lineEdit_premioS"), QStringLiteral("0"));
        QCOMPARE(m->texto("lineEdit_utilidadS"), QStringLiteral("1,000,320.00"));
        // The day counts the open draw as drawn: it has a result.
        QCOMPARE(m->texto("label_montott"), QStringLiteral("1,000,850.00"));
    }

    void resumenSumaSobreLoMostrado()
    {
        verSorteo(1);
        // 0.004 is too small to move the shown 350.00, but it is still a play, so the count goes
        // from 3 to 4. 07 has no row yet and gets one, with no name because Fauna has none for it.
        m->ventana()->actualizar_resumen("05", 0.004);
        m->ventana()->actualizar_resumen("07", 12.5);
        QCOMPARE(MonitorPrueba::columna(numeros(), 2),
                 QStringList({"1000000.00", "350.00", "12.50"}));
        QCOMPARE(MonitorPrueba::columna(numeros(), 3), QStringList({"1", "4", "1"}));
        QCOMPARE(MonitorPrueba::columna(numeros(), 1), QStringList({"Ballena", "Jaguar", ""}));
    }

    void limpiarDejaLoDeReferencia()
    {
        verSorteo(1);
        // A number is chosen first, so the drill-down fields and the list of its plays hold
        // something for limpiar to clear.
        m->pulsarCelda(detalle(), 1, 2);
        m->ventana()->limpiar();
        for (QTableView* t : {detalle(), numeros(), porAgencia(), porBanca(), jugadasNumero()})
            QCOMPARE(filasVista(t), 0);
        // The names and the fields of the choice go blank, while the totals below go back to "0",
        // as in a window just opened.
        for (const char* c : {"lineEdit_animal", "lineEdit_jugadas", "lineEdit_monto",
                              "lineEdit_premio", "label_juego"})
            QCOMPARE(m->texto(c), QString());
        for (const char* c : {"label_jugadas", "label_monto", "label_premios", "lineEdit_premioS",
                              "lineEdit_vnetaS"})
            QCOMPARE(m->texto(c), QStringLiteral("0"));
        // Only what came from the sales is cleared. The draws, banks and agencies remain, so the
        // window can go on without repeating its opening requests.
        QCOMPARE(m->selector()->count(), 3);
        QCOMPARE(m->ventana()->banca("01"), QStringLiteral("Banca Uno"));
        QCOMPARE(m->ventana()->agenciaTab2("01111"), -1);
    }
};

// Supplies main and runs the private slots, with init and cleanup around each test and once more
// for each row of its data. The class with Q_OBJECT is defined in a .cpp, so its moc file has to
// be included here, after it.
QTEST_MAIN(tst_monitor2)
#include "tst_monitor2.moc"
