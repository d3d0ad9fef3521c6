#pragma once

// A printed report: title, what it covers, its tables with the header on every page,
// their totals, page numbers and the time it was made. Painted the same on a printer
// and into a PDF.

#include "exportar/contenidotabla.h"

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QPagedPaintDevice;

struct TablaDocumento {
    QString titulo; // above the table; may be empty
    ContenidoTabla contenido;
    QVector<QPair<QString, CeldaVista>> totales; // label and figure, under the table
};

struct DocumentoReporte {
    QString titulo;
    QStringList lineas; // dates, super bank, bank
    QVector<TablaDocumento> tablas;
    QDateTime hecho;
};

// Page geometry, in points: every row is one line high, so a page holds a known count.
namespace medidasDocumento {
constexpr double margen = 36; // on every side of an A4 page
constexpr double altoTitulo = 24;
constexpr double altoLinea = 14;  // a row, a total, a line under the title
constexpr double altoPie = 20;    // page number and time, at the foot of each page
constexpr double separacion = 10; // after the title block and after each table
} // namespace medidasDocumento

// Sets the page (A4 portrait, the margins above) of a printer or PDF writer.
void ponerPagina(QPagedPaintDevice* dispositivo);

// Paints the report, starting on the device's current page; returns the pages used.
int pintarDocumento(QPagedPaintDevice* dispositivo, const DocumentoReporte& documento);
