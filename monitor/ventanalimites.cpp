/*
 * Runs the dialog that lists, sets and removes the caps the server holds for one game at a time.
 * The constructor asks for the draws; their reply fills the game box, and choosing a game refills
 * the draw box and requests that game's caps. The reply lands in limites, and llenarTabla copies
 * the rows for the chosen draw into filas, so changing the draw needs no request. Both buttons go
 * through enviar, which asks for the caps again once the server has answered.
 */
#include "monitor/ventanalimites.h"

#include "ui_ventanalimites.h"

#include "core/globales.h"
#include "core/peticion.h"
#include "core/solicitud.h"
#include "guiones/guionesmonitor.h"
#include "monitor/celdasmonitor.h"
#include "ventanas/tablas.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>

namespace {

QString textoTodos(const QString& valor)
{
    return valor.isEmpty() ? QStringLiteral("Todos") : valor;
}

} // namespace

VentanaLimites::VentanaLimites(QWidget* parent)
    : QDialog(parent), ui(new Ui::VentanaLimites), gestor(new QNetworkAccessManager(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ponerColumnas(ui->tableWidget_limites,
                  {QStringLiteral("Sorteo"), QStringLiteral("Número"), QStringLiteral("Límite")},
                  {120, 100, 160});
    pedirSorteosMonitor(gestor, usuario, this,
                        [this](const RespuestaServidor& r) { respuestaSorteos(r); });
}

VentanaLimites::~VentanaLimites()
{
    delete ui;
}

QString VentanaLimites::textoSinLimites()
{
    return QStringLiteral("El servidor no ofrece límites");
}

void VentanaLimites::respuestaSorteos(const RespuestaServidor& respuesta)
{
    entradas = leerSorteosMonitor(respuesta.contenido()).entradas;
    // Adding the first game would fire the index slot before the others are in. With signals
    // blocked, the slot is called by hand once the box is full.
    const QSignalBlocker bloqueo(ui->comboBox_juego);
    ui->comboBox_juego->clear();
    for (const EntradaSorteo& e : entradas) {
        if (ui->comboBox_juego->findData(e.juego) < 0) {
            ui->comboBox_juego->addItem(e.nombreJuego, e.juego);
        }
    }
    if (ui->comboBox_juego->count() == 0) {
        ui->label_estado->setText(QStringLiteral("Sin respuesta del servidor"));
        return;
    }
    on_comboBox_juego_currentIndexChanged(0);
}

QString VentanaLimites::juegoActual() const
{
    return ui->comboBox_juego->currentData().toString();
}

void VentanaLimites::on_comboBox_juego_currentIndexChanged(int)
{
    ui->comboBox_sorteo->clear();
    // The empty data is what llenarTabla takes as no filter and what "fijar" sends for a cap on
    // every draw.
    ui->comboBox_sorteo->addItem(QStringLiteral("Todos los sorteos"), QString());
    for (const EntradaSorteo& e : entradas) {
        if (e.juego == juegoActual()) {
            ui->comboBox_sorteo->addItem(e.etiqueta, e.sorteo);
        }
    }
    cargarLimites();
}

void VentanaLimites::cargarLimites()
{
    if (juegoActual().isEmpty()) {
        return;
    }
    pedirLimites(gestor, juegoActual(), this,
                 [this](const LecturaLimites& lectura) { mostrarLimites(lectura); });
}

void VentanaLimites::mostrarLimites(const LecturaLimites& lectura)
{
    const bool ofrece = lectura.estado != LecturaLimites::Estado::sinLimites;
    for (QWidget* w :
         {static_cast<QWidget*>(ui->pushButton_fijar), static_cast<QWidget*>(ui->pushButton_quitar),
          static_cast<QWidget*>(ui->lineEdit_numero), static_cast<QWidget*>(ui->lineEdit_limite)}) {
        w->setEnabled(ofrece);
    }
    limites = lectura.limites;
    llenarTabla();
    switch (lectura.estado) {
    case LecturaLimites::Estado::sinLimites:
        ui->label_estado->setText(textoSinLimites());
        break;
    case LecturaLimites::Estado::sinRespuesta:
        ui->label_estado->setText(QStringLiteral("Sin respuesta del servidor"));
        break;
    // The label is left alone so that "Límite guardado" from enviar survives the reload that
    // follows it.
    case LecturaLimites::Estado::leida:
        break;
    }
}

void VentanaLimites::on_comboBox_sorteo_currentIndexChanged(int)
{
    llenarTabla();
}

void VentanaLimites::llenarTabla()
{
    const QString sorteo = ui->comboBox_sorteo->currentData().toString();
    // filas has to match the table row by row, since on_pushButton_quitar_clicked uses the
    // selected row as an index into it.
    filas.clear();
    for (const LimiteNumero& l : limites) {
        // A cap without a draw applies to each of them, so it stays under any filter. With draw
        // "5" chosen, caps for "" and "5" are shown and one for "7" is left out.
        if (sorteo.isEmpty() || l.sorteo.isEmpty() || l.sorteo == sorteo) {
            filas.append(l);
        }
    }
    ui->tableWidget_limites->setRowCount(filas.size());
    for (int i = 0; i < filas.size(); ++i) {
        const LimiteNumero& l = filas.at(i);
        ui->tableWidget_limites->setItem(i, 0, celdaTexto(textoTodos(l.sorteo)));
        ui->tableWidget_limites->setItem(i, 1, celdaTexto(textoTodos(l.numero)));
        ui->tableWidget_limites->setItem(
            i, 2,
            celdaTexto(formatoNumero(l.centimos / 100.0, 2), Qt::AlignRight | Qt::AlignVCenter));
    }
}

void VentanaLimites::on_pushButton_fijar_clicked()
{
    // Zero to three digits: an empty text passes and means every number, "07" passes, "1234"
    // fails.
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{0,3}")));
    const QString numero = ui->lineEdit_numero->text().trimmed();
    const QString monto = ui->lineEdit_limite->text().trimmed();
    if (!forma.match(numero).hasMatch() || !centimosLimite(monto)) {
        ui->label_estado->setText(QStringLiteral("Límite inválido: un monto con hasta dos "
                                                 "decimales, y el número en cifras"));
        return;
    }
    enviar(ui->comboBox_sorteo->currentData().toString(), numero, monto);
}

void VentanaLimites::on_pushButton_quitar_clicked()
{
    const int fila = ui->tableWidget_limites->currentRow();
    if (fila < 0 || fila >= filas.size()) {
        ui->label_estado->setText(QStringLiteral("Elija el límite que quiere quitar"));
        return;
    }
    // The empty amount is what asks for removal. Draw and number come from the row, not from the
    // boxes, so a cap on every draw is removed as such even while one draw is chosen.
    enviar(filas.at(fila).sorteo, filas.at(fila).numero, QString());
}

void VentanaLimites::enviar(const QString& sorteo, const QString& numero, const QString& monto)
{
    // Both buttons wait for the reply, so a second change cannot start meanwhile; the callback
    // enables them again whether or not the change was accepted.
    ui->pushButton_fijar->setEnabled(false);
    ui->pushButton_quitar->setEnabled(false);
    pedirFijarLimite(gestor, juegoActual(), sorteo, numero, monto, this, [this](bool hecho) {
        ui->pushButton_fijar->setEnabled(true);
        ui->pushButton_quitar->setEnabled(true);
        ui->label_estado->setText(hecho ? QStringLiteral("Límite guardado")
                                        : QStringLiteral("El servidor no aceptó el cambio"));
        cargarLimites();
    });
}
