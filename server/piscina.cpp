#include "piscina.h"

Piscina::Piscina(int hilos, int enCursoPorDireccion, size_t enEsperaPorDireccion)
    : enCursoPorDireccion_(enCursoPorDireccion), hilosTotales_(hilos),
      enEspera_(enEsperaPorDireccion)
{
    for (int i = 0; i < hilos; ++i) {
        hilos_.emplace_back([this] { trabajar(); });
    }
}

Piscina::~Piscina()
{
    detener();
}

void Piscina::detener()
{
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        detenida_ = true;
    }
    hayTrabajo_.notify_all();
    for (std::thread& h : hilos_) {
        if (h.joinable()) {
            h.join();
        }
    }
}

bool Piscina::ponerEnTurno(const std::string& direccion, Cola& cola)
{
    if (!cola.enTurno && !cola.tareas.empty() && cola.enCurso < cola.limite) {
        cola.enTurno = true;
        turno_.push_back(direccion);
        return true;
    }
    return false;
}

bool Piscina::encargar(const std::string& direccion, std::function<void()> tarea, bool sinLimite)
{
    bool despertar = false;
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        if (detenida_) {
            return false;
        }
        Cola& cola = colas_[direccion];
        cola.limite = sinLimite ? hilosTotales_ : enCursoPorDireccion_;
        if (cola.tareas.size() >= (sinLimite ? enEspera_ * 16 : enEspera_)) {
            return false;
        }
        cola.tareas.push_back(std::move(tarea));
        despertar = ponerEnTurno(direccion, cola);
    }
    // Woken outside the lock, so the worker does not wake only to wait for it.
    if (despertar) {
        hayTrabajo_.notify_one();
    }
    return true;
}

void Piscina::trabajar()
{
    std::unique_lock<std::mutex> bloqueo(mutex_);
    for (;;) {
        hayTrabajo_.wait(bloqueo, [this] { return detenida_ || !turno_.empty(); });
        if (detenida_) {
            return;
        }
        // The address at the head of the turn runs one task and, if it has more, goes to
        // the back of the turn.
        const std::string direccion = std::move(turno_.front());
        turno_.pop_front();
        Cola& cola = colas_[direccion];
        cola.enTurno = false;
        std::function<void()> tarea = std::move(cola.tareas.front());
        cola.tareas.pop_front();
        ++cola.enCurso;
        const bool otra = ponerEnTurno(direccion, cola);
        bloqueo.unlock();
        if (otra) {
            hayTrabajo_.notify_one();
        }
        tarea();
        tarea = nullptr;
        bloqueo.lock();
        Cola& despues = colas_[direccion];
        --despues.enCurso;
        if (despues.enCurso == 0 && despues.tareas.empty()) {
            colas_.erase(direccion);
        } else {
            // No wake-up: this thread is awake and takes the next turn itself.
            ponerEnTurno(direccion, despues);
        }
    }
}
