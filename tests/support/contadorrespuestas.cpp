/*
 * Tallies the signals of avisoRespuestas() whose context is the watched window. Both handlers hang
 * on contexto_, a member, so they are disconnected when the counter is destroyed.
 */
#include "tests/support/contadorrespuestas.h"

#include "core/solicitud.h"

#include <QTest>

ContadorRespuestas::ContadorRespuestas(QObject* ventana)
{
    QObject::connect(avisoRespuestas(), &AvisoRespuestas::atendida, &contexto_,
                     [this](QObject* contexto) {
                         // ventana_ turns null when the window dies; without the first test, a
                         // null context would then match it.
                         if (contexto && contexto == ventana_)
                             ++cuantas_;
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
    ventana_ = ventana;
}

bool ContadorRespuestas::esperarLoQueEnvie(const std::function<void()>& accion, int ms) const
{
    const int antes = cuantas_;
    const int enviadasAntes = enviadas_.size();
    accion();
    // With 3 replies handled before and 2 requests sent by the action, this waits for 5; an action
    // that sends nothing returns at once.
    return esperar(antes + enviadas_.size() - enviadasAntes, ms);
}

bool ContadorRespuestas::esperar(int n, int ms) const
{
    return QTest::qWaitFor([&] { return cuantas_ >= n; }, ms);
}
