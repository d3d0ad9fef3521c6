#pragma once

// "Riesgo por número": a bar per number of the monitor's draw with what it would pay if
// it came out, against a line at the draw's net sale.

#include "exportar/riesgonumeros.h"

#include <QObject>
#include <QWidget>

namespace QtCharts {
class QChart;
class QChartView;
} // namespace QtCharts

namespace Ui {
class VentanaRiesgo;
}

// What the monitor's last refresh left for the chart.
class RiesgoGuardado : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    RiesgoSorteo riesgo;
    QString sorteo;
};

class VentanaRiesgo : public QWidget {
    Q_OBJECT

public:
    explicit VentanaRiesgo(QWidget* parent = nullptr);
    ~VentanaRiesgo() override;

    void mostrar(const RiesgoSorteo& riesgo, const QString& sorteo);
    const RiesgoSorteo& riesgo() const { return riesgo_; }
    QtCharts::QChart* grafico() const { return grafico_; }

private:
    void senalar(bool dentro, int indice);

    Ui::VentanaRiesgo* ui;
    QtCharts::QChart* grafico_;
    QtCharts::QChartView* vista_;
    RiesgoSorteo riesgo_;
};
