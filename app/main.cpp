#include "app/mainwindow.h"
#include "resources/recursos.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    iniciarRecursos();
    MainWindow ventana;
    ventana.show();
    return aplicacion.exec();
}
