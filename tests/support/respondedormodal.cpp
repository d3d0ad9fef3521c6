/*
 * A timer polls every 10 ms for the active modal widget and runs one queued action on each new
 * one, which works while a box blocks its caller because the box's own event loop still fires
 * timers. responder() and cerrar() both queue through alAparecer(), so answers are used in the
 * order they were asked for and must be queued before the box is seen. The live answerers share a
 * list, and a box is closed as a surprise only when none of them claims it.
 */
#include "tests/support/respondedormodal.h"

#include "tests/support/contadorrespuestas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Every live answerer: a box is a surprise only when none of them has an answer queued.
QVector<RespondedorModal*>& respondedores()
{
    static QVector<RespondedorModal*> todos;
    return todos;
}

// A widget that is not a message box gets only its class and title filled in.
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

// The match is exact, so a mnemonic's ampersand is part of the text. With no match the result is
// null, and responder() closes the box instead.
QAbstractButton* botonPorTexto(QMessageBox* caja, const QString& texto)
{
    for (QAbstractButton* b : caja->buttons())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// A lone button is taken whatever its role. Otherwise the first accepting or yes button wins, so a
// Yes/No box gives Yes; failing that, the first button, or null when there are none.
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
    respondedores().append(this);
    reloj_.setInterval(10);
    connect(&reloj_, &QTimer::timeout, this, &RespondedorModal::revisar);
    // Always watching: a box opened with nothing queued would otherwise wait for ever.
    reloj_.start();
}

RespondedorModal::~RespondedorModal()
{
    // Leaving the list keeps the other answerers from reading a destroyed one in revisar().
    respondedores().removeAll(this);
}

void RespondedorModal::responder(const QString& boton)
{
    // The text is captured by value because the action runs later, when the caller's string may be
    // gone.
    alAparecer([this, boton](QWidget* w) {
        CajaVista v = describir(w);
        auto* caja = qobject_cast<QMessageBox*>(w);
        QAbstractButton* b = nullptr;
        if (caja)
            b = boton.isEmpty() ? botonAceptar(caja) : botonPorTexto(caja, boton);
        v.pulsado = b ? b->text() : QString();
        // The record is stored before the click, since the click can run the window's handlers at
        // once.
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
        // A widget may ignore Escape and stay visible; close() is then a second try.
        if (w->isVisible())
            w->close();
    });
}

void RespondedorModal::alAparecer(std::function<void(QWidget*)> accion)
{
    cola_.enqueue(std::move(accion));
}

// ultimo_ is left as it is, so a box already handled and still open is not taken for a new one.
void RespondedorModal::limpiar()
{
    cola_.clear();
    vistas_.clear();
    sorpresas_.clear();
}

bool RespondedorModal::esperar(int ms)
{
    if (ms < 0)
        ms = esperaPorDefecto();
    QElapsedTimer t;
    t.start();
    // qWait() runs the event loop, without which the timer could not fire and use the answers. An
    // answer counts as used once it leaves the queue.
    while (pendientes() && t.elapsed() < ms)
        QTest::qWait(10);
    if (pendientes())
        qWarning("%d queued box answer(s) unused after %d ms: the expected box never opened",
                 int(cola_.size()), ms);
    return !pendientes();
}

QWidget* RespondedorModal::modalAbierto()
{
    return QApplication::activeModalWidget();
}

void RespondedorModal::revisar()
{
    QWidget* w = QApplication::activeModalWidget();
    // ultimo_ becomes null when its box is destroyed, so a later box at the same address still
    // counts as new.
    if (!w || !w->isVisible() || w == ultimo_)
        return;
    // If this answerer has nothing queued and another has one answer, the box is left for the
    // other. After that one takes it, its queue is empty too, but its ultimo_ still claims the
    // box.
    if (cola_.isEmpty()) {
        // Another answerer may have an answer for it, or be handling it still.
        for (const RespondedorModal* otro : respondedores())
            if (otro->pendientes() || otro->ultimo_ == w)
                return;
        cerrarSorpresa(w);
        return;
    }
    // The box is claimed before the action runs, because the action may process events and let
    // another answerer's timer look at the same box. The action is also out of the queue by then,
    // so it can queue more or call limpiar().
    ultimo_ = w;
    auto accion = cola_.dequeue();
    accion(w);
}

void RespondedorModal::cerrarSorpresa(QWidget* w)
{
    ultimo_ = w;
    const CajaVista v = describir(w);
    sorpresas_.append(v);
    const QByteArray aviso = QStringLiteral("unexpected modal box %1 \"%2\": \"%3\"")
                                 .arg(v.clase, v.titulo, v.texto)
                                 .toUtf8();
    // Outside a test function there is nothing to fail, so only a warning is printed.
    if (QTest::currentTestFunction())
        QTest::qFail(aviso.constData(), __FILE__, __LINE__);
    else
        qWarning("%s", aviso.constData());
    // done() closes even a box without an escape button, and skips any reject() override.
    if (auto* dialogo = qobject_cast<QDialog*>(w))
        dialogo->done(QDialog::Rejected);
    else
        w->close();
}
