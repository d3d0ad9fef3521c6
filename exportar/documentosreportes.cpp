/*
 * Builds the printable document of each report from its record. The public functions share one
 * shape: a title, lines with the dates and filters, tables with any totals, and the caller's time
 * in `hecho`. tabla turns a record's table into a document table, total makes one row to go under
 * it, and sieteCifras adds the seven totals that documentoReporteX needs. Figures arrive as
 * finished cells, so nothing is added up here.
 */
#include "exportar/documentosreportes.h"

namespace {

const QString formatoDia = QStringLiteral("dd/MM/yyyy");

// An invalid QDate turns into empty text, which leaves its label with nothing after it.
QString rango(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("Desde: %1   Hasta: %2")
        .arg(desde.toString(formatoDia), hasta.toString(formatoDia));
}

// A total under a table: its figure as shown, always to the right.
QPair<QString, CeldaVista> total(const QString& etiqueta, CeldaVista cifra)
{
    // `cifra` is a copy, so the record's own cell keeps its alignment.
    cifra.derecha = true;
    return {etiqueta, cifra};
}

TablaDocumento tabla(const TablaRegistro& registro, const QString& titulo)
{
    TablaDocumento t;
    t.titulo = titulo;
    t.contenido = contenidoRegistro(registro);
    // A header's line break is for the narrow screen column only.
    for (QString& e : t.contenido.encabezados)
        e.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// Labels and figures are paired by position, so `cifras` must follow this label order. With five
// figures, value(5) and value(6) give default cells: Participación and Saldo still appear, with
// blank figures. An eighth figure would be ignored.
void sieteCifras(TablaDocumento& t, const QVector<CeldaVista>& cifras)
{
    static const char* const etiquetas[] = {"Venta Bruta", "Comisión",      "Venta Neta", "Premios",
                                            "Utilidad",    "Participación", "Saldo"};
    for (int i = 0; i < 7; ++i)
        t.totales << total(QString::fromUtf8(etiquetas[i]), cifras.value(i));
}

} // namespace

DocumentoReporte documentoVentasBancas(const RegistroVentasBancas& r, const QDateTime& hecho)
{
    DocumentoReporte d;
    d.titulo = QStringLiteral("Ventas Bancas");
    d.lineas << rango(r.desde, r.hasta);
    if (!r.superBanca.isEmpty())
        d.lineas << QStringLiteral("Super Banca: ") + r.superBanca;
    d.tablas << tabla(r.agencias, QStringLiteral("Ventas por agencia"));
    TablaDocumento bancas = tabla(r.bancas, QStringLiteral("Ventas por banca"));
    // These two labels come from the record along with their figures, unlike the fixed labels of
    // the other reports.
    bancas.totales << total(r.etiquetaVenta, r.totalVenta)
                   << total(r.etiquetaComision, r.totalComision);
    d.tablas << bancas;
    d.hecho = hecho;
    return d;
}

DocumentoReporte documentoReporteX(const RegistroReporteX& r, const QDateTime& hecho)
{
    DocumentoReporte d;
    d.titulo = QStringLiteral("Reporte de Ventas Super Banca");
    d.lineas << rango(r.desde, r.hasta) << QStringLiteral("Super Banca: ") + r.superBanca;
    d.lineas << QStringLiteral("Banca: ") + (r.banca.isEmpty() ? QStringLiteral("TODAS") : r.banca);
    TablaDocumento bancas = tabla(r.bancas, QStringLiteral("Bancas"));
    sieteCifras(bancas, r.generales);
    d.tablas << bancas;
    // The detail table needs rows and a bank other than the word TODAS; its own seven figures go
    // under it.
    if (!r.detalle.filas.isEmpty() && r.banca != QStringLiteral("TODAS")) {
        TablaDocumento t = tabla(r.detalle, QStringLiteral("Detalle de ") + r.banca);
        sieteCifras(t, r.detalles);
        d.tablas << t;
    }
    d.hecho = hecho;
    return d;
}

DocumentoReporte documentoResumenNumeros(const RegistroResumenNumeros& r, const QDateTime& hecho)
{
    DocumentoReporte d;
    d.titulo = QStringLiteral("Monitorear Ventas - Resumen por número");
    d.lineas << QStringLiteral("Fecha: ") + r.fecha.toString(formatoDia)
             << QStringLiteral("Sorteo: ") + r.sorteo;
    TablaDocumento numeros = tabla(r.numeros, QString());
    numeros.totales << total(QStringLiteral("Jugadas"), r.jugadas)
                    << total(QStringLiteral("Venta Bruta"), r.ventaBruta)
                    << total(QStringLiteral("Comisión"), r.comision)
                    << total(QStringLiteral("Venta Neta"), r.ventaNeta);
    d.tablas << numeros;
    d.hecho = hecho;
    return d;
}

DocumentoReporte documentoBitacora(const RegistroBitacoraMostrada& r, const QDateTime& hecho)
{
    DocumentoReporte d;
    d.titulo = QStringLiteral("Bitácora");
    d.lineas << rango(r.desde, r.hasta);
    // Both filters go in through a single arg call, so a %1 or %2 inside a name is printed as it
    // stands.
    d.lineas << QStringLiteral("Juego: %1   Cuenta: %2")
                    .arg(r.juego.isEmpty() ? QStringLiteral("TODOS") : r.juego,
                         r.cuenta.isEmpty() ? QStringLiteral("TODAS") : r.cuenta);
    d.tablas << tabla(r.registros, QString());
    d.hecho = hecho;
    return d;
}

DocumentoReporte documentoPremiosPorPagar(const RegistroPremiosPorPagar& r, const QDateTime& hecho)
{
    static const char* const etiquetas[] = {"Ganado",   "Pagado",    "Por pagar",
                                            "0-7 días", "8-30 días", "Más de 30 días"};
    DocumentoReporte d;
    d.titulo = QStringLiteral("Premios por Pagar");
    d.lineas << rango(r.desde, r.hasta);
    TablaDocumento agencias = tabla(r.agencias, QStringLiteral("Premios por banca y agencia"));
    // As in sieteCifras, a short `totales` leaves a label with a blank figure.
    for (int i = 0; i < 6; ++i)
        agencias.totales << total(QString::fromUtf8(etiquetas[i]), r.totales.value(i));
    // `detalle` is the title text of the tickets table here, and that table is added even when it
    // has no rows.
    d.tablas << agencias << tabla(r.tickets, r.detalle);
    d.hecho = hecho;
    return d;
}
