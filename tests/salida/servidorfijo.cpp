// Serves fixed bodies for the console binary under test:
//   servidorfijo script=archivo ...   prints "127.0.0.1:PORT" and runs until stdin closes.

#include "tests/support/servidorprueba.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ServidorPrueba servidor;
    for (const QString& arg : app.arguments().mid(1)) {
        const int igual = arg.indexOf(QLatin1Char('='));
        QFile f(arg.mid(igual + 1));
        if (igual < 0 || !f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "argumento no valido: %s\n", qPrintable(arg));
            return 2;
        }
        servidor.responder(arg.left(igual), f.readAll());
    }
    std::printf("%s\n", qPrintable(servidor.direccion()));
    std::fflush(stdout);
    std::string linea;
    while (std::getline(std::cin, linea)) {
    }
    return 0;
}
