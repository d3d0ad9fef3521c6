/*
 * Sends the chosen dates, game and account to the server and shows the records it returns. The
 * button starts the request, respuestaBitacora sorts failure from success, and mostrarRegistros
 * writes each cell twice: into the table and into mostrados. Export and printing read that second
 * copy through registroMostrado, so table and copy must be filled and emptied together.
 */
#include "reportes/bitacora.h"

#include "core/globales.h"
#include "exportar/documentosreportes.h"
#include "exportar/impresionventanas.h"
#include "exportar/menutablas.h"
#include "guiones/guionesbitacora.h"
#include "ui_Bitacora.h"
#include "ventanas/tablas.h"

#include <QLocale>
#include <QMessageBox>
#include <QNetworkAccessManager>

namespace {

constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;

// A cell on screen and the same text in `guardada`, the row of the window's record.
void ponerCelda(QTableWidget* tabla, QVector<CeldaVista>& guardada, int fila, int columna,
                const QString& texto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    // setItem hands the new item to the table, which deletes the one it replaces.
    auto* celda = new QTableWidgetItem(texto);
    celda->setTextAlignment(alineacion);
    tabla->setItem(fila, columna, celda);
    // Indexing does not grow the vector, so the row must already have this column. The last flag
    // is true only for right-aligned cells; centred ones store false.
    guardada[columna] = CeldaVista{texto, false, bool(alineacion & Qt::AlignRight)};
}

// A date of "2024-03-05" with draw "A" gives "05/03/2024 A". A date that does not parse is kept as
// received, and trimming removes the loose space when either part is empty.
QString sorteoDe(const RegistroBitacora& r)
{
    const QDate dia = QDate::fromString(r.fecha, QStringLiteral("yyyy-MM-dd"));
    const QString fecha = dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : r.fecha;
    return (fecha + QLatin1Char(' ') + r.sorteo).trimmed();
}

// Falls back to the code itself when no name is found, so an unknown game still shows something.
QString juegoDe(const QString& codigo)
{
    const QString nombre = codigo.isEmpty() ? QString() : nombreDeJuego(codigo);
    return nombre.isEmpty() ? codigo : nombre;
}

} // namespace

Bitacora::Bitacora(QWidget* parent) : QDialog(parent), ui(new Ui::Bitacora)
{
    ui->setupUi(this);
    ponerColumnas(ui->tableWidget_bitacora,
                  {QStringLiteral("Fecha y hora"), QStringLiteral("Cuenta"),
                   QStringLiteral("Dirección"), QStringLiteral("Acción"), QStringLiteral("Juego"),
                   QStringLiteral("Sorteo"), QStringLiteral("Número"), QStringLiteral("Resultado"),
                   QStringLiteral("Premios")},
                  {185, 105, 105, 235, 60, 125, 75, 90, 105});
    gestorBitacora = new QNetworkAccessManager(this);
    // The server's working day: its records are filed by it.
    const QDate hoy = fechaActual.isValid() ? fechaActual : QDate::currentDate();
    ui->dateEdit_desde->setDate(hoy);
    ui->dateEdit_hasta->setDate(hoy);
    QTableWidget* t = ui->tableWidget_bitacora;
    // The titles are copied from the table, so this must follow ponerColumnas; a column without a
    // header item would give a null pointer here.
    for (int c = 0; c < t->columnCount(); ++c)
        mostrados.encabezados << t->horizontalHeaderItem(c)->text();
    // Both callbacks call registroMostrado when they run, not now, so they pick up whatever the
    // window holds at that moment.
    instalarExportacion(this, [this](const QTableView*) {
        return contenidoRegistro(registroMostrado().registros);
    });
    instalarImpresion(this, {t}, [this] {
        return documentoBitacora(registroMostrado(), QDateTime::currentDateTime());
    });
}

Bitacora::~Bitacora()
{
    delete ui;
}

void Bitacora::on_pushButton_consultar_clicked()
{
    // Stays disabled until respuestaBitacora runs, so a second click cannot start an overlapping
    // query.
    ui->pushButton_consultar->setEnabled(false);
    FiltroBitacora f;
    f.desde = ui->dateEdit_desde->date();
    f.hasta = ui->dateEdit_hasta->date();
    f.juego = ui->lineEdit_juego->text();
    f.cuenta = ui->lineEdit_cuenta->text();
    pedirBitacora(gestorBitacora, f, this,
                  [this](const RespuestaServidor& r) { respuestaBitacora(r); });
}

void Bitacora::respuestaBitacora(const RespuestaServidor& respuesta)
{
    ui->pushButton_consultar->setEnabled(true);
    // An empty text counts as a failure too. Rows, record and count are cleared before the message
    // box, which blocks until closed, so results of the previous query do not remain behind it.
    if (!respuesta.respondio() || respuesta.texto.isEmpty()) {
        ui->tableWidget_bitacora->setRowCount(0);
        mostrados.limpiar();
        ui->label_registros->clear();
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor"));
        // Drops the manager's cached connections and credentials, so the next query starts with
        // fresh ones.
        gestorBitacora->clearAccessCache();
        return;
    }
    mostrarRegistros(respuesta.texto);
}

void Bitacora::mostrarRegistros(const QString& texto)
{
    bool completa = false;
    const QVector<RegistroBitacora> registros = leerBitacora(texto, &completa);
    QTableWidget* t = ui->tableWidget_bitacora;
    t->setRowCount(registros.size());
    // Nine cells per row match columns 0 to 8 below. They are created beforehand because
    // ponerCelda assigns by index, and replacing the whole vector discards the previous reply's
    // rows.
    mostrados.filas = QVector<QVector<CeldaVista>>(registros.size(), QVector<CeldaVista>(9));
    // The C locale keeps the am/pm text independent of the computer's settings: 15:04:05 reads
    // "3:04:05 pm".
    const QLocale c = QLocale::c();
    for (int i = 0; i < registros.size(); ++i) {
        const RegistroBitacora& r = registros.at(i);
        QVector<CeldaVista>& g = mostrados.filas[i];
        ponerCelda(t, g, i, 0, c.toString(r.momento, QStringLiteral("dd/MM/yyyy h:mm:ss ap")));
        ponerCelda(t, g, i, 1, r.cuenta);
        ponerCelda(t, g, i, 2, r.direccion);
        ponerCelda(t, g, i, 3, accionEnPalabras(r.accion));
        ponerCelda(t, g, i, 4, juegoDe(r.juego));
        ponerCelda(t, g, i, 5, sorteoDe(r));
        ponerCelda(t, g, i, 6, cambioDeNumero(r.antes, r.despues), Qt::AlignCenter);
        ponerCelda(t, g, i, 7, desenlaceEnPalabras(r.desenlace));
        ponerCelda(t, g, i, 8, formatoNumero(r.premios, decimales), derecha);
    }
    // Records from a cut-off reply are still shown, and the label is what tells the user that the
    // list is partial.
    ui->label_registros->setText(
        QStringLiteral("%1 registros").arg(registros.size()) +
        (completa ? QString() : QStringLiteral(" (la respuesta llegó incompleta)")));
}

RegistroBitacoraMostrada Bitacora::registroMostrado() const
{
    RegistroBitacoraMostrada r;
    r.desde = ui->dateEdit_desde->date();
    r.hasta = ui->dateEdit_hasta->date();
    r.juego = ui->lineEdit_juego->text().trimmed();
    r.cuenta = ui->lineEdit_cuenta->text().trimmed();
    r.registros = mostrados;
    // The view is set on the copy, after the assignment that would otherwise overwrite it;
    // mostrados itself stays unchanged, as this const method requires.
    r.registros.vista = vistaTabla(ui->tableWidget_bitacora);
    return r;
}
