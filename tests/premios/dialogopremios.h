#pragma once

// What the prize dialog's window tests share: the canned game list, opening the dialog
// against the fixture server, and driving it as an operator would.

#include "premios/calcularpremios2.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorprueba.h"

#include <QByteArray>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include <atomic>
#include <functional>
#include <memory>

// Fauna (animal game), Granja (animal game of flag "X"), Triple (type "T"), Otro.
QByteArray listaDePrueba();

// The fixture's working day.
QDate diaDePrueba();

// The long date of the publication box for a day.
QString fechaLarga(const QDate& dia);

// Makes the script answer the requests that `retenida` picks (all by default) only once
// the test opens the returned gate, so the test acts while they are surely in flight.
std::shared_ptr<std::atomic<bool>>
retener(ServidorPrueba& servidor, const QString& script, ServidorPrueba::Generador generador,
        std::function<bool(const PeticionRegistrada&)> retenida = {});

// A small picture animales/<game>/<number>.png in the current directory.
void crearImagenAnimal(const QString& juego, const QString& numero);

class DialogoPremios {
public:
    // Without a fixture server the dialog is adopted from elsewhere (the main window).
    DialogoPremios(ServidorPrueba* servidor, RespondedorModal& respondedor);

    // Opens the dialog for an account allowed these games, holding these rights, and
    // waits for the game list.
    void abrir(const QStringList& permitidos = {QStringLiteral("root")}, bool esperarJuegos = true,
               const QStringList& derechos = {QStringLiteral("root")});
    // Drives a dialog someone else opened and owns.
    void adoptar(calcularpremios2* dialogo);

    calcularpremios2* dialogo() const { return dialogo_; }

    QLineEdit* numero() const;
    QLineEdit* nombre() const;
    QLineEdit* total() const;
    QLabel* calcular() const;
    QLabel* publicar() const;
    QLabel* imagen() const;
    QListWidget* juegos() const;
    QTableWidget* sorteos() const;
    QTableWidget* calculo() const;
    QPushButton* boton(const char* nombre) const;

    QString resultado(int fila) const;

    // Replies the dialog has finished handling so far (modal boxes included).
    int respuestas() const { return contador_.cuantas(); }
    int cortadas() const { return contador_.cortadas(); }
    // Requests the dialog has sent so far.
    int enviadas() const { return contador_.enviadas().size(); }
    bool esperarRespuestas(int cuantas, int ms = -1) const;

    // Clicks as the operator would; the game waits for its results reply.
    bool elegirJuego(int fila);
    bool elegirSorteo(int fila);
    // Types a number over the current one and presses Enter.
    void teclear(const QString& texto);
    // Serves this prize reply, presses "Calcular" and waits for it.
    bool calcularCon(const QByteArray& cuerpo);
    bool pulsarCalcular();

private:
    void contarRespuestas();

    ServidorPrueba* servidor_;
    RespondedorModal& respondedor_;
    std::unique_ptr<calcularpremios2> propio_;
    calcularpremios2* dialogo_ = nullptr;
    ContadorRespuestas contador_;
};
