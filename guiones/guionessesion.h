#pragma once

// The session scripts: the login ("validarUser.php") and the server's clock
// ("datetime.php").

#include "core/solicitud.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>

class QNetworkAccessManager;

// What an accepted login reply says about the account, line by line.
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

// "?u=…&p=…" with both values encoded as query components.
QUrl urlLogin(const QString& usuario, const QString& clave);
// An accepted reply needs all eight lines; a shorter one counts as no answer, so a
// truncated reply never opens a session with half its rights.
ResultadoLogin leerRespuestaLogin(const QString& texto, DatosSesion* datos);
QNetworkReply* pedirLogin(QNetworkAccessManager* gestor, const QString& usuario,
                          const QString& clave, QObject* contexto, ManejadorRespuesta manejador);

QUrl urlHoraServidor();
// Line 0 the date "yyyy-MM-dd", line 4 the time "hh:mm:ss". Returns false for an empty
// reply or one with fewer than five lines, which the caller ignores. A line 0 that is
// not a valid date leaves `fecha` as it was.
bool leerRelojServidor(const QString& texto, QDate* fecha, QTime* hora);
QNetworkReply* pedirHoraServidor(QNetworkAccessManager* gestor, QObject* contexto,
                                 ManejadorRespuesta manejador);
