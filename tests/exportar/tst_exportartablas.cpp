// A table written out as seen (CSV) and a report painted into a PDF, on hand-made tables.

#include "exportar/contenidotabla.h"
#include "exportar/guardararchivo.h"
#include "exportar/impresionventanas.h"
#include "exportar/menutablas.h"
#include "monitor/celdasmonitor.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Passed to both numeric columns of the hand-made table. rojosYAlineacion relies on it when it
// expects an amount cell to report right alignment and a name cell not to.
constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;

// A file that can't be opened gives a marker text instead of an empty array, so a failed
// comparison shows that the file is missing and not merely empty.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Returns what the program wrote to standard output. A program that fails to start or runs past 30
// seconds gives an empty string, which then fails the caller's text checks. The exit code and the
// error output are not looked at.
QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// init() builds a fresh environment, dialog and table for each test. The CSV tests set elegida,
// trigger the export action and compare the bytes on disk. The PDF tests build a DocumentoReporte
// directly and inspect the result with the poppler tools. Files go to the current directory, and
// two tests list its whole contents, so it must start out empty.
class tst_exportartablas : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    // Owns the table through Qt parenting. Declared after entorno so that it is destroyed first,
    // the same order cleanup() follows.
    std::unique_ptr<QDialog> ventana;
    // Not owned here: it dies with ventana, so the pointer is valid only between armarTabla() and
    // the end of the test.
    QTableWidget* tabla = nullptr;
    RespondedorModal respondedor;
    QString elegida; // what the save dialog answers

    // Four columns, the last hidden; amounts sort by their number.
    void armarTabla()
    {
        ventana = std::make_unique<QDialog>();
        tabla = new QTableWidget(ventana.get());
        tabla->setObjectName(QStringLiteral("tableWidget_prueba"));
        auto* capa = new QVBoxLayout(ventana.get());
        capa->addWidget(tabla);
        tabla->setColumnCount(4);
        tabla->setHorizontalHeaderLabels({QStringLiteral("Banca"), QStringLiteral("#\nJug"),
                                          QStringLiteral("Monto"), QStringLiteral("codAgencia")});
        tabla->setColumnHidden(3, true);
        struct Fila {
            const char* banca;
            int jugadas;
            const char* monto;
            double valor;
            const char* clave;
        };
        // The names cover a comma, quotes, a line feed and a non-ASCII letter. The amounts tell
        // numeric from text order: descending text would put 9.29 first, descending numbers put it
        // third.
        const Fila filas[] = {{"Norte, A", 3, "1,500.00", 1500, "01-1"},
                              {"El \"Sur\"", 10, "200.00", 200, "02-1"},
                              {"Línea\nDos", 1, "-12,345.60", -12345.6, "03-1"},
                              {"Añil", 7, "9.29", 9.29, "04-1"}};
        tabla->setRowCount(4);
        for (int f = 0; f < 4; ++f) {
            tabla->setItem(f, 0, new QTableWidgetItem(QString::fromUtf8(filas[f].banca)));
            tabla->setItem(
                f, 1,
                new CeldaNumero(QString::number(filas[f].jugadas), filas[f].jugadas, derecha));
            tabla->setItem(
                f, 2,
                new CeldaNumero(QString::fromLatin1(filas[f].monto), filas[f].valor, derecha));
            tabla->setItem(f, 3, new QTableWidgetItem(QString::fromLatin1(filas[f].clave)));
        }
        // Only the amount of the third row is red; rojosYAlineacion looks for it at row 2, column
        // 2.
        tabla->item(2, 2)->setForeground(Qt::red);
        // Comes after the table is in the dialog and filled. The export actions are later found as
        // children of the table, not of the dialog.
        instalarExportacion(ventana.get());
    }

    // Gives null when the table has no action of that name, which csvComoSeVe checks before using
    // it.
    QAction* accion(const char* nombre) const
    {
        return tabla->findChild<QAction*>(QLatin1String(nombre));
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        respondedor.limpiar();
        elegida.clear();
        // The lambda captures this and reads elegida when the export asks for a path, so a test
        // can set the path after init(). Left empty, it stands for a cancelled dialog.
        ponerElectorArchivo([this](QWidget*, const QString&, const QString&) { return elegida; });
        armarTabla();
    }

    void cleanup()
    {
        QVERIFY(respondedor.esperar());
        QVERIFY(!RespondedorModal::modalAbierto());
        ventana.reset();
        entorno.reset();
    }

    void csvComoSeVe()
    {
        tabla->sortItems(2, Qt::DescendingOrder);
        QAction* exportar = accion("accionExportarCsv");
        QVERIFY(exportar);
        QCOMPARE(exportar->text(), QStringLiteral("Exportar a CSV..."));
        QCOMPARE(tabla->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(tabla->actions().contains(exportar));
        elegida = QDir::current().filePath(QStringLiteral("tabla"));
        exportar->trigger();
        // Suffix added; hidden column out; amounts plain, in the order on screen.
        const QByteArray esperado = "\xEF\xBB\xBF"
                                    "Banca,\"#\nJug\",Monto\r\n"
                                    "\"Norte, A\",3,1500.00\r\n"
                                    "\"El \"\"Sur\"\"\",10,200.00\r\n"
                                    "A\xC3\xB1il,7,9.29\r\n"
                                    "\"L\xC3\xADnea\nDos\",1,-12345.60\r\n";
        QCOMPARE(leer(elegida + QStringLiteral(".csv")), esperado);
    }

    void columnasMovidasYFilasOcultas()
    {
        // Moves the amount to the first visual position while its logical index stays 2. The
        // expected file therefore shows that columns are written in visual order. With row 1
        // hidden and no sorting, three rows remain in insertion order.
        tabla->horizontalHeader()->moveSection(2, 0);
        tabla->setRowHidden(1, true);
        elegida = QDir::current().filePath(QStringLiteral("movida.csv"));
        accion("accionExportarCsv")->trigger();
        const QByteArray esperado = "\xEF\xBB\xBF"
                                    "Monto,Banca,\"#\nJug\"\r\n"
                                    "1500.00,\"Norte, A\",3\r\n"
                                    "-12345.60,\"L\xC3\xADnea\nDos\",1\r\n"
                                    "9.29,A\xC3\xB1il,7\r\n";
        QCOMPARE(leer(elegida), esperado);
    }

    void atajoEnLaTablaEnfocada()
    {
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        tabla->setFocus();
        // Focus arrives through the event loop, so it is polled for; a key sent earlier might not
        // reach the shortcut.
        QTRY_VERIFY(tabla->hasFocus());
        elegida = QDir::current().filePath(QStringLiteral("atajo.csv"));
        QTest::keyClick(tabla, Qt::Key_E, Qt::ControlModifier);
        // The literal is split after the byte order mark because B and a are hex digits: joined,
        // \xBFBa would be read as one escape.
        QVERIFY(leer(elegida).startsWith("\xEF\xBB\xBF"
                                         "Banca,"));
    }

    void cancelarNoEscribe()
    {
        accion("accionExportarCsv")->trigger();
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }

    void escrituraFallida()
    {
        // A folder that is a regular file: not even root can write under it.
        QFile bloqueo(QDir::current().filePath(QStringLiteral("archivo")));
        QVERIFY(bloqueo.open(QIODevice::WriteOnly));
        bloqueo.close();
        elegida = QDir::current().filePath(QStringLiteral("archivo/tabla.csv"));
        // The answer is arranged before the trigger, since a modal error box would hold trigger()
        // until something closes it.
        respondedor.responder();
        accion("accionExportarCsv")->trigger();
        QVERIFY(respondedor.esperar());
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
        QVERIFY2(respondedor.ultima().texto.startsWith(QStringLiteral("No se pudo guardar")),
                 qPrintable(respondedor.ultima().texto));
        // Only the blocking file may remain, so a failed export leaves no partial or temporary
        // file behind.
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("archivo")});
    }

    void rojosYAlineacion()
    {
        const ContenidoTabla c = contenidoTabla(tabla);
        // Three headers from four columns: the hidden one is left out, so index 2 is still the
        // amount.
        QCOMPARE(c.encabezados.size(), 3);
        QCOMPARE(c.filas.size(), 4);
        QVERIFY(c.filas.at(2).at(2).rojo);
        QVERIFY(!c.filas.at(0).at(2).rojo);
        QVERIFY(c.filas.at(0).at(2).derecha);
        QVERIFY(!c.filas.at(0).at(0).derecha);
    }

    // The same document is painted twice with only the flag changed. The black case shows that no
    // other part of the page is red.
    void rojoEnElPdf_data()
    {
        QTest::addColumn<bool>("rojo");
        QTest::newRow("rojo") << true;
        QTest::newRow("negro") << false;
    }
    void rojoEnElPdf()
    {
        QFETCH(bool, rojo);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("poppler-utils is not installed");
        DocumentoReporte d;
        d.titulo = QStringLiteral("Rojos");
        TablaDocumento t;
        t.contenido.encabezados << QStringLiteral("Utilidad");
        t.contenido.anchos << 100;
        t.contenido.filas.append({CeldaVista{QStringLiteral("-88,888,888.88"), rojo, true}});
        t.totales.append(
            {QStringLiteral("Total"), CeldaVista{QStringLiteral("-1.00"), rojo, true}});
        d.tablas << t;
        const QString ruta = QDir::current().filePath(QStringLiteral("rojo.pdf"));
        QCOMPARE(escribirPdf(nullptr, d, ruta), 1);
        // With -singlefile the tool adds .png to the given name and no page number, so the output
        // is exactly rojo.png. The returned text is not needed, as loading the image shows whether
        // it worked.
        ejecutar(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                            QStringLiteral("-singlefile"), ruta,
                            QDir::current().filePath(QStringLiteral("rojo"))});
        const QImage imagen(QDir::current().filePath(QStringLiteral("rojo.png")));
        QVERIFY(!imagen.isNull());
        int rojos = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) {
                const QColor c = imagen.pixelColor(x, y);
                // Each match adds 1. Pure red (255, 0, 0) counts; black fails the red limit, and a
                // half-blended edge such as (255, 128, 128) fails the green one.
                rojos += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        QCOMPARE(rojos > 0, rojo);
    }

    void pdfPaginado_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("totales");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<int>("conFilas"); // pages that hold rows, each with the header
        // A4 is 842 pt high: 770 inside the margins, 750 above the foot. Page 1: title 24,
        // one line 14, gap 10, header 18 leave 684 = 48 rows of 14; later pages: header 18,
        // 732 = 52 rows.
        QTest::newRow("una fila") << 1 << 2 << 1 << 1;
        // A total takes the height of a row: 46 + 2 = 48 lines fill page 1 exactly. One more line
        // would need a second page.
        QTest::newRow("46 filas y dos totales") << 46 << 2 << 1 << 1;
        QTest::newRow("49 filas") << 49 << 0 << 2 << 2;
        // 48 + 52 = 100 rows fill two pages, so both totals land on a third page that has no rows
        // and no column header.
        QTest::newRow("100 filas, totales en la tercera") << 100 << 2 << 3 << 2;
        // Page 2 takes the other 51 rows, and its 52nd line is just enough for the total.
        QTest::newRow("99 filas y un total") << 99 << 1 << 2 << 2;
    }
    void pdfPaginado()
    {
        QFETCH(int, filas);
        QFETCH(int, totales);
        QFETCH(int, paginas);
        QFETCH(int, conFilas);
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdfinfo.isEmpty() || pdftotext.isEmpty())
            QSKIP("poppler-utils is not installed");
        DocumentoReporte d;
        d.titulo = QStringLiteral("Reporte de prueba");
        d.lineas << QStringLiteral("Desde: 08/06/2026   Hasta: 14/06/2026");
        d.hecho = QDateTime(QDate(2026, 6, 15), QTime(10, 20, 30));
        TablaDocumento t;
        t.contenido.encabezados << QStringLiteral("Banca") << QStringLiteral("Monto");
        t.contenido.anchos << 100 << 100;
        for (int i = 0; i < filas; ++i)
            t.contenido.filas.append({CeldaVista{QStringLiteral("Fila%1").arg(i + 1)},
                                      CeldaVista{QStringLiteral("1,000.00"), false, true}});
        for (int i = 0; i < totales; ++i)
            t.totales.append({QStringLiteral("Total%1").arg(i + 1),
                              CeldaVista{QStringLiteral("-7,777.25"), true, true}});
        d.tablas << t;
        const QString ruta = QDir::current().filePath(QStringLiteral("r.pdf"));
        // escribirPdf returns the number of pages it painted; pdfinfo then confirms the same count
        // from the file itself.
        QCOMPARE(escribirPdf(nullptr, d, ruta), paginas);
        const QString info = ejecutar(pdfinfo, {ruta});
        // The line end in the pattern keeps an expected 1 from matching 10 or 12.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(paginas))),
                 qPrintable(info));
        const QString texto =
            ejecutar(pdftotext, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        QVERIFY(texto.contains(QStringLiteral("Reporte de prueba")));
        QVERIFY(texto.contains(QStringLiteral("Generado: 15/06/2026 10:20:30")));
        // arg() replaces both %1 marks, so this looks for the foot of the last page, such as
        // "Página 3 de 3".
        QVERIFY(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
        QVERIFY(texto.contains(QStringLiteral("Fila%1").arg(filas)));
        // The header is on every page.
        QCOMPARE(texto.count(QStringLiteral("Banca")), conFilas);
        for (int i = 0; i < totales; ++i)
            QVERIFY(texto.contains(QStringLiteral("Total%1").arg(i + 1)));
    }
};

// Widgets need a QApplication, which this main creates. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_exportartablas)
#include "tst_exportartablas.moc"
