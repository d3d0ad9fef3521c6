/*
 * Connects the monitor to export, printing and the risk chart. Each sales pass becomes chart
 * figures kept in one shared RiesgoGuardado; limits that arrive later are added to it, and the
 * menu action shows whatever it holds at that moment.
 */
#include "monitor/salidasmonitor.h"

#include "exportar/documentosreportes.h"
#include "exportar/impresionventanas.h"
#include "exportar/menutablas.h"
#include "exportar/ventanariesgo.h"
#include "monitor/monitor2.h"
#include "monitor/riesgomonitor.h"

#include <QTableWidget>

void instalarSalidasMonitor(Monitor2* monitor)
{
    QTableWidget* numeros = monitor->tablaNumeros();
    // The number summary is exported from the monitor's record of it; other tables are read from
    // the view itself.
    instalarExportacion(monitor, [monitor, numeros](const QTableView* t) {
        return t == numeros ? contenidoRegistro(monitor->registroResumen().numeros)
                            : contenidoTabla(t);
    });
    instalarImpresion(monitor, {numeros}, [monitor] {
        return documentoResumenNumeros(monitor->registroResumen(), QDateTime::currentDateTime());
    });

    // The last pass's figures, kept for a chart opened between two refreshes.
    auto* ultimo = new RiesgoGuardado(monitor);
    // With ultimo as the context object, the connection ends when it is destroyed, so the lambda
    // never runs on a dead pointer.
    QObject::connect(
        monitor, &Monitor2::ventasMostradas, ultimo,
        [ultimo, monitor](const PasadaVentas& p, double factor, const QString& sorteo) {
            ultimo->riesgo = riesgoSorteo(p, factor);
            // riesgoSorteo builds the figures anew without limits, so they have to be applied
            // again after each pass.
            ponerLimites(ultimo->riesgo, monitor->limitesVigentes(), monitor->sorteoActual());
            ultimo->sorteo = sorteo;
            if (auto* v = monitor->findChild<VentanaRiesgo*>())
                v->mostrar(ultimo->riesgo, ultimo->sorteo);
        });
    // Limits that come after the sales complete the chart.
    QObject::connect(monitor, &Monitor2::limitesMostrados, ultimo, [ultimo, monitor] {
        ponerLimites(ultimo->riesgo, monitor->limitesVigentes(), monitor->sorteoActual());
        if (auto* v = monitor->findChild<VentanaRiesgo*>())
            v->mostrar(ultimo->riesgo, ultimo->sorteo);
    });
    agregarAccionVentana(monitor, {numeros}, QStringLiteral("accionRiesgo"),
                         QStringLiteral("Riesgo por número"), QKeySequence(Qt::CTRL | Qt::Key_G),
                         [monitor, ultimo] {
                             // An existing chart window is reused and brought to the front; one is
                             // created only when the monitor has none among its children.
                             auto* v = monitor->findChild<VentanaRiesgo*>();
                             if (!v)
                                 v = new VentanaRiesgo(monitor);
                             v->mostrar(ultimo->riesgo, ultimo->sorteo);
                             v->show();
                             v->raise();
                         });
}
