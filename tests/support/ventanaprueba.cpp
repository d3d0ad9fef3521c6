/*
 * Opens, drives and closes the main window for end-to-end tests. A modal box holds up the code
 * that opens it, so both abrir() and pulsarHastaCaja() queue the answer first and only then act.
 * The wait that follows tells whether the box really came.
 */
#include "tests/support/ventanaprueba.h"

#include "app/mainwindow.h"
#include "core/globales.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/sesionprueba.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

bool dispararMenu(QWidget* principal, const char* accion)
{
    auto* a = principal->findChild<QAction*>(QLatin1String(accion));
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

CajaVista pulsarHastaCaja(RespondedorModal& respondedor, QWidget* ventana, const char* boton)
{
    auto* b = ventana->findChild<QPushButton*>(QLatin1String(boton));
    if (!b)
        return {};
    respondedor.responder();
    QTest::mouseClick(b, Qt::LeftButton);
    return respondedor.esperar(10000) ? respondedor.ultima() : CajaVista();
}

SesionVentanas::SesionVentanas() = default;

SesionVentanas::~SesionVentanas()
{
    // The window goes before the environment it was opened in.
    ventana_.reset();
    entorno_.reset();
}

QWidget* SesionVentanas::principal() const
{
    return ventana_.get();
}

bool SesionVentanas::abrir(const ServidorReferencia& servidor, const QString& usuario,
                           const QString& clave, const QDate& hoy)
{
    error_.clear();
    entorno_ = std::make_unique<EntornoPrueba>();
    // Written to the current directory, hence after the environment is set up and before the
    // window is built.
    servidor.escribirArchivoServidor();
    respondedor_.limpiar();
    iniciarSesionEn(respondedor_, usuario, clave);
    ventana_ = std::make_unique<MainWindow>();
    if (!respondedor_.esperar()) {
        error_ = QStringLiteral("the login dialog was not answered");
        return false;
    }
    // An answered login is not enough: the global date is filled in separately, and qWaitFor()
    // keeps events running meanwhile.
    if (!QTest::qWaitFor([&] { return fechaActual == hoy; }, 10000)) {
        error_ = QStringLiteral("the main window did not read the server's date %1")
                     .arg(hoy.toString(Qt::ISODate));
        return false;
    }
    return true;
}

bool SesionVentanas::cerrar()
{
    error_.clear();
    if (!respondedor_.esperar())
        error_ = QStringLiteral("a queued answer found no box");
    else if (RespondedorModal::modalAbierto())
        error_ = QStringLiteral("a box was left open");
    // Both go even after an error, so the next test starts afresh.
    ventana_.reset();
    entorno_.reset();
    return error_.isEmpty();
}
