#pragma once

#include <QTemporaryDir>

// Every window test runs in a fresh working directory, since the console reads and
// writes its settings files in the current one; resources are registered once.
class EntornoPrueba {
public:
    EntornoPrueba();
    ~EntornoPrueba();
    QString ruta() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString anterior_;
};
