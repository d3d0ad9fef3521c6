#pragma once

// The one way the console asks the server: a GET bounded in time and size, whose
// outcome reaches one handler as one value. A failed, cut or non-200 request is never
// an answer, whatever its body says.

#include "core/configuracion.h"

#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

struct RespuestaServidor {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int estado = 0;        // HTTP status; 0 when no server answered
    bool vencida = false;  // cut by the overall deadline
    bool excedida = false; // cut because the body passed the size cap
    QString texto;         // the body, Latin-1, up to the first NUL
    QByteArray bytes;      // the same, left as bytes instead when asked so (texto empty)

    // The server answered 200 and the whole body arrived.
    bool respondio() const;
    // The text when the server answered, else the empty text: what handlers that treat
    // an empty reply as no answer read.
    QString contenido() const { return respondio() ? texto : QString(); }
    QByteArray contenidoBytes() const { return respondio() ? bytes : QByteArray(); }
};

using ManejadorRespuesta = std::function<void(const RespuestaServidor&)>;

// GETs `url` through `gestor`. `manejador` runs once, from the event loop after the
// reply ends or is cut (a cut transfer is closed by then), and not at all if `contexto`
// is destroyed first. The reply is released afterwards.
QNetworkReply* pedirServidor(QNetworkAccessManager* gestor, const QUrl& url, QObject* contexto,
                             ManejadorRespuesta manejador, int plazoMs = plazoPeticion,
                             qint64 limiteBytes = limiteCuerpo, bool comoBytes = false);

// For tests: every request sent from now on is cut after at most `ms` milliseconds, so a
// hung server ends a test in moments instead of the real deadline; 0 lifts the cap.
// Nothing in the console calls it.
void acotarPlazos(int ms);
// The deadline a request asking for `plazoMs` gets under the cap now in force.
int plazoAcotado(int plazoMs = plazoPeticion);

// Tells who sent each request, and whose reply each returning handler had: the definite
// events a test waits for before it looks at a window.
class AvisoRespuestas : public QObject {
    Q_OBJECT

signals:
    void enviada(QObject* contexto, const QUrl& url);
    void atendida(QObject* contexto);
    // The reply about to reach this window's handler was cut by the deadline or the cap.
    void cortada(QObject* contexto);
};
AvisoRespuestas* avisoRespuestas();

// Called from a handler whose work ends later (a pass on another thread): the reply
// counts as handled when the last copy of what it returns is gone, not when the handler
// returns.
using AtencionAplazada = std::shared_ptr<void>;
AtencionAplazada aplazarAtencion();
