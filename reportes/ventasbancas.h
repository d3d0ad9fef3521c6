#pragma once

// "Ventas Bancas": every agency's sales and commission over a range of days, and one
// row per bank with its count of agency lines and sums, beside the two grand totals.

#include "exportar/registroreporte.h"

#include <QDialog>
#include <QString>

class QNetworkAccessManager;
struct RespuestaServidor;

namespace Ui {
class VentasBancas;
}

class VentasBancas : public QDialog {
    Q_OBJECT

public:
    explicit VentasBancas(QWidget* parent = nullptr);
    ~VentasBancas() override;

    // Fills both tables and the totals from a reply's text, and stamps the title.
    void mostrarVentas(const QString& texto);

    // What the report shows now, for printing and export.
    RegistroVentasBancas registroMostrado() const;

private slots:
    void on_pushButton_actualizar_clicked();

private:
    void respuestaVentas(const RespuestaServidor& respuesta);

    Ui::VentasBancas* ui;
    QNetworkAccessManager* gestorVentas;
    const QString tituloBase = QStringLiteral("Ventas Bancas");
    RegistroVentasBancas mostrado;
};
