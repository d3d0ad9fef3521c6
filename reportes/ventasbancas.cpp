/*
 * Asks the server for the sales between two dates and shows them per agency and per bank, with two
 * grand totals. The button sends the request and stays disabled until the reply is handled;
 * respuestaVentas empties the tables and their record, then passes the text to mostrarVentas. Each
 * cell goes both to the screen and to `mostrado`, so printing and export use the texts the user
 * sees. registroMostrado returns a copy of that record, completed with the dates, the super bank's
 * name and the state of both tables.
 */
#include "reportes/ventasbancas.h"

#include "core/globales.h"
#include "core/solicitud.h"
#include "exportar/documentosreportes.h"
#include "exportar/salidasregistro.h"
#include "guiones/guionesreportes.h"
#include "ui_VentasBancas.h"
#include "ventanas/tablas.h"

#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QTime>

namespace {

// Other windows show a commission for the same bank counted another way.
const QString queCuentaComision =
    QStringLiteral("Suma de las comisiones de las agencias que informa el servidor: la venta de "
                   "cada agencia en cada juego por el porcentaje de comisión de la agencia");

void explicarComision(QTableWidget* tabla, int columna)
{
    // A column without a header item gives null here, so the headings must be set before this is
    // called.
    if (QTableWidgetItem* t = tabla->horizontalHeaderItem(columna))
        t->setToolTip(queCuentaComision);
}

constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;

// A cell on screen and, in `guardada` (the row of the report's record), the same text.
void ponerCelda(QTableWidget* tabla, QVector<CeldaVista>* guardada, int fila, int columna,
                const QString& texto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* celda = new QTableWidgetItem(texto);
    celda->setTextAlignment(alineacion);
    // The table takes ownership of the item and deletes the one it replaces.
    tabla->setItem(fila, columna, celda);
    if (guardada) {
        // The row must already be longer than `columna`; filaRegistro sees to that before any cell
        // is written.
        CeldaVista& c = (*guardada)[columna];
        c.texto = texto;
        // Only the horizontal flag counts: a cell with Qt::AlignCenter, such as the count of
        // agencies, is recorded as not right-aligned.
        c.derecha = alineacion & Qt::AlignRight;
    }
}

// Row `fila` of the record, sized for every column; null past the rows it holds.
QVector<CeldaVista>* filaRegistro(TablaRegistro& registro, int fila, int columnas)
{
    // The pointer returned points into `registro.filas`, so it is good only until that list is
    // resized or replaced.
    if (fila >= registro.filas.size())
        return nullptr;
    QVector<CeldaVista>* r = &registro.filas[fila];
    r->resize(columnas);
    return r;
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
    // Column 3 is "Comisión" in both tables; this index must follow any change in the column lists
    // above.
    explicarComision(ui->tableWidget_agencias, 3);
    explicarComision(ui->tableWidget_bancas, 3);
    ui->label_comision->setToolTip(queCuentaComision);
    ui->label_totalcomision->setToolTip(queCuentaComision);
    gestorVentas = new QNetworkAccessManager(this);
    // The computer's own day, not the server's working date.
    ui->dateEdit_desde->setDate(QDate::currentDate());
    ui->dateEdit_hasta->setDate(QDate::currentDate());
    // The headings are copied only after ponerColumnas has run. With the form's own labels and
    // initial totals, the record can already be asked for before the first reply.
    mostrado.agencias.encabezados = titulosColumnas(ui->tableWidget_agencias);
    mostrado.bancas.encabezados = titulosColumnas(ui->tableWidget_bancas);
    mostrado.etiquetaVenta = ui->label_venta->text();
    mostrado.etiquetaComision = ui->label_comision->text();
    mostrado.totalVenta.texto = ui->label_totalventa->text();
    mostrado.totalComision.texto = ui->label_totalcomision->text();
    QTableWidget* agencias = ui->tableWidget_agencias;
    QTableWidget* bancas = ui->tableWidget_bancas;
    // Each table is paired with its part of the record. The lambda builds the record when it is
    // called, so it reflects the dates and the table state of that moment.
    instalarSalidasRegistro<RegistroVentasBancas>(
        this, agencias, &RegistroVentasBancas::agencias, bancas, &RegistroVentasBancas::bancas,
        [this] { return registroMostrado(); }, documentoVentasBancas);
}

VentasBancas::~VentasBancas()
{
    // Only the holder of widget pointers is deleted here; the widgets and the network manager are
    // children of the dialog and go with it.
    delete ui;
}

void VentasBancas::on_pushButton_actualizar_clicked()
{
    // Disabled so that a second request cannot start while one is pending. Both outcomes enable it
    // again: the error branch of respuestaVentas and the end of mostrarVentas.
    ui->pushButton_actualizar->setEnabled(false);
    pedirVentasBancas(gestorVentas, ui->dateEdit_desde->date(), ui->dateEdit_hasta->date(), this,
                      [this](const RespuestaServidor& r) { respuestaVentas(r); });
}

void VentasBancas::respuestaVentas(const RespuestaServidor& respuesta)
{
    // Screen and record are emptied together, before the reply is judged, so a failed request
    // leaves no old rows in either.
    ui->tableWidget_agencias->setRowCount(0);
    ui->tableWidget_bancas->setRowCount(0);
    mostrado.agencias.limpiar();
    mostrado.bancas.limpiar();
    if (!respuesta.respondio()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor"));
        // Drops the manager's cached connections, so the next attempt opens a new one.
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
    // The text is counted first because the table needs its rows in place before setItem can fill
    // them.
    agencias->setRowCount(contarAgencias(texto));
    TablaRegistro& filasAgencias = mostrado.agencias;
    TablaRegistro& filasBancas = mostrado.bancas;
    filasAgencias.filas = QVector<QVector<CeldaVista>>(agencias->rowCount());
    // One text per minute of the day, shared by every agency whose last sale fell in it.
    QVector<QString> horas(24 * 60);
    const ResumenVentasBancas r = leerVentasBancas(texto, [&](int i, const AgenciaVenta& a) {
        QVector<CeldaVista>* g = filaRegistro(filasAgencias, i, 5);
        ponerCelda(agencias, g, i, 0, a.banca);
        ponerCelda(agencias, g, i, 1, a.agencia);
        ponerCelda(agencias, g, i, 2, formatoNumero(a.ventaBruta, decimales), derecha);
        ponerCelda(agencias, g, i, 3, formatoNumero(a.comision, decimales), derecha);
        const QTime& t = a.horaUltimaVenta;
        // An invalid time has hour and minute -1, which would index slot -61, so the cell is left
        // blank instead.
        if (t.isValid()) {
            // 14:35 uses slot 14 * 60 + 35 = 875, and 23:59 the last one, 1439. A null text marks
            // a minute not yet formatted.
            QString& hora = horas[t.hour() * 60 + t.minute()];
            if (hora.isNull())
                hora = textoHoraVenta(t);
            ponerCelda(agencias, g, i, 4, hora, derecha);
        } else {
            ponerCelda(agencias, g, i, 4, QString(), derecha);
        }
    });
    // The number of banks is known only once every agency has been read, so this table is sized
    // and filled afterwards.
    bancas->setRowCount(r.bancasVenta.size());
    filasBancas.filas = QVector<QVector<CeldaVista>>(r.bancasVenta.size());
    for (int i = 0; i < r.bancasVenta.size(); ++i) {
        const BancaVenta& b = r.bancasVenta.at(i);
        QVector<CeldaVista>* g = filaRegistro(filasBancas, i, 4);
        ponerCelda(bancas, g, i, 0, b.texto);
        ponerCelda(bancas, g, i, 1, formatoNumero(b.agencias, 0), Qt::AlignCenter);
        ponerCelda(bancas, g, i, 2, formatoNumero(b.ventaBruta, decimales), derecha);
        ponerCelda(bancas, g, i, 3, formatoNumero(b.comision, decimales), derecha);
    }
    ajustarCifras(agencias, {2, 3, 4}, {0, 1});
    ajustarCifras(bancas, {1, 2, 3}, {0});
    ui->label_totalventa->setText(formatoNumero(r.totalVenta, decimales));
    ui->label_totalcomision->setText(formatoNumero(r.totalComision, decimales));
    ajustarCampo(ui->label_totalventa);
    ajustarCampo(ui->label_totalcomision);
    // Read back from the labels so that the record holds exactly the text on screen.
    mostrado.totalVenta.texto = ui->label_totalventa->text();
    mostrado.totalComision.texto = ui->label_totalcomision->text();
    ui->pushButton_actualizar->setEnabled(true);
    // Built from tituloBase and not from the current title, otherwise each reply would add one
    // more time to it. The C locale keeps the same form on every system: 15:04:09 gives "3:04:09
    // pm".
    setWindowTitle(tituloBase + QStringLiteral(" - ") +
                   QLocale::c().toString(QTime::currentTime(), QStringLiteral("h:mm:ss ap")));
}

RegistroVentasBancas VentasBancas::registroMostrado() const
{
    // Works on a copy, so asking for the record never changes the stored one.
    RegistroVentasBancas r = mostrado;
    r.desde = ui->dateEdit_desde->date();
    r.hasta = ui->dateEdit_hasta->date();
    r.superBanca = nombreSuperBanca;
    r.agencias.vista = vistaTabla(ui->tableWidget_agencias);
    r.bancas.vista = vistaTabla(ui->tableWidget_bancas);
    return r;
}
