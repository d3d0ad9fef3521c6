#pragma once

// "Premios por Pagar": prizes won over a period per bank and agency, what is paid and
// what is still owed by age, and the owed tickets of the selected row (root only).

#include "exportar/documentosreportes.h"
#include "exportar/registroreporte.h"
#include "guiones/guionespremiosporpagar.h"

#include <QDialog>

class QNetworkAccessManager;
struct RespuestaServidor;

namespace Ui {
class PremiosPorPagar;
}

class PremiosPorPagar : public QDialog {
    Q_OBJECT

public:
    explicit PremiosPorPagar(QWidget* parent = nullptr);
    ~PremiosPorPagar() override;

    // Fills the window from a reply's text.
    void mostrarReporte(const QString& texto);
    const ReportePremiosPorPagar& reporte() const { return reporte_; }
    // What the window shows now, for printing and export.
    RegistroPremiosPorPagar registroMostrado() const;

private slots:
    void on_pushButton_consultar_clicked();
    void on_tableWidget_agencias_itemSelectionChanged();

private:
    void respuestaReporte(const RespuestaServidor& respuesta);
    void llenarAgencias();
    void llenarTotales();
    void llenarTickets(const QString& banca, const QString& agencia, const QString& titulo);

    Ui::PremiosPorPagar* ui;
    QNetworkAccessManager* gestorPremios;
    ReportePremiosPorPagar reporte_;
    RegistroPremiosPorPagar mostrado;
};

inline DocumentoReporte documentoPremiosPorPagar(const PremiosPorPagar* ventana)
{
    return documentoPremiosPorPagar(ventana->registroMostrado(), QDateTime::currentDateTime());
}
