#pragma once

// Answers the modal boxes a window opens while a test drives it: each queued answer
// waits for the next modal widget, records what it showed and presses a button. A box
// nobody queued an answer for is closed at once and fails the running test, naming its
// title and text, so a surprise box can never hang a test.

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>

class QWidget;

struct CajaVista {
    QString clase; // class name of the modal widget
    QString titulo;
    QString texto;
    QString informativo;
    QStringList botones; // button texts in layout order
    bool conImagen = false;
    int altoImagen = 0;
    QString pulsado; // text of the button pressed, empty when closed
};

class RespondedorModal : public QObject {
    Q_OBJECT

public:
    explicit RespondedorModal(QObject* padre = nullptr);
    ~RespondedorModal() override;

    // Press the button with this text; with an empty text, the only or the accepting one.
    void responder(const QString& boton = QString());
    // Close the box as Escape would.
    void cerrar();
    // Run anything on the next modal widget (a dialog that is not a message box).
    void alAparecer(std::function<void(QWidget*)> accion);

    bool pendientes() const { return !cola_.isEmpty(); }
    const QVector<CajaVista>& vistas() const { return vistas_; }
    CajaVista ultima() const { return vistas_.isEmpty() ? CajaVista() : vistas_.last(); }
    void limpiar();
    // Boxes that appeared with no answer queued, closed and reported as failures.
    const QVector<CajaVista>& sorpresas() const { return sorpresas_; }

    // Waits until every queued answer was used, at most ms milliseconds (by default
    // longer than the request deadline in force); says what did not happen.
    bool esperar(int ms = -1);

    static QWidget* modalAbierto();

private:
    void revisar();
    void cerrarSorpresa(QWidget* w);

    QTimer reloj_;
    QQueue<std::function<void(QWidget*)>> cola_;
    QVector<CajaVista> vistas_;
    QVector<CajaVista> sorpresas_;
    QPointer<QWidget> ultimo_;
};
