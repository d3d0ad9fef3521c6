/*
 * Shows a super bank's sales per bank, and per game for the bank clicked, with seven figures per
 * row and totals under each table. A reply fills reporte; the summary comes from its bank sums and
 * the detail from its lines, without asking the server again. Summary row numbers double as
 * positions in bancasReporte, so the two must keep the same order. What is written to the widgets
 * is copied to mostrado for printing and export.
 */
#include "reportes/reporteventasx.h"

#include "core/globales.h"
#include "core/solicitud.h"
#include "exportar/documentosreportes.h"
#include "exportar/salidasregistro.h"
#include "guiones/guionesreportes.h"
#include "ui_reporteVentasX.h"
#include "ventanas/tablas.h"

#include <QBrush>
#include <QDate>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QNetworkAccessManager>

namespace {

constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;

// Other windows show a commission for the same bank counted another way.
const QString queCuentaComision =
    QStringLiteral("Venta bruta de la banca en cada juego por el porcentaje de comisión de la "
                   "banca en ese juego (porcentajes de la super banca), no el de sus agencias");

// Both tables share these columns, which lets ponerFila fill either one; only the first heading
// differs. The tooltip belongs to column 2, the commission, and has to move with it.
void columnasReporte(QTableWidget* tabla, const QString& primera)
{
    const QStringList titulos = {primera,
                                 QStringLiteral("Venta Bruta"),
                                 QStringLiteral("Comisión"),
                                 QStringLiteral("Venta Neta"),
                                 QStringLiteral("Premios"),
                                 QStringLiteral("Utilidad"),
                                 QStringLiteral("Participación"),
                                 QStringLiteral("Saldo")};
    ponerColumnas(tabla, titulos, {180, 110, 110, 110, 110, 110, 110, 110});
    tabla->horizontalHeaderItem(2)->setToolTip(queCuentaComision);
}

const QVector<int> columnasCifra = {1, 2, 3, 4, 5, 6, 7};

// The caller decides whether a negative value turns red, because only some columns use that
// colour.
QTableWidgetItem* celdaMonto(double valor, bool rojoSiNegativo)
{
    auto* celda = new QTableWidgetItem(formatoNumero(valor, decimales));
    celda->setTextAlignment(derecha);
    if (rojoSiNegativo && valor < 0)
        celda->setForeground(QBrush(Qt::red));
    return celda;
}

// Copies the fields' present text as right-aligned cells that aren't red.
QVector<CeldaVista> cifrasDe(const QVector<QLineEdit*>& campos)
{
    QVector<CeldaVista> r;
    for (const QLineEdit* c : campos)
        r << CeldaVista{c->text(), false, true};
    return r;
}

} // namespace

reporteVentasX::reporteVentasX(QWidget* parent) : QDialog(parent), ui(new Ui::reporteVentasX)
{
    ui->setupUi(this);
    columnasReporte(ui->tableWidget_ventas, QStringLiteral("Banca"));
    columnasReporte(ui->tableWidget_detalle, QStringLiteral("Juego"));
    for (QWidget* w :
         {static_cast<QWidget*>(ui->label_comision), static_cast<QWidget*>(ui->lineEdit_comision),
          static_cast<QWidget*>(ui->label_dComision),
          static_cast<QWidget*>(ui->lineEdit_dComision)})
        w->setToolTip(queCuentaComision);
    gestorReporte = new QNetworkAccessManager(this);
    ui->tabWidget->setCurrentIndex(0);
    ui->lineEdit_superBanca->setText(nombreSuperBanca);
    ui->dateEdit_desde->setDate(fechaActual);
    ui->dateEdit_hasta->setDate(fechaActual);
    // The record is given its headings and totals now, so an output asked for before any query
    // already has them. mostrarTotales later changes only text and colour, and the alignment set
    // by cifrasDe is kept.
    mostrado.bancas.encabezados = titulosColumnas(ui->tableWidget_ventas);
    mostrado.detalle.encabezados = titulosColumnas(ui->tableWidget_detalle);
    mostrado.banca = ui->label_banca->text();
    mostrado.generales = cifrasDe(camposGenerales());
    mostrado.detalles = cifrasDe(camposDetalle());
    QTableWidget* ventas = ui->tableWidget_ventas;
    QTableWidget* detalle = ui->tableWidget_detalle;
    // The record is passed as a function, which reads the window when called and not while it is
    // being built.
    instalarSalidasRegistro<RegistroReporteX>(
        this, ventas, &RegistroReporteX::bancas, detalle, &RegistroReporteX::detalle,
        [this] { return registroMostrado(); }, documentoReporteX);
}

reporteVentasX::~reporteVentasX()
{
    delete ui;
}

// The list has two values, commission first and participation second. An unknown bank or game
// gives two zeros, so callers can index it without checking its size.
QList<double> reporteVentasX::pcomision(QString _cban, QString _cjue)
{
    const PorcentajeBanca* p = reporte.porcentaje(_cban, _cjue);
    if (!p)
        return {0.0, 0.0};
    return {p->porcComision, p->porcParticipacion};
}

QString reporteVentasX::nombreJuego(QString _cjue)
{
    return reporte.nombreJuego(_cjue);
}

void reporteVentasX::on_pushButton_clicked()
{
    // Codes come from the login reply; the unit encodes every one of them.
    const int pedido = pedidos.nuevo();
    // The button stays enabled, so several requests may be under way. Each callback carries its
    // own number, by which respuestaReporte recognises its reply.
    pedirReporteVentas(gestorReporte, codigoSuperBanca, juegosSuperBanca,
                       ui->dateEdit_desde->date(), ui->dateEdit_hasta->date(), this,
                       [this, pedido](const RespuestaServidor& r) { respuestaReporte(r, pedido); });
}

void reporteVentasX::respuestaReporte(const RespuestaServidor& respuesta, int pedido)
{
    // A reply that is no longer current is dropped before anything else, so it neither replaces
    // the figures nor raises an error message.
    if (!pedidos.vigente(pedido))
        return;
    // A failed request leaves the report on screen as it was; only the cached connections are
    // dropped, so the next try starts with a new one.
    if (!respuesta.respondio()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor"));
        gestorReporte->clearAccessCache();
        return;
    }
    mostrarReporte(respuesta.texto);
}

// The table must already have the row, because setItem doesn't create it. The cells then belong to
// the table, while the record keeps its own copies. Profit, participation and balance are the
// columns that turn red when negative.
void reporteVentasX::ponerFila(QTableWidget* tabla, TablaRegistro& registro, int fila,
                               const QString& nombre, const FigurasVenta& f) const
{
    QTableWidgetItem* const celdas[] = {new QTableWidgetItem(nombre),
                                        celdaMonto(f.ventaBruta, false),
                                        celdaMonto(f.comision, false),
                                        celdaMonto(f.ventaNeta, false),
                                        celdaMonto(f.premios, false),
                                        celdaMonto(f.utilidad, true),
                                        celdaMonto(f.participacion, true),
                                        celdaMonto(f.saldo, true)};
    QVector<CeldaVista> guardada;
    for (int c = 0; c < 8; ++c) {
        guardada << celdaVista(celdas[c]);
        tabla->setItem(fila, c, celdas[c]);
    }
    // The record is written only if the caller has sized it for this row, which both callers do
    // before their loop.
    if (fila < registro.filas.size())
        registro.filas[fila] = guardada;
}

// The fields must come in the order of the values, as camposGenerales and camposDetalle give them:
// they are paired by position alone.
void reporteVentasX::mostrarTotales(const FigurasVenta& t, const QVector<QLineEdit*>& campos,
                                    QVector<CeldaVista>& registro) const
{
    const double valores[] = {t.ventaBruta, t.comision,      t.ventaNeta, t.premios,
                              t.utilidad,   t.participacion, t.saldo};
    registro.resize(7);
    for (int i = 0; i < 7; ++i) {
        campos.at(i)->setText(formatoNumero(valores[i], decimales));
        ajustarCampo(campos.at(i));
        registro[i].texto = campos.at(i)->text();
        // From position 4 on come profit, participation and balance, the same three that turn red
        // in the rows. A figure that isn't negative clears the style left by an earlier report.
        if (i >= 4) {
            const bool rojo = valores[i] < 0;
            campos.at(i)->setStyleSheet(rojo ? estiloRojo : QString());
            // Red on screen only when the theme's red is set at all.
            registro[i].rojo = rojo && !estiloRojo.isEmpty();
        }
    }
}

// The order follows the table's columns and the values in mostrarTotales; swapping two fields
// would show one figure under the other's label.
QVector<QLineEdit*> reporteVentasX::camposGenerales() const
{
    return {ui->lineEdit_ventaBruta, ui->lineEdit_comision,      ui->lineEdit_ventaNeta,
            ui->lineEdit_premios,    ui->lineEdit_utilidad,      ui->lineEdit_participacion,
            ui->lineEdit_saldo};
}

QVector<QLineEdit*> reporteVentasX::camposDetalle() const
{
    return {ui->lineEdit_dVentaBruta, ui->lineEdit_dComision,      ui->lineEdit_dVentaNeta,
            ui->lineEdit_dPremios,    ui->lineEdit_dUtilidad,      ui->lineEdit_dParticipacion,
            ui->lineEdit_dSaldo};
}

// The rows come from the stored record, while the dates, the super bank's name and the view of
// each table are read from the widgets at the time of the call.
RegistroReporteX reporteVentasX::registroMostrado() const
{
    RegistroReporteX r = mostrado;
    r.desde = ui->dateEdit_desde->date();
    r.hasta = ui->dateEdit_hasta->date();
    r.superBanca = ui->lineEdit_superBanca->text();
    r.bancas.vista = vistaTabla(ui->tableWidget_ventas);
    r.detalle.vista = vistaTabla(ui->tableWidget_detalle);
    return r;
}

void reporteVentasX::mostrarReporte(const QString& texto)
{
    leerReporteVentas(texto, reporte);
    QTableWidget* ventas = ui->tableWidget_ventas;
    // Both tables and their records are emptied together, since the old detail belongs to a bank
    // of the previous report.
    ventas->setRowCount(0);
    ui->tableWidget_detalle->setRowCount(0);
    mostrado.bancas.limpiar();
    mostrado.detalle.limpiar();
    if (!reporte.conVentas) {
        QMessageBox::warning(this, QStringLiteral("Atención"), QStringLiteral("Sin ventas"));
        return;
    }
    FigurasVenta totales;
    // Table and record get their full size first, because ponerFila fills rows but adds none.
    ventas->setRowCount(reporte.bancasReporte.size());
    mostrado.bancas.filas.resize(reporte.bancasReporte.size());
    // Row i shows bank i, and the click slot relies on this to find the bank again.
    for (int i = 0; i < reporte.bancasReporte.size(); ++i) {
        const BancaReporte& b = reporte.bancasReporte.at(i);
        const FigurasVenta f = figurasBanca(b);
        ponerFila(ventas, mostrado.bancas, i, b.nombreBanca, f);
        totales += f;
    }
    ajustarCifras(ventas, columnasCifra, {0});
    mostrarTotales(totales, camposGenerales(), mostrado.generales);
    ui->label_banca->setText(QStringLiteral("TODAS"));
    mostrado.banca = ui->label_banca->text();
}

// Works as a switch: clicking a row that isn't selected opens its detail, and clicking a selected
// one closes it and returns to "TODAS".
void reporteVentasX::on_tableWidget_ventas_clicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    QTableWidget* ventas = ui->tableWidget_ventas;
    const int fila = index.row();
    const QTableWidgetItem* primera = ventas->item(fila, 0);
    // Must be read before clearSelection, which would make every row look unselected and the
    // detail impossible to close.
    const bool elegida = !(primera && primera->isSelected());
    ventas->clearSelection();
    if (elegida)
        ventas->selectionModel()->select(ventas->model()->index(fila, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);

    QTableWidget* detalle = ui->tableWidget_detalle;
    detalle->setRowCount(0);
    mostrado.detalle.limpiar();
    FigurasVenta totales;
    // The row number is used directly as the bank's position, so it is checked against the list
    // first.
    if (elegida && fila < reporte.bancasReporte.size()) {
        ui->label_banca->setText(reporte.bancasReporte.at(fila).nombreBanca);
        ui->tabWidget->setCurrentWidget(ui->tab_detalle);
        const QVector<int> lineas = reporte.lineasDeBanca(fila);
        detalle->setRowCount(lineas.size());
        mostrado.detalle.filas.resize(lineas.size());
        for (int i = 0; i < lineas.size(); ++i) {
            const LineaVenta& l = reporte.lineasVenta.at(lineas.at(i));
            const FigurasVenta f = figurasLinea(l);
            // The line holds no game code of its own here; it is reached through its percentage
            // entry. A game missing from the reply's list gives an empty name.
            ponerFila(detalle, mostrado.detalle, i, reporte.nombreJuego(reporte.codigoJuego(l)), f);
            totales += f;
        }
        ajustarCifras(detalle, columnasCifra, {0});
    } else {
        ui->label_banca->setText(QStringLiteral("TODAS"));
    }
    mostrado.banca = ui->label_banca->text();
    // Runs in both cases: with the detail closed the totals are still at their initial zeros,
    // which replace those of the bank shown before.
    mostrarTotales(totales, camposDetalle(), mostrado.detalles);
}
