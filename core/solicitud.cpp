#include "core/solicitud.h"

#include "core/respuesta.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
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

// The window whose handler runs now, and whether it put off being counted as handled.
QPointer<QObject> atendiendo;
bool aplazada = false;

// Held by shared pointer, because the lambdas that use it run after pedirServidor has returned.
struct Corte {
    bool vencida = false;
    bool excedida = false;
};

} // namespace

AtencionAplazada aplazarAtencion()
{
    aplazada = true;
    QPointer<QObject> contexto = atendiendo;
    return std::shared_ptr<void>(nullptr, [contexto](void*) {
        if (contexto)
            emit avisoRespuestas()->atendida(contexto);
    });
}

void acotarPlazos(int ms)
{
    cotaPlazos = ms > 0 ? ms : 0;
}

int plazoAcotado(int plazoMs)
{
    return cotaPlazos > 0 ? qMin(plazoMs, cotaPlazos) : plazoMs;
}

QNetworkReply* pedirServidor(QNetworkAccessManager* gestor, const QUrl& url, QObject* contexto,
                             ManejadorRespuesta manejador, int plazoMs, qint64 limiteBytes,
                             bool comoBytes)
{
    QNetworkReply* respuesta = gestor->get(QNetworkRequest(url));
    emit avisoRespuestas()->enviada(contexto, url);
    auto corte = std::make_shared<Corte>();

    // A transfer timeout only fires when nothing arrives for the whole interval; a
    // server trickling bytes would hold the request for ever.
    auto* plazo = new QTimer(respuesta);
    plazo->setSingleShot(true);
    QObject::connect(plazo, &QTimer::timeout, respuesta, [respuesta, corte] {
        corte->vencida = true;
        respuesta->abort();
    });
    plazo->start(plazoAcotado(plazoMs));

    QObject::connect(respuesta, &QNetworkReply::downloadProgress, respuesta,
                     [respuesta, corte, limiteBytes](qint64 recibidos, qint64 total) {
                         if (recibidos > limiteBytes || total > limiteBytes) {
                             corte->excedida = true;
                             respuesta->abort();
                         }
                     });

    // A reply that ended must not be marked cut by a deadline firing before its handler.
    QObject::connect(respuesta, &QNetworkReply::finished, plazo, &QTimer::stop);
    // Qt emits finished inside abort(), before the transfer is torn down: a handler run
    // there (a modal box, say) would keep the connection reading. Queued, it runs once
    // abort() has returned and the connection is closed.
    QObject::connect(
        respuesta, &QNetworkReply::finished, contexto,
        [respuesta, corte, contexto, comoBytes, manejador = std::move(manejador)] {
            RespuestaServidor r;
            r.error = respuesta->error();
            r.estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.vencida = corte->vencida;
            r.excedida = corte->excedida;
            if (r.error == QNetworkReply::NoError && !r.excedida) {
                // A big body is kept once, as the bytes that came.
                if (comoBytes)
                    r.bytes = bytesRespuesta(respuesta->readAll());
                else
                    r.texto = textoRespuesta(respuesta->readAll());
            }
            respuesta->deleteLater();
            if (r.vencida || r.excedida)
                emit avisoRespuestas()->cortada(contexto);
            const QPointer<QObject> antes = atendiendo;
            const bool aplazadaAntes = aplazada;
            atendiendo = contexto;
            aplazada = false;
            manejador(r);
            const bool ahora = !aplazada;
            atendiendo = antes;
            aplazada = aplazadaAntes;
            if (ahora)
                emit avisoRespuestas()->atendida(contexto);
        },
        Qt::QueuedConnection);
    return respuesta;
}
