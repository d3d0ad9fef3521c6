#pragma once

// Printing and PDF of the reports and of the monitor's number summary, and the monitor's
// liability chart. Each window calls its installer once; the documents are read from the
// window's widgets as they are on screen.

#include "exportar/documentoreporte.h"

class Monitor2;
class QWidget;

DocumentoReporte documentoVentasBancas(const QWidget* ventana);
DocumentoReporte documentoReporteX(const QWidget* ventana);
DocumentoReporte documentoResumenNumeros(const QWidget* ventana);
DocumentoReporte documentoBitacora(const QWidget* ventana);
DocumentoReporte documentoPremiosPorPagar(const QWidget* ventana);

// Writes the document as a PDF to `ruta` (whole or not at all); returns the pages, 0 on
// failure (a box says so).
int escribirPdf(QWidget* padre, const DocumentoReporte& documento, const QString& ruta);

void instalarSalidasVentasBancas(QWidget* ventana);
void instalarSalidasReporteX(QWidget* ventana);
void instalarSalidasMonitor(Monitor2* monitor);
void instalarSalidasBitacora(QWidget* ventana);
void instalarSalidasPremiosPorPagar(QWidget* ventana);
