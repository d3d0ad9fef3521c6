#include "app/mainwindow.h"
#include "exportar/traduccionqt.h"
#include "resources/recursos.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    // The console speaks Spanish whatever the desktop's language: calendars and day names too.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    cargarTraduccionQt(&aplicacion);
    iniciarRecursos();
    MainWindow ventana;
    ventana.show();
    return aplicacion.exec();
}
