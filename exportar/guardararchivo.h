#pragma once

// Writing what the user exports: the file is whole or not there at all.

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// Asks where to save; empty when the user cancels. Tests put their own in its place.
using ElectorArchivo =
    std::function<QString(QWidget* padre, const QString& titulo, const QString& filtro)>;
void ponerElectorArchivo(ElectorArchivo elector);
QString elegirArchivo(QWidget* padre, const QString& titulo, const QString& filtro);

// Writes `datos` to `ruta` through QSaveFile; a failure says so in a box.
bool guardarArchivo(QWidget* padre, const QString& ruta, const QByteArray& datos);
