// "Premios por Pagar" against a fixture: the record it keeps while it fills follows what
// the user sees (columns moved and hidden, rows sorted, the drilled-down row), its
// negative figures are red on screen and in print, and a failed reply leaves nothing
// behind to print.

#include "app/mainwindow.h"
#include "core/globales.h"
#include "exportar/guardararchivo.h"
#include "reportes/premiosporpagar.h"
#include "tests/reportes/dialogosreportes.h"
#include "tests/support/sesionprueba.h"
#include "tests/support/ventanaprueba.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Two banks; the second owes a negative figure over 30 days (an adjustment), enough to
// make the grand total of that age negative.
const QByteArray respuesta =
    "01,Oriente,0100101,La Ceiba,2,60.50,10.25,50.25,20.00,0.25,30.00\n"
    "01,Oriente,0100102,Bosque,1,5.00,0.00,5.00,5.00,0.00,0.00\n"
    "02,Centro,0200101,Bravo,1,7.00,0.00,7.00,0.00,47.00,-40.00\n"
    "_FIN_\n"
    "01,0100101,La Ceiba,77,02,Granja,03,10:30 AM,2026-05-06,16,30.00,40\n"
    "01,0100101,La Ceiba,81,01,Fauna,01,9:00 AM,2026-06-10,05,20.25,5\n"
    "01,0100102,Bosque,90,01,Fauna,02,10:00 AM,2026-06-12,07,5.00,3\n"
    "02,0200101,Bravo,95,01,Fauna,01,9:00 AM,2026-06-01,09,7.00,14\n"
    "_FIN_\n";

// A file that can't be opened comes back as a marker text, not as empty bytes, so a failed
// comparison shows whether the export wrote nothing or was never written.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

} // namespace

// Each test starts from a fresh environment, server and main window with one query already
// answered by init(). It then changes what the tables show and compares two outputs of the same
// record: the CSV that csv() exports and the document that documentoPremiosPorPagar() builds.
class tst_premiosporpagar_registro : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<MainWindow> ventana;
    RespondedorModal respondedor;
    // Borrowed, not owned: init() gets it from the menu entry and cleanup() clears it before the
    // main window is destroyed.
    PremiosPorPagar* premios = nullptr;
    QString elegida; // what the save dialog answers

    // The name is the table's object name. Callers use the result without checking it, so renaming
    // a table in the form means renaming it here as well.
    QTableWidget* tabla(const char* nombre) const
    {
        return premios->findChild<QTableWidget*>(QLatin1String(nombre));
    }

    // True means that a reply arrived, not that it was a good one: fallidaNoDejaNada() expects
    // true for a status 500 as well.
    bool consultar()
    {
        // The counter has to exist before the click, or a quick reply could come in uncounted and
        // the wait would run out.
        ContadorRespuestas contador(premios);
        QTest::mouseClick(premios->findChild<QPushButton*>(QStringLiteral("pushButton_consultar")),
                          Qt::LeftButton);
        return contador.esperar(1);
    }

    // The table's CSV, through its menu entry, as the user exports it.
    QByteArray csv(const char* nombreTabla)
    {
        elegida = QDir::current().filePath(QLatin1String(nombreTabla) + QStringLiteral(".csv"));
        // An earlier export under the same name would otherwise be read back as if this one had
        // written it.
        QFile::remove(elegida);
        // The action is looked up under the table itself, since both tables have one with this
        // name. The file is read as soon as trigger() returns, so the export has to finish within
        // that call.
        tabla(nombreTabla)->findChild<QAction*>(QStringLiteral("accionExportarCsv"))->trigger();
        return leer(elegida);
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        respondedor.limpiar();
        elegida.clear();
        // The lambda reads the member when the dialog would open, not now, so csv() can set a new
        // path just before each export.
        ponerElectorArchivo([this](QWidget*, const QString&, const QString&) { return elegida; });
        ventana = abrirVentanaPrincipal(*servidor, respondedor);
        // The reply has to be in place before consultar() clicks the button at the end of this
        // method.
        servidor->responder(QStringLiteral("premiosporpagar.php"), respuesta);
        premios = abrirDesdeMenu<PremiosPorPagar>(ventana.get(), "actionPremios_por_Pagar");
        QVERIFY2(premios, "the menu entry opened no window");
        QVERIFY2(consultar(), "premiosporpagar.php was not answered");
    }

    void cleanup()
    {
        QVERIFY(respondedor.esperar());
        QVERIFY(!RespondedorModal::modalAbierto());
        // The chooser installed by init() captures this test object, so it is removed before the
        // rest is taken down.
        ponerElectorArchivo({});
        premios = nullptr;
        // Teardown runs opposite to init(): the window goes while its server still exists, and the
        // environment goes last.
        ventana.reset();
        servidor.reset();
        entorno.reset();
    }

    void agenciasConColumnasMovidasYOcultas()
    {
        QTableWidget* t = tabla("tableWidget_agencias");
        t->setColumnHidden(2, true);
        // moveSection() takes visual positions, and a hidden column keeps its own. Position 5 is
        // therefore still "Por pagar" after "Tickets" (2) is hidden, and it becomes the first
        // column of the CSV.
        t->horizontalHeader()->moveSection(5, 0);
        QCOMPARE(csv("tableWidget_agencias"),
                 QByteArray("\xEF\xBB\xBF"
                            "Por pagar,Banca,Agencia,Ganado,Pagado,0-7 días,8-30 días,"
                            "Más de 30 días\r\n"
                            "50.25,Oriente,La Ceiba,60.50,10.25,20.00,0.25,30.00\r\n"
                            "5.00,Oriente,Bosque,5.00,0.00,5.00,0.00,0.00\r\n"
                            "55.25,Oriente,Total banca,65.50,10.25,25.00,0.25,30.00\r\n"
                            "7.00,Centro,Bravo,7.00,0.00,0.00,47.00,-40.00\r\n"
                            "7.00,Centro,Total banca,7.00,0.00,0.00,47.00,-40.00\r\n"));
    }

    // Sorted on screen, the rows leave their places in the record: CSV and print follow
    // the screen.
    void ticketsOrdenadosEnPantalla()
    {
        QTableWidget* k = tabla("tableWidget_tickets");
        // Descending by ticket gives 95, 90, 81, 77, the reverse of the order in which the
        // fixture's rows arrive.
        k->sortItems(1, Qt::DescendingOrder);
        k->setColumnHidden(0, true);
        k->horizontalHeader()->moveSection(4, 0);
        QCOMPARE(csv("tableWidget_tickets"),
                 QByteArray("\xEF\xBB\xBF"
                            "Premio,Ticket,Sorteo,Número,Fecha,Días\r\n"
                            "7.00,95,Fauna 9:00 AM,09,01/06/2026,14\r\n"
                            "5.00,90,Fauna 10:00 AM,07,12/06/2026,3\r\n"
                            "20.25,81,Fauna 9:00 AM,05,10/06/2026,5\r\n"
                            "30.00,77,Granja 10:30 AM,16,06/05/2026,40\r\n"));
        const DocumentoReporte d = documentoPremiosPorPagar(premios);
        // Table 1 of the document is the tickets table, and cell 1 of its rows is the ticket code.
        // value() gives an empty text for a missing row or cell, so a short document fails the
        // comparison instead of stopping the program.
        QCOMPARE(d.tablas.at(1).contenido.textos().value(0).value(1), QStringLiteral("95"));
        QCOMPARE(d.tablas.at(1).contenido.textos().value(3).value(1), QStringLiteral("77"));
    }

    // The drilled-down row's tickets and caption replace the previous ones in the record.
    void filaElegida()
    {
        QTableWidget* t = tabla("tableWidget_agencias");
        t->sortItems(1, Qt::AscendingOrder); // Bosque, Bravo, La Ceiba, Total banca x2
        // Before the sort, row 1 was Bosque with ticket 90. Getting Bravo's ticket 95 proves that
        // the drill-down follows the row on screen and not its old index.
        t->selectRow(1);
        // The byte order mark stands in a literal of its own because a hex escape takes in as many
        // hex digits as follow: joined to "Agencia", the A would become part of the last escape.
        QCOMPARE(csv("tableWidget_tickets"),
                 QByteArray("\xEF\xBB\xBF"
                            "Agencia,Ticket,Sorteo,Número,Premio,Fecha,Días\r\n"
                            "Bravo,95,Fauna 9:00 AM,09,7.00,01/06/2026,14\r\n"));
        const DocumentoReporte d = documentoPremiosPorPagar(premios);
        QCOMPARE(d.tablas.at(1).titulo, QStringLiteral("Tickets por pagar: Bravo (1)"));
        QCOMPARE(d.tablas.at(0).contenido.textos().value(1).value(1), QStringLiteral("Bravo"));
    }

    void rojosEnPantallaYEnElDocumento()
    {
        auto* mas30 = premios->findChild<QLineEdit*>(QStringLiteral("lineEdit_mas30"));
        // 30.00 + 0.00 - 40.00 = -10.00 over the three agencies; the bank total rows are not added
        // again. The 8-30 days total is 0.25 + 0.00 + 47.00 = 47.25, so that field keeps an empty
        // style.
        QCOMPARE(mas30->text(), QStringLiteral("-10.00"));
        QCOMPARE(mas30->styleSheet(), estiloRojo);
        QVERIFY(premios->findChild<QLineEdit*>(QStringLiteral("lineEdit_hasta30"))
                    ->styleSheet()
                    .isEmpty());
        QTableWidget* t = tabla("tableWidget_agencias");
        // One digit per column, 1 for red. Row 3 is Bravo, whose -40.00 stands in the ninth
        // column; row 0 is La Ceiba, with no negative figure.
        QCOMPARE(rojosFila(t, 3), QStringLiteral("000000001"));
        QCOMPARE(rojosFila(t, 0), QStringLiteral("000000000"));

        const DocumentoReporte d = documentoPremiosPorPagar(premios);
        const TablaDocumento& a = d.tablas.at(0);
        // The totals run from "Ganado" to "Más de 30 días", so index 5 is the negative one and the
        // other five must stay plain.
        QCOMPARE(a.totales.size(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(a.totales.at(i).second.rojo, i == 5);
        QCOMPARE(a.totales.at(5).second.texto, QStringLiteral("-10.00"));
        // Rows 3 and 4 are Bravo and its bank's total, both -40.00 in column 8. Row 2 is the total
        // of Oriente, 30.00 there, and must not be red.
        QVERIFY(a.contenido.filas.at(3).at(8).rojo);
        QVERIFY(a.contenido.filas.at(4).at(8).rojo);
        QVERIFY(!a.contenido.filas.at(2).at(8).rojo);
    }

    // After a reply that is no answer there is nothing left of the last one to print.
    void fallidaNoDejaNada()
    {
        servidor->ponerEstado(QStringLiteral("premiosporpagar.php"), 500);
        // The answer to the error box is prepared before the click, because the box is modal and
        // would otherwise hold up the wait in consultar().
        respondedor.responder();
        QVERIFY(consultar());
        QVERIFY2(respondedor.esperar(), "no box was shown");
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
        const DocumentoReporte d = documentoPremiosPorPagar(premios);
        QVERIFY(d.tablas.at(0).contenido.filas.isEmpty());
        QVERIFY(d.tablas.at(1).contenido.filas.isEmpty());
        // The total cells are still in the document, but with neither the old text nor the old
        // red.
        for (const auto& total : d.tablas.at(0).totales) {
            QVERIFY(total.second.texto.isEmpty());
            QVERIFY(!total.second.rojo);
        }
        // An empty table still exports its header line, here in the default column order because
        // the window is new for this test.
        QCOMPARE(csv("tableWidget_agencias"),
                 QByteArray("\xEF\xBB\xBF"
                            "Banca,Agencia,Tickets,Ganado,Pagado,Por pagar,0-7 días,8-30 días,"
                            "Más de 30 días\r\n"));
    }
};

// The test class is declared in this .cpp, so its moc output has to be included below it for the
// Q_OBJECT parts to link.
QTEST_MAIN(tst_premiosporpagar_registro)
#include "tst_premiosporpagar_registro.moc"
