#pragma once

#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QVector>

class QMenu;
class QToolButton;
class auto_calcular;

class QNetworkReply;
struct RespuestaServidor;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

private slots:
    void IniciarSesion();
    bool isActivar(QString opcion);
    void currentHora();
    void actualizarHora();
    void ver_hora();
    void cargarMensaje();
    void actualizarMensaje();

    void on_action_Salir_triggered();
    void on_actionMonitorear_Ventas_triggered();
    void on_actionCalcular_Premios_triggered();
    void on_actionAuto_premiaci_n_triggered();
    void on_actionVentas_Bancas_triggered();
    void on_actionVentas_Bancas_2_triggered();
    void on_actionBitacora_triggered();
    void on_actionPremios_por_Pagar_triggered();
    void on_actionMySql_triggered();
    void on_actionLimites_triggered();
    void on_actionTemas_de_Solvira_triggered();
    void on_action_Bancas_triggered() {}
    void on_actionJuegos_triggered() {}
    void on_actionSorteos_triggered() {}
    void on_actionIm_genes_triggered() {}
    void on_actionBanca_triggered() {}
    void on_actionDeshacer_Premiaci_n_triggered() {}
    void on_actionURL_triggered() {}
    void on_pushButton_actualizarMensaje_clicked() {}

private:
    void aplicarPermisos();
    void respuestaHora(const RespuestaServidor& respuesta);
    void respuestaMensaje(QNetworkReply* respuesta);
    void respuestaActualizarMensaje(QNetworkReply* respuesta);
    void crearIndicadorAuto();
    void actualizarIndicadorAuto();
    void mostrarInstanciasAuto();

    bool mensajeCargado = false;
    Ui::MainWindow* ui;
    QString titulo;
    QNetworkAccessManager gestorMensaje;
    QNetworkAccessManager gestorActualizarMensaje;
    QNetworkAccessManager* gestorHora = nullptr;
    bool horaEnCurso = false;
    // Every automatic awarding window opened, hidden ones included: their cycles go on.
    QVector<QPointer<auto_calcular>> autoPremiaciones;
    QToolButton* indicadorAuto = nullptr;
    QMenu* menuAuto = nullptr;
};
