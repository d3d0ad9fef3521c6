#pragma once

// The automatic awarding cycle without any widget: the day's draw list, the script
// queue and the process that runs each script, the result files, the results list and
// the award requests. The dialog's timers drive it and its signals tell the dialog what
// to show; the dates and the time it goes by come from a RelojCiclo.

#include "autopremio/reglasauto.h"
#include "guiones/vigencia.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <QVector>

class QNetworkAccessManager;
class QProcess;
struct RespuestaServidor;

class RelojCiclo {
public:
    virtual ~RelojCiclo() = default;
    // The computer's day.
    virtual QDate hoy() const = 0;
    // The session's working day, which the cycle moves to hoy() when it reads files.
    virtual QDate fechaSesion() const = 0;
    virtual void ponerFechaSesion(const QDate& fecha) = 0;
    // The server's time of day.
    virtual QTime hora() const = 0;
};

class CicloAuto : public QObject {
    Q_OBJECT

public:
    // `dueno` is the parent; requests go out on its behalf, so they end with it.
    CicloAuto(RelojCiclo* reloj, QObject* dueno);

    // The clock check and the draw list, in that order.
    void iniciar();
    // One tick: the next step of the queue, the result files, then the results list.
    void tic();
    // The queue from the games' scripts, when the server's time allows it.
    void prepararCola();
    void cargarResultados();
    void limpiarResultados();
    // Sends every new result of the games' result files.
    void calcular();

    // Ends it for good: no further step, script or request; a running script is ended.
    void detener();
    bool activo() const { return !detenido; }

    bool animando() const { return animar; }
    const QVector<ResultadoAuto>& resultados() const { return listaResultados; }

signals:
    void relojSinSincronizar();
    void sorteosSinRespuesta();
    void mensaje(const QString& texto);
    void juegoNuevo(const JuegoAuto& juego);
    void pendientes(const QStringList& etiquetas);
    void resultadosCambiados(const QVector<ResultadoAuto>& resultados);
    void resultadosDisponibles(bool disponibles);
    void anotacion(const QString& linea);

private:
    void respuestaHora(const RespuestaServidor& respuesta);
    void respuestaSorteos(const RespuestaServidor& respuesta);
    void respuestaResultados(const RespuestaServidor& respuesta, int numero, const QDate& fecha);
    void respuestaPremio(const RespuestaServidor& respuesta, const Premiacion& premiacion);
    bool juegoConocido(const QString& nombre) const;
    QString horaCorta() const;

    RelojCiclo* reloj;
    QObject* dueno;
    QVector<JuegoAuto> listaJuegos;
    QVector<SorteoAuto> listaSorteos;
    QVector<ResultadoAuto> listaResultados;
    QStringList colaScripts;
    QDate fechaResultados;
    int indiceScript = 0;
    bool animar = false;
    bool detenido = false;
    QString programa;

    QNetworkAccessManager* gestorHora;
    QNetworkAccessManager* gestorSorteos;
    QNetworkAccessManager* gestorResultados;
    QNetworkAccessManager* gestorPremiar;
    QProcess* proceso;

    // Results replies apply in the order they were asked for: an older one arriving late
    // would bring back draws already awarded.
    OrdenPedidos pedidosResultados;
};
