/*
 * A login dialog whose buttons and fields reach its slots through Qt's on_object_signal naming, so
 * renaming a widget or a slot breaks the link.
 */
#pragma once

#include <QDialog>
#include <QUrl>

class QNetworkAccessManager;
struct RespuestaServidor;

namespace Ui {
class iniciar_sesion;
}

class iniciar_sesion : public QDialog {
    Q_OBJECT

public:
    explicit iniciar_sesion(QWidget* parent = nullptr);
    ~iniciar_sesion() override;

private slots:
    void on_lineEdit_usuario_returnPressed();
    void on_lineEdit_clave_textChanged(const QString& arg1);
    void on_pushButton_iniciar_clicked();
    void on_pushButton_salir_clicked();

private:
    void respuestaLogin(const RespuestaServidor& respuesta);

    Ui::iniciar_sesion* ui;
    // Null until the first press of the start button.
    QNetworkAccessManager* gestor = nullptr;
    // Holds the password: never printed.
};
