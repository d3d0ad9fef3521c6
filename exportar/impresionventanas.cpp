#include "exportar/impresionventanas.h"

#include "core/globales.h"
#include "exportar/guardararchivo.h"
#include "exportar/menutablas.h"
#include "exportar/riesgonumeros.h"
#include "exportar/ventanariesgo.h"
#include "monitor/monitor2.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>

namespace {

const QString formatoDia = QStringLiteral("dd/MM/yyyy");

template <typename T> T* hijo(const QWidget* ventana, const char* nombre)
{
    return ventana->findChild<T*>(QLatin1String(nombre));
}

QString textoDe(const QWidget* ventana, const char* nombre)
{
    if (auto* l = hijo<QLabel>(ventana, nombre))
        return l->text();
    if (auto* e = hijo<QLineEdit>(ventana, nombre))
        return e->text();
    return QString();
}

// A total as the window shows it: its figure, red when its field is.
QPair<QString, CeldaVista> total(const QWidget* ventana, const QString& etiqueta, const char* campo)
{
    CeldaVista c;
    c.texto = textoDe(ventana, campo);
    if (auto* w = hijo<QWidget>(ventana, campo))
        c.rojo = !estiloRojo.isEmpty() && w->styleSheet() == estiloRojo;
    c.derecha = true;
    return {etiqueta, c};
}

QString rango(const QWidget* ventana)
{
    const auto* desde = hijo<QDateEdit>(ventana, "dateEdit_desde");
    const auto* hasta = hijo<QDateEdit>(ventana, "dateEdit_hasta");
    if (!desde || !hasta)
        return QString();
    return QStringLiteral("Desde: %1   Hasta: %2")
        .arg(desde->date().toString(formatoDia), hasta->date().toString(formatoDia));
}

TablaDocumento tabla(const QWidget* ventana, const char* nombre, const QString& titulo)
{
    TablaDocumento t;
    t.titulo = titulo;
    if (auto* w = hijo<QTableView>(ventana, nombre))
        t.contenido = contenidoTabla(w);
    // A header's line break is for the narrow screen column only.
    for (QString& e : t.contenido.encabezados)
        e.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

void imprimirDocumento(QWidget* padre, const DocumentoReporte& documento)
{
    QPrinter impresora(QPrinter::HighResolution);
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
    if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".pdf");
    escribirPdf(padre, documento, ruta);
}

void instalarImpresion(QWidget* ventana, const QList<QTableView*>& tablas,
                       std::function<DocumentoReporte()> documento)
{
    agregarAccionVentana(ventana, tablas, QStringLiteral("accionImprimir"),
                         QStringLiteral("Imprimir..."), QKeySequence(Qt::CTRL | Qt::Key_P),
                         [ventana, documento] { imprimirDocumento(ventana, documento()); });
    agregarAccionVentana(ventana, tablas, QStringLiteral("accionExportarPdf"),
                         QStringLiteral("Exportar a PDF..."), QKeySequence(),
                         [ventana, documento] { exportarPdf(ventana, documento()); });
}

} // namespace

DocumentoReporte documentoVentasBancas(const QWidget* v)
{
    DocumentoReporte d;
    d.titulo = QStringLiteral("Ventas Bancas");
    d.lineas << rango(v);
    if (!nombreSuperBanca.isEmpty())
        d.lineas << QStringLiteral("Super Banca: ") + nombreSuperBanca;
    d.tablas << tabla(v, "tableWidget_agencias", QStringLiteral("Ventas por agencia"));
    TablaDocumento bancas = tabla(v, "tableWidget_bancas", QStringLiteral("Ventas por banca"));
    bancas.totales << total(v, textoDe(v, "label_venta"), "label_totalventa")
                   << total(v, textoDe(v, "label_comision"), "label_totalcomision");
    d.tablas << bancas;
    d.hecho = QDateTime::currentDateTime();
    return d;
}

DocumentoReporte documentoReporteX(const QWidget* v)
{
    static const char* const etiquetas[] = {"Venta Bruta", "Comisión",      "Venta Neta", "Premios",
                                            "Utilidad",    "Participación", "Saldo"};
    static const char* const generales[] = {
        "lineEdit_ventaBruta", "lineEdit_comision",      "lineEdit_ventaNeta", "lineEdit_premios",
        "lineEdit_utilidad",   "lineEdit_participacion", "lineEdit_saldo"};
    static const char* const detalles[] = {"lineEdit_dVentaBruta", "lineEdit_dComision",
                                           "lineEdit_dVentaNeta",  "lineEdit_dPremios",
                                           "lineEdit_dUtilidad",   "lineEdit_dParticipacion",
                                           "lineEdit_dSaldo"};
    DocumentoReporte d;
    d.titulo = QStringLiteral("Reporte de Ventas Super Banca");
    d.lineas << rango(v) << QStringLiteral("Super Banca: ") + textoDe(v, "lineEdit_superBanca");
    const QString banca = textoDe(v, "label_banca");
    d.lineas << QStringLiteral("Banca: ") + (banca.isEmpty() ? QStringLiteral("TODAS") : banca);
    TablaDocumento bancas = tabla(v, "tableWidget_ventas", QStringLiteral("Bancas"));
    for (int i = 0; i < 7; ++i)
        bancas.totales << total(v, QString::fromUtf8(etiquetas[i]), generales[i]);
    d.tablas << bancas;
    const auto* detalle = hijo<QTableWidget>(v, "tableWidget_detalle");
    if (detalle && detalle->rowCount() > 0 && banca != QStringLiteral("TODAS")) {
        TablaDocumento t = tabla(v, "tableWidget_detalle", QStringLiteral("Detalle de ") + banca);
        for (int i = 0; i < 7; ++i)
            t.totales << total(v, QString::fromUtf8(etiquetas[i]), detalles[i]);
        d.tablas << t;
    }
    d.hecho = QDateTime::currentDateTime();
    return d;
}

DocumentoReporte documentoResumenNumeros(const QWidget* v)
{
    DocumentoReporte d;
    d.titulo = QStringLiteral("Monitorear Ventas - Resumen por número");
    if (const auto* fecha = hijo<QDateEdit>(v, "dateEdit_fecha"))
        d.lineas << QStringLiteral("Fecha: ") + fecha->date().toString(formatoDia);
    if (const auto* sorteo = hijo<QComboBox>(v, "comboBox"))
        d.lineas << QStringLiteral("Sorteo: ") + sorteo->currentText();
    TablaDocumento numeros = tabla(v, "tableWidget_resumen_numeros", QString());
    numeros.totales << total(v, QStringLiteral("Jugadas"), "label_jugadas")
                    << total(v, QStringLiteral("Venta Bruta"), "lineEdit_vbrutaS")
                    << total(v, QStringLiteral("Comisión"), "lineEdit_comisionS")
                    << total(v, QStringLiteral("Venta Neta"), "lineEdit_vnetaS");
    d.tablas << numeros;
    d.hecho = QDateTime::currentDateTime();
    return d;
}

DocumentoReporte documentoBitacora(const QWidget* v)
{
    DocumentoReporte d;
    d.titulo = QStringLiteral("Bitácora");
    d.lineas << rango(v);
    const QString juego = textoDe(v, "lineEdit_juego").trimmed();
    const QString cuenta = textoDe(v, "lineEdit_cuenta").trimmed();
    d.lineas << QStringLiteral("Juego: %1   Cuenta: %2")
                    .arg(juego.isEmpty() ? QStringLiteral("TODOS") : juego,
                         cuenta.isEmpty() ? QStringLiteral("TODAS") : cuenta);
    d.tablas << tabla(v, "tableWidget_bitacora", QString());
    d.hecho = QDateTime::currentDateTime();
    return d;
}

DocumentoReporte documentoPremiosPorPagar(const QWidget* v)
{
    static const char* const etiquetas[] = {"Ganado",   "Pagado",    "Por pagar",
                                            "0-7 días", "8-30 días", "Más de 30 días"};
    static const char* const campos[] = {"lineEdit_ganado", "lineEdit_pagado",
                                         "lineEdit_porPagar", "lineEdit_hasta7",
                                         "lineEdit_hasta30", "lineEdit_mas30"};
    DocumentoReporte d;
    d.titulo = QStringLiteral("Premios por Pagar");
    d.lineas << rango(v);
    TablaDocumento agencias =
        tabla(v, "tableWidget_agencias", QStringLiteral("Premios por banca y agencia"));
    for (int i = 0; i < 6; ++i)
        agencias.totales << total(v, QString::fromUtf8(etiquetas[i]), campos[i]);
    d.tablas << agencias;
    d.tablas << tabla(v, "tableWidget_tickets", textoDe(v, "label_detalle"));
    d.hecho = QDateTime::currentDateTime();
    return d;
}

int escribirPdf(QWidget* padre, const DocumentoReporte& documento, const QString& ruta)
{
    // Painted into memory first: the file is written whole, or not at all.
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    int paginas = 0;
    {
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

void instalarSalidasVentasBancas(QWidget* ventana)
{
    instalarExportacion(ventana);
    instalarImpresion(ventana,
                      {hijo<QTableWidget>(ventana, "tableWidget_agencias"),
                       hijo<QTableWidget>(ventana, "tableWidget_bancas")},
                      [ventana] { return documentoVentasBancas(ventana); });
}

void instalarSalidasReporteX(QWidget* ventana)
{
    instalarExportacion(ventana);
    instalarImpresion(ventana,
                      {hijo<QTableWidget>(ventana, "tableWidget_ventas"),
                       hijo<QTableWidget>(ventana, "tableWidget_detalle")},
                      [ventana] { return documentoReporteX(ventana); });
}

void instalarSalidasBitacora(QWidget* ventana)
{
    instalarExportacion(ventana);
    instalarImpresion(ventana, {hijo<QTableWidget>(ventana, "tableWidget_bitacora")},
                      [ventana] { return documentoBitacora(ventana); });
}

void instalarSalidasPremiosPorPagar(QWidget* ventana)
{
    instalarExportacion(ventana);
    instalarImpresion(ventana,
                      {hijo<QTableWidget>(ventana, "tableWidget_agencias"),
                       hijo<QTableWidget>(ventana, "tableWidget_tickets")},
                      [ventana] { return documentoPremiosPorPagar(ventana); });
}

void instalarSalidasMonitor(Monitor2* monitor)
{
    instalarExportacion(monitor);
    QTableWidget* numeros = hijo<QTableWidget>(monitor, "tableWidget_resumen_numeros");
    instalarImpresion(monitor, {numeros}, [monitor] { return documentoResumenNumeros(monitor); });

    // The last pass's figures, kept for a chart opened between two refreshes.
    auto* ultimo = new RiesgoGuardado(monitor);
    QObject::connect(
        monitor, &Monitor2::ventasMostradas, ultimo,
        [ultimo, monitor](const PasadaVentas& p, double factor, const QString& sorteo) {
            ultimo->riesgo = riesgoSorteo(p, factor);
            ultimo->sorteo = sorteo;
            if (auto* v = monitor->findChild<VentanaRiesgo*>())
                v->mostrar(ultimo->riesgo, ultimo->sorteo);
        });
    agregarAccionVentana(monitor, {numeros}, QStringLiteral("accionRiesgo"),
                         QStringLiteral("Riesgo por número"), QKeySequence(Qt::CTRL | Qt::Key_G),
                         [monitor, ultimo] {
                             auto* v = monitor->findChild<VentanaRiesgo*>();
                             if (!v)
                                 v = new VentanaRiesgo(monitor);
                             v->mostrar(ultimo->riesgo, ultimo->sorteo);
                             v->show();
                             v->raise();
                         });
}
