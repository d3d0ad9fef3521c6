#pragma once

#include "monitor/limitesmonitor.h"

class QSystemTrayIcon;

// A desktop notification through the system tray. Where there is no tray (offscreen,
// Xvfb, stock GNOME) it shows nothing: the monitor's alert list is then the only sign.
class AvisoEscritorio : public Notificador {
public:
    AvisoEscritorio();
    ~AvisoEscritorio() override;
    void notificar(const QString& titulo, const QString& texto) override;

private:
    QSystemTrayIcon* bandeja = nullptr;
};
