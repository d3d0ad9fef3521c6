#pragma once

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

private:
    void bucle();
    bool venderTicket(unsigned long long sorteoAzar);

    int intervalo;
    std::thread hilo;
    std::mutex mutex;
    std::condition_variable aviso;
    bool parar = false;
};
