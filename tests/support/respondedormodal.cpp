/*
 * Polls for the active modal widget and hands it to the next queued action. responder() and
 * cerrar() queue their actions through alAparecer(), which starts the timer; revisar() uses one
 * action per new modal and stops the timer once the queue is empty. A modal's own event loop still
 * delivers timeouts while the call that opened it is blocked, so answers have to be queued before
 * the step that opens the box.
 */
#include "tests/support/respondedormodal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

CajaVista describir(QWidget* w)
{
    CajaVista v;
    v.clase = QString::fromLatin1(w->metaObject()->className());
    v.titulo = w->windowTitle();
    if (auto* caja = qobject_cast<QMessageBox*>(w)) {
        v.texto = caja->text();
        v.informativo = caja->informativeText();
        const QPixmap imagen = caja->iconPixmap();
        v.conImagen = !imagen.isNull();
        v.altoImagen = imagen.height();
        if (auto* fila = caja->findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : fila->buttons())
                v.botones << b->text();
    }
    return v;
}

QAbstractButton* botonPorTexto(QMessageBox* caja, const QString& texto)
{
    for (QAbstractButton* b : caja->buttons())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// A sole button wins whatever its role, then the first with an accept or yes role, then simply the
// first; null only when there are no buttons.
QAbstractButton* botonAceptar(QMessageBox* caja)
{
    const auto botones = caja->buttons();
    if (botones.size() == 1)
        return botones.first();
    for (QAbstractButton* b : botones) {
        const auto rol = caja->buttonRole(b);
        if (rol == QMessageBox::AcceptRole || rol == QMessageBox::YesRole)
            return b;
    }
    return botones.isEmpty() ? nullptr : botones.first();
}

} // namespace

RespondedorModal::RespondedorModal(QObject* padre) : QObject(padre)
{
    reloj_.setInterval(10);
    connect(&reloj_, &QTimer::timeout, this, &RespondedorModal::revisar);
}

void RespondedorModal::responder(const QString& boton)
{
    alAparecer([this, boton](QWidget* w) {
        CajaVista v = describir(w);
        auto* caja = qobject_cast<QMessageBox*>(w);
        QAbstractButton* b = nullptr;
        if (caja)
            b = boton.isEmpty() ? botonAceptar(caja) : botonPorTexto(caja, boton);
        v.pulsado = b ? b->text() : QString();
        // Recorded before the click, so vistas_ already holds the box when code that reacts to the
        // click runs.
        vistas_.append(v);
        if (b)
            b->click();
        else
            w->close();
    });
}

void RespondedorModal::cerrar()
{
    alAparecer([this](QWidget* w) {
        vistas_.append(describir(w));
        QTest::keyClick(w, Qt::Key_Escape);
        // A widget may ignore Escape, so one still showing is closed directly.
        if (w->isVisible())
            w->close();
    });
}

void RespondedorModal::alAparecer(std::function<void(QWidget*)> accion)
{
    cola_.enqueue(std::move(accion));
    reloj_.start();
}

void RespondedorModal::limpiar()
{
    // ultimo_ is kept, so a box already answered is not offered to a later action.
    cola_.clear();
    vistas_.clear();
}

bool RespondedorModal::esperar(int ms)
{
    QElapsedTimer t;
    t.start();
    while (pendientes() && t.elapsed() < ms)
        QTest::qWait(10);
    return !pendientes();
}

QWidget* RespondedorModal::modalAbierto()
{
    return QApplication::activeModalWidget();
}

void RespondedorModal::revisar()
{
    if (cola_.isEmpty()) {
        reloj_.stop();
        return;
    }
    QWidget* w = QApplication::activeModalWidget();
    // ultimo_ stops one box from using up two answers. As a QPointer it turns null when the widget
    // dies, so a new box at the same address still counts as new.
    if (!w || !w->isVisible() || w == ultimo_)
        return;
    ultimo_ = w;
    auto accion = cola_.dequeue();
    accion(w);
}
