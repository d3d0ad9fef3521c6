#pragma once

// Counts the requests a window sent and the replies it has finished handling (its modal
// boxes closed too), so a test waits for a definite event instead of a fixed pause.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVector>

#include <functional>

// A bound for waiting on replies: longer than the request deadline now in force.
int esperaPorDefecto();

class ContadorRespuestas {
public:
    explicit ContadorRespuestas(QObject* ventana = nullptr);
    void seguir(QObject* ventana);

    int cuantas() const { return cuantas_; }
    // Replies cut by the deadline or the body cap before they reached the window.
    int cortadas() const { return cortadas_; }
    // Requests sent so far, in order; a request goes out before the slot that sends it
    // returns, so "none sent" can be checked at once.
    const QVector<QUrl>& enviadas() const { return enviadas_; }
    // Waits until `n` replies in all were handled, at most `ms` milliseconds (by default
    // longer than the deadline in force); says what did not happen.
    bool esperar(int n, int ms = -1) const;
    // Runs the action, then waits for the replies to every request it sent, however many.
    bool esperarLoQueEnvie(const std::function<void()>& accion, int ms = -1) const;
    // Waits for one more reply than were handled when it was called.
    bool esperarOtra(int ms = -1) const { return esperar(cuantas_ + 1, ms); }

private:
    QObject contexto_;
    QPointer<QObject> ventana_;
    int cuantas_ = 0;
    int cortadas_ = 0;
    QVector<QUrl> enviadas_;
};
