/*
 * Finds the list row of a theme key and stores a key as the only line of the theme file.
 */
#include "themes/archivotema.h"

#include <QSaveFile>

int filaDeTema(const QStringList& claves, const QString& clave)
{
    int fila = -1;
    for (int i = 0; i < claves.size(); ++i)
        if (claves.at(i) == clave)
            fila = i;
    return fila;
}

bool guardarTema(const QString& archivo, const QString& clave)
{
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray linea = clave.toLocal8Bit() + '\n';
    // A short write counts as a failure too.
    if (f.write(linea) != linea.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
