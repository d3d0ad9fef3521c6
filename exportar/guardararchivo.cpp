/*
 * Asks for a path and writes the exported bytes there. elegirArchivo goes through the function
 * held by elector(), which opens Qt's save dialog until ponerElectorArchivo replaces it.
 */
#include "exportar/guardararchivo.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>

namespace {

ElectorArchivo& elector()
{
    static ElectorArchivo e = [](QWidget* padre, const QString& titulo, const QString& filtro) {
        return QFileDialog::getSaveFileName(padre, titulo, QDir::homePath(), filtro);
    };
    return e;
}

} // namespace

void ponerElectorArchivo(ElectorArchivo e)
{
    elector() = std::move(e);
}

QString elegirArchivo(QWidget* padre, const QString& titulo, const QString& filtro)
{
    return elector()(padre, titulo, filtro);
}

bool guardarArchivo(QWidget* padre, const QString& ruta, const QByteArray& datos)
{
    QSaveFile archivo(ruta);
    // A short write counts as a failure too.
    bool ok = archivo.open(QIODevice::WriteOnly) && archivo.write(datos) == datos.size();
    QString error = archivo.errorString();
    if (ok) {
        // Until commit() the bytes sit in a temporary file, so a failure before it leaves an
        // existing file at ruta as it was.
        ok = archivo.commit();
        error = archivo.errorString();
    } else {
        archivo.cancelWriting();
    }
    if (!ok)
        QMessageBox::critical(padre, QStringLiteral("Error"),
                              QStringLiteral("No se pudo guardar el archivo %1:\n%2")
                                  .arg(QDir::toNativeSeparators(ruta), error));
    return ok;
}
