/*
 * Runs a test inside a temporary directory, leaving it before dir_ removes it from disk.
 */
#include "tests/support/entornoprueba.h"

#include "core/globales.h"
#include "resources/recursos.h"

#include <QDir>

EntornoPrueba::EntornoPrueba() : anterior_(QDir::currentPath())
{
    iniciarRecursos();
    reiniciarGlobales();
    QDir::setCurrent(dir_.path());
}

EntornoPrueba::~EntornoPrueba()
{
    QDir::setCurrent(anterior_);
}
