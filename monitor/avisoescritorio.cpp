/*
 * Shows warnings from a tray icon created only where a tray exists; otherwise the pointer stays
 * null and each notice is silently skipped.
 */
#include "monitor/avisoescritorio.h"

#include <QApplication>
#include <QSystemTrayIcon>

AvisoEscritorio::AvisoEscritorio()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        bandeja = new QSystemTrayIcon(QApplication::windowIcon());
}

AvisoEscritorio::~AvisoEscritorio()
{
    delete bandeja;
}

void AvisoEscritorio::notificar(const QString& titulo, const QString& texto)
{
    if (!bandeja)
        return;
    bandeja->show();
    bandeja->showMessage(titulo, texto, QSystemTrayIcon::Warning);
}
