// Puts both reports on screen against the reference server's demo week and saves the
// README's pictures: sales by bank, the super-bank summary, and one bank broken down.
// Run under Xvfb (tests/reportes/capturar_reportes.sh).
//
//   capturas_reportes <repo>

#include "core/globales.h"
#include "reportes/reporteventasx.h"
#include "reportes/ventasbancas.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/capturasprueba.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/servidorreferencia.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdio>

namespace {

// grab() renders the widget itself rather than the screen, so neither the desktop nor another
// window can enter the picture.
bool guardar(QWidget* ventana, const QString& ruta)
{
    // The wait keeps the event loop running, so pending layout and paint events are handled before
    // the picture is taken.
    QTest::qWait(500);
    // save() gives false when the picture can't be written. The path is printed either way, so the
    // exit code is what tells success.
    const bool ok = ventana->grab().save(ruta);
    std::printf("%s\n", qPrintable(ruta));
    return ok;
}

// Sets seven days, Monday 8 to Sunday 14 June 2026, the last of them the day before the clock
// given in main.
void elegirSemana(QWidget* ventana)
{
    ventana->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(QDate(2026, 6, 8));
    ventana->findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->setDate(QDate(2026, 6, 14));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    ArranqueCapturas arranque(aplicacion, argc, argv, "capturas_reportes",
                              QStringLiteral("2026-06-15 10:20:30"));
    if (arranque.estado() != 0)
        return arranque.estado();
    const QString salida = arranque.repo() + QStringLiteral("/docs/capturas/");
    // What the root account's login leaves behind.
    if (!arranque.sesionRoot(QDate(2026, 6, 15)))
        return 1;

    VentasBancas ventas;
    ventas.move(0, 0);
    ventas.show();
    elegirSemana(&ventas);
    // The counter is attached before the click, so the reply can't arrive uncounted.
    ContadorRespuestas contadorVentas(&ventas);
    ventas.findChild<QPushButton*>(QStringLiteral("pushButton_actualizar"))->click();
    if (!contadorVentas.esperar(1) ||
        !guardar(&ventas, salida + QStringLiteral("reporte_ventas_bancas.png")))
        return 1;
    // Hidden, not closed: the object lives until main returns.
    ventas.hide();

    reporteVentasX reporte;
    reporte.setWindowTitle(QStringLiteral("Reporte de Ventas Super Banca"));
    reporte.move(0, 0);
    reporte.show();
    elegirSemana(&reporte);
    ContadorRespuestas contadorReporte(&reporte);
    reporte.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    if (!contadorReporte.esperar(1) ||
        !guardar(&reporte, salida + QStringLiteral("reporte_superbanca.png")))
        return 1;

    auto* tabla = reporte.findChild<QTableWidget*>(QStringLiteral("tableWidget_ventas"));
    // An item view takes its cell clicks on the viewport, and visualRect() is in viewport
    // coordinates. Row 1 is the second row, as rows count from 0.
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                      tabla->visualRect(tabla->model()->index(1, 0)).center());
    if (!guardar(&reporte, salida + QStringLiteral("reporte_superbanca_detalle.png")))
        return 1;
    // The summary with the drilled-down bank highlighted.
    reporte.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
    // A failed save here, as at the steps above, ends in exit code 1.
    return guardar(&reporte, salida + QStringLiteral("reporte_superbanca_resaltada.png")) ? 0 : 1;
}
