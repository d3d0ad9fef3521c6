#pragma once

// What the automatic awarding's window tests share: a fake interpreter on the search
// path, opening the dialog against a server and driving its tick by hand.

#include "autopremio/auto_calcular.h"
#include "tests/support/contadorrespuestas.h"

#include <QByteArray>
#include <QLabel>
#include <QProcess>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>

// A stand-in for the interpreter, alone on the search path while it lives. Started with
// "B.py" it appends "B.py" to "llamadas.log" in the working directory, copies "B.fuente"
// to "B.txt" when there is one, and sleeps for a minute when "B.dormir" exists.
class InterpreteFalso {
public:
    explicit InterpreteFalso(const QStringList& nombres = {QStringLiteral("python")});
    ~InterpreteFalso();
    // The script names it was started with so far, in order.
    static QStringList llamadas();

private:
    QTemporaryDir dir_;
    QByteArray rutaAnterior_;
};

// A "cargarsorteos.php" line: game code and name, draw code and name, flag, script.
QByteArray lineaSorteo(const QString& juego, const QString& nombre, const QString& sorteo,
                       const QString& hora, const QString& marca, const QString& script);

// Writes a file in the working directory.
void escribirArchivo(const QString& nombre, const QByteArray& contenido);
// A result file dated `fecha` (today by default) holding these lines.
void escribirResultados(const QString& nombre, const QStringList& lineas,
                        const QDate& fecha = QDate::currentDate());

class DialogoAuto {
public:
    // Opens the dialog (Solvira.svr must already point at a server) with its 10 s tick
    // stopped, so the test runs the tick itself; waits for the clock and draw replies.
    bool abrir(bool esperar = true);

    auto_calcular* dialogo() const { return dialogo_.get(); }
    QTableWidget* tabla(const char* nombre) const;
    QLabel* mensaje() const;
    QTextEdit* info() const;
    QProcess* proceso() const;
    QStringList columna(const char* tabla, int c) const;
    QStringList lineasInfo() const;

    int respuestas() const { return contador_.cuantas(); }
    int cortadas() const { return contador_.cortadas(); }
    bool esperarRespuestas(int n, int ms = -1) const { return contador_.esperar(n, ms); }
    // One tick: the script step, the pass over the files, the results refresh; waits
    // for the results reply and `premios` award replies.
    bool tic(int premios = 0);
    // Waits for the script started last to end.
    bool esperarScript(int ms = 15000) const;
    void cerrar() { dialogo_.reset(); }

private:
    std::unique_ptr<auto_calcular> dialogo_;
    ContadorRespuestas contador_;
};
