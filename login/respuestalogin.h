#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// What an accepted "validarUser.php" reply says about the account, line by line.
struct DatosSesion {
    QString nombre;               // line 1
    bool acceso = false;          // line 2 is exactly "X"
    QStringList permisos;         // line 3
    QStringList juegos;           // line 4
    QStringList reservada;        // line 5
    QString codigoSuperBanca;     // line 6
    QStringList juegosSuperBanca; // line 7
};

enum class ResultadoLogin { SinRespuesta, Rechazado, Aceptado };

// An accepted reply needs all eight lines; a shorter one counts as no answer, so a
// truncated reply never opens a session with half its rights.
ResultadoLogin leerRespuestaLogin(const QString& texto, DatosSesion* datos);

// "validarUser.php?u=…&p=…" with both values encoded as query components.
QUrl urlLogin(const QString& usuario, const QString& clave);
