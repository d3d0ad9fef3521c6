#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The workers that run scripts (and so hold a database connection each), apart from the
// threads that read and write the network. Work waits in one queue per address and the
// addresses take turns, so a few busy addresses cannot keep the others waiting; an
// address runs at most `enCursoPorDireccion` tasks at once.
class Piscina {
public:
    Piscina(int hilos, int enCursoPorDireccion, size_t enEsperaPorDireccion);
    ~Piscina();
    Piscina(const Piscina&) = delete;
    Piscina& operator=(const Piscina&) = delete;

    // False when the address already has its whole share waiting (or the pool stopped):
    // the task is dropped and the caller refuses the request. `sinLimite` is for an
    // address that carries many clients (a trusted proxy): it may use every worker.
    bool encargar(const std::string& direccion, std::function<void()> tarea,
                  bool sinLimite = false);

    // Lets the running tasks end, drops the waiting ones and joins the workers.
    void detener();

private:
    struct Cola {
        std::deque<std::function<void()>> tareas;
        int enCurso = 0;
        int limite = 1;
        bool enTurno = false;
    };

    void trabajar();
    bool ponerEnTurno(const std::string& direccion, Cola& cola);
    bool girar(std::unique_lock<std::mutex>& bloqueo);

    const int enCursoPorDireccion_;
    const int hilosTotales_;
    const size_t enEspera_;
    std::mutex mutex_;
    std::condition_variable hayTrabajo_;
    std::map<std::string, Cola> colas_;
    std::deque<std::string> turno_;
    // Mirrors turno_.size() for the spinning workers, which read it without the lock.
    std::atomic<size_t> enTurno_{0};
    // Workers that finished a task and watch the turn for a short while before they
    // sleep: a request arriving then costs no thread wake-up.
    int girando_ = 0;
    bool detenida_ = false;
    std::vector<std::thread> hilos_;
};
