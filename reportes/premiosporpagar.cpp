#include "reportes/premiosporpagar.h"

#include "core/globales.h"
#include "exportar/contenidotabla.h"
#include "exportar/impresionventanas.h"
#include "exportar/menutablas.h"
#include "reportes/cuentaspremios.h"
#include "ui_PremiosPorPagar.h"
#include "ventanas/tablas.h"

#include <QMessageBox>
#include <QNetworkAccessManager>

namespace {

constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
constexpr int rolBanca = Qt::UserRole;
constexpr int rolAgencia = Qt::UserRole + 1;

void ponerCelda(QTableWidget* tabla, int fila, int columna, const QString& texto,
                Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* celda = new QTableWidgetItem(texto);
    celda->setTextAlignment(alineacion);
    tabla->setItem(fila, columna, celda);
}

void ponerCifras(QTableWidget* t, int fila, const PremiosAgencia& a)
{
    ponerCelda(t, fila, 2, formatoNumero(a.tickets, 0), derecha);
    const double cifras[] = {a.ganado, a.pagado, a.porPagar, a.hasta7, a.hasta30, a.mas30};
    for (int i = 0; i < 6; ++i)
        ponerCelda(t, fila, 3 + i, formatoNumero(cifras[i], decimales), derecha);
}

void negrita(QTableWidget* t, int fila)
{
    for (int c = 0; c < t->columnCount(); ++c) {
        QFont f = t->item(fila, c)->font();
        f.setBold(true);
        t->item(fila, c)->setFont(f);
    }
}

} // namespace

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
    ui->dateEdit_desde->setDate(hoy.addDays(-30));
    ui->dateEdit_hasta->setDate(hoy);
    instalarExportacion(this);
    instalarImpresion(this, {ui->tableWidget_agencias, ui->tableWidget_tickets},
                      [this] { return documentoImpresion(); });
}

PremiosPorPagar::~PremiosPorPagar()
{
    delete ui;
}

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
        mostrarReporte(QString());
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor"));
        gestorPremios->clearAccessCache();
        return;
    }
    mostrarReporte(respuesta.texto);
}

void PremiosPorPagar::mostrarReporte(const QString& texto)
{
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
    const QVector<PremiosAgencia> bancas = totalesPorBanca(reporte_.agencias);
    for (const PremiosAgencia& b : bancas) {
        for (const PremiosAgencia& a : reporte_.agencias) {
            if (a.banca != b.banca)
                continue;
            const int fila = t->rowCount();
            t->insertRow(fila);
            ponerCelda(t, fila, 0, a.nombreBanca);
            ponerCelda(t, fila, 1, a.nombreAgencia);
            ponerCifras(t, fila, a);
            t->item(fila, 0)->setData(rolBanca, a.banca);
            t->item(fila, 0)->setData(rolAgencia, a.agencia);
        }
        // The bank's own row under its agencies.
        const int fila = t->rowCount();
        t->insertRow(fila);
        ponerCelda(t, fila, 0, b.nombreBanca);
        ponerCelda(t, fila, 1, QStringLiteral("Total banca"));
        ponerCifras(t, fila, b);
        t->item(fila, 0)->setData(rolBanca, b.banca);
        negrita(t, fila);
    }
    ajustarCifras(t, {2, 3, 4, 5, 6, 7, 8}, {0, 1});
}

void PremiosPorPagar::llenarTotales()
{
    const PremiosAgencia total = sumarPremios(reporte_.agencias);
    const bool hay = !reporte_.agencias.isEmpty();
    const QVector<QPair<QLineEdit*, double>> campos{
        {ui->lineEdit_ganado, total.ganado},     {ui->lineEdit_pagado, total.pagado},
        {ui->lineEdit_porPagar, total.porPagar}, {ui->lineEdit_hasta7, total.hasta7},
        {ui->lineEdit_hasta30, total.hasta30},   {ui->lineEdit_mas30, total.mas30}};
    for (const auto& c : campos) {
        c.first->setText(hay ? formatoNumero(c.second, decimales) : QString());
        ajustarCampo(c.first);
    }
}

void PremiosPorPagar::on_tableWidget_agencias_itemSelectionChanged()
{
    const QList<QTableWidgetItem*> elegidas = ui->tableWidget_agencias->selectedItems();
    QTableWidgetItem* celda =
        elegidas.isEmpty() ? nullptr : ui->tableWidget_agencias->item(elegidas.first()->row(), 0);
    if (!celda) {
        llenarTickets(QString(), QString(), QStringLiteral("todas las agencias"));
        return;
    }
    const QString agencia = celda->data(rolAgencia).toString();
    const QString nombre =
        ui->tableWidget_agencias->item(celda->row(), agencia.isEmpty() ? 0 : 1)->text();
    llenarTickets(celda->data(rolBanca).toString(), agencia, nombre);
}

void PremiosPorPagar::llenarTickets(const QString& banca, const QString& agencia,
                                    const QString& titulo)
{
    const QVector<TicketPorPagar> tickets = ticketsDe(reporte_.tickets, banca, agencia);
    QTableWidget* t = ui->tableWidget_tickets;
    t->setRowCount(tickets.size());
    for (int i = 0; i < tickets.size(); ++i) {
        const TicketPorPagar& k = tickets.at(i);
        ponerCelda(t, i, 0, k.nombreAgencia);
        ponerCelda(t, i, 1, k.ticket, derecha);
        ponerCelda(t, i, 2, (k.nombreJuego + QLatin1Char(' ') + k.nombreSorteo).trimmed());
        ponerCelda(t, i, 3, k.numero, Qt::AlignCenter);
        ponerCelda(t, i, 4, formatoNumero(k.premio, decimales), derecha);
        ponerCelda(t, i, 5, k.fecha.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignCenter);
        ponerCelda(t, i, 6, formatoNumero(k.dias, 0), derecha);
    }
    ajustarCifras(t, {1, 3, 4, 5, 6}, {0, 2});
    ui->label_detalle->setText(
        QStringLiteral("Tickets por pagar: %1 (%2)").arg(titulo).arg(tickets.size()) +
        (reporte_.completa || reporte_.agencias.isEmpty()
             ? QString()
             : QStringLiteral(" — la respuesta llegó incompleta")));
}

DocumentoReporte PremiosPorPagar::documentoImpresion() const
{
    const QString formatoDia = QStringLiteral("dd/MM/yyyy");
    auto tabla = [](const QTableWidget* t, const QString& titulo) {
        TablaDocumento d;
        d.titulo = titulo;
        d.contenido = contenidoTabla(t);
        // A header's line break is for the narrow screen column only.
        for (QString& e : d.contenido.encabezados)
            e.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return d;
    };
    DocumentoReporte d;
    d.titulo = QStringLiteral("Premios por Pagar");
    d.lineas << QStringLiteral("Desde: %1   Hasta: %2")
                    .arg(ui->dateEdit_desde->date().toString(formatoDia),
                         ui->dateEdit_hasta->date().toString(formatoDia));
    TablaDocumento agencias =
        tabla(ui->tableWidget_agencias, QStringLiteral("Premios por banca y agencia"));
    const QPair<const char*, const QLineEdit*> totales[] = {
        {"Ganado", ui->lineEdit_ganado},     {"Pagado", ui->lineEdit_pagado},
        {"Por pagar", ui->lineEdit_porPagar}, {"0-7 días", ui->lineEdit_hasta7},
        {"8-30 días", ui->lineEdit_hasta30}, {"Más de 30 días", ui->lineEdit_mas30}};
    for (const auto& t : totales) {
        CeldaVista c{t.second->text(), false, true};
        c.rojo = !estiloRojo.isEmpty() && t.second->styleSheet() == estiloRojo;
        agencias.totales << qMakePair(QString::fromUtf8(t.first), c);
    }
    d.tablas << agencias;
    d.tablas << tabla(ui->tableWidget_tickets, ui->label_detalle->text());
    d.hecho = QDateTime::currentDateTime();
    return d;
}
