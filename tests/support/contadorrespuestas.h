#pragma once

// Counts the requests a window sent and the replies it has finished handling (its modal
// boxes closed too), so a test waits for a definite event instead of a fixed pause.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVector>

#include <functional>

class ContadorRespuestas {
public:
    explicit ContadorRespuestas(QObject* ventana = nullptr);
    void seguir(QObject* ventana);

    int cuantas() const { return cuantas_; }
    // Requests sent so far, in order; a request goes out before the slot that sends it
    // returns, so "none sent" can be checked at once.
    const QVector<QUrl>& enviadas() const { return enviadas_; }
    // Waits until `n` replies in all were handled, at most `ms` milliseconds.
    bool esperar(int n, int ms = 10000) const;
    // Runs the action, then waits for the replies to every request it sent, however many.
    bool esperarLoQueEnvie(const std::function<void()>& accion, int ms = 20000) const;
    // Waits for one more reply than were handled when it was called.
    bool esperarOtra(int ms = 10000) const { return esperar(cuantas_ + 1, ms); }

private:
    QObject contexto_;
    QPointer<QObject> ventana_;
    int cuantas_ = 0;
    QVector<QUrl> enviadas_;
};
