/*
 * Loads Qt's Spanish catalogue and installs it; the translator is a child of the application, so
 * it lasts as long as its texts are needed.
 */
#include "exportar/traduccionqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool cargarTraduccionQt(QCoreApplication* aplicacion)
{
    auto* traductor = new QTranslator(aplicacion);
    if (!traductor->load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return aplicacion->installTranslator(traductor);
}
