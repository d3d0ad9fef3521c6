/*
 * Asks the server for the prizes of a period and shows them in two tables: agencies grouped under
 * their bank, and the owed tickets of the chosen row. A reply is parsed into reporte_, from which
 * the tables and totals are filled; a selection only refills the tickets from it, without a new
 * request. Everything put on screen is also written to mostrado, which feeds printing and export,
 * so both must be filled together.
 */
#include "reportes/premiosporpagar.h"

#include "core/globales.h"
#include "exportar/salidasregistro.h"
#include "reportes/cuentaspremios.h"
#include "ui_PremiosPorPagar.h"
#include "ventanas/tablas.h"

#include <QMessageBox>
#include <QNetworkAccessManager>

namespace {

constexpr Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
// The bank and agency codes travel hidden in column 0 of each agency row, so a selection is
// resolved by code and not by the names shown.
constexpr int rolBanca = Qt::UserRole;
constexpr int rolAgencia = Qt::UserRole + 1;
constexpr int rolRegistro = Qt::UserRole + 2; // the row's place in the window's record

// A new row on screen and the same row in the window's record, filled cell by cell.
struct FilaMostrada {
    // The record number is taken before the row is appended, so it equals the new row's index
    // there. The cell pointer leads into the record's last row and may dangle once another row is
    // added, so finish one FilaMostrada before creating the next.
    FilaMostrada(QTableWidget* tabla, TablaRegistro& registro)
        : t(tabla), fila(tabla->rowCount()), numero(registro.filas.size())
    {
        t->insertRow(fila);
        registro.filas << QVector<CeldaVista>(t->columnCount());
        celdas = &registro.filas.last();
    }

    // The table takes ownership of the cell. Only column 0 carries the record number, so every row
    // needs that column filled to be matched with its record.
    QTableWidgetItem* poner(int columna, const QString& texto, Qt::Alignment alineacion = izquierda,
                            bool rojo = false)
    {
        auto* celda = new QTableWidgetItem(texto);
        celda->setTextAlignment(alineacion);
        if (rojo)
            celda->setForeground(QBrush(Qt::red));
        if (columna == 0)
            celda->setData(rolRegistro, numero);
        t->setItem(fila, columna, celda);
        (*celdas)[columna] = CeldaVista{texto, rojo, bool(alineacion & Qt::AlignRight)};
        return celda;
    }

    // A money figure, red when negative.
    void dinero(int columna, double valor)
    {
        poner(columna, formatoNumero(valor, decimales), derecha, valor < 0);
    }

    QTableWidget* t;
    int fila;
    int numero; // in the record
    QVector<CeldaVista>* celdas;
};

// Fills columns 2 to 8. The order of the amounts must match the headings set in the constructor.
void ponerCifras(FilaMostrada& f, const PremiosAgencia& a)
{
    f.poner(2, formatoNumero(a.tickets, 0), derecha);
    const double cifras[] = {a.ganado, a.pagado, a.porPagar, a.hasta7, a.hasta30, a.mas30};
    for (int i = 0; i < 6; ++i)
        f.dinero(3 + i, cifras[i]);
}

// Every column of the row must already have its cell, since item() returns null for an empty one.
void negrita(QTableWidget* t, int fila)
{
    for (int c = 0; c < t->columnCount(); ++c) {
        QFont f = t->item(fila, c)->font();
        f.setBold(true);
        t->item(fila, c)->setFont(f);
    }
}

} // namespace

// Headings, detail text and six blank totals go into the record here, so it already has its shape
// before the first query. The output buttons receive a function instead of a copy, which gives the
// contents at the moment it is called.
PremiosPorPagar::PremiosPorPagar(QWidget* parent) : QDialog(parent), ui(new Ui::PremiosPorPagar)
{
    ui->setupUi(this);
    ponerColumnas(ui->tableWidget_agencias,
                  {QStringLiteral("Banca"), QStringLiteral("Agencia"), QStringLiteral("Tickets"),
                   QStringLiteral("Ganado"), QStringLiteral("Pagado"), QStringLiteral("Por pagar"),
                   QStringLiteral("0-7 días"), QStringLiteral("8-30 días"),
                   QStringLiteral("Más de 30 días")},
                  {150, 170, 70, 115, 115, 115, 110, 110, 130});
    ponerColumnas(ui->tableWidget_tickets,
                  {QStringLiteral("Agencia"), QStringLiteral("Ticket"), QStringLiteral("Sorteo"),
                   QStringLiteral("Número"), QStringLiteral("Premio"), QStringLiteral("Fecha"),
                   QStringLiteral("Días")},
                  {200, 90, 200, 75, 115, 100, 60});
    gestorPremios = new QNetworkAccessManager(this);
    // The month up to the server's day: the usual span of what is still owed.
    const QDate hoy = fechaActual.isValid() ? fechaActual : QDate::currentDate();
    // With 31 March as the day, the span starts on 1 March.
    ui->dateEdit_desde->setDate(hoy.addDays(-30));
    ui->dateEdit_hasta->setDate(hoy);
    QTableWidget* agencias = ui->tableWidget_agencias;
    QTableWidget* tickets = ui->tableWidget_tickets;
    mostrado.agencias.encabezados = titulosColumnas(agencias);
    mostrado.tickets.encabezados = titulosColumnas(tickets);
    mostrado.detalle = ui->label_detalle->text();
    for (int i = 0; i < 6; ++i)
        mostrado.totales << CeldaVista{QString(), false, true};
    instalarSalidasRegistro<RegistroPremiosPorPagar>(
        this, agencias, &RegistroPremiosPorPagar::agencias, tickets,
        &RegistroPremiosPorPagar::tickets, [this] { return registroMostrado(); },
        documentoPremiosPorPagar);
}

PremiosPorPagar::~PremiosPorPagar()
{
    delete ui;
}

// The button stays disabled until respuestaReporte enables it again, so a second click can't start
// an overlapping request.
void PremiosPorPagar::on_pushButton_consultar_clicked()
{
    ui->pushButton_consultar->setEnabled(false);
    pedirPremiosPorPagar(gestorPremios, ui->dateEdit_desde->date(), ui->dateEdit_hasta->date(),
                         this, [this](const RespuestaServidor& r) { respuestaReporte(r); });
}

void PremiosPorPagar::respuestaReporte(const RespuestaServidor& respuesta)
{
    ui->pushButton_consultar->setEnabled(true);
    if (!respuesta.respondio() || respuesta.texto.isEmpty()) {
        // Empties the window before the message appears, so figures of an earlier period aren't
        // taken for the answer to this query.
        mostrarReporte(QString());
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor"));
        // Drops the cached connections, so the next query opens a fresh one.
        gestorPremios->clearAccessCache();
        return;
    }
    mostrarReporte(respuesta.texto);
}

void PremiosPorPagar::mostrarReporte(const QString& texto)
{
    // Must come first: clearing the selection in llenarAgencias can fire the selection slot, which
    // reads reporte_. The last call shows all the tickets even when nothing was selected and no
    // signal came.
    reporte_ = leerPremiosPorPagar(texto);
    llenarAgencias();
    llenarTotales();
    llenarTickets(QString(), QString(), QStringLiteral("todas las agencias"));
}

void PremiosPorPagar::llenarAgencias()
{
    QTableWidget* t = ui->tableWidget_agencias;
    t->clearSelection();
    t->setRowCount(0);
    mostrado.agencias.limpiar();
    const QVector<PremiosAgencia> bancas = totalesPorBanca(reporte_.agencias);
    // Groups the rows even if the reply mixes the banks: agencies A1, B1, A2 are shown as A1, A2,
    // total of A, B1, total of B. Banks are compared by code, so two with the same name stay
    // apart.
    for (const PremiosAgencia& b : bancas) {
        for (const PremiosAgencia& a : reporte_.agencias) {
            if (a.banca != b.banca)
                continue;
            FilaMostrada f(t, mostrado.agencias);
            QTableWidgetItem* banca = f.poner(0, a.nombreBanca);
            f.poner(1, a.nombreAgencia);
            ponerCifras(f, a);
            banca->setData(rolBanca, a.banca);
            banca->setData(rolAgencia, a.agencia);
        }
        // The bank's own row under its agencies.
        FilaMostrada f(t, mostrado.agencias);
        // No agency code is stored in this row, and the selection slot takes that as the whole
        // bank.
        f.poner(0, b.nombreBanca)->setData(rolBanca, b.banca);
        f.poner(1, QStringLiteral("Total banca"));
        ponerCifras(f, b);
        negrita(t, f.fila);
    }
    ajustarCifras(t, {2, 3, 4, 5, 6, 7, 8}, {0, 1});
}

void PremiosPorPagar::llenarTotales()
{
    const PremiosAgencia total = sumarPremios(reporte_.agencias);
    // Without agencies the fields are left blank, so "nothing to show" differs from a real total
    // of zero.
    const bool hay = !reporte_.agencias.isEmpty();
    const QVector<QPair<QLineEdit*, double>> campos{
        {ui->lineEdit_ganado, total.ganado},     {ui->lineEdit_pagado, total.pagado},
        {ui->lineEdit_porPagar, total.porPagar}, {ui->lineEdit_hasta7, total.hasta7},
        {ui->lineEdit_hasta30, total.hasta30},   {ui->lineEdit_mas30, total.mas30}};
    mostrado.totales.clear();
    for (const auto& c : campos) {
        const bool rojo = hay && c.second < 0;
        c.first->setText(hay ? formatoNumero(c.second, decimales) : QString());
        c.first->setStyleSheet(rojo ? estiloRojo : QString());
        ajustarCampo(c.first);
        // Red on screen only when the theme's red is set at all.
        mostrado.totales << CeldaVista{c.first->text(), rojo && !estiloRojo.isEmpty(), true};
    }
}

void PremiosPorPagar::on_tableWidget_agencias_itemSelectionChanged()
{
    const QList<QTableWidgetItem*> elegidas = ui->tableWidget_agencias->selectedItems();
    // Whatever cell was selected, the codes are read from column 0 of its row. With no selection
    // the tickets of all agencies return.
    QTableWidgetItem* celda =
        elegidas.isEmpty() ? nullptr : ui->tableWidget_agencias->item(elegidas.first()->row(), 0);
    if (!celda) {
        llenarTickets(QString(), QString(), QStringLiteral("todas las agencias"));
        return;
    }
    const QString agencia = celda->data(rolAgencia).toString();
    // A bank's total row is titled with the bank's name in column 0, since its column 1 only says
    // "Total banca"; an agency row uses its own name.
    const QString nombre =
        ui->tableWidget_agencias->item(celda->row(), agencia.isEmpty() ? 0 : 1)->text();
    llenarTickets(celda->data(rolBanca).toString(), agencia, nombre);
}

void PremiosPorPagar::llenarTickets(const QString& banca, const QString& agencia,
                                    const QString& titulo)
{
    // Empty codes widen the filter: no agency gives the whole bank, and no bank gives every
    // ticket.
    const QVector<TicketPorPagar> tickets = ticketsDe(reporte_.tickets, banca, agencia);
    QTableWidget* t = ui->tableWidget_tickets;
    t->setRowCount(0);
    mostrado.tickets.limpiar();
    for (const TicketPorPagar& k : tickets) {
        FilaMostrada f(t, mostrado.tickets);
        f.poner(0, k.nombreAgencia);
        f.poner(1, k.ticket, derecha);
        f.poner(2, (k.nombreJuego + QLatin1Char(' ') + k.nombreSorteo).trimmed());
        f.poner(3, k.numero, Qt::AlignCenter);
        f.dinero(4, k.premio);
        f.poner(5, k.fecha.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignCenter);
        f.poner(6, formatoNumero(k.dias, 0), derecha);
    }
    ajustarCifras(t, {1, 3, 4, 5, 6}, {0, 2});
    // The count is that of the tickets listed, not of the whole report. The warning about an
    // incomplete reply needs at least one agency, so an emptied window doesn't show it.
    ui->label_detalle->setText(
        QStringLiteral("Tickets por pagar: %1 (%2)").arg(titulo).arg(tickets.size()) +
        (reporte_.completa || reporte_.agencias.isEmpty()
             ? QString()
             : QStringLiteral(" — la respuesta llegó incompleta")));
    mostrado.detalle = ui->label_detalle->text();
}

RegistroPremiosPorPagar PremiosPorPagar::registroMostrado() const
{
    // Works on a copy, so the stored record keeps its rows while the dates and the tables' current
    // view are added for this one output.
    RegistroPremiosPorPagar r = mostrado;
    r.desde = ui->dateEdit_desde->date();
    r.hasta = ui->dateEdit_hasta->date();
    r.agencias.vista = vistaTabla(ui->tableWidget_agencias, rolRegistro);
    r.tickets.vista = vistaTabla(ui->tableWidget_tickets, rolRegistro);
    return r;
}
