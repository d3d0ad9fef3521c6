#include "reportes/ventasbancas.h"

#include "core/globales.h"
#include "core/solicitud.h"
#include "exportar/impresionventanas.h"
#include "guiones/guionesreportes.h"
#include "ui_VentasBancas.h"
#include "ventanas/tablas.h"

#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QTime>

namespace {

constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;

void ponerCelda(QTableWidget* tabla, int fila, int columna, const QString& texto,
                Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* celda = new QTableWidgetItem(texto);
    celda->setTextAlignment(alineacion);
    tabla->setItem(fila, columna, celda);
}

} // namespace

VentasBancas::VentasBancas(QWidget* parent) : QDialog(parent), ui(new Ui::VentasBancas)
{
    ui->setupUi(this);
    setWindowTitle(tituloBase);
    ponerColumnas(ui->tableWidget_agencias,
                  {QStringLiteral("Banca"), QStringLiteral("Agencia"),
                   QStringLiteral("Venta Bruta"), QStringLiteral("Comisión"),
                   QStringLiteral("Hora ult.\nVenta")},
                  {130, 220, 150, 150});
    ponerColumnas(ui->tableWidget_bancas,
                  {QStringLiteral("Banca"), QStringLiteral("Cantidad\nAgencias"),
                   QStringLiteral("Venta Bruta"), QStringLiteral("Comisión")},
                  {150, 100, 150, 150});
    gestorVentas = new QNetworkAccessManager(this);
    // The computer's own day, not the server's working date.
    ui->dateEdit_desde->setDate(QDate::currentDate());
    ui->dateEdit_hasta->setDate(QDate::currentDate());
    instalarSalidasVentasBancas(this);
}

VentasBancas::~VentasBancas()
{
    delete ui;
}

void VentasBancas::on_pushButton_actualizar_clicked()
{
    ui->pushButton_actualizar->setEnabled(false);
    pedirVentasBancas(gestorVentas, ui->dateEdit_desde->date(), ui->dateEdit_hasta->date(), this,
                      [this](const RespuestaServidor& r) { respuestaVentas(r); });
}

void VentasBancas::respuestaVentas(const RespuestaServidor& respuesta)
{
    ui->tableWidget_agencias->setRowCount(0);
    ui->tableWidget_bancas->setRowCount(0);
    if (!respuesta.respondio()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor"));
        gestorVentas->clearAccessCache();
        ui->pushButton_actualizar->setEnabled(true);
        return;
    }
    mostrarVentas(respuesta.texto);
}

void VentasBancas::mostrarVentas(const QString& texto)
{
    QTableWidget* agencias = ui->tableWidget_agencias;
    QTableWidget* bancas = ui->tableWidget_bancas;
    agencias->setRowCount(contarAgencias(texto));
    // One text per minute of the day, shared by every agency whose last sale fell in it.
    QVector<QString> horas(24 * 60);
    const ResumenVentasBancas r = leerVentasBancas(texto, [&](int i, const AgenciaVenta& a) {
        ponerCelda(agencias, i, 0, a.banca);
        ponerCelda(agencias, i, 1, a.agencia);
        ponerCelda(agencias, i, 2, formatoNumero(a.ventaBruta, decimales), derecha);
        ponerCelda(agencias, i, 3, formatoNumero(a.comision, decimales), derecha);
        const QTime& t = a.horaUltimaVenta;
        if (t.isValid()) {
            QString& hora = horas[t.hour() * 60 + t.minute()];
            if (hora.isNull())
                hora = textoHoraVenta(t);
            ponerCelda(agencias, i, 4, hora, derecha);
        } else {
            ponerCelda(agencias, i, 4, QString(), derecha);
        }
    });
    bancas->setRowCount(r.bancasVenta.size());
    for (int i = 0; i < r.bancasVenta.size(); ++i) {
        const BancaVenta& b = r.bancasVenta.at(i);
        ponerCelda(bancas, i, 0, b.texto);
        ponerCelda(bancas, i, 1, formatoNumero(b.agencias, 0), Qt::AlignCenter);
        ponerCelda(bancas, i, 2, formatoNumero(b.ventaBruta, decimales), derecha);
        ponerCelda(bancas, i, 3, formatoNumero(b.comision, decimales), derecha);
    }
    ui->label_totalventa->setText(formatoNumero(r.totalVenta, decimales));
    ui->label_totalcomision->setText(formatoNumero(r.totalComision, decimales));
    ui->pushButton_actualizar->setEnabled(true);
    setWindowTitle(tituloBase + QStringLiteral(" - ") +
                   QLocale::c().toString(QTime::currentTime(), QStringLiteral("h:mm:ss ap")));
}
