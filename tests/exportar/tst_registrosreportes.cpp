// Printing and export of the reports from records built here, with no window at all.

#include "exportar/documentosreportes.h"
#include "exportar/impresionventanas.h"
#include "exportar/menutablas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds small report records by hand and checks what they become: table contents, report
// documents, the exact bytes of a CSV, or the text of a PDF. The helpers at the top make single
// cells, a three-row table, a list of seven figures and a full prize record. A test then sets a
// view or a few fields on its own copy, hands it to contenidoRegistro or a documento function, and
// compares the result. Slots ending in _data supply the rows for the slot of the same name. Files
// go to temporary directories and no state is shared, so the tests can run in any order.
CeldaVista texto(const char* t)
{
    return CeldaVista{QString::fromUtf8(t), false, false};
}

// A figure differs from a text by the last flag, which stands it to the right. Red is the caller's
// choice and is not worked out from the sign: "-20.00" without the second argument would stay
// black.
CeldaVista cifra(const char* t, bool rojo = false)
{
    return CeldaVista{QString::fromUtf8(t), rojo, true};
}

// Banks of a super-bank report: name and two figures, the second red when negative.
TablaRegistro bancas()
{
    TablaRegistro t;
    // The header with a line break, the comma in "Norte, A", the thousands comma in "1,500.00" and
    // the ñ of "Añil" each exercise a different CSV rule. Changing one of these values changes the
    // bytes expected in vistaDeLaTabla_data.
    t.encabezados << QStringLiteral("Banca") << QStringLiteral("Venta\nBruta")
                  << QStringLiteral("Utilidad");
    t.filas << QVector<CeldaVista>{texto("Norte, A"), cifra("1,500.00"), cifra("-20.00", true)}
            << QVector<CeldaVista>{texto("Sur"), cifra("200.00"), cifra("30.00")}
            << QVector<CeldaVista>{texto("Añil"), cifra("9.29"), cifra("1.00")};
    return t;
}

// value() gives an empty list for a row that does not exist, so a missing row shows up as a failed
// comparison and not as an assertion inside at().
QStringList textosFila(const ContenidoTabla& c, int fila)
{
    return c.textos().value(fila);
}

// Returns what the program wrote to standard output. The result is a null string if it cannot be
// started or has not ended within 30 seconds. The exit code is not looked at, so callers must
// check the text itself.
QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QVector<CeldaVista> siete(const char* primera)
{
    QVector<CeldaVista> r;
    r << cifra(primera);
    // Six zeros follow the caller's figure, and only the last, index 6, is red. Since its text is
    // "0.00", a test that finds it red knows the flag was carried over and not derived from a
    // minus sign.
    for (int i = 1; i < 7; ++i)
        r << cifra("0.00", i == 6);
    return r;
}


// "Premios por Pagar" as a window would record it: one agency, its bank's total row, and
// two owed tickets; the bank's total row owes a negative figure (an adjustment).
RegistroPremiosPorPagar premios()
{
    RegistroPremiosPorPagar r;
    r.desde = QDate(2026, 5, 16);
    r.hasta = QDate(2026, 6, 15);
    r.agencias.encabezados << QStringLiteral("Banca") << QStringLiteral("Agencia")
                           << QStringLiteral("Tickets") << QStringLiteral("Por pagar");
    // The total row is an ordinary row of the table. Its last cell, row 1 and column 3, is the red
    // one that premiosPorPagar looks for.
    r.agencias.filas << QVector<CeldaVista>{texto("Oriente"), texto("La Ceiba"), cifra("2"),
                                            cifra("1,250.00")}
                     << QVector<CeldaVista>{texto("Oriente"), texto("Total banca"), cifra("2"),
                                            cifra("-3.50", true)};
    r.tickets.encabezados << QStringLiteral("Agencia") << QStringLiteral("Ticket")
                          << QStringLiteral("Sorteo") << QStringLiteral("Premio");
    // The smaller prize comes first, so a view sorted from the highest has to swap the rows, and a
    // view that was ignored cannot pass unnoticed.
    r.tickets.filas << QVector<CeldaVista>{texto("La Ceiba"), cifra("77"),
                                           texto("Granja 10:30 AM"), cifra("30.00")}
                    << QVector<CeldaVista>{texto("La Ceiba"), cifra("81"),
                                           texto("Fauna, 9:00 AM"), cifra("1,220.00")};
    r.detalle = QStringLiteral("Tickets por pagar: La Ceiba (2)");
    const char* const cifras[] = {"1,300.00", "50.00", "1,250.00", "20.00", "0.00", "-12.00"};
    // Here red does follow the sign, so only "-12.00", the last of the six, gets it. The
    // right-hand flag stays false: premiosPorPagar can find it true only if the document sets it.
    for (const char* c : cifras)
        r.totales << CeldaVista{QString::fromLatin1(c), c[0] == '-', false};
    return r;
}

} // namespace

class tst_registrosreportes : public QObject {
    Q_OBJECT

private slots:
    // An empty column list means all the columns, but an empty row list is ambiguous. The flag
    // filasElegidas settles it: false shows every row, true shows just the rows listed, even if
    // there are none.
    void vistaDeLaTabla_data()
    {
        QTest::addColumn<QVector<int>>("columnas");
        QTest::addColumn<bool>("filasElegidas");
        QTest::addColumn<QVector<int>>("filas");
        QTest::addColumn<QByteArray>("csv");
        // Kept apart from the text that follows because a hex escape takes every hex digit after
        // it: in one literal, \xBF followed by the B of "Banca" would be read as a single, too
        // large value.
        const QByteArray bom = "\xEF\xBB\xBF";
        // Fields with a comma or a line break are quoted, figures lose their thousands comma
        // ("1,500.00" becomes 1500.00) and each record ends in CR LF.
        QTest::newRow("sin vista: todo, en orden")
            << QVector<int>() << false << QVector<int>()
            << bom + "Banca,\"Venta\nBruta\",Utilidad\r\n"
                     "\"Norte, A\",1500.00,-20.00\r\n"
                     "Sur,200.00,30.00\r\n"
                     "A\xC3\xB1il,9.29,1.00\r\n";
        // The list gives record columns in the order shown: 2 (Utilidad) first, then 0 (Banca).
        // Column 1 is hidden simply by not being listed.
        QTest::newRow("columnas movidas y una oculta")
            << QVector<int>{2, 0} << false << QVector<int>()
            << bom + "Utilidad,Banca\r\n"
                     "-20.00,\"Norte, A\"\r\n"
                     "30.00,Sur\r\n"
                     "1.00,A\xC3\xB1il\r\n";
        QTest::newRow("filas ordenadas, una oculta")
            << QVector<int>() << true << QVector<int>{2, 0}
            << bom + "Banca,\"Venta\nBruta\",Utilidad\r\n"
                     "A\xC3\xB1il,9.29,1.00\r\n"
                     "\"Norte, A\",1500.00,-20.00\r\n";
        // The same empty row list as in the first case, but with the flag set: only the header is
        // left.
        QTest::newRow("ninguna fila a la vista")
            << QVector<int>{0} << true << QVector<int>() << bom + "Banca\r\n";
        // The table has rows 0 to 2, so 7 and -1 are skipped without leaving a blank line, and
        // only row 1 (Sur) remains.
        QTest::newRow("una fila que ya no está")
            << QVector<int>{0} << true << QVector<int>{1, 7, -1} << bom + "Banca\r\nSur\r\n";
    }
    void vistaDeLaTabla()
    {
        QFETCH(QVector<int>, columnas);
        QFETCH(bool, filasElegidas);
        QFETCH(QVector<int>, filas);
        QFETCH(QByteArray, csv);
        TablaRegistro t = bancas();
        t.vista.columnas = columnas;
        t.vista.filasElegidas = filasElegidas;
        t.vista.filas = filas;
        const ContenidoTabla c = contenidoRegistro(t);
        // There must be one width per visible column even though these views give no widths at
        // all.
        QCOMPARE(c.anchos.size(), c.encabezados.size());
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("tabla.csv"));
        QVERIFY(escribirCsv(nullptr, c, ruta));
        QFile archivo(ruta);
        // Opened without the Text flag, so that line ends are not translated and the CR LF pairs
        // are compared as written.
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QCOMPARE(archivo.readAll(), csv);
    }

    void anchosYColores()
    {
        TablaRegistro t = bancas();
        t.vista.columnas = {2, 1};
        // Widths go by position in the view, not by column of the record: 80 belongs to the first
        // column shown, which is record column 2.
        t.vista.anchos = {80};
        const ContenidoTabla c = contenidoRegistro(t);
        // A width the view does not give is the default one.
        QCOMPARE(c.anchos, (QVector<int>{80, 100}));
        // With the view {2, 1}, the first cell of each row is Utilidad: "-20.00" is red in row 0
        // and "30.00" is not in row 1. The second cell is the sales figure. The flags must travel
        // with their cells when columns move.
        QVERIFY(c.filas.at(0).at(0).rojo);
        QVERIFY(!c.filas.at(1).at(0).rojo);
        QVERIFY(c.filas.at(0).at(1).derecha);
    }

    // With no super bank its line is left out altogether, not printed with an empty name.
    void ventasBancas_data()
    {
        QTest::addColumn<QString>("superBanca");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("con super banca")
            << QStringLiteral("Gran Banca")
            << QStringList{QStringLiteral("Desde: 08/06/2026   Hasta: 14/06/2026"),
                           QStringLiteral("Super Banca: Gran Banca")};
        QTest::newRow("sin super banca")
            << QString() << QStringList{QStringLiteral("Desde: 08/06/2026   Hasta: 14/06/2026")};
    }
    void ventasBancas()
    {
        QFETCH(QString, superBanca);
        QFETCH(QStringList, lineas);
        RegistroVentasBancas r;
        r.desde = QDate(2026, 6, 8);
        r.hasta = QDate(2026, 6, 14);
        r.superBanca = superBanca;
        r.agencias = bancas();
        r.bancas = bancas();
        // Both tables start from the same data. Limiting just this one to two columns shows that
        // each table follows its own view: three headers in the first, two in the second.
        r.bancas.vista.columnas = {0, 1};
        r.etiquetaVenta = QStringLiteral("Total Venta");
        r.etiquetaComision = QStringLiteral("Total Comisión");
        // Made with texto(), so its right-hand flag starts false, while the other total starts
        // true. Both must reach the document with their own text and colour.
        r.totalVenta = texto("1,709.29");
        r.totalComision = cifra("-3.00", true);
        // The time is passed in rather than read from the clock, which lets the test compare it
        // exactly.
        const QDateTime hecho(QDate(2026, 6, 15), QTime(10, 20, 30));
        const DocumentoReporte d = documentoVentasBancas(r, hecho);
        QCOMPARE(d.titulo, QStringLiteral("Ventas Bancas"));
        QCOMPARE(d.lineas, lineas);
        QCOMPARE(d.hecho, hecho);
        QCOMPARE(d.tablas.size(), 2);
        QCOMPARE(d.tablas.at(0).titulo, QStringLiteral("Ventas por agencia"));
        QVERIFY(d.tablas.at(0).totales.isEmpty());
        // The header's line break is for the screen only.
        QCOMPARE(d.tablas.at(0).contenido.encabezados,
                 (QStringList{QStringLiteral("Banca"), QStringLiteral("Venta Bruta"),
                              QStringLiteral("Utilidad")}));
        const TablaDocumento& b = d.tablas.at(1);
        QCOMPARE(b.titulo, QStringLiteral("Ventas por banca"));
        QCOMPARE(b.contenido.encabezados.size(), 2);
        QCOMPARE(b.totales.size(), 2);
        QCOMPARE(b.totales.at(0).first, QStringLiteral("Total Venta"));
        QCOMPARE(b.totales.at(0).second.texto, QStringLiteral("1,709.29"));
        // Totals stand to the right whatever the record says; red as shown.
        QVERIFY(b.totales.at(0).second.derecha);
        QVERIFY(!b.totales.at(0).second.rojo);
        QCOMPARE(b.totales.at(1).first, QStringLiteral("Total Comisión"));
        QVERIFY(b.totales.at(1).second.rojo);
    }

    // A second table needs both a particular bank and detail rows. The cases cover one without the
    // other: "TODAS" with detail rows gives one table, and so does "Sur" without them. An empty
    // bank name is shown as "TODAS".
    void reporteX_data()
    {
        QTest::addColumn<QString>("banca");
        QTest::addColumn<bool>("conDetalle");
        QTest::addColumn<QString>("lineaBanca");
        QTest::addColumn<int>("tablas");
        QTest::newRow("una banca abierta") << QStringLiteral("Norte, A") << true
                                           << QStringLiteral("Banca: Norte, A") << 2;
        QTest::newRow("todas") << QStringLiteral("TODAS") << true
                               << QStringLiteral("Banca: TODAS") << 1;
        QTest::newRow("sin banca aún")
            << QString() << false << QStringLiteral("Banca: TODAS") << 1;
        QTest::newRow("banca sin líneas")
            << QStringLiteral("Sur") << false << QStringLiteral("Banca: Sur") << 1;
    }
    void reporteX()
    {
        QFETCH(QString, banca);
        QFETCH(bool, conDetalle);
        QFETCH(QString, lineaBanca);
        QFETCH(int, tablas);
        RegistroReporteX r;
        r.desde = QDate(2026, 6, 1);
        r.hasta = QDate(2026, 6, 2);
        r.superBanca = QStringLiteral("Gran Banca");
        r.banca = banca;
        r.bancas = bancas();
        r.generales = siete("1,709.29");
        if (conDetalle)
            r.detalle = bancas();
        // Filled in every case, even without detail rows, so the cases with one table also show
        // that these totals alone do not bring in the second.
        r.detalles = siete("1,500.00");
        const DocumentoReporte d = documentoReporteX(r, QDateTime());
        QCOMPARE(d.titulo, QStringLiteral("Reporte de Ventas Super Banca"));
        QCOMPARE(d.lineas, (QStringList{QStringLiteral("Desde: 01/06/2026   Hasta: 02/06/2026"),
                                        QStringLiteral("Super Banca: Gran Banca"), lineaBanca}));
        QCOMPARE(d.tablas.size(), tablas);
        // The labels come from the document, not from the record, which holds just seven cells.
        // Their order is therefore the rule that ties each figure to its name.
        const char* const etiquetas[] = {"Venta Bruta", "Comisión",      "Venta Neta", "Premios",
                                         "Utilidad",    "Participación", "Saldo"};
        for (const TablaDocumento& t : d.tablas) {
            QCOMPARE(t.totales.size(), 7);
            for (int i = 0; i < 7; ++i)
                QCOMPARE(t.totales.at(i).first, QString::fromUtf8(etiquetas[i]));
            // siete() marks index 6 alone, so checking 6 and its neighbour 5 would reveal colours
            // shifted by one place.
            QVERIFY(t.totales.at(6).second.rojo);
            QVERIFY(!t.totales.at(5).second.rojo);
        }
        QCOMPARE(d.tablas.at(0).titulo, QStringLiteral("Bancas"));
        // The first figure tells the two lists apart: "1,709.29" comes from generales and
        // "1,500.00" from detalles. If they were swapped, this line would fail.
        QCOMPARE(d.tablas.at(0).totales.at(0).second.texto, QStringLiteral("1,709.29"));
        // Needed because at(1) would assert in the cases where the document has a single table.
        if (tablas == 2) {
            QCOMPARE(d.tablas.at(1).titulo, QStringLiteral("Detalle de ") + banca);
            QCOMPARE(d.tablas.at(1).totales.at(0).second.texto, QStringLiteral("1,500.00"));
        }
    }

    void bitacora_data()
    {
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("linea");
        QTest::newRow("sin filtros") << QString() << QString()
                                     << QStringLiteral("Juego: TODOS   Cuenta: TODAS");
        QTest::newRow("con filtros") << QStringLiteral("A1") << QStringLiteral("jefe")
                                     << QStringLiteral("Juego: A1   Cuenta: jefe");
    }
    void bitacora()
    {
        QFETCH(QString, juego);
        QFETCH(QString, cuenta);
        QFETCH(QString, linea);
        RegistroBitacoraMostrada r;
        r.desde = QDate(2026, 6, 14);
        r.hasta = QDate(2026, 6, 15);
        r.juego = juego;
        r.cuenta = cuenta;
        r.registros = bancas();
        const DocumentoReporte d = documentoBitacora(r, QDateTime());
        QCOMPARE(d.titulo, QStringLiteral("Bitácora"));
        QCOMPARE(d.lineas, (QStringList{QStringLiteral("Desde: 14/06/2026   Hasta: 15/06/2026"),
                                        linea}));
        QCOMPARE(d.tablas.size(), 1);
        // The only table of this report carries neither a caption nor totals.
        QVERIFY(d.tablas.at(0).titulo.isEmpty());
        QVERIFY(d.tablas.at(0).totales.isEmpty());
        QCOMPARE(d.tablas.at(0).contenido.filas.size(), 3);
    }

    // The number summary printed to a PDF, read back as text.
    void resumenEnPdf()
    {
        // Looked up on the PATH. Without the tool the test is skipped, not failed, as the PDF
        // could not be read back.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("poppler-utils is not installed");
        RegistroResumenNumeros r;
        r.fecha = QDate(2026, 6, 14);
        r.sorteo = QStringLiteral("Fauna 10:00 AM");
        r.numeros.encabezados << QStringLiteral("#") << QStringLiteral("Nombre")
                              << QStringLiteral("Monto") << QStringLiteral("#\nJug");
        r.numeros.filas << QVector<CeldaVista>{texto("05"), texto("León"), cifra("12.50"),
                                               cifra("3")}
                        << QVector<CeldaVista>{texto("07"), texto("Ciempiés"), cifra("900.00"),
                                               cifra("11")};
        // Set together with the row list: without the flag the list would be ignored and the rows
        // would keep the order of the record.
        r.numeros.vista.filasElegidas = true;
        r.numeros.vista.filas = {1, 0};
        r.jugadas = texto("14");
        r.ventaBruta = texto("912.50");
        r.comision = texto("91.25");
        r.ventaNeta = texto("821.25");
        const DocumentoReporte d =
            documentoResumenNumeros(r, QDateTime(QDate(2026, 6, 15), QTime(8, 9, 10)));
        // Row 0 of the content is already record row 1, so the reordering is done before anything
        // is printed.
        QCOMPARE(textosFila(d.tablas.at(0).contenido, 0).value(1), QStringLiteral("Ciempiés"));
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("resumen.pdf"));
        QCOMPARE(escribirPdf(nullptr, d, ruta), 1);
        // The final "-" sends the text to standard output, where ejecutar() picks it up, and
        // "-layout" keeps the placement of the page, so that labels of several words can be found
        // whole.
        const QString t = ejecutar(pdftotext, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        // "# Jug" is the header "#\nJug" with its break turned into a space. This loop must come
        // before the order check below: indexOf gives -1 for a missing text, and a missing
        // "Ciempiés" would then count as coming first.
        for (const char* esperado :
             {"Monitorear Ventas - Resumen por número", "Fecha: 14/06/2026",
              "Sorteo: Fauna 10:00 AM", "# Jug", "Ciempiés", "900.00", "Jugadas", "Venta Bruta",
              "912.50", "Comisión", "91.25", "Venta Neta", "821.25",
              "Generado: 15/06/2026 08:09:10", "Página 1 de 1"})
            QVERIFY2(t.contains(QString::fromUtf8(esperado)), esperado);
        // In the order of the view: the second row first.
        QVERIFY(t.indexOf(QStringLiteral("Ciempiés")) < t.indexOf(QStringLiteral("León")));
    }

    void premiosPorPagar()
    {
        const RegistroPremiosPorPagar r = premios();
        const QDateTime hecho(QDate(2026, 6, 15), QTime(10, 20, 30));
        const DocumentoReporte d = documentoPremiosPorPagar(r, hecho);
        QCOMPARE(d.titulo, QStringLiteral("Premios por Pagar"));
        QCOMPARE(d.lineas, QStringList{QStringLiteral("Desde: 16/05/2026   Hasta: 15/06/2026")});
        QCOMPARE(d.hecho, hecho);
        QCOMPARE(d.tablas.size(), 2);
        const TablaDocumento& a = d.tablas.at(0);
        QCOMPARE(a.titulo, QStringLiteral("Premios por banca y agencia"));
        QCOMPARE(a.contenido.filas.size(), 2);
        QVERIFY(a.contenido.filas.at(1).at(3).rojo);
        // The record keeps six cells without names; the document supplies these labels by
        // position, the last three being the age ranges.
        const char* const etiquetas[] = {"Ganado",   "Pagado",    "Por pagar",
                                         "0-7 días", "8-30 días", "Más de 30 días"};
        QCOMPARE(a.totales.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(a.totales.at(i).first, QString::fromUtf8(etiquetas[i]));
            QCOMPARE(a.totales.at(i).second.texto, r.totales.at(i).texto);
            QVERIFY(a.totales.at(i).second.derecha);
            // Only "-12.00", at index 5, was marked red by premios().
            QCOMPARE(a.totales.at(i).second.rojo, i == 5);
        }
        const TablaDocumento& t = d.tablas.at(1);
        // This caption is the record's detalle text, unlike the fixed caption of the first table.
        QCOMPARE(t.titulo, QStringLiteral("Tickets por pagar: La Ceiba (2)"));
        QVERIFY(t.totales.isEmpty());
        QCOMPARE(t.contenido.encabezados,
                 (QStringList{"Agencia", "Ticket", "Sorteo", "Premio"}));
    }

    // A table's CSV follows the view: the tickets sorted by prize, highest first, with the
    // draw moved to the front and the agency hidden.
    void premiosPorPagarCsvComoSeVe()
    {
        RegistroPremiosPorPagar r = premios();
        r.tickets.vista.columnas = {2, 1, 3};
        r.tickets.vista.filasElegidas = true;
        // The view holds the order already sorted; nothing is sorted on export. Record row 1 has
        // the prize 1,220.00 and row 0 has 30.00, hence {1, 0}.
        r.tickets.vista.filas = {1, 0};
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("tickets.csv"));
        QVERIFY(escribirCsv(nullptr, contenidoRegistro(r.tickets), ruta));
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        // The comma in the draw name makes that field quoted, while the one in "1,220.00" is a
        // thousands mark and is dropped.
        QCOMPARE(archivo.readAll(), QByteArray("\xEF\xBB\xBFSorteo,Ticket,Premio\r\n"
                                               "\"Fauna, 9:00 AM\",81,1220.00\r\n"
                                               "Granja 10:30 AM,77,30.00\r\n"));
    }

    // Printed to a PDF and read back: both tables, the caption of the tickets, the totals.
    void premiosPorPagarEnPdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("poppler-utils is not installed");
        RegistroPremiosPorPagar r = premios();
        // Shows Agencia and Por pagar only. "Oriente" appears nowhere but in column 0 of this
        // table, so hiding that column must remove it from the whole PDF.
        r.agencias.vista.columnas = {1, 3};
        const DocumentoReporte d =
            documentoPremiosPorPagar(r, QDateTime(QDate(2026, 6, 15), QTime(8, 9, 10)));
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("premios.pdf"));
        QCOMPARE(escribirPdf(nullptr, d, ruta), 1);
        const QString t = ejecutar(pdftotext, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        // These checks also give the last one its worth: if pdftotext had failed, the text would
        // be empty and the absence of "Oriente" would prove nothing. On failure the message names
        // the text that was not found.
        for (const char* esperado :
             {"Premios por Pagar", "16/05/2026", "15/06/2026",
              "Premios por banca y agencia", "Total banca", "-3.50",
              "Tickets por pagar: La Ceiba (2)", "Fauna, 9:00 AM", "1,220.00", "Ganado",
              "1,300.00", "Más de 30 días", "-12.00", "Generado: 15/06/2026 08:09:10",
              "Página 1 de 1"})
            QVERIFY2(t.contains(QString::fromUtf8(esperado)), esperado);
        // The bank column is not in the view.
        QVERIFY(!t.contains(QStringLiteral("Oriente")));
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it;
// otherwise the members that Q_OBJECT declares would have no definition when linking.
QTEST_MAIN(tst_registrosreportes)
#include "tst_registrosreportes.moc"
