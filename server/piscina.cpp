#include "piscina.h"

#include <chrono>

namespace {

// A closed-loop client sends its next request about one round trip after its reply;
// watching that long is far cheaper than a sleep and a wake-up of the worker.
constexpr std::chrono::microseconds giroMaximo{200};
constexpr int girantesMaximos = 2;

inline void pausaBreve()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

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
        enTurno_.store(turno_.size(), std::memory_order_release);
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
        // A spinning worker takes the turn without being woken.
        despertar = ponerEnTurno(direccion, cola) && turno_.size() > static_cast<size_t>(girando_);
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
        if (!girar(bloqueo)) {
            hayTrabajo_.wait(bloqueo, [this] { return detenida_ || !turno_.empty(); });
        }
        if (detenida_) {
            return;
        }
        // The address at the head of the turn runs one task and, if it has more, goes to
        // the back of the turn.
        const std::string direccion = std::move(turno_.front());
        turno_.pop_front();
        enTurno_.store(turno_.size(), std::memory_order_release);
        Cola& cola = colas_[direccion];
        cola.enTurno = false;
        std::function<void()> tarea = std::move(cola.tareas.front());
        cola.tareas.pop_front();
        ++cola.enCurso;
        const bool otra =
            ponerEnTurno(direccion, cola) && turno_.size() > static_cast<size_t>(girando_);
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

// Called with the lock held and nothing in turn (or stopping); true when there is work
// (or the pool stopped) without sleeping.
bool Piscina::girar(std::unique_lock<std::mutex>& bloqueo)
{
    if (detenida_ || !turno_.empty()) {
        return true;
    }
    if (girando_ >= girantesMaximos) {
        return false;
    }
    ++girando_;
    bloqueo.unlock();
    const auto hasta = std::chrono::steady_clock::now() + giroMaximo;
    for (int i = 1;; ++i) {
        if (enTurno_.load(std::memory_order_acquire) > 0) {
            break;
        }
        pausaBreve();
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= hasta) {
            break;
        }
    }
    bloqueo.lock();
    --girando_;
    // Whatever arrived meanwhile was left to the spinners; checked again under the lock.
    return detenida_ || !turno_.empty();
}
