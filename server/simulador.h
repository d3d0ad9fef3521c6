#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Keeps selling plays for today's draws that have not closed yet, so the monitor shows
// sales as they come in. Runs on its own thread with its own connection.
class Simulador {
public:
    explicit Simulador(int intervaloMs);
    ~Simulador();

    void iniciar();
    void detener();

    // Plays the limits turned away so far (printed when the simulator stops).
    long long rechazadas() const { return rechazadas_.load(); }

private:
    void bucle();
    bool venderTicket(unsigned long long sorteoAzar);

    int intervalo;
    std::thread hilo;
    std::mutex mutex;
    std::condition_variable aviso;
    bool parar = false;
    std::atomic<long long> vendidas{0};
    std::atomic<long long> rechazadas_{0};
};
