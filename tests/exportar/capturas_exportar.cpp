// The README's pictures of what leaves the console: the liability chart of a drawn
// draw of the demo day, and the first page of the super-bank report's PDF with a bank
// drilled down. Run under Xvfb (tests/exportar/capturar_exportar.sh).
//
//   capturas_exportar <repo>

#include "core/globales.h"
#include "exportar/documentosreportes.h"
#include "exportar/impresionventanas.h"
#include "exportar/traduccionqt.h"
#include "exportar/ventanariesgo.h"
#include "monitor/monitor2.h"
#include "reportes/reporteventasx.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/capturasprueba.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/servidorreferencia.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QtCharts>

#include <cstdio>

namespace {

// Waits half a second with events running so that the window can finish painting, then renders the
// widget itself, not the screen. The path is printed whether or not the save worked; the result
// tells which.
bool guardar(QWidget* ventana, const QString& ruta)
{
    QTest::qWait(500);
    const bool ok = ventana->grab().save(ruta);
    std::printf("%s\n", qPrintable(ruta));
    return ok;
}

// Drives the monitor as a user would: date, draw, refresh, then the menu and the chart. Each step
// waits for its replies, since the next one uses what they filled in. Any step that fails ends the
// function with false, and the monitor goes with it.
bool graficoDelDia(const QString& salida)
{
    Monitor2 monitor(nullptr);
    ContadorRespuestas contador(&monitor);
    monitor.move(0, 0);
    monitor.show();
    auto* selector = monitor.findChild<QComboBox*>(QStringLiteral("comboBox"));
    // The draw selector is filled by a reply; the demo network has 36 entries.
    if (!QTest::qWaitFor([selector] { return selector->count() == 36; }, 10000))
        return false;
    // The count is taken before the change, so the wait covers only replies that come after it.
    int antes = contador.cuantas();
    monitor.findChild<QDateEdit*>(QStringLiteral("dateEdit_fecha"))->setDate(QDate(2026, 6, 14));
    if (!contador.esperar(antes + 1))
        return false;
    antes = contador.cuantas();
    selector->setCurrentIndex(2);
    if (!contador.esperar(antes + 1))
        return false;
    antes = contador.cuantas();
    monitor.findChild<QPushButton*>(QStringLiteral("pushButton_actualizar"))->click();
    // A refresh brings two replies, where the date and the draw brought one each.
    if (!contador.esperar(antes + 2))
        return false;
    // The number summary's menu as a right click opens it, with the screen around it.
    monitor.findChild<QTabWidget*>(QStringLiteral("tabWidget_numeros"))->setCurrentIndex(0);
    // Gives the tab time to lay out, as the click position is computed from the cell's place on
    // screen.
    QTest::qWait(200);
    auto* numeros = monitor.findChild<QTableWidget*>(QStringLiteral("tableWidget_resumen_numeros"));
    const QPoint punto = numeros->visualItemRect(numeros->item(3, 1)).center();
    bool menuGuardado = false;
    // The timer has to be armed before the event is sent: the menu runs its own loop and sendEvent
    // does not return until it closes. The shot is taken inside that loop, from the screen because
    // the menu is a window of its own, and closing the menu afterwards lets the function go on.
    QTimer::singleShot(700, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        // Crops the shot to the top left 700 by 560 pixels, or less if the monitor is smaller; it
        // was moved to 0, 0 for this.
        const QRect zona = monitor.frameGeometry().intersected(QRect(0, 0, 700, 560));
        menuGuardado = menu && QGuiApplication::primaryScreen()
                                   ->grabWindow(0, zona.x(), zona.y(), zona.width(), zona.height())
                                   .save(salida + QStringLiteral("menu_exportar.png"));
        std::printf("%s\n", qPrintable(salida + QStringLiteral("menu_exportar.png")));
        if (menu)
            menu->close();
    });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, punto,
                           numeros->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(numeros->viewport(), &clic);
    if (!menuGuardado)
        return false;

    monitor.findChild<QAction*>(QStringLiteral("accionRiesgo"))->trigger();
    auto* grafico = monitor.findChild<VentanaRiesgo*>();
    if (!grafico)
        return false;
    grafico->move(0, 0);
    grafico->resize(1100, 600);
    // The line under the chart as when the pointer rests on the costliest bar.
    const RiesgoSorteo& r = grafico->riesgo();
    int mayor = 0;
    // The strict comparison keeps the first of equal bars: prizes 10, 30, 30 give index 1.
    for (int i = 1; i < r.barras.size(); ++i)
        if (r.barras.at(i).premio > r.barras.at(mayor).premio)
            mayor = i;
    auto* barras =
        qobject_cast<QtCharts::QStackedBarSeries*>(grafico->grafico()->series().value(0));
    // Sends the signal a real pointer would cause, so the chart's own handler writes the line.
    if (barras)
        emit barras->hovered(true, mayor, barras->barSets().value(1));
    return guardar(grafico, salida + QStringLiteral("riesgo_numero.png"));
}

// Fetches one week's report, opens a bank's detail, writes the PDF and turns its first page into a
// picture.
bool paginaPdf(const QString& salida)
{
    reporteVentasX reporte;
    reporte.show();
    reporte.findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(QDate(2026, 6, 8));
    reporte.findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->setDate(QDate(2026, 6, 14));
    ContadorRespuestas contador(&reporte);
    reporte.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    if (!contador.esperar(1))
        return false;
    auto* tabla = reporte.findChild<QTableWidget*>(QStringLiteral("tableWidget_ventas"));
    // Row 1 is the second bank; the click opens its detail, which then is part of the printed
    // record.
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                      tabla->visualRect(tabla->model()->index(1, 0)).center());
    // The PDF stays in the working directory; only the picture goes to the output folder.
    const QString pdf = QDir::current().filePath(QStringLiteral("reporte.pdf"));
    if (escribirPdf(&reporte, documentoReporteX(reporte.registroMostrado(), QDateTime::currentDateTime()), pdf) < 1)
        return false;
    const QString destino = salida + QStringLiteral("reporte_pdf");
    // Renders page 1 alone at 90 dpi. With -singlefile the tool adds no page number, only ".png",
    // so the name is the one printed below. A tool that cannot start or crashes gives a negative
    // state, which also counts as failure.
    const int estado =
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("90"),
                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                           QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, destino});
    std::printf("%s.png\n", qPrintable(destino));
    return estado == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    // The clock is set to the day after the pictured draws.
    ArranqueCapturas arranque(aplicacion, argc, argv, "capturas_exportar",
                              QStringLiteral("2026-06-15 10:20:30"));
    if (arranque.estado() != 0)
        return arranque.estado();
    // Comes before any window is made, so that Qt's own texts are already translated when they are
    // first used.
    cargarTraduccionQt(&aplicacion);
    // Ends in a slash because the callers append bare file names.
    const QString salida = arranque.repo() + QStringLiteral("/docs/capturas/");
    // What the root account's login leaves behind.
    if (!arranque.sesionRoot(QDate(2026, 6, 15)))
        return 1;

    // The PDF is tried only if the chart worked; the exit code is 0 when both did.
    return graficoDelDia(salida) && paginaPdf(salida) ? 0 : 1;
}
