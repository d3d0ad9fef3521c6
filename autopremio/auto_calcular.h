#pragma once

// "Auto-premiación": runs each automatic game's result script in turn, reads the result
// files they write and sends every new result to the server, which publishes it.

#include "autopremio/reglasauto.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QVector>

class QNetworkAccessManager;
class QProcess;
class QTimer;
struct RespuestaServidor;

namespace Ui {
class auto_calcular;
}

class auto_calcular : public QDialog {
    Q_OBJECT

public:
    explicit auto_calcular(QWidget* parent = nullptr);
    ~auto_calcular() override;

    // True until "Detener": while the cycle runs, hidden or not.
    bool cicloActivo() const { return enMarcha; }

signals:
    void cicloDetenido();

public slots:
    void mhora();
    void cargarResultados();
    void limpiarResultados();
    void calcular();
    void ejecutarPython();

private slots:
    void on_pushButton_salir_clicked();
    void on_pushButton_detener_clicked();

public slots:
    void pyExe();
    void listFilesTXT();
    void wBlur(bool blurred);

private:
    void respuestaHora(const RespuestaServidor& respuesta);
    void respuestaSorteos(const RespuestaServidor& respuesta);
    void respuestaResultados(const RespuestaServidor& respuesta, int numero, const QDate& fecha);
    void respuestaPremio(const RespuestaServidor& respuesta, const Premiacion& premiacion);
    void llenarPendientes(const QStringList& etiquetas);
    void anotar(const QString& linea);
    bool juegoEnTabla(const QString& nombre) const;

    Ui::auto_calcular* ui;

    QVector<JuegoAuto> listaJuegos;
    QVector<SorteoAuto> listaSorteos;
    QVector<ResultadoAuto> listaResultados;
    QStringList colaScripts;
    QDate fechaResultados;
    int indiceAnimacion = 10;
    int indiceScript = 0;
    QStringList marcosAnimacion;
    QString titulo;
    bool animar = false;
    QString programa;

    QNetworkAccessManager* gestorHora;
    QNetworkAccessManager* gestorSorteos;
    QNetworkAccessManager* gestorResultados;
    QNetworkAccessManager* gestorPremiar;
    QProcess* proceso;
    QVector<QTimer*> relojes;
    bool enMarcha = true;

    // Results replies apply in the order they were asked for: an older one arriving late
    // would bring back draws already awarded.
    int pedidoResultados = 0;
    int resultadosAplicados = 0;
};
