// Puts the automatic awarding dialog on screen against the reference server's demo day,
// after a few ticks with the demo result scripts, and saves its picture for the README.
// Run under Xvfb by capturar_auto.sh.
//
//   capturas_auto <repo> <picture.png>

#include "core/globales.h"
#include "tests/autopremio/dialogoauto.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/servidorreferencia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: capturas_auto <repo> <imagen.png>\n");
        return 2;
    }
    const QString repo = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString imagen = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]));

    OpcionesReferencia opciones;
    // The scripts' files carry the server's date, which must be this computer's.
    opciones.reloj =
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 12:10:00");
    ServidorReferencia servidor(opciones);
    if (!servidor.iniciado()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.error()));
        return 1;
    }
    EntornoPrueba entorno;
    servidor.escribirArchivoServidor();
    const QDir demo(repo + QStringLiteral("/demo"));
    for (const QString& guion : demo.entryList({QStringLiteral("*.py")}, QDir::Files))
        QFile::copy(demo.filePath(guion), guion);
    aplicacion.setStyleSheet(
        cargarEstilo(leerPrimeraLinea(repo + QStringLiteral("/demo/Solvira.thm"))));

    DialogoAuto d;
    if (!d.abrir())
        return 1;
    d.dialogo()->move(0, 0);
    horaServidor = QTime(12, 10, 31);
    // Fauna's script, its awards, Granja's script, its awards, Fauna's script again.
    const int premios[] = {0, 5, 0, 4, 0};
    for (int p : premios) {
        if (!d.tic(p) || !d.esperarScript())
            return 1;
    }
    d.dialogo()->mhora();
    // Let the file list and the indicator catch up.
    QTest::qWait(1500);
    if (!d.dialogo()->grab().save(imagen))
        return 1;
    std::printf("%s\n", qPrintable(imagen));
    return 0;
}
