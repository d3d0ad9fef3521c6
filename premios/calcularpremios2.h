#pragma once

// "Calcular Premios": pick a day, a game and a draw, type the winning number, have the
// server compute the prizes, then publish the result or undo a published one.

#include "guiones/guionespremios.h"
#include "guiones/vigencia.h"
#include "premios/reglaspremios.h"

#include <QDate>
#include <QDialog>
#include <QModelIndex>
#include <QStringList>
#include <QVector>

class QListWidgetItem;
class QNetworkAccessManager;
struct RespuestaServidor;
class QTimer;

namespace Ui {
class calcularpremios2;
}

class calcularpremios2 : public QDialog {
    Q_OBJECT

public:
    explicit calcularpremios2(QWidget* parent = nullptr);
    ~calcularpremios2() override;

public slots:
    void mhora();
    void limpiar();
    QString nombreAnimal(QString _cjuego, QString _canimal);
    void mostrarResultados(QString date, QString _juego);

private slots:
    void on_dateEdit_fecha_dateChanged(QDate date);
    void on_listWidget_juegos_itemClicked(QListWidgetItem* item);
    void on_tableWidget_sorteos_clicked(QModelIndex index);
    void on_lineEdit_numero_returnPressed();
    void on_lineEdit_numero_textChanged(QString arg1);
    void on_pushButton_calcular_clicked();
    void on_pushButton_publicar_clicked();
    void on_pushButton_deshacer_clicked();

private:
    // What a computation was asked for; its reply counts only while all four still hold.
    struct Calculo {
        QString juego;
        QDate fecha;
        QString sorteo;
        QString numero;
        bool operator==(const Calculo& o) const
        {
            return juego == o.juego && fecha == o.fecha && sorteo == o.sorteo && numero == o.numero;
        }
    };

    void respuestaSorteos(const RespuestaServidor& respuesta);
    void respuestaResultados(const RespuestaServidor& respuesta, int numero, const QDate& fecha);
    void respuestaCalculo(const RespuestaServidor& respuesta, const Calculo& pedido);
    void respuestaPublicar(const RespuestaServidor& respuesta, const DestinoSorteo& destino);
    void respuestaDeshacer(const RespuestaServidor& respuesta, const DestinoSorteo& destino);
    Calculo calculoActual() const;

    // The current game's entries of the process-wide lists; empty without a current game.
    QString codigoJuego() const;
    QString nombreJuego() const;
    QString marcaJuego() const;
    QString tipoJuego() const;
    QString sorteoActual() const;
    QString textoSorteo(int fila, int columna) const;
    QString textoJuegoSorteo(int fila) const;

    void pedirResultados(int filaJuego);
    void mostrarImagen(const QString& numero);
    void mostrarSinRespuesta();
    DestinoSorteo destinoActual(const QString& resultado) const;
    int filaVigente(const DestinoSorteo& destino) const;

    Ui::calcularpremios2* ui;
    QTimer* reloj;
    QNetworkAccessManager* gestorSorteos;
    QNetworkAccessManager* gestorResultados;
    QNetworkAccessManager* gestorCalculo;
    QNetworkAccessManager* gestorPublicar;
    QNetworkAccessManager* gestorDeshacer;

    // Index-parallel with codigosJuegos and the rows of listWidget_juegos.
    QStringList listaNumeros;
    QStringList listaNombres;
    QVector<SorteoPremiar> sorteos;

    // One draw code per row of tableWidget_sorteos, and whose day and game they are.
    QStringList sorteosTabla;
    QString juegoTabla;
    QDate fechaTabla;

    QString textoResultado;

    // Only the last results request fills the draw table.
    UltimoPedido pedidosResultados;
};
