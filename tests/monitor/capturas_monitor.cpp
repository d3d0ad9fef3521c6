// Puts the sales monitor on screen against the reference server's demo network for the
// README's screenshots: a drawn draw of the day before with its busiest number chosen in
// tab "Resumen", then tab "Bancas", then live mode on today: on time, downloading, and
// with the server silent. Run under Xvfb by capturar_monitor.sh, which takes
// each picture when this prints its state.
//
//   capturas_monitor <repo>

#include "core/globales.h"
#include "tests/monitor/monitorprueba.h"
#include "tests/support/celdasvista.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/capturasprueba.h"
#include "tests/support/servidorreferencia.h"

#include <httplib.h>

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    ArranqueCapturas arranque(aplicacion, argc, argv, "capturas_monitor",
                              QStringLiteral("2026-06-15 10:20:30"));
    if (arranque.estado() != 0)
        return arranque.estado();
    ServidorReferencia& servidor = arranque.servidor();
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

    QTableView* numeros = m.tabla("tableWidget_resumen_numeros");
    int fila = 0;
    for (int f = 1; f < filasVista(numeros); ++f)
        if (textoCelda(numeros, f, 3).toInt() > textoCelda(numeros, fila, 3).toInt())
            fila = f;
    m.hijo<QTabWidget>("tabWidget_numeros")->setCurrentIndex(0);
    m.hijo<QTabWidget>("tabWidget")->setCurrentIndex(1);
    m.pulsarCelda(numeros, fila, 0);
    avisarCaptura("resumen", 3);

    // Tab "Bancas" wants the room of a maximised window.
    monitor.resize(1280, 1024);
    m.hijo<QTabWidget>("tabWidget_numeros")->setCurrentIndex(1);
    m.hijo<QTabWidget>("tabWidget")->setCurrentIndex(2);
    avisarCaptura("bancas", 3);

    // Live mode on today's busiest open draw.
    monitor.resize(1024, 759);
    m.hijo<QTabWidget>("tabWidget")->setCurrentIndex(1);
    const int hoy = m.respuestas();
    m.hijo<QDateEdit>("dateEdit_fecha")->setDate(QDate(2026, 6, 15));
    if (!m.esperar(hoy + 1) || !m.elegirSorteo(2))
        return 1;
    monitor.ponerIntervaloVivo(24 * 3600 * 1000);
    QSignalSpy atendidos(&monitor, &Monitor2::vivoAtendido);
    m.hijo<QCheckBox>("checkBox_vivo")->setChecked(true);
    if (!atendidos.wait(30000))
        return 1;
    avisarCaptura("vivo", 3);

    // A tick whose changes trickle in from a slow link: the progress line, then the line
    // of a server that stopped answering.
    const std::string resultados =
        servidor.pedir(QStringLiteral("monitorresultados.php?&f=2026-06-15")).toStdString();
    const std::string cambios =
        servidor.pedir(QStringLiteral("monitorcambios.php?&f=2026-06-15&j=01&desde=0"))
            .toStdString();
    std::atomic<bool> parar{false};
    httplib::Server lento;
    lento.Get(R"(/Solvira/SolviraSU/monitorresultados\.php)",
              [&](const httplib::Request&, httplib::Response& res) {
                  res.set_content(resultados, "text/plain");
              });
    // A quarter of a kilobyte every fifth of a second, its length told first.
    lento.Get(R"(/Solvira/SolviraSU/monitorcambios\.php)",
              [&](const httplib::Request&, httplib::Response& res) {
                  res.set_content_provider(
                      cambios.size(), "text/plain",
                      [&](size_t desde, size_t cuanto, httplib::DataSink& sumidero) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(200));
                          if (parar)
                              return false;
                          return sumidero.write(cambios.data() + desde,
                                                std::min<size_t>(cuanto, 256));
                      });
              });
    const int puerto = lento.bind_to_any_port("127.0.0.1");
    std::thread hilo([&] { lento.listen_after_bind(); });
    {
        QFile archivo(QStringLiteral("Solvira.svr"));
        archivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        archivo.write(QByteArray("127.0.0.1:") + QByteArray::number(puerto) + '\n');
    }
    monitor.refrescarEnVivo();
    QTest::qWait(2000);
    avisarCaptura("progreso", 3);
    parar = true;
    lento.stop();
    hilo.join();
    if (atendidos.count() < 2 && !atendidos.wait(30000))
        return 1;
    avisarCaptura("caido", 3);
    return 0;
}
