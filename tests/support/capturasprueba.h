#pragma once

// The start-up every screenshot program shares: its arguments, the console's language,
// the reference server's demo network on a fixed clock, a fresh working directory that
// points at it, and the demo theme. The pictures themselves stay with each program.

#include "tests/support/entornoprueba.h"
#include "tests/support/servidorreferencia.h"

#include <QString>
#include <QStringList>

#include <memory>

class QApplication;

class ArranqueCapturas {
public:
    // `argumentos` names what comes after the repository, for the usage line; without
    // `idioma` the program keeps the machine's locale.
    ArranqueCapturas(QApplication& aplicacion, int argc, char** argv, const char* programa,
                     const QString& reloj, const QStringList& argumentos = {},
                     bool idioma = true);
    // The same with the server started as `opciones` say (its simulator, other flags).
    ArranqueCapturas(QApplication& aplicacion, int argc, char** argv, const char* programa,
                     const OpcionesReferencia& opciones, const QStringList& argumentos = {},
                     bool idioma = true);
    ~ArranqueCapturas();

    // 0 once everything is up; else the exit status to return (2 usage, 1 the server).
    int estado() const { return estado_; }
    QString repo() const { return repo_; }
    // The i-th argument after the repository, as an absolute path.
    QString ruta(int i) const;
    ServidorReferencia& servidor() { return *servidor_; }

    // The session's globals as the root account's login leaves them, read from the
    // server's store; false when the account is not there.
    bool sesionRoot(const QDate& fecha);

private:
    int estado_ = 0;
    QString repo_;
    QStringList argumentos_;
    std::unique_ptr<ServidorReferencia> servidor_;
    std::unique_ptr<EntornoPrueba> entorno_;
};

// Tells the capturing script, on standard output, that the screen now shows `estado`, and
// holds it still for `segundos` while the picture is taken.
void avisarCaptura(const char* estado, int segundos);
