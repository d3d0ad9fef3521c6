#include "autopremio/archivosauto.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

QStringList consumirArchivo(const QString& ruta)
{
    QStringList lineas;
    QFile archivo(ruta);
    if (archivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream flujo(&archivo);
        QString linea;
        while (flujo.readLineInto(&linea))
            lineas.append(linea);
        archivo.close();
    }
    // Consumed once: a file that could not be read is not tried again either.
    QFile::remove(ruta);
    return lineas;
}

QStringList archivosTexto()
{
    return QDir::current().entryList({QStringLiteral("*.txt"), QStringLiteral("*.TXT")},
                                     QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
}

QString programaPython()
{
    const QString python = QStringLiteral("python");
    // Debian has no "python" unless python-is-python3 is installed.
    if (QStandardPaths::findExecutable(python).isEmpty() &&
        !QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        return QStringLiteral("python3");
    return python;
}
