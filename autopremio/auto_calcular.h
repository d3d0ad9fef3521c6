#pragma once

// "Auto-premiación": shows the automatic awarding cycle (CicloAuto), which runs each
// automatic game's result script in turn, reads the result files they write and sends
// every new result to the server, which publishes it. The dialog's timers drive it.

#include "autopremio/cicloauto.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <memory>

class QTimer;

namespace Ui {
class auto_calcular;
}

class auto_calcular : public QDialog {
    Q_OBJECT

public:
    explicit auto_calcular(QWidget* parent = nullptr);
    ~auto_calcular() override;

    // True until "Detener": while the cycle runs, hidden or not.
    bool cicloActivo() const { return ciclo->activo(); }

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
    void mostrarResultados(const QVector<ResultadoAuto>& resultados);
    void llenarPendientes(const QStringList& etiquetas);
    void anotar(const QString& linea);

    Ui::auto_calcular* ui;

    std::unique_ptr<RelojCiclo> relojSesion;
    CicloAuto* ciclo;
    QVector<QTimer*> relojes;
    int indiceAnimacion = 10;
    QStringList marcosAnimacion;
    QString titulo;
};
