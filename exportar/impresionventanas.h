#pragma once

// Printing and PDF of a report: the window says which of its tables carry the entries
// and gives the document, made from what it last showed.

#include "exportar/documentoreporte.h"

#include <QList>

#include <functional>

class QTableView;
class QWidget;

// Writes the document as a PDF to `ruta` (whole or not at all); returns the pages, 0 on
// failure (a box says so).
int escribirPdf(QWidget* padre, const DocumentoReporte& documento, const QString& ruta);

// "Imprimir..." (Ctrl+P) and "Exportar a PDF..." in the menu of `tablas`, printing what
// `documento` makes at that moment.
void instalarImpresion(QWidget* ventana, const QList<QTableView*>& tablas,
                       std::function<DocumentoReporte()> documento);
