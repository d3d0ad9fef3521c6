// CSV, PDF and the liability chart of the windows opened from the main window on the
// reference server's demo network; figures checked against sums of the server's plays.

#include "app/mainwindow.h"
#include "core/globales.h"
#include "exportar/guardararchivo.h"
#include "exportar/ventanariesgo.h"
#include "monitor/monitor2.h"
#include "reportes/reporteventasx.h"
#include "reportes/ventasbancas.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/ventanaprueba.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QtCharts>

namespace {

// The server's clock and the session date are both fixed to this day, so the figures do not depend
// on when the tests run. The draws looked at are those of the day before, and the report week runs
// from Monday to Sunday and ends on that day.
const QString hoy = QStringLiteral("2026-06-15");
const QString ayer = QStringLiteral("2026-06-14");
const QDate inicioSemana(2026, 6, 8);
const QDate finSemana(2026, 6, 14);

// Gives the program's standard output, or an empty string if it did not start or took over 30
// seconds. The exit code is not looked at, so a failed tool shows up as text that is not found.
QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the number from the "Pages:" line of pdfinfo; "Pages:   1" gives 1. Without such a line
// the result is -1, which no expected page count equals.
int paginasPdf(const QString& ruta)
{
    const QString info =
        ejecutar(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {ruta});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The final "-" sends the text to standard output, where ejecutar collects it, and -layout keeps
// cells of a printed line together on one line.
QString textoPdf(const QString& ruta)
{
    return ejecutar(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                    {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
}

bool hayPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace

// Runs the real windows against one reference server that lasts for the whole class, while each
// test opens and closes its own session. Expected figures are not written down but summed by SQL
// from the server's own database, so window and test reach them by separate ways. Replies arrive
// asynchronously, so every step that sends a request is followed by a wait on a
// ContadorRespuestas. The tests only look at the data, which is why they can share the server.
class tst_exportar_servidor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    SesionVentanas sesion;
    // A reference taken from sesion, so it must stay declared after it: members are initialised in
    // order of declaration.
    RespondedorModal& respondedor = sesion.respondedor();
    OpcionesReferencia opciones;
    // The path the replaced file chooser returns. It is read when the chooser is called, so a test
    // sets it before triggering an export.
    QString elegida;

    // Queries the server's database directly, past the windows. Callers take cells with value(),
    // so an empty result becomes an empty value and not an index out of range.
    QVector<QVariantList> filas(const QString& sql, const QVariantList& valores)
    {
        AlmacenServidor almacen(servidor->rutaBase());
        return almacen.filas(sql, valores);
    }

    // Finds a descendant by object name at any depth. A wrong name or type gives null, which most
    // callers use unchecked, so a widget renamed in a form must be renamed here too.
    template <typename T> static T* hijo(QObject* v, const char* nombre)
    {
        return v->findChild<T*>(QLatin1String(nombre));
    }

    // Opens the monitor on the day before and shows the draw at `indice`.
    Monitor2* abrirMonitor(ContadorRespuestas& contador)
    {
        auto* monitor = abrirDesdeMenu<Monitor2>(sesion.principal(), "actionMonitorear_Ventas");
        if (!monitor)
            return nullptr;
        // The counter must follow the window before the waits below, which count the replies to
        // its requests.
        contador.seguir(monitor);
        // The opening sequence: bank, agencies, results twice, draws, results again.
        if (!contador.esperar(6) || hijo<QComboBox>(monitor, "comboBox")->count() != 36)
            return nullptr;
        // The date is changed inside the callback so that the counter can tell which requests the
        // change sent and wait for just those.
        if (!contador.esperarLoQueEnvie([&] {
                hijo<QDateEdit>(monitor, "dateEdit_fecha")
                    ->setDate(QDate::fromString(ayer, Qt::ISODate));
            }))
            return nullptr;
        return monitor;
    }

    // Selects the draw and then presses the refresh button, which loads its figures. The selection
    // is skipped when the draw is already current: setting the same index emits no signal, so
    // there would be no request to wait for.
    bool mostrarSorteo(Monitor2* monitor, ContadorRespuestas& contador, int indice)
    {
        QComboBox* selector = hijo<QComboBox>(monitor, "comboBox");
        if (selector->currentIndex() != indice &&
            !contador.esperarLoQueEnvie([&] { selector->setCurrentIndex(indice); }))
            return false;
        return contador.esperarLoQueEnvie([&] {
            QTest::mouseClick(hijo<QPushButton>(monitor, "pushButton_actualizar"), Qt::LeftButton);
        });
    }

    // An entry of a table's menu, wherever the action lives.
    static QAction* entrada(QWidget* tabla, const char* nombre)
    {
        for (QAction* a : tabla->actions())
            if (a->objectName() == QLatin1String(nombre))
                return a;
        return nullptr;
    }

    // Prize paid per unit staked, for instance 30 for the game with code 01. An unknown game gives
    // no row and so 0, which the caller rejects before using it.
    double factorDe(const QString& juego)
    {
        const QVariantList f =
            filas("SELECT premio_base / monto_base FROM juegos WHERE codigo = ?", {juego}).value(0);
        return f.value(0).toDouble();
    }

private slots:
    void initTestCase()
    {
        // Set before the server is built, since the constructor takes the options.
        opciones.reloj = hoy + QStringLiteral(" 10:20:30");
        servidor = std::make_unique<ServidorReferencia>(opciones);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void init()
    {
        // A path left by the test before must not be offered again as this test's choice.
        elegida.clear();
        // Stands in for the file dialog, which would otherwise block the test waiting for a user.
        ponerElectorArchivo([this](QWidget*, const QString&, const QString&) { return elegida; });
        QVERIFY2(sesion.abrir(*servidor, ServidorReferencia::loginRoot(), opciones.claveRoot,
                              QDate::fromString(hoy, Qt::ISODate)),
                 qPrintable(sesion.error()));
    }

    // Closing can fail too, and then the test that has just run is the one marked as failed.
    void cleanup() { QVERIFY2(sesion.cerrar(), qPrintable(sesion.error())); }

    void cleanupTestCase() { servidor.reset(); }

    // Exports the number summary and reads the file back row by row. Amounts and play counts must
    // match the database, the liability columns must follow from the amounts, and the rows must
    // keep the order shown on screen.
    void csvDelResumenPorNumeroEnSuOrden()
    {
        ContadorRespuestas contador;
        Monitor2* monitor = abrirMonitor(contador);
        QVERIFY(monitor);
        QVERIFY(mostrarSorteo(monitor, contador, 2));
        // The selector lists the draws of game 01 first, by hour and code, so index 2 there is
        // OFFSET 2 here.
        const QString sorteo = filas("SELECT codigo FROM sorteos WHERE juego = '01' "
                                     "ORDER BY hora, codigo LIMIT 1 OFFSET 2",
                                     {})
                                   .value(0)
                                   .value(0)
                                   .toString();
        // Number to "amount,plays". Amounts are stored in hundredths: a sum of 12550 over 3 plays
        // becomes "125.50,3". Deleted plays are left out.
        QMap<QString, QString> esperado;
        for (const QVariantList& f :
             filas("SELECT numero, TOTAL(monto) / 100.0, COUNT(*) FROM jugadas WHERE fecha = ? AND "
                   "juego = '01' AND sorteo = ? AND eliminada = 0 GROUP BY numero",
                   {ayer, sorteo}))
            esperado.insert(f.at(0).toString(), QString::number(f.at(1).toDouble(), 'f', 2) +
                                                    QLatin1Char(',') + f.at(2).toString());
        // Guards against passing on an almost empty table, where order and sums would prove
        // little.
        QVERIFY(esperado.size() > 5);

        QTableWidget* numeros = hijo<QTableWidget>(monitor, "tableWidget_resumen_numeros");
        // Sorted by amount, largest first, so the export can be checked against an order that
        // differs from plain number order.
        numeros->sortItems(2, Qt::DescendingOrder);
        elegida = QDir::current().filePath(QStringLiteral("numeros.csv"));
        QAction* exportar = entrada(numeros, "accionExportarCsv");
        QVERIFY(exportar);
        exportar->trigger();
        QFile archivo(elegida);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QByteArray datos = archivo.readAll();
        // The demo's server has limits: the liability columns are shown, and exported.
        QVERIFY(datos.startsWith("\xEF\xBB\xBF#,Nombre,Monto,\"#\nJug\",Riesgo,% Límite\r\n"));
        QVERIFY(datos.endsWith("\r\n"));
        // Skips the three bytes of the UTF-8 mark. The heading has a bare \n inside its quotes, so
        // splitting at \r\n keeps it in one piece. It is dropped as the first line, and the empty
        // piece after the last break as the last.
        QStringList lineas = QString::fromUtf8(datos.mid(3)).split(QStringLiteral("\r\n"));
        lineas.removeFirst();
        lineas.removeLast();
        QCOMPARE(lineas.size(), esperado.size());
        QMap<QString, QString> visto;
        // Starts at infinity so that the first row passes the descending check.
        double anterior = qInf();
        for (const QString& l : lineas) {
            const QStringList c = l.split(QLatin1Char(','));
            // A plain split at commas is enough only while no cell contains one; a cell that did
            // would change this count.
            QCOMPARE(c.size(), 6);
            // Amounts are written with a point, two decimals and no thousands separator.
            QVERIFY2(
                QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(c.at(2)).hasMatch(),
                qPrintable(l));
            // Fauna pays 30 per 1; its limits are 1,500.00 for 00 and 3,000.00 for the rest.
            QCOMPARE(c.at(4).toDouble(), c.at(2).toDouble() * 30);
            const double limite = c.at(0) == QLatin1String("00") ? 1500 : 3000;
            // The share of the limit in use. A stake of 50.00 on 00 makes a liability of 1500.00,
            // which is 100.00 percent; the same stake on another number gives 50.00.
            QCOMPARE(c.at(5), QString::number(c.at(4).toDouble() * 100 / limite, 'f', 2));
            const double monto = c.at(2).toDouble();
            QVERIFY2(monto <= anterior, qPrintable(l));
            anterior = monto;
            visto.insert(c.at(0), c.at(2) + QLatin1Char(',') + c.at(3));
        }
        // Comparing whole maps also catches a number missing from the file or one that should not
        // be there.
        QCOMPARE(visto, esperado);

        // The summary's PDF: every number with its amount, and the draw's figures.
        if (hayPoppler()) {
            // Only this part needs the poppler tools; the CSV checks above run without them.
            elegida = QDir::current().filePath(QStringLiteral("numeros.pdf"));
            QAction* pdf = entrada(numeros, "accionExportarPdf");
            QVERIFY(pdf);
            pdf->trigger();
            QCOMPARE(paginasPdf(elegida), 1);
            const QString texto = textoPdf(elegida);
            QVERIFY(texto.contains(QStringLiteral("Monitorear Ventas - Resumen por número")));
            QVERIFY(texto.contains(QStringLiteral("Fecha: 14/06/2026")));
            QVERIFY(texto.contains(QStringLiteral("Sorteo: ") +
                                   hijo<QComboBox>(monitor, "comboBox")->currentText()));
            for (int f = 0; f < numeros->rowCount(); ++f)
                QVERIFY(texto.contains(numeros->item(f, 1)->text()));
            for (const char* campo :
                 {"lineEdit_vbrutaS", "lineEdit_comisionS", "lineEdit_vnetaS"}) {
                // A figure of "0" is refused because a lone zero would be found in almost any text
                // and prove nothing.
                const QString cifra = hijo<QLineEdit>(monitor, campo)->text();
                QVERIFY2(cifra != QStringLiteral("0") && texto.contains(cifra), campo);
            }
            QVERIFY(texto.contains(hijo<QLabel>(monitor, "label_jugadas")->text()));
        }
        // Every table of the monitor has the entry.
        QStringList conCsv;
        // Tables whose names begin with qt_ belong to Qt itself, such as the calendar of a date
        // field, and get no export entry.
        for (QTableView* t : monitor->findChildren<QTableView*>())
            if (!t->objectName().startsWith(QLatin1String("qt_"))) {
                QVERIFY2(entrada(t, "accionExportarCsv"), qPrintable(t->objectName()));
                conCsv << t->objectName();
            }
        // Sorted because findChildren returns them in the order of the object tree.
        conCsv.sort();
        QCOMPARE(conCsv, QStringList({"tableWidget", "tableWidget_bancas",
                                      "tableWidget_resumen_agencias", "tableWidget_resumen_numeros",
                                      "tableWidget_tbancas"}));
    }

    // Opens the other four windows next to the monitor and checks that each of their tables offers
    // the export.
    void cadaTablaDeCadaVentana()
    {
        ContadorRespuestas contador;
        QVERIFY(abrirMonitor(contador));
        for (const char* accion : {"actionCalcular_Premios", "actionAuto_premiaci_n",
                                   "actionVentas_Bancas", "actionVentas_Bancas_2"}) {
            // Triggering a disabled action does nothing, so the check names the action here and
            // not later as a window not found.
            QAction* a = sesion.ventana()->findChild<QAction*>(QLatin1String(accion));
            QVERIFY2(a && a->isEnabled(), accion);
            a->trigger();
        }
        const QList<QDialog*> dialogos = sesion.ventana()->findChildren<QDialog*>();
        QStringList clases;
        // Kept in the order that sort() gives, capitals before small letters, because the sorted
        // list of classes found is compared with it. The comparison is exact, so a window opened
        // twice fails as well.
        const QStringList ventanas{"Monitor2", "VentasBancas", "auto_calcular", "calcularpremios2",
                                   "reporteVentasX"};
        for (QDialog* d : dialogos) {
            const QString clase = QString::fromLatin1(d->metaObject()->className());
            if (!ventanas.contains(clase))
                continue;
            clases << clase;
            QList<QTableView*> tablas;
            for (QTableView* t : d->findChildren<QTableView*>())
                if (!t->objectName().startsWith(QLatin1String("qt_")))
                    tablas << t;
            // Without this a window with no tables would pass, as the loop below would have
            // nothing to check.
            QVERIFY(!tablas.isEmpty());
            for (QTableView* t : tablas) {
                QAction* csv = entrada(t, "accionExportarCsv");
                QVERIFY2(csv, qPrintable(t->objectName()));
                QCOMPARE(csv->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
                // With this policy the table's own actions are its right-click menu, so an entry
                // in actions() is one the user can reach.
                QCOMPARE(t->contextMenuPolicy(), Qt::ActionsContextMenu);
            }
        }
        clases.sort();
        QCOMPARE(clases, ventanas);
    }

    // Rebuilds the chart's figures from the database for one draw, then does it again after the
    // monitor moves to another with the chart still open.
    void graficoDeRiesgoDelDia()
    {
        ContadorRespuestas contador;
        Monitor2* monitor = abrirMonitor(contador);
        QVERIFY(monitor);
        QVERIFY(mostrarSorteo(monitor, contador, 2));
        QAction* abrir = monitor->findChild<QAction*>(QStringLiteral("accionRiesgo"));
        QVERIFY(abrir);
        QCOMPARE(abrir->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
        abrir->trigger();
        auto* grafico = monitor->findChild<VentanaRiesgo*>();
        QVERIFY(grafico && grafico->isVisible());

        // A failed check inside the lambda returns only from the lambda, so the test asks
        // currentTestFailed() after the first call.
        auto comprobar = [&](int offset) {
            // The same offset serves as selector index and as row number in the database, as in
            // the CSV test.
            const QVariantList s = filas("SELECT codigo FROM sorteos WHERE juego = '01' "
                                         "ORDER BY hora, codigo LIMIT 1 OFFSET ?",
                                         {offset})
                                       .value(0);
            const QString sorteo = s.value(0).toString();
            const double factor = factorDe(QStringLiteral("01"));
            QVERIFY(factor > 0);
            QMap<QString, double> premios;
            // The prize each number would cost: 50.00 staked at a factor of 30 gives 1500.00.
            for (const QVariantList& f : filas("SELECT numero, TOTAL(monto) / 100.0 FROM jugadas "
                                               "WHERE fecha = ? AND juego = '01' "
                                               "AND sorteo = ? AND eliminada = 0 GROUP BY numero",
                                               {ayer, sorteo}))
                premios.insert(f.at(0).toString(), f.at(1).toDouble() * factor);
            // Sales less commission, each play at the rate of its own seller and game: 10000
            // hundredths at 10 percent leave 90.00. The join relies on one matching commission row
            // per play; a play without one would drop out of both sums.
            const QVariantList neta =
                filas("SELECT (TOTAL(j.monto) - TOTAL(j.monto * c.porcentaje / 100.0)) / 100.0 "
                      "FROM jugadas j "
                      "JOIN comisiones c ON c.banca = j.banca AND c.parte2 = j.parte2 AND "
                      "c.parte3 = j.parte3 AND c.parte4 = j.parte4 AND c.juego = j.juego "
                      "WHERE j.fecha = ? AND j.juego = '01' AND j.sorteo = ? AND j.eliminada = 0",
                      {ayer, sorteo})
                    .value(0);
            // Stays empty when the draw has no result, and then no bar may be marked.
            const QString ganador =
                filas(
                    "SELECT numero FROM resultados WHERE fecha = ? AND juego = '01' AND sorteo = ?",
                    {ayer, sorteo})
                    .value(0)
                    .value(0)
                    .toString();
            const RiesgoSorteo& r = grafico->riesgo();
            QCOMPARE(r.barras.size(), premios.size());
            QCOMPARE(r.omitidas, 0);
            // A figure rounded to cents is off by at most 0.005, so 0.006 allows for rounding and
            // nothing more.
            QVERIFY(qAbs(r.ventaNeta - neta.value(0).toDouble()) < 0.006);
            int sobre = 0, marcados = 0;
            for (const BarraRiesgo& b : r.barras) {
                // The default of -1 makes a bar for a number nobody played fail the comparison.
                QVERIFY2(qAbs(b.premio - premios.value(b.numero, -1)) < 0.006,
                         qPrintable(b.numero));
                // Counts strictly above the net sale; a prize equal to it is not over.
                sobre += premios.value(b.numero) > neta.value(0).toDouble();
                marcados += b.ganador;
                QCOMPARE(b.ganador, b.numero == ganador);
            }
            QCOMPARE(r.sobreVentaNeta(), sobre);
            // A winner that nobody played has no bar, so nothing is marked although the draw has
            // its result.
            QCOMPARE(marcados, premios.contains(ganador) ? 1 : 0);
            QVERIFY(r.conResultado);
            QCOMPARE(grafico->findChild<QLabel*>(QStringLiteral("label_sorteo"))->text(),
                     hijo<QComboBox>(monitor, "comboBox")->currentText());
            // One stacked bar series (below, above, winner), the net sale line and the
            // limit line (every Fauna number has one).
            const QList<QAbstractSeries*> series = grafico->grafico()->series();
            // The casts below go by position: bars first, then the net sale line, then the limit.
            QCOMPARE(series.size(), 3);
            QCOMPARE(series.at(2)->name(), QStringLiteral("Límite"));
            for (const BarraRiesgo& b : r.barras) {
                // The limit is optional and is checked before it is read through.
                QVERIFY(b.limite);
                QCOMPARE(*b.limite, b.numero == QLatin1String("00") ? 1500.0 : 3000.0);
            }
            auto* barras = qobject_cast<QStackedBarSeries*>(series.at(0));
            QVERIFY(barras);
            QCOMPARE(barras->count(), 3);
            auto* linea = qobject_cast<QLineSeries*>(series.at(1));
            QVERIFY(linea);
            // Compared with the chart's own figure, already checked against the database above, so
            // no tolerance is allowed for.
            QCOMPARE(linea->at(0).y(), r.ventaNeta);
        };
        comprobar(2);
        if (QTest::currentTestFailed())
            return;
        // The next "Actualizar" of another draw redraws the open chart.
        QVERIFY(mostrarSorteo(monitor, contador, 3));
        comprobar(3);
    }

    // Repeats the check of the bars for a game with three-digit numbers, found by the text of its
    // entries.
    void graficoDeUnSorteoTriple()
    {
        ContadorRespuestas contador;
        Monitor2* monitor = abrirMonitor(contador);
        QVERIFY(monitor);
        QComboBox* selector = hijo<QComboBox>(monitor, "comboBox");
        int triple = -1;
        for (int i = 0; i < selector->count() && triple < 0; ++i)
            if (selector->itemText(i).startsWith(QStringLiteral("Triple ")))
                triple = i;
        QVERIFY(triple >= 0);
        // The first Triple entry plus two is the third draw of that game, which is what OFFSET 2
        // picks below.
        QVERIFY(mostrarSorteo(monitor, contador, triple + 2));
        const QString sorteo = filas("SELECT codigo FROM sorteos WHERE juego = '03' "
                                     "ORDER BY hora, codigo LIMIT 1 OFFSET 2",
                                     {})
                                   .value(0)
                                   .value(0)
                                   .toString();
        // Counts different numbers, not plays, as the chart has one bar per number.
        const int jugados =
            filas("SELECT COUNT(DISTINCT numero) FROM jugadas WHERE fecha = ? AND juego = '03' "
                  "AND sorteo = ? AND eliminada = 0",
                  {ayer, sorteo})
                .value(0)
                .value(0)
                .toInt();
        QVERIFY(jugados > 0);
        monitor->findChild<QAction*>(QStringLiteral("accionRiesgo"))->trigger();
        auto* grafico = monitor->findChild<VentanaRiesgo*>();
        QVERIFY(grafico);
        // Under 50 numbers played: every one shows, in number order, no note.
        const RiesgoSorteo& r = grafico->riesgo();
        QCOMPARE(r.barras.size(), jugados);
        QCOMPARE(r.omitidas, 0);
        // Compared as text, which is also numeric order because all have three digits: "045" comes
        // before "120". Being strict, it rules out a repeated number too.
        for (int i = 1; i < r.barras.size(); ++i)
            QVERIFY(r.barras.at(i - 1).numero < r.barras.at(i).numero);
        // isHidden() tells whether the label itself was hidden, whether or not its window is on
        // screen.
        QVERIFY(grafico->findChild<QLabel*>(QStringLiteral("label_nota"))->isHidden());
        for (const BarraRiesgo& b : r.barras)
            QCOMPARE(b.numero.size(), 3);
    }

    // Follows one report through its three outputs: the PDF of all banks, the print dialog and the
    // PDF of a single bank. What the window shows is the reference, so each figure is read from
    // its field and looked for in the text of the PDF.
    void pdfDelReporteSuperBanca()
    {
        if (!hayPoppler())
            QSKIP("poppler-utils is not installed");
        auto* r = abrirDesdeMenu<reporteVentasX>(sesion.principal(), "actionVentas_Bancas_2");
        QVERIFY(r);
        ContadorRespuestas contador(r);
        hijo<QDateEdit>(r, "dateEdit_desde")->setDate(inicioSemana);
        hijo<QDateEdit>(r, "dateEdit_hasta")->setDate(finSemana);
        QTest::mouseClick(hijo<QPushButton>(r, "pushButton"), Qt::LeftButton);
        QVERIFY(contador.esperar(1));
        QTableWidget* bancas = hijo<QTableWidget>(r, "tableWidget_ventas");
        QVERIFY(bancas->rowCount() > 0);
        QAction* pdf = entrada(bancas, "accionExportarPdf");
        QVERIFY(pdf);
        QVERIFY(entrada(bancas, "accionImprimir"));
        QCOMPARE(entrada(bancas, "accionImprimir")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+P")));

        // The part after the underscore is reused further down to build the names of the detail
        // fields.
        const char* const totales[] = {"lineEdit_ventaBruta", "lineEdit_comision",
                                       "lineEdit_ventaNeta",  "lineEdit_premios",
                                       "lineEdit_utilidad",   "lineEdit_participacion",
                                       "lineEdit_saldo"};
        elegida = QDir::current().filePath(QStringLiteral("superbanca.pdf"));
        pdf->trigger();
        // A handful of banks and seven totals fit on one page.
        QCOMPARE(paginasPdf(elegida), 1);
        QString texto = textoPdf(elegida);
        QVERIFY(texto.contains(QStringLiteral("Reporte de Ventas Super Banca")));
        QVERIFY(texto.contains(QStringLiteral("Desde: 08/06/2026")));
        QVERIFY(texto.contains(QStringLiteral("Hasta: 14/06/2026")));
        QVERIFY(texto.contains(QStringLiteral("Super Banca: ") + nombreSuperBanca));
        QVERIFY(texto.contains(QStringLiteral("Banca: TODAS")));
        QVERIFY(texto.contains(QStringLiteral("Página 1 de 1")));
        for (const char* t : totales) {
            const QString cifra = hijo<QLineEdit>(r, t)->text();
            QVERIFY2(!cifra.isEmpty() && texto.contains(cifra), t);
        }
        for (int f = 0; f < bancas->rowCount(); ++f)
            QVERIFY(texto.contains(bancas->item(f, 0)->text()));

        // Ctrl+P anywhere in the window opens the print dialog; cancelled, nothing prints.
        r->show();
        // Shortcuts go only to the active window, so the key must wait until this one is.
        QApplication::setActiveWindow(r);
        QVERIFY(QTest::qWaitForWindowActive(r));
        QString clase;
        // Registered before the key is sent because the dialog blocks until it is closed, and this
        // callback is what closes it.
        respondedor.alAparecer([&clase](QWidget* w) {
            clase = QString::fromLatin1(w->metaObject()->className());
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        // Sent to a text field and not to a table, to show that the shortcut works for the whole
        // window.
        QTest::keySequence(hijo<QLineEdit>(r, "lineEdit_superBanca"), QKeySequence::Print);
        QVERIFY(respondedor.esperar());
        QCOMPARE(clase, QStringLiteral("QPrintDialog"));

        // One bank drilled down: its lines and their totals follow.
        const QRect celda = bancas->visualItemRect(bancas->item(0, 0));
        // No reply is awaited after the click: the label is checked at once, so the detail has to
        // come from data the window already holds.
        QTest::mouseClick(bancas->viewport(), Qt::LeftButton, {}, celda.center());
        const QString banca = bancas->item(0, 0)->text();
        QCOMPARE(hijo<QLabel>(r, "label_banca")->text(), banca);
        elegida = QDir::current().filePath(QStringLiteral("detalle.pdf"));
        entrada(hijo<QTableWidget>(r, "tableWidget_detalle"), "accionExportarPdf")->trigger();
        QCOMPARE(paginasPdf(elegida), 1);
        texto = textoPdf(elegida);
        QVERIFY(texto.contains(QStringLiteral("Banca: ") + banca));
        QVERIFY(texto.contains(QStringLiteral("Detalle de ") + banca));
        for (const char* t : totales) {
            QString nombre = QString::fromLatin1(t);
            // "lineEdit_" is 9 characters long, so the d goes right after it and the next letter
            // becomes a capital: lineEdit_ventaBruta turns into lineEdit_dVentaBruta.
            nombre.insert(9, QLatin1Char('d'));
            nombre[10] = nombre.at(10).toUpper();
            const QString cifra = r->findChild<QLineEdit*>(nombre)->text();
            QVERIFY2(!cifra.isEmpty() && texto.contains(cifra), qPrintable(nombre));
        }
    }

    // Prints the week's sales with both tables in one document, started from the banks' table.
    void pdfDeVentasBancasDeLaSemana()
    {
        if (!hayPoppler())
            QSKIP("poppler-utils is not installed");
        auto* v = abrirDesdeMenu<VentasBancas>(sesion.principal(), "actionVentas_Bancas");
        QVERIFY(v);
        ContadorRespuestas contador(v);
        hijo<QDateEdit>(v, "dateEdit_desde")->setDate(inicioSemana);
        hijo<QDateEdit>(v, "dateEdit_hasta")->setDate(finSemana);
        QTest::mouseClick(hijo<QPushButton>(v, "pushButton_actualizar"), Qt::LeftButton);
        QVERIFY(contador.esperar(1));
        QTableWidget* agencias = hijo<QTableWidget>(v, "tableWidget_agencias");
        QTableWidget* bancas = hijo<QTableWidget>(v, "tableWidget_bancas");
        const int lineas = agencias->rowCount();
        // 30 agency lines of 3 banks. In points: title 24, two lines 28, gap 10, caption 14,
        // header 18, 30 rows 420, gap 10, caption 14, header 18, 3 rows 42, two totals 28:
        // 626 of the 750 a page holds.
        QCOMPARE(lineas, 30);
        QCOMPARE(bancas->rowCount(), 3);
        const int paginasEsperadas = 1;
        elegida = QDir::current().filePath(QStringLiteral("ventas.pdf"));
        entrada(bancas, "accionExportarPdf")->trigger();
        QCOMPARE(paginasPdf(elegida), paginasEsperadas);
        const QString texto = textoPdf(elegida);
        // Both places carry %1, so the single arg() fills them together and gives "Página 1 de 1".
        QVERIFY(texto.contains(QStringLiteral("Página %1 de %1").arg(paginasEsperadas)));
        for (const char* t : {"label_totalventa", "label_totalcomision"}) {
            const QString cifra = hijo<QLabel>(v, t)->text();
            QVERIFY2(!cifra.isEmpty() && texto.contains(cifra), t);
        }
        for (int f = 0; f < bancas->rowCount(); ++f)
            for (int c = 2; c < 4; ++c)
                QVERIFY(texto.contains(bancas->item(f, c)->text()));
        // One occurrence shows that the table with this heading was not broken off and started
        // again.
        QCOMPARE(texto.count(QStringLiteral("Hora ult. Venta")), 1);
        // Every agency must appear, so a row lost at the foot of the page would be noticed.
        for (int f = 0; f < lineas; ++f)
            QVERIFY(texto.contains(agencias->item(f, 1)->text()));
    }
};

// Unlike the core tests this needs the full QApplication, as it works with widgets.
QTEST_MAIN(tst_exportar_servidor)
#include "tst_exportar_servidor.moc"
