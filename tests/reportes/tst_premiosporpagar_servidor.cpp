// "Premios por Pagar": opened from the menu on the reference server's demo network, every
// figure and owed ticket of the demo period against sums taken from the server's own
// plays; the limited account's entry; a reply that is no answer; the reading of replies.

#include "app/mainwindow.h"
#include "core/globales.h"
#include "exportar/impresionventanas.h"
#include "guiones/guionespremiosporpagar.h"
#include "reportes/cuentaspremios.h"
#include "reportes/premiosporpagar.h"
#include "tests/reportes/dialogosreportes.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/sesionprueba.h"
#include "tests/support/ventanaprueba.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The one "today" of the server tests: the reference server's clock is set to it, entrar() waits
// until the program has taken it over, and the expected ages are counted from it.
const QDate hoy(2026, 6, 15);

// Cents as the console shows money: "1,234.50".
QString dinero(qint64 centimos)
{
    // 123450 gives "1234" here, the comma goes in at position 1, and the remainder 50 completes
    // "1,234.50".
    QString entero = QString::number(centimos / 100);
    for (int i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, QLatin1Char(','));
    // The remainder is padded to two digits, so 5 cents become ".05" and not ".5".
    return entero + QStringLiteral(".%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// One agency's (or bank's) figures, summed here from the stored plays.
struct Cifras {
    QString banca, nombreBanca, agencia, nombreAgencia;
    // Whole cents, so the sums are exact. After any number of sumar() calls ganado = pagado +
    // debe, and debe = hasta7 + hasta30 + mas30.
    qint64 tickets = 0, ganado = 0, pagado = 0, debe = 0, hasta7 = 0, hasta30 = 0, mas30 = 0;

    void sumar(qint64 premio, bool pagada, int dias)
    {
        // Counts one for each play row added, paid or not; two winning plays on the same ticket
        // count as two.
        ++tickets;
        ganado += premio;
        (pagada ? pagado : debe) += premio;
        // Only unpaid prizes have an age. The limits belong to the younger group: 7 days goes to
        // hasta7, 8 and 30 to hasta30, 31 to mas30.
        if (!pagada)
            (dias <= 7 ? hasta7 : dias <= 30 ? hasta30 : mas30) += premio;
    }
    // The first two cells come from the caller because the same layout serves an agency's row and
    // a bank's "Total banca" row. The order of the rest must match the table's headings.
    QStringList fila(const QString& nombre, const QString& segunda) const
    {
        return {nombre,         segunda,        QString::number(tickets), dinero(ganado),
                dinero(pagado), dinero(debe),   dinero(hasta7),           dinero(hasta30),
                dinero(mas30)};
    }
};

// The test reads these columns by position: 0 bank code, 1 bank name, 2 agency code joined from
// its three parts, 3 agency name, 4 prize in cents, 5 paid, 6 date, 7 ticket, 8 and 9 the names
// that form "Sorteo", 10 number. A column added in the middle would shift them. The two parameters
// are the first and last day, both included, and the ORDER BY is also the row order expected of
// the drill-down.
const QString sqlPremiadas = QStringLiteral(
    "SELECT j.banca, b.nombre, j.parte2 || j.parte3 || j.parte4, a.nombre, j.premio, j.pagada, "
    "j.fecha, j.ticket, g.nombre, s.nombre, j.numero FROM jugadas j "
    "JOIN bancas b ON b.codigo = j.banca "
    "JOIN agencias a ON a.banca = j.banca AND a.parte2 = j.parte2 AND a.parte3 = j.parte3 "
    "AND a.parte4 = j.parte4 JOIN juegos g ON g.codigo = j.juego "
    "JOIN sorteos s ON s.juego = j.juego AND s.codigo = j.sorteo "
    "WHERE j.premio > 0 AND j.eliminada = 0 AND j.fecha BETWEEN ? AND ? "
    "ORDER BY j.banca, j.parte2, j.parte3, j.parte4, j.fecha, j.juego, j.sorteo, j.id");

} // namespace

// Starting the reference server once serves all the tests here, while each login gets its own
// environment and main window. Expected figures are not written down: they are summed from the
// server's own database file and compared with what the window shows, so the demo data may change
// as long as each age still has something owed.
class tst_premiosporpagar_servidor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<MainWindow> ventana;
    RespondedorModal respondedor;
    OpcionesReferencia opciones;

    // The environment comes first, since the server file is written for the program to find in it.
    // The login follows, and only then the main window, which is built for the account that has
    // just logged in.
    void entrar(const QString& cuenta, const QString& clave)
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor->escribirArchivoServidor();
        respondedor.limpiar();
        iniciarSesionEn(respondedor, cuenta, clave);
        ventana = std::make_unique<MainWindow>();
        QVERIFY(respondedor.esperar());
        // The date does not arrive at once, so this keeps the event loop running for up to ten
        // seconds. Without the wait a query could run before the program has the server's day.
        QTRY_COMPARE_WITH_TIMEOUT(fechaActual, hoy, 10000);
    }

    // Gives null when the menu entry is missing or disabled, when no visible window results, or
    // when no reply comes within 30 seconds, so callers check one pointer for all of these.
    PremiosPorPagar* consultar(const QDate& desde, const QDate& hasta)
    {
        auto* entrada = ventana->findChild<QAction*>(QStringLiteral("actionPremios_por_Pagar"));
        if (!entrada || !entrada->isEnabled())
            return nullptr;
        entrada->trigger();
        // value(0) on an empty list gives null instead of failing, and the next check catches it.
        auto* p = ventana->findChildren<PremiosPorPagar*>().value(0);
        if (!p || !p->isVisible())
            return nullptr;
        // Counting starts before the dates are set and the button is clicked, so the reply cannot
        // slip past.
        ContadorRespuestas contador(p);
        p->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(desde);
        p->findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->setDate(hasta);
        QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("pushButton_consultar")),
                          Qt::LeftButton);
        return contador.esperar(1, 30000) ? p : nullptr;
    }

    QTableWidget* tabla(PremiosPorPagar* p, const char* nombre)
    {
        return p->findChild<QTableWidget*>(QLatin1String(nombre));
    }

private slots:
    void initTestCase()
    {
        // The clock has to be in the options before the server is constructed from them.
        opciones.reloj = hoy.toString(Qt::ISODate) + QStringLiteral(" 10:20:30");
        servidor = std::make_unique<ServidorReferencia>(opciones);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void cleanup()
    {
        QVERIFY(respondedor.esperar());
        QVERIFY(!RespondedorModal::modalAbierto());
        // The window goes before the environment it runs in. The server stays up for the next test
        // and is stopped in cleanupTestCase().
        ventana.reset();
        entorno.reset();
    }

    void cleanupTestCase() { servidor.reset(); }

    // Only setupUi() runs here, with no MainWindow code and no login, so this checks the state
    // stored in the form itself: the entry is off until the program turns it on.
    void laEntradaEmpiezaApagadaEnElFormulario()
    {
        QMainWindow w;
        Ui::MainWindow ui;
        ui.setupUi(&w);
        QVERIFY(!ui.actionPremios_por_Pagar->isEnabled());
        QCOMPARE(ui.actionPremios_por_Pagar->text(), QStringLiteral("Premios por Pagar"));
        QVERIFY(ui.menuReportes->actions().contains(ui.actionPremios_por_Pagar));
    }

    // The entry still exists for this account and is merely disabled, which is why it can be
    // dereferenced without a check.
    void cuentaLimitadaNoLaTiene()
    {
        entrar(ServidorReferencia::loginLimitado(), opciones.claveLimitada);
        QVERIFY(!ventana->findChild<QAction*>(QStringLiteral("actionPremios_por_Pagar"))
                     ->isEnabled());
    }

    // Two months around the demo: every age of what is owed shows, each from the store.
    void periodoDeLaDemoIgualAlAlmacen()
    {
        entrar(ServidorReferencia::loginRoot(), opciones.claveRoot);
        // 60 days back is 2026-04-16, far enough for plays older than 30 days to fall inside the
        // period.
        const QDate desde = hoy.addDays(-60);
        PremiosPorPagar* p = consultar(desde, hoy);
        QVERIFY2(p, "premiosporpagar.php was not answered, or the window did not open");

        // Read straight from the server's database, without passing through premiosporpagar.php,
        // so a mistake in that reply cannot hide in the expected values.
        const QVector<QVariantList> jugadas = AlmacenServidor(servidor->rutaBase())
            .filas(sqlPremiadas, {desde.toString(Qt::ISODate), hoy.toString(Qt::ISODate)});
        // With few or no rows the comparisons below would pass while proving little.
        QVERIFY(jugadas.size() > 100);
        QMap<QString, Cifras> agencias; // key: bank and agency codes, sorted as the report
        QMap<QString, Cifras> bancas;
        Cifras total;
        QVector<QVariantList> debidas;
        for (const QVariantList& j : jugadas) {
            // The bank code leads the key because an agency code need not be unique across banks.
            // It also makes the map run in bank and then agency order.
            const QString clave = j.at(0).toString() + j.at(2).toString();
            // operator[] creates an entry with zero sums the first time a key appears, so no
            // separate first case is needed.
            Cifras& a = agencias[clave];
            a.banca = j.at(0).toString();
            a.nombreBanca = j.at(1).toString();
            a.agencia = j.at(2).toString();
            a.nombreAgencia = j.at(3).toString();
            const bool pagada = j.at(5).toInt() == 1;
            // Days from the play to today: 2026-06-08 gives 7 and still counts in the first week.
            const int dias = QDate::fromString(j.at(6).toString(), Qt::ISODate).daysTo(hoy);
            a.sumar(j.at(4).toLongLong(), pagada, dias);
            // Each play is added three times, to its agency, its bank and the grand total, so the
            // three levels are sums of the same rows.
            bancas[a.banca].sumar(j.at(4).toLongLong(), pagada, dias);
            bancas[a.banca].nombreBanca = a.nombreBanca;
            total.sumar(j.at(4).toLongLong(), pagada, dias);
            if (!pagada)
                debidas << j;
        }
        // The demo owes something in every age.
        QVERIFY(total.hasta7 > 0 && total.hasta30 > 0 && total.mas30 > 0);
        QVERIFY(total.pagado > 0);

        QTableWidget* t = tabla(p, "tableWidget_agencias");
        QCOMPARE(encabezados(t), (QStringList{"Banca", "Agencia", "Tickets", "Ganado", "Pagado",
                                              "Por pagar", "0-7 días", "8-30 días",
                                              "Más de 30 días"}));
        QVector<QStringList> esperadas;
        // Rebuilds the table's row order: for each bank in code order its agencies, then its total
        // row. The bank is compared through the map key because the banca field of these entries
        // is never filled in.
        for (auto b = bancas.cbegin(); b != bancas.cend(); ++b) {
            for (const Cifras& a : agencias)
                if (a.banca == b.key())
                    esperadas << a.fila(a.nombreBanca, a.nombreAgencia);
            esperadas << b->fila(b->nombreBanca, QStringLiteral("Total banca"));
        }
        // The row count is compared first, so the loop below does not ask for rows that the table
        // lacks.
        QCOMPARE(t->rowCount(), esperadas.size());
        for (int i = 0; i < esperadas.size(); ++i)
            QCOMPARE(filaTabla(t, i), esperadas.at(i));

        // The order matters as well as the names: further down, the document's totals are compared
        // with this list by index.
        const QVector<QPair<const char*, qint64>> totales{
            {"lineEdit_ganado", total.ganado},   {"lineEdit_pagado", total.pagado},
            {"lineEdit_porPagar", total.debe},   {"lineEdit_hasta7", total.hasta7},
            {"lineEdit_hasta30", total.hasta30}, {"lineEdit_mas30", total.mas30}};
        for (const auto& c : totales)
            QCOMPARE(p->findChild<QLineEdit*>(QLatin1String(c.first))->text(), dinero(c.second));

        // No row chosen: every owed ticket.
        QTableWidget* k = tabla(p, "tableWidget_tickets");
        QCOMPARE(encabezados(k), (QStringList{"Agencia", "Ticket", "Sorteo", "Número", "Premio",
                                              "Fecha", "Días"}));
        QCOMPARE(k->rowCount(), debidas.size());

        // The drill-down of one agency, row by row.
        t->selectRow(0);
        // Row 0 is the first agency of the first bank, which is also the first key of the map.
        const Cifras& primera = agencias.first();
        QVector<QStringList> suyas;
        // Both codes are compared, since the agency code alone could also match another bank's
        // agency. The order of debidas is kept, as the rows are then compared one by one.
        for (const QVariantList& j : debidas)
            if (j.at(0).toString() == primera.banca && j.at(2).toString() == primera.agencia) {
                const QDate fecha = QDate::fromString(j.at(6).toString(), Qt::ISODate);
                suyas << QStringList{j.at(3).toString(),
                                     j.at(7).toString(),
                                     j.at(8).toString() + " " + j.at(9).toString(),
                                     j.at(10).toString(),
                                     dinero(j.at(4).toLongLong()),
                                     fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                     QString::number(fecha.daysTo(hoy))};
            }
        // An agency with nothing owed would make the comparison of its tickets an empty one.
        QVERIFY(!suyas.isEmpty());
        QCOMPARE(k->rowCount(), suyas.size());
        for (int i = 0; i < suyas.size(); ++i)
            QCOMPARE(filaTabla(k, i), suyas.at(i));
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("label_detalle"))->text(),
                 QStringLiteral("Tickets por pagar: %1 (%2)")
                     .arg(primera.nombreAgencia)
                     .arg(suyas.size()));

        // A bank's total row: the bank's owed tickets.
        const int filaBanca = columnaTabla(t, 1).indexOf(QStringLiteral("Total banca"));
        t->selectRow(filaBanca);
        // The comparison adds 1 or 0, so this counts the bank's owed plays across its agencies.
        int deLaBanca = 0;
        for (const QVariantList& j : debidas)
            deLaBanca += j.at(0).toString() == primera.banca;
        QCOMPARE(k->rowCount(), deLaBanca);

        for (const char* accion : {"accionExportarCsv", "accionImprimir", "accionExportarPdf"})
            QVERIFY2(p->findChild<QAction*>(QLatin1String(accion)), accion);
        // The printed report: both tables as shown, the totals under the first.
        const DocumentoReporte doc = documentoPremiosPorPagar(p);
        QCOMPARE(doc.titulo, QStringLiteral("Premios por Pagar"));
        QCOMPARE(doc.tablas.size(), 2);
        QCOMPARE(doc.tablas.at(0).contenido.filas.size(), esperadas.size());
        // The bank's total row is still selected, so the document must carry that bank's tickets
        // and not the full list.
        QCOMPARE(doc.tablas.at(1).contenido.filas.size(), deLaBanca);
        QCOMPARE(doc.tablas.at(0).totales.size(), totales.size());
        for (int i = 0; i < totales.size(); ++i)
            QCOMPARE(doc.tablas.at(0).totales.at(i).second.texto, dinero(totales.at(i).second));
        // The folder and the PDF in it are deleted when this object goes out of scope.
        QTemporaryDir carpeta;
        QVERIFY(escribirPdf(p, doc, carpeta.filePath(QStringLiteral("premios.pdf"))) > 0);
    }

    // The week alone: nothing from before it, so nothing older than seven days.
    void soloLaSemana()
    {
        entrar(ServidorReferencia::loginRoot(), opciones.claveRoot);
        // Both ends count, so ages run from 0 to 7 days and the whole debt must fall in the first
        // group.
        PremiosPorPagar* p = consultar(hoy.addDays(-7), hoy);
        QVERIFY2(p, "premiosporpagar.php was not answered, or the window did not open");
        QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("lineEdit_hasta30"))->text(),
                 QStringLiteral("0.00"));
        QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("lineEdit_mas30"))->text(),
                 QStringLiteral("0.00"));
        // The date in the query is hoy minus 7 days written out: moving hoy means changing it too.
        // The one sum has to match two fields, because with the older groups at zero hasta7 and
        // porPagar are equal.
        const qint64 debe = AlmacenServidor(servidor->rutaBase())
                                .valor(QStringLiteral("SELECT SUM(premio) FROM jugadas WHERE "
                                                      "premio > 0 AND eliminada = 0 AND "
                                                      "pagada = 0 AND fecha >= '2026-06-08'"))
                                .toLongLong();
        QVERIFY(debe > 0);
        QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("lineEdit_hasta7"))->text(), dinero(debe));
        QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("lineEdit_porPagar"))->text(), dinero(debe));
    }
};

// The window against a fixture, and the reading of the reply.
class tst_premiosporpagar_lectura : public QObject {
    Q_OBJECT

private slots:
    void respuestaFallidaMuestraLaCaja_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("cuerpo");
        // The body is well formed and complete, so it must be the status that brings up the error
        // box. The next row is the opposite case, a good status with nothing in the body.
        QTest::newRow("500 con cuerpo")
            << 500 << QByteArray("01,B,0100101,A,1,5.00,0.00,5.00,5.00,0.00,0.00\n_FIN_\n_FIN_\n");
        QTest::newRow("cuerpo vacío") << 200 << QByteArray();
    }

    void respuestaFallidaMuestraLaCaja()
    {
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        // Locals are destroyed in reverse order, so the main window goes first, then the
        // responder, the server and the environment.
        EntornoPrueba entorno;
        ServidorPrueba servidor;
        RespondedorModal respondedor;
        auto v = abrirVentanaPrincipal(servidor, respondedor);
        servidor.responder(QStringLiteral("premiosporpagar.php"), cuerpo);
        servidor.ponerEstado(QStringLiteral("premiosporpagar.php"), estado);
        auto* p = abrirDesdeMenu<PremiosPorPagar>(v.get(), "actionPremios_por_Pagar");
        QVERIFY(p);
        // Clicks the button and returns what the box showed; an empty class name means that none
        // appeared.
        const CajaVista caja = pulsarHastaCaja(respondedor, p, "pushButton_consultar");
        QVERIFY2(!caja.clase.isEmpty(), "no box was shown");
        QCOMPARE(caja.titulo, QStringLiteral("Error"));
        QCOMPARE(caja.texto, QStringLiteral("No hubo respuesta del servidor"));
        QCOMPARE(p->findChild<QTableWidget*>(QStringLiteral("tableWidget_agencias"))->rowCount(), 0);
        QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("lineEdit_ganado"))->text(), QString());
        // A failed query must leave the button usable, or the user could not try again.
        QVERIFY(p->findChild<QPushButton*>(QStringLiteral("pushButton_consultar"))->isEnabled());
    }

    void lectura_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("agencias");
        QTest::addColumn<QStringList>("tickets");
        QTest::addColumn<bool>("completa");
        // One valid line for each section of a reply; the rows below combine them with good and
        // bad surroundings.
        const QString a = QStringLiteral("01,Oriente,0100101,La Ceiba,3,60.50,10.25,50.25,20.00,"
                                         "0.25,30.00\n");
        const QString k = QStringLiteral("01,0100101,La Ceiba,77,02,Granja,03,10:30 AM,"
                                         "2026-05-06,16,30.00,40\n");
        // Figures are expected without trailing zeros because arg() writes a double in its
        // shortest general form: 60.50 becomes 60.5 and 20.00 becomes 20.
        const QStringList leida{"01|0100101|3|60.5|10.25|50.25|20|0.25|30"};
        const QStringList ticket{"0100101|77|Granja 10:30 AM|16|30|2026-05-06|40"};
        QTest::newRow("entera") << a + "_FIN_\n" + k + "_FIN_\n" << leida << ticket << true;
        // Without the closing mark the lines already received are still read, but completa is
        // false, which is how a cut-off reply can be told from a whole one.
        QTest::newRow("sin el segundo _FIN_") << a + "_FIN_\n" + k << leida << ticket << false;
        // Lines with too few fields are dropped in both sections without spoiling the good ones,
        // and text after the second _FIN_ is ignored.
        QTest::newRow("líneas cortas se saltan")
            << "1,2,3\n" + a + "_FIN_\n1,2\n" + k + "_FIN_\nluego,nada\n" << leida << ticket
            << true;
        // Two marks with nothing between them are a complete answer with no rows, unlike the empty
        // body tested above.
        QTest::newRow("nada que pagar") << "_FIN_\n_FIN_\n" << QStringList() << QStringList()
                                        << true;
    }

    void lectura()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, agencias);
        QFETCH(QStringList, tickets);
        QFETCH(bool, completa);
        const ReportePremiosPorPagar r = leerPremiosPorPagar(texto);
        // Each record is flattened to one line of text, so that a single comparison covers its
        // fields, the number of records and their order.
        QStringList vistas, vistos;
        for (const PremiosAgencia& a : r.agencias)
            vistas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                          .arg(a.banca, a.agencia)
                          .arg(a.tickets)
                          .arg(a.ganado)
                          .arg(a.pagado)
                          .arg(a.porPagar)
                          .arg(a.hasta7)
                          .arg(a.hasta30)
                          .arg(a.mas30);
        for (const TicketPorPagar& t : r.tickets)
            vistos << QStringLiteral("%1|%2|%3 %4|%5|%6|%7|%8")
                          .arg(t.agencia, t.ticket, t.nombreJuego, t.nombreSorteo, t.numero)
                          .arg(t.premio)
                          .arg(t.fecha.toString(Qt::ISODate))
                          .arg(t.dias);
        QCOMPARE(vistas, agencias);
        QCOMPARE(vistos, tickets);
        QCOMPARE(r.completa, completa);
    }

    void sumasPorBancaYTickets()
    {
        // a and b share an agency code under different banks, while a and c share bank 01 without
        // being neighbours. Grouping by agency code, or only joining adjacent rows, would give
        // wrong totals.
        PremiosAgencia a{"01", "Oriente", "0100101", "A", 2, 10.10, 0.10, 10.00, 10.00, 0, 0};
        PremiosAgencia b{"02", "Centro", "0100101", "B", 1, 0.20, 0, 0.20, 0, 0.20, 0};
        PremiosAgencia c{"01", "Oriente", "0100201", "C", 4, 5.05, 5.00, 0.05, 0, 0, 0.05};
        const QVector<PremiosAgencia> bancas = totalesPorBanca({a, b, c});
        QCOMPARE(bancas.size(), 2);
        QCOMPARE(bancas.at(0).banca, QStringLiteral("01"));
        // Bank 01 is a plus c: 2 + 4 = 6 tickets, and 10.10 + 5.05 = 15.15 won. The amounts are
        // doubles, so they are compared after formatting to two decimals and not bit by bit.
        QCOMPARE(bancas.at(0).tickets, 6);
        QCOMPARE(formatoNumero(bancas.at(0).ganado, 2), QStringLiteral("15.15"));
        QCOMPARE(formatoNumero(bancas.at(0).mas30, 2), QStringLiteral("0.05"));
        QCOMPARE(bancas.at(1).nombreBanca, QStringLiteral("Centro"));
        const PremiosAgencia total = sumarPremios({a, b, c});
        // 10.00 + 0.20 + 0.05 = 10.25 owed over both banks, and 2 + 1 + 4 = 7 tickets.
        QCOMPARE(formatoNumero(total.porPagar, 2), QStringLiteral("10.25"));
        QCOMPARE(total.tickets, 7);

        TicketPorPagar t1, t2, t3;
        t1.banca = "01", t1.agencia = "0100101", t1.ticket = "1";
        t2.banca = "02", t2.agencia = "0100101", t2.ticket = "2";
        t3.banca = "01", t3.agencia = "0100201", t3.ticket = "3";
        auto numeros = [](const QVector<TicketPorPagar>& v) {
            QStringList r;
            for (const TicketPorPagar& t : v)
                r << t.ticket;
            return r;
        };
        // Ticket 2 has the same agency code under bank 02 and must stay out.
        QCOMPARE(numeros(ticketsDe({t1, t2, t3}, "01", "0100101")), QStringList({"1"}));
        // With no agency given the whole bank matches, as for a "Total banca" row; with no bank
        // either, every ticket does, as when no row is chosen. The original order is kept.
        QCOMPARE(numeros(ticketsDe({t1, t2, t3}, "01", QString())), QStringList({"1", "3"}));
        QCOMPARE(numeros(ticketsDe({t1, t2, t3}, QString(), QString())),
                 QStringList({"1", "2", "3"}));
    }

    void urlConSusClaves()
    {
        EntornoPrueba entorno;
        escribirArchivoServidor("10.0.0.5\n");
        // The line break that ends the server file must not reach the address. The first date goes
        // out as d and the second as h, both in ISO form, and the query starts with "?&".
        QCOMPARE(urlPremiosPorPagar(QDate(2026, 5, 1), QDate(2026, 6, 15)).toString(QUrl::FullyEncoded),
                 QStringLiteral("http://10.0.0.5/Solvira/SolviraSU/premiosporpagar.php"
                                "?&d=2026-05-01&h=2026-06-15"));
    }
};

// Written by hand because QTEST_MAIN runs a single test class and this program has two.
int main(int argc, char* argv[])
{
    // Has to exist before any widget is created and outlive both test objects.
    QApplication app(argc, argv);
    int fallos = 0;
    {
        // The inner blocks destroy each test object, with whatever it still holds, before the next
        // one is built. This class works with fixtures and needs no reference server.
        tst_premiosporpagar_lectura prueba;
        fallos += QTest::qExec(&prueba, argc, argv);
    }
    {
        tst_premiosporpagar_servidor prueba;
        fallos += QTest::qExec(&prueba, argc, argv);
    }
    // The sum of both failure counts is the exit code, so zero means that neither class had a
    // failure.
    return fallos;
}

#include "tst_premiosporpagar_servidor.moc"
