/*
 * Sends a GET and folds its possible endings into one RespuestaServidor. The deadline timer and
 * the progress handler only set a flag in a shared Corte and abort the reply. The finished handler
 * alone builds the value and passes it on, so a cut request takes the same path as a completed
 * one.
 */
#include "core/solicitud.h"

#include "core/respuesta.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

bool RespuestaServidor::respondio() const
{
    return error == QNetworkReply::NoError && estado == 200 && !vencida && !excedida;
}

AvisoRespuestas* avisoRespuestas()
{
    static AvisoRespuestas aviso;
    return &aviso;
}

namespace {

int cotaPlazos = 0;

// Held by shared pointer, because the lambdas that use it run after pedirServidor has returned.
struct Corte {
    bool vencida = false;
    bool excedida = false;
};

} // namespace

void acotarPlazos(int ms)
{
    cotaPlazos = ms > 0 ? ms : 0;
}

QNetworkReply* pedirServidor(QNetworkAccessManager* gestor, const QUrl& url, QObject* contexto,
                             ManejadorRespuesta manejador, int plazoMs, qint64 limiteBytes)
{
    QNetworkReply* respuesta = gestor->get(QNetworkRequest(url));
    emit avisoRespuestas()->enviada(contexto, url);
    auto corte = std::make_shared<Corte>();

    // A transfer timeout only fires when nothing arrives for the whole interval; a
    // server trickling bytes would hold the request for ever.
    auto* plazo = new QTimer(respuesta);
    plazo->setSingleShot(true);
    QObject::connect(plazo, &QTimer::timeout, respuesta, [respuesta, corte] {
        // The flag is set before abort(), which emits finished from inside the call, and the
        // finished handler reads it there.
        corte->vencida = true;
        respuesta->abort();
    });
    // The cap only shortens: with a cap of 200, a deadline of 5000 becomes 200 and one of 100
    // stays 100.
    plazo->start(cotaPlazos > 0 ? qMin(plazoMs, cotaPlazos) : plazoMs);

    QObject::connect(respuesta, &QNetworkReply::downloadProgress, respuesta,
                     [respuesta, corte, limiteBytes](qint64 recibidos, qint64 total) {
                         // total is -1 while the length is unknown, so the received count must be
                         // tested too.
                         if (recibidos > limiteBytes || total > limiteBytes) {
                             corte->excedida = true;
                             respuesta->abort();
                         }
                     });

    QObject::connect(respuesta, &QNetworkReply::finished, contexto,
                     [respuesta, corte, plazo, contexto, manejador = std::move(manejador)] {
                         plazo->stop();
                         RespuestaServidor r;
                         r.error = respuesta->error();
                         r.estado =
                             respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         r.vencida = corte->vencida;
                         r.excedida = corte->excedida;
                         if (r.error == QNetworkReply::NoError && !r.excedida)
                             r.texto = textoRespuesta(respuesta->readAll());
                         // A plain delete would destroy the reply while it is still emitting
                         // finished.
                         respuesta->deleteLater();
                         manejador(r);
                         emit avisoRespuestas()->atendida(contexto);
                     });
    return respuesta;
}
