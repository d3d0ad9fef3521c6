#pragma once

// "Bitácora": the server's audit trail over a range of business days, for one game or
// account or all, newest first (root only).

#include "exportar/registroreporte.h"

#include <QDialog>
#include <QString>

class QNetworkAccessManager;
struct RespuestaServidor;

namespace Ui {
class Bitacora;
}

class Bitacora : public QDialog {
    Q_OBJECT

public:
    explicit Bitacora(QWidget* parent = nullptr);
    ~Bitacora() override;

    // Fills the table from a reply's text.
    void mostrarRegistros(const QString& texto);

    // What the window shows now, for printing and export.
    RegistroBitacoraMostrada registroMostrado() const;

private slots:
    void on_pushButton_consultar_clicked();

private:
    void respuestaBitacora(const RespuestaServidor& respuesta);

    Ui::Bitacora* ui;
    QNetworkAccessManager* gestorBitacora;
    TablaRegistro mostrados;
};
