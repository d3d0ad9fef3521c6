#pragma once

// Opening windows as a user does, and the set-up every end-to-end window test repeats:
// a fresh working directory pointed at the reference server, the modal answerer, and the
// main window logged in, its clock read from the server.

#include "tests/support/respondedormodal.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <memory>

class EntornoPrueba;
class MainWindow;
class ServidorReferencia;

// Triggers the menu action `accion` of the main window; false when it is missing or
// disabled.
bool dispararMenu(QWidget* principal, const char* accion);

// The window of type V the menu action opened; null when it opened none.
template <typename V> V* abrirDesdeMenu(QWidget* principal, const char* accion)
{
    return dispararMenu(principal, accion) ? principal->findChild<V*>() : nullptr;
}

// Clicks the push button `boton` of `ventana` with the next box answered and waits (bounded)
// for that box; the box seen, or an empty one (no class) when the button is missing or no
// box came.
CajaVista pulsarHastaCaja(RespondedorModal& respondedor, QWidget* ventana, const char* boton);

class SesionVentanas {
public:
    SesionVentanas();
    ~SesionVentanas();

    // For init(): logs `usuario` in on `servidor` and waits until the main window holds
    // the server's date `hoy`. False (with error()) when any step did not happen.
    bool abrir(const ServidorReferencia& servidor, const QString& usuario, const QString& clave,
               const QDate& hoy);
    // For cleanup(): every queued answer given, no box left open; then the window and the
    // working directory go.
    bool cerrar();

    MainWindow* ventana() const { return ventana_.get(); }
    // The same window, for abrirDesdeMenu() where MainWindow is not included.
    QWidget* principal() const;
    RespondedorModal& respondedor() { return respondedor_; }
    QString error() const { return error_; }

private:
    std::unique_ptr<EntornoPrueba> entorno_;
    std::unique_ptr<MainWindow> ventana_;
    RespondedorModal respondedor_;
    QString error_;
};
