// Puts the sales monitor on screen against the reference server's demo network for the
// README's screenshots: a drawn draw of the day before with its busiest number chosen in
// tab "Resumen", then tab "Bancas". Run under Xvfb by capturar_monitor.sh, which takes
// each picture when this prints its state.
//
//   capturas_monitor <repo>

#include "core/globales.h"
#include "tests/monitor/monitorprueba.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/capturasprueba.h"
#include "tests/support/servidorreferencia.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

void avisar(const char* estado, int segundos)
{
    std::printf("%s\n", estado);
    std::fflush(stdout);
    QTest::qWait(segundos * 1000);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    ArranqueCapturas arranque(aplicacion, argc, argv, "capturas_monitor",
                              QStringLiteral("2026-06-15 10:20:30"));
    if (arranque.estado() != 0)
        return arranque.estado();
    usuario = ServidorReferencia::loginRoot();
    fechaActual = QDate(2026, 6, 15);
    decimales = 2;

    MonitorPrueba m;
    Monitor2 monitor(nullptr);
    m.adoptar(&monitor);
    monitor.move(0, 0);
    monitor.show();
    if (!m.esperar(6))
        return 1;
    const int antes = m.respuestas();
    m.hijo<QDateEdit>("dateEdit_fecha")->setDate(QDate(2026, 6, 14));
    if (!m.esperar(antes + 1) || !m.elegirSorteo(2) || !m.pulsarActualizar())
        return 1;

    QTableWidget* numeros = m.tabla("tableWidget_resumen_numeros");
    int fila = 0;
    for (int f = 1; f < numeros->rowCount(); ++f)
        if (numeros->item(f, 3)->text().toInt() > numeros->item(fila, 3)->text().toInt())
            fila = f;
    m.hijo<QTabWidget>("tabWidget_numeros")->setCurrentIndex(0);
    m.hijo<QTabWidget>("tabWidget")->setCurrentIndex(1);
    m.pulsarCelda(numeros, fila, 0);
    avisar("resumen", 3);

    // Tab "Bancas" wants the room of a maximised window.
    monitor.resize(1280, 1024);
    m.hijo<QTabWidget>("tabWidget_numeros")->setCurrentIndex(1);
    m.hijo<QTabWidget>("tabWidget")->setCurrentIndex(2);
    avisar("bancas", 3);
    return 0;
}
