// Puts "Premios por Pagar" and the main window's sign of running automatic cycles on a
// 1366x768 screen against the reference server's demo network, and saves the README's
// pictures. Run under Xvfb (tests/reportes/capturar_premiosporpagar.sh).
//
//   capturas_premiosporpagar <repo>

#include "app/mainwindow.h"
#include "autopremio/auto_calcular.h"
#include "core/globales.h"
#include "reportes/premiosporpagar.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/sesionprueba.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

bool guardarPantalla(const QString& ruta)
{
    QTest::qWait(500);
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(ruta);
    std::printf("%s\n", qPrintable(ruta));
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: capturas_premiosporpagar <repo>\n");
        return 2;
    }
    const QString repo = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    usarIdiomaConsola();

    OpcionesReferencia opciones;
    opciones.reloj = QStringLiteral("2026-06-15 10:20:30");
    ServidorReferencia servidor(opciones);
    if (!servidor.iniciado()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.error()));
        return 1;
    }
    EntornoPrueba entorno;
    servidor.escribirArchivoServidor();
    QFile::copy(repo + QStringLiteral("/demo/Solvira.thm"), QStringLiteral("Solvira.thm"));
    RespondedorModal respondedor;
    iniciarSesionEn(respondedor, ServidorReferencia::loginRoot(), opciones.claveRoot);
    MainWindow ventana;
    if (!respondedor.esperar())
        return 1;
    ventana.setGeometry(0, 0, 1366, 768); // no window manager to maximise it
    // The first clock reply sets the working day.
    if (!QTest::qWaitFor([] { return fechaActual == QDate(2026, 6, 15); }, 10000))
        return 1;

    auto* premios = new PremiosPorPagar(&ventana);
    premios->setGeometry(0, 0, 1366, 768);
    premios->show();
    premios->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(QDate(2026, 4, 16));
    ContadorRespuestas contador(premios);
    premios->findChild<QPushButton*>(QStringLiteral("pushButton_consultar"))->click();
    if (!contador.esperar(1, 30000))
        return 1;
    // The agency with an owed ticket in every age, drilled down.
    auto* agencias = premios->findChild<QTableWidget*>(QStringLiteral("tableWidget_agencias"));
    for (int i = 0; i < agencias->rowCount(); ++i)
        if (agencias->item(i, 1)->text() == QLatin1String("El Carmen"))
            agencias->selectRow(i);
    bool ok = guardarPantalla(repo + QStringLiteral("/docs/capturas/premios_por_pagar.png"));
    premios->hide();

    // Two automatic awarding windows, both sent away with "Salir": their cycles go on.
    auto* accion = ventana.findChild<QAction*>(QStringLiteral("actionAuto_premiaci_n"));
    accion->trigger();
    accion->trigger();
    for (auto* d : ventana.findChildren<auto_calcular*>())
        d->findChild<QPushButton*>(QStringLiteral("pushButton_salir"))->click();
    ventana.findChild<QToolButton*>(QStringLiteral("toolButton_autoPremiacion"))->click();
    ok = guardarPantalla(repo + QStringLiteral("/docs/capturas/autopremiacion_activa.png")) && ok;
    return ok ? 0 : 1;
}
