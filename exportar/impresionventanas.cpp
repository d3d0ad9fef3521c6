/*
 * Prints a report or saves it as a PDF, with pintarDocumento doing the painting for both.
 * instalarImpresion adds the two window actions; each asks for a new document when triggered and
 * hands it to imprimirDocumento or exportarPdf. The latter settles the path and leaves the writing
 * to escribirPdf.
 */
#include "exportar/impresionventanas.h"

#include "exportar/guardararchivo.h"
#include "exportar/menutablas.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

void imprimirDocumento(QWidget* padre, const DocumentoReporte& documento)
{
    QPrinter impresora(QPrinter::HighResolution);
    // Set before the dialog opens, so it starts from the report's page; painting then uses the
    // settings the printer has once the dialog is accepted.
    ponerPagina(&impresora);
    impresora.setDocName(documento.titulo);
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    pintarDocumento(&impresora, documento);
}

void exportarPdf(QWidget* padre, const DocumentoReporte& documento)
{
    QString ruta = elegirArchivo(padre, QStringLiteral("Exportar a PDF"),
                                 QStringLiteral("Documentos PDF (*.pdf)"));
    if (ruta.isEmpty())
        return;
    // The suffix check ignores case: "ventas" becomes "ventas.pdf", while "VENTAS.PDF" stays as
    // typed.
    if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".pdf");
    escribirPdf(padre, documento, ruta);
}

} // namespace

int escribirPdf(QWidget* padre, const DocumentoReporte& documento, const QString& ruta)
{
    // Painted into memory first: the file is written whole, or not at all.
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    int paginas = 0;
    {
        // The writer's block ends before the buffer is closed, so nothing still writes to
        // `memoria` when its bytes are read.
        QPdfWriter pdf(&memoria);
        pdf.setResolution(300);
        pdf.setTitle(documento.titulo);
        pdf.setCreator(QStringLiteral("Solvira"));
        ponerPagina(&pdf);
        paginas = pintarDocumento(&pdf, documento);
    }
    memoria.close();
    return guardarArchivo(padre, ruta, memoria.data()) ? paginas : 0;
}

void instalarImpresion(QWidget* ventana, const QList<QTableView*>& tablas,
                       std::function<DocumentoReporte()> documento)
{
    // The action holds its own copy of `documento` and calls it at each trigger, before the print
    // dialog appears.
    agregarAccionVentana(ventana, tablas, QStringLiteral("accionImprimir"),
                         QStringLiteral("Imprimir..."), QKeySequence(Qt::CTRL | Qt::Key_P),
                         [ventana, documento] { imprimirDocumento(ventana, documento()); });
    agregarAccionVentana(ventana, tablas, QStringLiteral("accionExportarPdf"),
                         QStringLiteral("Exportar a PDF..."), QKeySequence(),
                         [ventana, documento] { exportarPdf(ventana, documento()); });
}
