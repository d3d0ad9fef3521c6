// Puts the automatic awarding dialog on screen against the reference server's demo day,
// after a few ticks with the demo result scripts, and saves its picture for the README.
// Run under Xvfb by capturar_auto.sh.
//
//   capturas_auto <repo> <picture.png>

#include "core/globales.h"
#include "tests/autopremio/dialogoauto.h"
#include "tests/support/capturasprueba.h"
#include "tests/support/servidorreferencia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    // The scripts' files carry the server's date, which must be this computer's.
    ArranqueCapturas arranque(
        aplicacion, argc, argv, "capturas_auto",
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 12:10:00"),
        {QStringLiteral("<imagen.png>")}, false);
    if (arranque.estado() != 0)
        return arranque.estado();
    const QString repo = arranque.repo();
    const QString imagen = arranque.ruta(0);
    const QDir demo(repo + QStringLiteral("/demo"));
    for (const QString& guion : demo.entryList({QStringLiteral("*.py")}, QDir::Files))
        QFile::copy(demo.filePath(guion), guion);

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
