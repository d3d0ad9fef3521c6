#pragma once

// "Límites": root sees and sets the caps on a number's prize liability of one game,
// for one draw or all of them, one number or all of them.

#include "guiones/guioneslimites.h"
#include "monitor/referenciamonitor.h"

#include <QDialog>
#include <QVector>

class QNetworkAccessManager;
struct RespuestaServidor;

namespace Ui {
class VentanaLimites;
}

class VentanaLimites : public QDialog {
    Q_OBJECT

public:
    explicit VentanaLimites(QWidget* parent = nullptr);
    ~VentanaLimites() override;

    // The text shown when the server has no limit scripts.
    static QString textoSinLimites();

private slots:
    void on_comboBox_juego_currentIndexChanged(int indice);
    void on_comboBox_sorteo_currentIndexChanged(int indice);
    void on_pushButton_fijar_clicked();
    void on_pushButton_quitar_clicked();

private:
    void respuestaSorteos(const RespuestaServidor& respuesta);
    void cargarLimites();
    void mostrarLimites(const LecturaLimites& lectura);
    // The rows of the limits that can apply to the chosen draw (all of them for "all").
    void llenarTabla();
    void enviar(const QString& sorteo, const QString& numero, const QString& monto);
    QString juegoActual() const;

    Ui::VentanaLimites* ui;
    QNetworkAccessManager* gestor;
    QVector<EntradaSorteo> entradas;
    QVector<LimiteNumero> limites; // the game's
    QVector<LimiteNumero> filas;   // those shown, row by row
};
