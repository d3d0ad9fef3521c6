// Puts the liability limits on screen for the README: the demo day with the simulator
// selling fast, so that its favourite numbers near and reach their limits; the monitor's
// number summary of the nearest open Fauna draw, then the "Límites" dialog. Run under
// Xvfb by capturar_limites.sh, which takes each picture when this prints its state.
//
//   capturas_limites <repo>

#include "core/globales.h"
#include "monitor/ventanalimites.h"
#include "tests/monitor/monitorprueba.h"
#include "tests/support/capturasprueba.h"
#include "tests/support/servidorreferencia.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    OpcionesReferencia opciones;
    opciones.reloj = QStringLiteral("2026-06-15 10:20:30");
    opciones.simulador = true;
    opciones.argumentos =
        QStringList{QStringLiteral("--intervalo-simulador"), QStringLiteral("50")};
    ArranqueCapturas arranque(aplicacion, argc, argv, "capturas_limites", opciones);
    if (arranque.estado() != 0)
        return arranque.estado();
    usuario = ServidorReferencia::loginRoot();
    fechaActual = QDate(2026, 6, 15);
    decimales = 2;
    // A few minutes of sales in a few seconds.
    QTest::qWait(20000);

    MonitorPrueba m;
    Monitor2 monitor(nullptr);
    m.adoptar(&monitor);
    monitor.move(0, 0);
    monitor.resize(1280, 760);
    monitor.show();
    if (!m.esperar(6))
        return 1;
    // The first Fauna draw still open at 10:20: 11:00 AM.
    int indice = -1;
    for (int i = 0; i < m.selector()->count() && indice < 0; ++i)
        if (m.selector()->itemText(i).startsWith(QStringLiteral("Fauna 11:00")))
            indice = i;
    if (indice < 0 || !m.elegirSorteo(indice) || !m.pulsarActualizar())
        return 1;
    // Refreshed twice, so that the alert list has something to say.
    QTest::qWait(5000);
    if (!m.pulsarActualizar())
        return 1;
    auto* numeros = m.hijo<QTableWidget>("tableWidget_resumen_numeros");
    m.hijo<QTabWidget>("tabWidget_numeros")->setCurrentIndex(0);
    numeros->sortItems(5, Qt::DescendingOrder);
    // The summary shares its room with the drill-down: show its limit columns.
    numeros->horizontalScrollBar()->setValue(numeros->horizontalScrollBar()->maximum());
    avisarCaptura("monitor", 3);

    VentanaLimites limites;
    limites.move(100, 100);
    limites.show();
    QTest::qWait(1500);
    avisarCaptura("limites", 3);
    return 0;
}
