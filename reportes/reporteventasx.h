#pragma once

// "Reporte de Ventas Super Banca": every bank of the super bank over a range of days,
// with commission, net sales, prizes, profit, participation and balance; a click on a
// bank breaks it down by its sale lines.

#include "exportar/registroreporte.h"
#include "guiones/lecturareportex.h"
#include "guiones/vigencia.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>

class QLineEdit;
class QNetworkAccessManager;
class QTableWidget;
struct RespuestaServidor;

namespace Ui {
class reporteVentasX;
}

class reporteVentasX : public QDialog {
    Q_OBJECT

public:
    explicit reporteVentasX(QWidget* parent = nullptr);
    ~reporteVentasX() override;

    // Rebuilds the lists, the summary and the totals from a reply's text.
    void mostrarReporte(const QString& texto);

    // What the report shows now, for printing and export.
    RegistroReporteX registroMostrado() const;

public slots:
    QList<double> pcomision(QString _cban, QString _cjue);
    QString nombreJuego(QString _cjue);

private slots:
    void on_pushButton_clicked();
    void on_tableWidget_ventas_clicked(QModelIndex index);

private:
    void respuestaReporte(const RespuestaServidor& respuesta, int pedido);
    void ponerFila(QTableWidget* tabla, TablaRegistro& registro, int fila, const QString& nombre,
                   const FigurasVenta& f) const;
    void mostrarTotales(const FigurasVenta& t, const QVector<QLineEdit*>& campos,
                        QVector<CeldaVista>& registro) const;
    QVector<QLineEdit*> camposGenerales() const;
    QVector<QLineEdit*> camposDetalle() const;

    Ui::reporteVentasX* ui;
    QNetworkAccessManager* gestorReporte;
    ReporteVentas reporte;
    // Only the last "Consultar" fills the report: an earlier reply arriving late would
    // show another period under the dates on screen.
    UltimoPedido pedidos;
    RegistroReporteX mostrado;
};
