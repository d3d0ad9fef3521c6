/*
 * Turns the signals of one shared notifier into counts for a single watched window, and lets a
 * test wait with the event loop running until the handled count reaches a total. Only signals
 * emitted while the counter exists and follows that window are counted, so it must be set up
 * before the window is driven.
 */
#include "tests/support/contadorrespuestas.h"

#include "core/solicitud.h"

#include <QTest>

ContadorRespuestas::ContadorRespuestas(QObject* ventana)
{
    // With contexto_ as the receiver, the connections end with the counter, so no lambda runs on a
    // destroyed one.
    QObject::connect(avisoRespuestas(), &AvisoRespuestas::atendida, &contexto_,
                     [this](QObject* contexto) {
                         // ventana_ turns null when the window is destroyed; without the first
                         // test, a null context would then match.
                         if (contexto && contexto == ventana_)
                             ++cuantas_;
                     });
    QObject::connect(avisoRespuestas(), &AvisoRespuestas::cortada, &contexto_,
                     [this](QObject* contexto) {
                         if (contexto && contexto == ventana_)
                             ++cortadas_;
                     });
    QObject::connect(avisoRespuestas(), &AvisoRespuestas::enviada, &contexto_,
                     [this](QObject* contexto, const QUrl& url) {
                         if (contexto && contexto == ventana_)
                             enviadas_.append(url);
                     });
    seguir(ventana);
}

void ContadorRespuestas::seguir(QObject* ventana)
{
    // The counts are kept, so totals passed to esperar() after a switch include the earlier
    // window's.
    ventana_ = ventana;
}

bool ContadorRespuestas::esperarLoQueEnvie(const std::function<void()>& accion, int ms) const
{
    const int antes = cuantas_;
    const int enviadasAntes = enviadas_.size();
    accion();
    // With 3 replies handled before and 2 requests sent by the action, this waits for a total of
    // 5. An action that sends nothing returns at once.
    return esperar(antes + enviadas_.size() - enviadasAntes, ms);
}

bool ContadorRespuestas::esperar(int n, int ms) const
{
    if (ms < 0)
        ms = esperaPorDefecto();
    if (QTest::qWaitFor([&] { return cuantas_ >= n; }, ms))
        return true;
    qWarning("only %d of %d replies handled after %d ms: the server did not answer or a "
             "handler did not return",
             cuantas_, n, ms);
    return false;
}

int esperaPorDefecto()
{
    // The handler may still show a box after the deadline; leave it time to be answered.
    return plazoAcotado() + 15000;
}
