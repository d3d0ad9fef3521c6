/*
 * Runs the sales monitor window: it asks the server for a day's results, limits and sales of a
 * game, turns the sales into rows and totals in a worker thread, and fills the tables and figures
 * with them. A refresh by hand goes through respuestaVentas and lanzarPasada to aplicarVentas; a
 * live tick asks for results and then for changes, and either updates the tables in place or runs
 * a whole pass. Replies and passes end later than they start, so they carry the game, date or
 * counters they began with and are dropped when these no longer match. Widgets and `referencia`
 * belong to the window's thread, and workers get copies. Clicking a number then recomputes the
 * prize and profit from the figures the last pass saved.
 */
#include "monitor/monitor2.h"

#include "core/globales.h"
#include "core/respuesta.h"
#include "core/solicitud.h"
#include "guiones/guionesmonitor.h"
#include "guiones/vigencia.h"
#include "monitor/avisoescritorio.h"
#include "monitor/celdasmonitor.h"
#include "monitor/modeloventas.h"
#include "monitor/salidasmonitor.h"
#include "ui_monitor2.h"
#include "ventanas/cajamensaje.h"
#include "ventanas/tablas.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>

#include <memory>

namespace {

// Compared with the "Estado" text of a detail row: a play in this state stays listed but is left
// out of the counts, the amounts and the table of plays of one number.
const QString eliminado = QStringLiteral("Eliminado");
constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
// Detail columns 0 to 7 are shown and 8 and 9 are hidden; the selection helpers build their ranges
// up to this one.
constexpr int ultimaColumnaVisible = 7;
constexpr int columnaRiesgo = 4;
constexpr int columnaPorcentaje = 5;
const QColor fondoAmbar(255, 196, 0);
const QColor fondoRojo(214, 40, 40);

QString dinero(double valor)
{
    return formatoNumero(valor, decimales);
}

QTableWidgetItem* celdaDinero(double valor, Qt::Alignment alineacion = derecha)
{
    return new CeldaNumero(dinero(valor), valor, alineacion);
}

QTableWidgetItem* celdaCuenta(int cuenta, Qt::Alignment alineacion)
{
    return new CeldaNumero(QString::number(cuenta), cuenta, alineacion);
}

double valorCelda(const QTableWidgetItem* celda)
{
    if (!celda)
        return 0.0;
    // The type tag is what makes the cast valid. A CeldaNumero gives the number it was built with,
    // and another kind of cell has its text parsed.
    if (celda->type() == CeldaNumero::tipo)
        return static_cast<const CeldaNumero*>(celda)->valor();
    return leerMonto(celda->text());
}

// The detail's figure columns, fitted after each pass.
const QVector<int> cifrasDetalle = {2, 3, 4, 6};

// A pass and its detail texts measured, both off the interface thread.
struct PasadaMedida {
    PasadaVentas pasada;
    MedidaCifras medida;
};

MedidaCifras medirDetalle(const QVector<FilaDetalle>& detalle, const QFont& fuente)
{
    // The font travels with the widths measured with it. No widget is touched, only the rows and
    // the font handed in, which lets the passes call this from a worker.
    MedidaCifras m{fuente, {}};
    for (int c : cifrasDetalle) {
        // The explicit return type matters: without it the lambda would return a copy of each
        // text, tens of thousands per column.
        auto texto = [&detalle, c](int f) -> const QString& {
            return textoDetalle(detalle.at(f), c);
        };
        m.anchos.insert(c, anchoTextos(fuente, detalle.size(), texto));
    }
    return m;
}

// Freeing a national day's rows takes tens of milliseconds: the last reference goes in a
// worker thread, off the window's.
template <typename T>
void soltarFuera(T valor)
{
    // The worker empties the shared box itself, so the contents go there whichever side drops the
    // box last. This moves the cost only if the caller's value is the last reference to the rows.
    auto caja = std::make_shared<T>(std::move(valor));
    QtConcurrent::run([caja] { *caja = T(); });
}

// Runs `rehacer`, which fills the table anew, and selects again the cells that were
// selected, each found by its row's first cell; the scroll stays.
void rehacerConservando(QTableWidget* t, const std::function<void()>& rehacer)
{
    // A cell is remembered as its row's first text and its column, such as "07|2", because the
    // items are destroyed by the refill and row numbers may change. Rows sharing a first text
    // would be selected together.
    QSet<QString> elegidas;
    auto clave = [t](int fila, int columna) {
        const QTableWidgetItem* primera = t->item(fila, 0);
        return (primera ? primera->text() : QString()) + QLatin1Char('|') +
               QString::number(columna);
    };
    for (const QTableWidgetItem* c : t->selectedItems())
        elegidas.insert(clave(c->row(), c->column()));
    const int desplazado = t->verticalScrollBar()->value();
    rehacer();
    QItemSelection seleccion;
    for (int f = 0; f < t->rowCount() && !elegidas.isEmpty(); ++f)
        for (int c = 0; c < t->columnCount(); ++c)
            if (elegidas.contains(clave(f, c)))
                seleccion.select(t->model()->index(f, c), t->model()->index(f, c));
    // One call with the whole selection replaces whatever the refill left. The scroll goes last,
    // once the rows it refers to exist again.
    t->selectionModel()->select(seleccion, QItemSelectionModel::ClearAndSelect);
    t->verticalScrollBar()->setValue(desplazado);
}

// The indicator first, then sorting on: Qt sorts once, by the column asked for.
void ordenarPor(QTableView* tabla, int columna)
{
    tabla->horizontalHeader()->setSortIndicator(columna, Qt::AscendingOrder);
    tabla->setSortingEnabled(true);
}

} // namespace

Monitor2::Monitor2(QWidget* parent) : QDialog(parent), ui(new Ui::Monitor2)
{
    ui->setupUi(this);
    ui->tabWidget_numeros->setCurrentWidget(ui->tab_detallado);
    ui->tabWidget->setCurrentWidget(ui->tab_general);
    setWindowTitle(QStringLiteral("Monitorear Ventas"));
    // The header's font would otherwise widen the narrow "#" columns.
    for (QTableView* t : {static_cast<QTableView*>(ui->tableWidget_resumen_numeros),
                          ui->tableWidget_resumen_agencias, ui->tableWidget,
                          ui->tableWidget_bancas,
                          static_cast<QTableView*>(ui->tableWidget_tbancas)})
        t->horizontalHeader()->setMinimumSectionSize(20);
    // The models belong to the dialog through their parent. They must be in place before the date
    // is set further down, because that can run the slot that clears the tables.
    modeloDetalle = new ModeloDetalle(this);
    modeloAgencias = new ModeloAgencias(this);
    modeloJugadas = new ModeloJugadasNumero(this);
    ui->tableWidget->setModel(modeloDetalle);
    ui->tableWidget_bancas->setModel(modeloAgencias);
    ui->tableWidget_resumen_agencias->setModel(modeloJugadas);
    // Riesgo and % Límite stay hidden until the server shows it has limits.
    ponerColumnas(ui->tableWidget_resumen_numeros,
                  {QStringLiteral("#"), QStringLiteral("Nombre"), QStringLiteral("Monto"),
                   QStringLiteral("#\nJug"), QStringLiteral("Riesgo"), QStringLiteral("% Límite")},
                  {50, 85, 80, 50, 90, 60}, {columnaRiesgo, columnaPorcentaje});
    ponerAnchos(ui->tableWidget_resumen_agencias, {90, 125, 65});
    ponerAnchos(ui->tableWidget, {100, 140, 65, 70, 30, 90, 70, 70}, {8, 9});
    ponerAnchos(ui->tableWidget_bancas, {140, 30, 65, 80}, {4});
    ponerColumnas(ui->tableWidget_tbancas,
                  {QStringLiteral("Banca"), QStringLiteral("Vta Bruta"), QStringLiteral("Comisión"),
                   QStringLiteral("Vta Neta"), QStringLiteral("Premios"),
                   QStringLiteral("Utilidad")},
                  {90, 85, 80, 85, 85});
    // Other windows show a commission for the same bank counted another way.
    const QString queCuentaComision =
        QStringLiteral("Cada jugada por el porcentaje de comisión de su agencia en el juego, "
                       "jugada por jugada");
    ui->tableWidget_tbancas->horizontalHeaderItem(2)->setToolTip(queCuentaComision);
    ui->label_comisiont->setToolTip(queCuentaComision);
    ui->lineEdit_comisionS->setToolTip(queCuentaComision);
    // The summaries share their room with others: no row numbers.
    for (QTableView* t : {static_cast<QTableView*>(ui->tableWidget_resumen_numeros),
                          ui->tableWidget_resumen_agencias,
                          static_cast<QTableView*>(ui->tableWidget_tbancas)})
        t->verticalHeader()->hide();
    // Every detail row is 25 high; one default instead of a height per row.
    ui->tableWidget->verticalHeader()->setDefaultSectionSize(25);

    // One manager per kind of request, so every reply reaches its own handler.
    gestorSorteos = new QNetworkAccessManager(this);
    gestorBancas = new QNetworkAccessManager(this);
    gestorAgencias = new QNetworkAccessManager(this);
    gestorResultados = new QNetworkAccessManager(this);
    gestorVentas = new QNetworkAccessManager(this);
    gestorLimites = new QNetworkAccessManager(this);
    // The default way to notify; ponerNotificador can replace it.
    notificador = std::make_unique<AvisoEscritorio>();
    temporizadorVivo = new QTimer(this);
    connect(temporizadorVivo, &QTimer::timeout, this, &Monitor2::refrescarEnVivo);

    pedirBancasActivas(gestorBancas, this,
                       [this](const RespuestaServidor& r) { respuestaBancas(r); });
    pedirAgenciasMonitor(gestorAgencias, this,
                         [this](const RespuestaServidor& r) { respuestaAgencias(r); });

    reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &Monitor2::mhora);
    reloj->start(500);

    // Setting the date can fire on_dateEdit_fecha_dateChanged, which clears the tables and asks
    // for results, so the models and the request managers have to exist by this point.
    ui->dateEdit_fecha->setDate(fechaActual);
    cargarSoreos();
    // The record that registroResumen hands out starts with the table's titles and the texts the
    // form shows, so it is complete even before a first pass.
    for (int c = 0; c < ui->tableWidget_resumen_numeros->columnCount(); ++c)
        resumenMostrado.numeros.encabezados
            << ui->tableWidget_resumen_numeros->horizontalHeaderItem(c)->text();
    resumenMostrado.jugadas.texto = ui->label_jugadas->text();
    resumenMostrado.ventaBruta.texto = ui->lineEdit_vbrutaS->text();
    resumenMostrado.comision.texto = ui->lineEdit_comisionS->text();
    resumenMostrado.ventaNeta.texto = ui->lineEdit_vnetaS->text();
    instalarSalidasMonitor(this);
}

Monitor2::~Monitor2()
{
    delete ui;
}

// ---- reference data ---------------------------------------------------------------

void Monitor2::cargarSoreos()
{
    ui->comboBox->addItem(QStringLiteral("Cargando sorteos..."));
    pedirSorteosMonitor(gestorSorteos, usuario, this,
                        [this](const RespuestaServidor& r) { respuestaSorteos(r); });
}

void Monitor2::respuestaSorteos(const RespuestaServidor& respuesta)
{
    referencia.ponerAnimales({});
    // Clearing the list changes the current index and may run the slot with no items left. The
    // slot then counts a new view, which makes a pass already running stale, and stops there.
    ui->comboBox->clear();
    entradasSorteo.clear();
    const QString texto = respuesta.contenido();
    // An empty reply leaves the list empty, entradaActual then gives null, and the refresh button
    // and the live ticks do nothing.
    if (texto.isEmpty())
        return;
    const SorteosMonitor sorteos = leerSorteosMonitor(texto);
    referencia.ponerAnimales(sorteos.animales);
    for (const EntradaSorteo& e : sorteos.entradas) {
        // The entry goes in before its item: the first addItem makes index 0 current and runs the
        // slot at once, and the two lists must already match by position.
        entradasSorteo.append(e);
        ui->comboBox->addItem(e.etiqueta);
    }
}

void Monitor2::respuestaBancas(const RespuestaServidor& respuesta)
{
    referencia.ponerBancas(leerBancasActivas(respuesta.contenido()));
    // One zeroed accumulator per bank, in the order of the reference list. limpiar later resets
    // the figures and keeps the codes.
    acumuladosBanca.clear();
    for (const BancaMonitor& b : referencia.bancas())
        acumuladosBanca.append({b.codigo});
}

void Monitor2::respuestaAgencias(const RespuestaServidor& respuesta)
{
    referencia.ponerAgencias(leerAgenciasMonitor(respuesta.contenido()));
}

void Monitor2::cargarResultados()
{
    pedirResultados(ui->dateEdit_fecha->date());
}

void Monitor2::pedirResultados(const QDate& fecha)
{
    // The date asked for travels with the request, because the date field may say something else
    // when the reply arrives.
    QNetworkReply* pedido = pedirResultadosDia(
        gestorResultados, fecha, this,
        [this, fecha](const RespuestaServidor& r) { respuestaResultados(r, fecha); });
    if (pedido)
        qDebug() << pedido->url().toString();
}

void Monitor2::respuestaResultados(const RespuestaServidor& respuesta, const QDate& fecha)
{
    // Another day's results, arriving late, would mark the wrong draws as drawn.
    if (!paraLoMostrado(fecha, ui->dateEdit_fecha->date()))
        return;
    referencia.ponerResultados(leerResultadosDia(respuesta.contenido()));
}

// ---- lookups ----------------------------------------------------------------------

QString Monitor2::banca(QString cbanca)
{
    return referencia.banca(cbanca);
}

QString Monitor2::agencia(QString longCodAgencia)
{
    return referencia.agencia(longCodAgencia);
}

QString Monitor2::animal(QString cjuego, QString canimal)
{
    return referencia.animal(cjuego, canimal);
}

bool Monitor2::hayResultado(QString cjuego, QString csorteo)
{
    return referencia.hayResultado(cjuego, csorteo);
}

QString Monitor2::resultado(QString cjuego, QString csorteo)
{
    return referencia.resultado(cjuego, csorteo);
}

QString Monitor2::comisionAgencia(QString longCodAgencia, QString cjuego)
{
    return referencia.comisionAgencia(longCodAgencia, cjuego);
}

int Monitor2::indiceBanca(QString cbanca)
{
    return referencia.indiceBanca(cbanca);
}

int Monitor2::agenciaTab2(QString longCodAgencia)
{
    // Gives the agency's position in the last pass's summary, or -1 when that pass did not count
    // it.
    return filasResumenAgencias.value(longCodAgencia, -1);
}

const EntradaSorteo* Monitor2::entradaActual() const
{
    const int i = ui->comboBox->currentIndex();
    // Null while the list shows only its loading line, whose index 0 has no entry yet. The pointer
    // leads into entradasSorteo and dies when that list is refilled, so work that outlives the
    // call copies the entry or its fields.
    return i >= 0 && i < entradasSorteo.size() ? &entradasSorteo.at(i) : nullptr;
}

// ---- clock, clearing, date and draw -----------------------------------------------

void Monitor2::mhora()
{
    // Refreshed twice a second from this machine's clock; refrescarEnVivo takes it as the sending
    // time of a tick.
    horaServidor = QTime::currentTime();
    ui->label_hora->setText(horaParpadeante(horaServidor));
}

void Monitor2::limpiar()
{
    // The tables no longer show the held day's last pass.
    if (vivas)
        vivas->olvidarMostrada();
    numeroVisto.clear();
    for (QTableWidget* t : {ui->tableWidget_tbancas, ui->tableWidget_resumen_numeros})
        t->setRowCount(0);
    // This copy shares the model's rows and keeps them alive while the model is emptied, so
    // soltarFuera can hand them to a worker. Without it, emptying the model could free them here,
    // with the window waiting.
    QVector<FilaDetalle> viejas = modeloDetalle->filas();
    modeloJugadas->poner({}, {});
    modeloDetalle->poner({});
    modeloAgencias->poner({}, {});
    soltarFuera(std::move(viejas));
    numerosMostrados = {};
    resumenMostrado.numeros.limpiar();
    resumenAgencias.clear();
    filasResumenAgencias.clear();
    for (QLineEdit* e :
         {ui->lineEdit_animal, ui->lineEdit_jugadas, ui->lineEdit_monto, ui->lineEdit_premio})
        e->setText(QString());
    ui->label_juego->setText(QString());
    for (QLabel* l : {ui->label_jugadas, ui->label_monto, ui->label_montott, ui->label_comisiont,
                      ui->label_ventaneta, ui->label_utilidad, ui->label_premios})
        l->setText(QStringLiteral("0"));
    ui->label_utilidad->setStyleSheet(QString());
    for (QLineEdit* e : {ui->lineEdit_vbrutaS, ui->lineEdit_comisionS, ui->lineEdit_vnetaS,
                         ui->lineEdit_premioS, ui->lineEdit_utilidadS})
        e->setText(QStringLiteral("0"));
    const QString cero = QStringLiteral("0");
    ponerCifrasResumen(cero, cero, cero, cero);
    ui->lineEdit_utilidadS->setStyleSheet(QString());
    // Only the code survives, so the list keeps its banks and its order with the figures at zero.
    for (AcumuladoBanca& b : acumuladosBanca)
        b = AcumuladoBanca{b.codigo};
}

void Monitor2::on_comboBox_currentIndexChanged(int)
{
    // Counted before the empty test, so that even clearing the list makes a running pass stale:
    // the passes compare this number with the one they started with.
    ++vistaElegida;
    if (ui->comboBox->count() == 0)
        return;
    limpiar();
    cargarResultados();
}

void Monitor2::on_dateEdit_fecha_dateChanged(QDate date)
{
    // A pass or reply for the previous day is dropped from here on, by this counter or by its
    // date.
    ++vistaElegida;
    limpiar();
    pedirResultados(date);
}

// ---- sales ------------------------------------------------------------------------

void Monitor2::on_pushButton_actualizar_clicked()
{
    const EntradaSorteo* entrada = entradaActual();
    if (!entrada)
        return;
    cargarResultados();
    // Disabled until the sales are answered. It also acts as a flag: refrescarEnVivo skips its
    // tick while the button is off, so a live pass does not cross a refresh by hand.
    ui->pushButton_actualizar->setEnabled(false);
    // Copied out of the entry, since the callbacks run later and the list of draws may have been
    // refilled by then.
    const QString juego = entrada->juego;
    const QDate fecha = ui->dateEdit_fecha->date();
    // Both at once: whichever comes second completes the limit columns.
    pedirLimites(gestorLimites, juego, this,
                 [this, juego](const LecturaLimites& l) { respuestaLimites(l, juego); });
    pedirVentas(juego, fecha);
}

void Monitor2::respuestaLimites(const LecturaLimites& lectura, const QString& juego)
{
    // No answer this time keeps what was known of the same game.
    if (lectura.estado == LecturaLimites::Estado::sinRespuesta && lecturaLimites.juego == juego)
        return;
    lecturaLimites = lectura;
    lecturaLimites.juego = juego;
    const bool ofrece = lectura.estado == LecturaLimites::Estado::leida;
    // The two columns show only after a reading that succeeded; a game without one hides them
    // again.
    ui->tableWidget_resumen_numeros->setColumnHidden(columnaRiesgo, !ofrece);
    ui->tableWidget_resumen_numeros->setColumnHidden(columnaPorcentaje, !ofrece);
    // Returns without effect if the numbers on screen are not yet those of this game and draw.
    // mostrarPasada calls it again after filling them, so limits and sales may arrive in either
    // order.
    mostrarLimites();
    emit limitesMostrados();
}

void Monitor2::pedirVentas(const QString& juego, const QDate& fecha)
{
    seguirDescarga(pedirVentasMonitor(
        gestorVentas, fecha, juego, this,
        [this, juego, fecha](const RespuestaServidor& r) { respuestaVentas(r, juego, fecha); }));
}

void Monitor2::seguirDescarga(QNetworkReply* respuesta)
{
    QLabel* etiqueta = ui->label_progreso;
    etiqueta->clear();
    // Qt reports every piece read; the line changes a few times a second at most, so a
    // big reply does not spend its time laying out the window.
    auto ultima = std::make_shared<QElapsedTimer>();
    // The label is the receiver of both connections, so they end with it if it goes before the
    // reply does.
    connect(respuesta, &QNetworkReply::downloadProgress, etiqueta,
            [etiqueta, ultima](qint64 recibidos, qint64 total) {
                // The timer is not valid until its first start, so the first piece is shown at
                // once and later ones at most every 200 ms, five times a second.
                if (ultima->isValid() && ultima->elapsed() < 200)
                    return;
                ultima->start();
                QString texto = QStringLiteral("Recibidos ") + formatoNumero(recibidos, 0);
                // Qt gives -1 as the total when the size is not known, and then only the bytes
                // received are shown.
                if (total > 0)
                    texto += QStringLiteral(" de ") + formatoNumero(total, 0);
                etiqueta->setText(texto + QStringLiteral(" bytes"));
            });
    connect(respuesta, &QNetworkReply::finished, etiqueta, [etiqueta] { etiqueta->clear(); });
}

// ---- live mode ---------------------------------------------------------------------

void Monitor2::on_checkBox_vivo_toggled(bool activo)
{
    if (!activo) {
        // Switched on again, it starts from the whole day.
        temporizadorVivo->stop();
        ui->label_vivo->clear();
        caidaDesde = QTime();
        // Also moves the generation on, so a reply still on its way is recognised as meant for a
        // day no longer held. The tick it belongs to stays open until that reply closes it.
        soltarVivas();
        claveVivas.clear();
        return;
    }
    temporizadorVivo->start(periodoVivo);
    // The limits as they stand now, for the alerts of the ticks to come.
    if (const EntradaSorteo* entrada = entradaActual()) {
        const QString juego = entrada->juego;
        pedirLimites(gestorLimites, juego, this,
                     [this, juego](const LecturaLimites& l) { respuestaLimites(l, juego); });
    }
    // The first tick goes out now; the timer alone would leave the window unchanged for a whole
    // period.
    refrescarEnVivo();
}

void Monitor2::ponerIntervaloVivo(int ms)
{
    periodoVivo = ms;
    // Starting a running timer again applies the new period from now. With live mode off the value
    // only waits for the next switch on.
    if (temporizadorVivo->isActive())
        temporizadorVivo->start(periodoVivo);
}

void Monitor2::refrescarEnVivo()
{
    const EntradaSorteo* entrada = entradaActual();
    // A tick is skipped, not queued, while another is open, no draw is chosen or a refresh by hand
    // is running.
    if (pidiendoVivo || !entrada || !ui->pushButton_actualizar->isEnabled())
        return;
    // Opens the tick, and terminarVivo is what closes it. Each branch of the steps that follow has
    // to end in terminarVivo or pass on to a step that does; one that just returned would stop
    // live mode for good.
    pidiendoVivo = true;
    // Kept for vivoSinRespuesta, which reports the moment of sending.
    envioVivo = horaServidor.isValid() ? horaServidor : QTime::currentTime();
    const QString juego = entrada->juego;
    const QDate fecha = ui->dateEdit_fecha->date();
    // Results first: a draw drawn since the last tick moves figures without any play
    // changing, and the pass must read them.
    pedirResultadosDia(
        gestorResultados, fecha, this,
        [this, juego, fecha](const RespuestaServidor& r) { vivoResultados(r, juego, fecha); });
}

bool Monitor2::vivoVigente(const QString& juego, const QDate& fecha) const
{
    const EntradaSorteo* entrada = entradaActual();
    // The chosen draw is left out on purpose: the data covers the whole game, so a change of draw
    // does not make a reply useless. A change of game or date, or live mode switched off, does.
    return entrada && entrada->juego == juego && ui->dateEdit_fecha->date() == fecha &&
           ui->checkBox_vivo->isChecked();
}

bool Monitor2::vivoAtiende(const RespuestaServidor& respuesta, const QString& juego,
                           const QDate& fecha)
{
    // Both refusals close the tick before returning false, so callers only have to return.
    if (!respuesta.respondio()) {
        vivoSinRespuesta();
        return false;
    }
    if (!vivoVigente(juego, fecha)) {
        terminarVivo();
        return false;
    }
    return true;
}

void Monitor2::vivoResultados(const RespuestaServidor& respuesta, const QString& juego,
                              const QDate& fecha)
{
    if (!vivoAtiende(respuesta, juego, fecha))
        return;
    // Results can change figures when no play has changed, so a reply that differs from the last
    // one forces a new calculation even with zero changes.
    const bool recalcular = respuesta.texto != resultadosVivos;
    resultadosVivos = respuesta.texto;
    referencia.ponerResultados(leerResultadosDia(respuesta.texto));
    const QString clave = fecha.toString(Qt::ISODate) + QLatin1Char(' ') + juego;
    // Another date or game makes the held day useless. Dropping it brings the cursor back to 0,
    // which asks for the whole day in the request below.
    if (clave != claveVivas) {
        soltarVivas();
        claveVivas = clave;
    }
    pedirCambiosVivos(juego, fecha, recalcular);
}

void Monitor2::pedirCambiosVivos(const QString& juego, const QDate& fecha, bool recalcular)
{
    // Once set, this stays set for the life of the window: each tick then downloads the full day
    // and goes through vivoCompleta.
    if (sinCambios) {
        seguirDescarga(pedirVentasMonitor(
            gestorVentas, fecha, juego, this,
            [this, juego, fecha](const RespuestaServidor& r) { vivoCompleta(r, juego, fecha); }));
        return;
    }
    // The reply carries the generation and the cursor it was asked with, because the changes only
    // make sense on top of exactly that state. With no day held, the cursor is 0 and the whole day
    // is requested.
    seguirDescarga(
        pedirCambiosMonitor(gestorVentas, fecha, juego, vivas ? vivas->cursor() : 0, this,
                            [this, juego, fecha, recalcular, g = generacionVivas,
                             desde = vivas ? vivas->cursor() : 0](const RespuestaServidor& r) {
                                vivoCambios(r, juego, fecha, recalcular, g, desde);
                            }));
}

void Monitor2::vivoCambios(const RespuestaServidor& respuesta, const QString& juego,
                           const QDate& fecha, bool recalcular, int generacion, qint64 desde)
{
    // Looked at before vivoAtiende so that this status is not treated as an ordinary failure. The
    // call below takes the full-day branch, and the tick stays open until that second reply.
    if (respuesta.estado == 404) {
        // An older server: whole days from now on.
        sinCambios = true;
        pedirCambiosVivos(juego, fecha, recalcular);
        return;
    }
    if (!vivoAtiende(respuesta, juego, fecha))
        return;
    // Asked for another held day (live mode switched off and on since), or from another
    // cursor: the reply does not fit what is held now.
    if (generacion != generacionVivas || desde != (vivas ? vivas->cursor() : 0)) {
        terminarVivo();
        return;
    }
    // A reply to cursor 0 holds the whole day, too much to read here: vivoDiaCompleto does it in a
    // worker. Later replies bring only changes and are applied directly.
    if (!vivas || vivas->cursor() == 0) {
        vivoDiaCompleto(respuesta.bytes, juego, fecha);
        return;
    }
    int cambios = 0;
    switch (vivas->aplicar(respuesta.bytes, &cambios)) {
    case VentasVivas::Lectura::resincronizar:
        // The held day no longer matches the server's. It is dropped and the same tick asks again
        // from 0, with the recalculation forced.
        soltarVivas();
        pedirCambiosVivos(juego, fecha, true);
        return;
    case VentasVivas::Lectura::ilegible:
        // Treated like no answer: the line shows the time and the next tick tries again.
        vivoSinRespuesta();
        return;
    case VentasVivas::Lectura::aplicada:
        break;
    }
    vivoRespondio();
    mostrarVivas(cambios > 0 || recalcular);
}

void Monitor2::soltarVivas()
{
    // A pass still running holds its own reference to the day, so this does not destroy it under
    // the worker. It finds out at its end that the held day has changed.
    vivas.reset();
    ++generacionVivas;
}

SeleccionSorteo Monitor2::seleccionActual(const EntradaSorteo& entrada) const
{
    return {entrada.juego, entrada.nombreJuego, entrada.sorteo, decimales};
}

void Monitor2::vivoDiaCompleto(const QByteArray& bytes, const QString& juego, const QDate& fecha)
{
    // Can be dereferenced because the caller has just passed vivoVigente, which needs a chosen
    // entry. The copy outlives a refill of the list.
    const EntradaSorteo entrada = *entradaActual();
    const SeleccionSorteo seleccion = seleccionActual(entrada);
    // Two marks taken at the start: the pass number tells whether a later pass was launched, the
    // view number whether the draw or date was changed meanwhile.
    const int numero = ++pasadasLanzadas;
    const int vista = vistaElegida;
    struct Leido {
        std::shared_ptr<VentasVivas> vivas;
        VentasVivas::Lectura lectura = VentasVivas::Lectura::ilegible;
        PasadaVentas pasada;
        MedidaCifras medida;
        QVector<int> filas;
    };
    // The reply counts as handled once its rows are on screen.
    auto atencion = std::make_shared<AtencionAplazada>(aplazarAtencion());
    auto* vigilante = new QFutureWatcher<Leido>(this);
    connect(vigilante, &QFutureWatcherBase::finished, this,
            [this, vigilante, entrada, seleccion, numero, vista, juego, fecha, atencion] {
                vigilante->deleteLater();
                // A shared_ptr built with a deleter runs it at the end of the scope even though
                // its pointer is null, so the reply is let go on each return path below.
                const std::shared_ptr<void> alFinal(nullptr, [atencion](void*) { atencion->reset(); });
                Leido l = vigilante->result();
                if (l.lectura != VentasVivas::Lectura::aplicada) {
                    // RESYNC to a request for the whole day is no answer either.
                    vivoSinRespuesta();
                    return;
                }
                vivoRespondio();
                // The server did answer, so the failure line is already cleared, but the rows are
                // for a view no longer wanted and the freshly read day is discarded with them.
                if (numero != pasadasLanzadas || vista != vistaElegida ||
                    !vivoVigente(juego, fecha)) {
                    terminarVivo();
                    return;
                }
                // The order counts. The new day is held first; aplicarVentas then clears the
                // window, and limpiar tells the held day to forget what it showed; only after that
                // can `mostrada` record the rows now on screen.
                vivas = std::move(l.vivas);
                ++generacionVivas;
                aplicarVentas(l.pasada, &entrada, false, &l.medida);
                vivas->mostrada(seleccion, l.filas);
                terminarVivo();
            });
    // The worker gets copies of the reference data and the font, since replies and the user may
    // change the originals while it runs.
    const ReferenciaMonitor copia = referencia;
    const QFont fuente = ui->tableWidget->font();
    vigilante->setFuture(QtConcurrent::run([bytes, copia, seleccion, fuente] {
        Leido l;
        // The day is built apart and reaches `vivas` only in the handler above, so the window does
        // not see one half read.
        l.vivas = std::make_shared<VentasVivas>(copia, seleccion.juego, seleccion.decimales);
        l.lectura = l.vivas->aplicar(bytes);
        // A reply that could not be applied skips the pass and the measuring, and the handler
        // decides by `lectura` alone.
        if (l.lectura == VentasVivas::Lectura::aplicada) {
            l.pasada = l.vivas->pasar(copia, seleccion, &l.filas);
            l.medida = medirDetalle(l.pasada.detalle, fuente);
        }
        return l;
    }));
}

void Monitor2::mostrarVivas(bool hayCambios)
{
    const EntradaSorteo* entrada = entradaActual();
    if (!entrada) {
        terminarVivo();
        return;
    }
    const SeleccionSorteo seleccion = seleccionActual(*entrada);
    // A result given or taken back for the chosen draw reshapes the window as a refresh
    // does (the winner's rows marked): a whole pass. Anything else updates in place.
    const bool mismoResultado =
        referencia.hayResultado(seleccion.juego, seleccion.sorteo) == conResultadoMostrado &&
        referencia.resultado(seleccion.juego, seleccion.sorteo) == ganadorMostrado;
    if (vivas->enSitio(seleccion) && mismoResultado) {
        // With the same draw on screen and nothing new, the tables are not touched and the tick
        // just ends.
        if (hayCambios)
            aplicarEnSitio(vivas->actualizar(referencia, seleccion), *entrada);
        terminarVivo();
        return;
    }
    // Reached when the held day is not the one shown in place, as after another draw of the game
    // was chosen. The rows come from the held day, without a new download.
    pasarVivas(seleccion);
}

void Monitor2::pasarVivas(const SeleccionSorteo& seleccion)
{
    const EntradaSorteo entrada = *entradaActual();
    const int numero = ++pasadasLanzadas;
    const int vista = vistaElegida;
    const QString juego = entrada.juego;
    const QDate fecha = ui->dateEdit_fecha->date();
    // Taken now because aplicarVentas empties the tables and loses the scroll, which is put back
    // once the new rows are in.
    const Desplazamientos posiciones = desplazamientos();
    struct Hecha {
        PasadaVentas pasada;
        MedidaCifras medida;
        QVector<int> filas;
    };
    auto atencion = std::make_shared<AtencionAplazada>(aplazarAtencion());
    auto* vigilante = new QFutureWatcher<Hecha>(this);
    // This reference keeps the day alive for the worker and also identifies it: if `vivas` points
    // elsewhere at the end, the result is thrown away.
    std::shared_ptr<VentasVivas> dia = vivas;
    connect(vigilante, &QFutureWatcherBase::finished, this,
            [this, vigilante, entrada, seleccion, numero, vista, juego, fecha, posiciones, dia,
             atencion] {
                vigilante->deleteLater();
                const std::shared_ptr<void> alFinal(nullptr, [atencion](void*) { atencion->reset(); });
                if (numero != pasadasLanzadas || vista != vistaElegida || dia != vivas ||
                    !vivoVigente(juego, fecha)) {
                    terminarVivo();
                    return;
                }
                const Hecha h = vigilante->result();
                aplicarVentas(h.pasada, &entrada, false, &h.medida);
                vivas->mostrada(seleccion, h.filas);
                desplazar(posiciones);
                terminarVivo();
            });
    const ReferenciaMonitor copia = referencia;
    const QFont fuente = ui->tableWidget->font();
    // Nothing changes the held day while its pass runs: no tick starts before this one ends.
    vigilante->setFuture(QtConcurrent::run([dia, copia, seleccion, fuente] {
        Hecha h;
        h.pasada = dia->pasar(copia, seleccion, &h.filas);
        h.medida = medirDetalle(h.pasada.detalle, fuente);
        return h;
    }));
}

bool Monitor2::numeroElegido(const QString& numero) const
{
    for (int f = 0; f < modeloDetalle->rowCount(); ++f)
        if (numeroDetalle(f) == numero)
            return celdaElegida(f, 4);
    return false;
}

void Monitor2::aplicarEnSitio(const ActualizacionVivo& a, const EntradaSorteo& entrada)
{
    const PasadaVentas& p = a.pasada;
    emit ventasMostradas(p, entrada.factor, entrada.etiqueta);
    // Copied, and the selection read, before any table changes: click_numero writes numeroVisto
    // again, and new rows come in unselected.
    const QString visto = numeroVisto;
    const bool vistoElegido = !visto.isEmpty() && numeroElegido(visto);
    const bool conJugadas = modeloJugadas->rowCount() > 0;
    modeloDetalle->renovar(a.cambiadas, a.nuevas, a.ordenDetalle, a.rangosDetalle);
    // Only the rows that came can widen the figures: the others were fitted before.
    for (int c : cifrasDetalle) {
        QStringList textos;
        for (const auto& cambiada : a.cambiadas)
            textos << textoDetalle(cambiada.second, c);
        for (const FilaDetalle& d : a.nuevas)
            textos << textoDetalle(d, c);
        ensancharCifrasVista(ui->tableWidget, c, textos);
    }
    // The ranks and keys of the agencies come from the same pass, so this table, the maps below
    // and the accumulators are replaced together and stay in step.
    modeloAgencias->renovar(p.agencias, p.ordenAgencias);
    ajustarCifrasVista(ui->tableWidget_bancas, {1, 2}, false);
    resumenAgencias = p.agencias;
    filasResumenAgencias = p.filaAgencia;
    acumuladosBanca = p.acumulados;
    renovarNumeros(p);
    // Set after the rows are rebuilt and before mostrarLimites, which compares it with the chosen
    // draw and puts back the risk cells that the rebuild removed.
    numerosMostrados = {entrada.juego, entrada.sorteo, p.numeros};
    renovarBancas(p);
    // Puts the profit and prize figures back to those without a chosen number; click_numero at the
    // end applies the chosen one again.
    mostrarCifras(p);
    mostrarLimites();
    // New plays of the winner are marked as a refresh marks them.
    if (p.conResultado)
        marcarFilas([this, &p](int fila) { return numeroDetalle(fila) == p.ganador; }, true);
    if (visto.isEmpty())
        return;
    // The number's new plays join the selection first, because click_numero judges by the last row
    // of the number, which may be one that has just arrived.
    if (vistoElegido)
        marcarFilas([this, &visto](int fila) { return numeroDetalle(fila) == visto; }, true);
    if (conJugadas) {
        QVector<int> jugadas;
        // Table rows are walked, but the stored row is what gets collected, since poner looks the
        // plays up in the model's own list. Deleted plays are left out.
        for (int f = 0; f < modeloDetalle->rowCount(); ++f)
            if (numeroDetalle(f) == visto && estadoDetalle(f) != eliminado)
                jugadas.append(modeloDetalle->dato(f));
        modeloJugadas->poner(modeloDetalle->filas(), jugadas);
        ajustarCifrasVista(ui->tableWidget_resumen_agencias, {2}, false);
    }
    click_numero(visto);
}

// The summaries rebuilt from the new rows; the user's selection (found again by each row's
// first cell), sort and scroll stay.
void Monitor2::renovarNumeros(const PasadaVentas& pasada)
{
    QTableWidget* t = ui->tableWidget_resumen_numeros;
    rehacerConservando(t, [this, t, &pasada] {
        const int columna = t->horizontalHeader()->sortIndicatorSection();
        const Qt::SortOrder orden = t->horizontalHeader()->sortIndicatorOrder();
        // With sorting on, each cell written could move its row while it is being filled. The
        // user's column and direction are read beforehand, put back on the header, and applied in
        // one sort at the end.
        t->setSortingEnabled(false);
        t->setRowCount(0);
        // The record is emptied with the table because llenarNumeros writes both from row 0.
        resumenMostrado.numeros.limpiar();
        llenarNumeros(pasada);
        t->horizontalHeader()->setSortIndicator(columna, orden);
        t->setSortingEnabled(true);
    });
}

void Monitor2::renovarBancas(const PasadaVentas& pasada)
{
    rehacerConservando(ui->tableWidget_tbancas, [this, &pasada] { llenarBancas(pasada); });
}

void Monitor2::vivoCompleta(const RespuestaServidor& respuesta, const QString& juego,
                            const QDate& fecha)
{
    if (!vivoAtiende(respuesta, juego, fecha))
        return;
    vivoRespondio();
    // The path for a server without changes: no day is held, and the whole reply goes through an
    // ordinary pass.
    mostrarEnVivo(respuesta.bytes);
}

void Monitor2::terminarVivo()
{
    // The flag goes down before the signal, so that a listener may start the next tick straight
    // away.
    pidiendoVivo = false;
    emit vivoAtendido();
}

void Monitor2::vivoSinRespuesta()
{
    // No box in live mode: the next tick tries again, and the line says since when: the
    // unanswered tick's sending, not its deadline running out (up to half a minute later).
    if (caidaDesde.isNull())
        caidaDesde = envioVivo;
    ui->label_vivo->setText(QStringLiteral("Sin respuesta del servidor desde las ") +
                            caidaDesde.toString(QStringLiteral("hh:mm:ss")));
    terminarVivo();
}

void Monitor2::vivoRespondio()
{
    caidaDesde = QTime();
    ui->label_vivo->clear();
}

Monitor2::Desplazamientos Monitor2::desplazamientos() const
{
    Desplazamientos r;
    // Only the tables that a pass refills; the plays of one number are not among them.
    for (QTableView* t : {ui->tableWidget, ui->tableWidget_bancas,
                          static_cast<QTableView*>(ui->tableWidget_tbancas),
                          static_cast<QTableView*>(ui->tableWidget_resumen_numeros)})
        r.append({t, QPoint(t->horizontalScrollBar()->value(), t->verticalScrollBar()->value())});
    return r;
}

void Monitor2::desplazar(const Desplazamientos& posiciones)
{
    for (const auto& p : posiciones) {
        p.first->horizontalScrollBar()->setValue(p.second.x());
        p.first->verticalScrollBar()->setValue(p.second.y());
    }
}

void Monitor2::mostrarEnVivo(const QByteArray& texto)
{
    const Desplazamientos posiciones = desplazamientos();
    // lanzarPasada calls this function on each of its ways out, also when the pass is dropped, so
    // the tick is closed in any case.
    lanzarPasada(texto, [this, posiciones] {
        desplazar(posiciones);
        terminarVivo();
    });
}

void Monitor2::respuestaVentas(const RespuestaServidor& respuesta, const QString& juego,
                               const QDate& fecha)
{
    // The reply holds every draw of the game asked for on the day asked for: another
    // draw of that game may be shown from it, another game or day may not.
    const EntradaSorteo* entrada = entradaActual();
    if (!entrada || !paraLoMostrado(qMakePair(juego, fecha),
                                    qMakePair(entrada->juego, ui->dateEdit_fecha->date()))) {
        // No pass will follow to switch the button on again, so it is done here.
        ui->pushButton_actualizar->setEnabled(true);
        return;
    }
    // A request that failed is no answer: the day shown stays as it was, never an
    // empty day.
    if (!respuesta.respondio()) {
        // Enabled before the box, because exec does not return until the user closes it.
        ui->pushButton_actualizar->setEnabled(true);
        mostrarSinRespuesta();
        return;
    }
    lanzarPasada(respuesta.contenidoBytes(), [] {});
}

void Monitor2::lanzarPasada(const QByteArray& texto, const std::function<void()>& fin)
{
    const EntradaSorteo* actual = entradaActual();
    if (!actual) {
        // Without a chosen draw there is nothing to calculate; this call clears the window and
        // enables the button.
        aplicarVentas(PasadaVentas(), nullptr, true);
        fin();
        return;
    }
    // The pass works on copies taken now, so the window stays free while it runs; the
    // reply counts as handled once its rows are on screen.
    const EntradaSorteo entrada = *actual;
    const QDate fecha = ui->dateEdit_fecha->date();
    // The newest number wins: when two passes overlap, the earlier one sees a higher counter at
    // its end and shows nothing.
    const int numero = ++pasadasLanzadas;
    const int vista = vistaElegida;
    // Let go right after `fin`, not when the watcher goes: a test or a caller waiting for
    // the reply sees the rows shown and nothing of this pass later.
    auto atencion = std::make_shared<AtencionAplazada>(aplazarAtencion());
    auto* vigilante = new QFutureWatcher<PasadaMedida>(this);
    connect(vigilante, &QFutureWatcherBase::finished, this,
            [this, vigilante, texto, entrada, fecha, numero, vista, fin, atencion] {
                vigilante->deleteLater();
                auto terminar = [&] {
                    fin();
                    atencion->reset();
                };
                // A later pass shows what is wanted now.
                if (numero != pasadasLanzadas) {
                    terminar();
                    return;
                }
                if (vista != vistaElegida) {
                    // Another draw of the same game and day is read from the same reply.
                    const EntradaSorteo* ahora = entradaActual();
                    if (ahora && ahora->juego == entrada.juego &&
                        ui->dateEdit_fecha->date() == fecha) {
                        // Handled when that pass is shown.
                        lanzarPasada(texto, [fin, atencion] {
                            fin();
                            atencion->reset();
                        });
                        return;
                    }
                    // The game or the day changed, so the rows are dropped and aplicarVentas,
                    // which would have enabled the button, is not reached.
                    ui->pushButton_actualizar->setEnabled(true);
                    terminar();
                    return;
                }
                const PasadaMedida hecha = vigilante->result();
                aplicarVentas(hecha.pasada, &entrada, texto.isEmpty(), &hecha.medida);
                terminar();
            });
    const ReferenciaMonitor copia = referencia;
    const SeleccionSorteo seleccion{entrada.juego, entrada.nombreJuego, entrada.sorteo, decimales};
    const QFont fuente = ui->tableWidget->font();
    vigilante->setFuture(QtConcurrent::run([texto, copia, seleccion, fuente] {
        PasadaMedida r;
        // An empty reply yields an empty pass, and the handler tells aplicarVentas so by the same
        // test on the text.
        if (texto.isEmpty())
            return r;
        r.pasada = pasarVentas(texto, copia, seleccion);
        r.medida = medirDetalle(r.pasada.detalle, fuente);
        return r;
    }));
}

void Monitor2::mostrarSinRespuesta()
{
    // The box is modal and created for one use; exec holds this function until it is closed, and
    // then it is deleted here.
    QMessageBox* caja = crearCaja(this, QStringLiteral("Error"),
                                  QStringLiteral("No hubo respuesta del servidor"), QString());
    caja->setIcon(QMessageBox::Critical);
    agregarBoton(caja, QStringLiteral("Aceptar"), QMessageBox::AcceptRole, 80);
    caja->exec();
    delete caja;
}

void Monitor2::mostrarVentas(const QString& texto)
{
    const EntradaSorteo* entrada = entradaActual();
    // The pass reads only the reply and the reference data, which clearing leaves alone:
    // it runs before the old rows are freed.
    PasadaVentas pasada;
    MedidaCifras medida;
    // The same pass as lanzarPasada, but run in the caller's thread: the rows are on screen when
    // this returns. Without a draw or a text the pass stays empty and aplicarVentas stops before
    // using the measure.
    if (entrada && !texto.isEmpty()) {
        pasada = pasarVentas(texto, referencia,
                             {entrada->juego, entrada->nombreJuego, entrada->sorteo, decimales});
        medida = medirDetalle(pasada.detalle, ui->tableWidget->font());
    }
    aplicarVentas(pasada, entrada, texto.isEmpty(), &medida);
}

void Monitor2::aplicarVentas(const PasadaVentas& pasada, const EntradaSorteo* entrada,
                             bool vacia, const MedidaCifras* medida)
{
    emit ventasMostradas(pasada, entrada ? entrada->factor : 0.0,
                         entrada ? entrada->etiqueta : QString());
    // Sorting goes off before the tables are emptied and filled, so rows stay where they are
    // written. ordenarTablas turns it on again at the end of a full pass.
    ui->tableWidget->setSortingEnabled(false);
    ui->tableWidget_resumen_numeros->setSortingEnabled(false);
    limpiar();
    ui->pushButton_actualizar->setEnabled(true);
    ui->tableWidget_bancas->setSortingEnabled(false);
    // From here the window is clear and the button enabled. Without a draw it stays so, and with
    // an empty reply only the game's name is added.
    if (!entrada)
        return;
    ui->label_juego->setText(entrada->nombreJuego);
    if (vacia)
        return;
    mostrarPasada(pasada, medida);
}

void Monitor2::mostrarPasada(const PasadaVentas& pasada, const MedidaCifras* medida)
{
    // Remembered so that mostrarVivas can tell when a result appears, changes or is taken back for
    // this draw, which needs a whole pass.
    conResultadoMostrado = pasada.conResultado;
    ganadorMostrado = pasada.ganador;
    resumenAgencias = pasada.agencias;
    filasResumenAgencias = pasada.filaAgencia;
    acumuladosBanca = pasada.acumulados;
    llenarDetalle(pasada, medida);
    llenarNumeros(pasada);
    // The current entry is known to exist, since aplicarVentas returned earlier without one.
    numerosMostrados = {entradaActual()->juego, entradaActual()->sorteo, pasada.numeros};
    llenarAgencias(pasada);
    llenarBancas(pasada);
    mostrarCifras(pasada);
    ui->pushButton_actualizar->setEnabled(true);
    ordenarTablas();
    // After the sort, which is no trouble because mostrarLimites finds each row by its number, and
    // after numerosMostrados, which it checks.
    mostrarLimites();
    ui->pushButton_actualizar->setFocus();
    if (pasada.conResultado) {
        // Once sorted by number the winner's rows stand together, so marcarFilas needs a single
        // range for them.
        marcarFilas([this, &pasada](int fila) { return numeroDetalle(fila) == pasada.ganador; },
                    true);
        ui->lineEdit_animal->setText(pasada.animalGanador);
    }
}

void Monitor2::llenarDetalle(const PasadaVentas& pasada, const MedidaCifras* medida)
{
    modeloDetalle->poner(pasada.detalle);
    // Tens of thousands of rows: the figures are fitted. The monitor's tables together are
    // wider than a small screen: they scroll sideways.
    if (medida)
        ajustarCifrasVista(ui->tableWidget, cifrasDetalle, false, *medida);
    else
        ajustarCifrasVista(ui->tableWidget, cifrasDetalle, false);
}

void Monitor2::llenarNumeros(const PasadaVentas& pasada)
{
    QTableWidget* t = ui->tableWidget_resumen_numeros;
    t->setRowCount(pasada.numeros.size());
    for (int f = 0; f < pasada.numeros.size(); ++f) {
        const FilaNumero& n = pasada.numeros.at(f);
        // Table row and record row are both f. That holds because the callers have emptied the
        // record and turned sorting off before this runs.
        ponerNumero(f, f, 0, new CeldaOrdenada(n.numero, n.orden));
        ponerNumero(f, f, 1, celdaTexto(n.nombre));
        ponerNumero(f, f, 2, new CeldaNumero(n.monto, n.valor, derecha));
        ponerNumero(f, f, 3, celdaCuenta(n.jugadas, derecha));
    }
    ajustarCifras(t, {0, 2, 3}, {1}, false);
}

void Monitor2::mostrarLimites()
{
    const EntradaSorteo* entrada = entradaActual();
    // The limits must be read, and limits and numbers must both belong to the chosen game, the
    // numbers also to the chosen draw. Otherwise the risks of one draw would be written beside the
    // numbers of another.
    if (!entrada || lecturaLimites.estado != LecturaLimites::Estado::leida ||
        lecturaLimites.juego != entrada->juego || numerosMostrados.juego != entrada->juego ||
        numerosMostrados.sorteo != entrada->sorteo)
        return;
    // Only the list of numbers is filled in, because that is the one part of a pass that
    // riesgosNumeros reads.
    PasadaVentas numeros;
    numeros.numeros = numerosMostrados.numeros;
    const QVector<RiesgoNumero> riesgos =
        riesgosNumeros(numeros, entrada->factor, lecturaLimites.limites, entrada->sorteo);
    QHash<QString, int> posicion;
    for (int i = 0; i < riesgos.size(); ++i)
        posicion.insert(riesgos.at(i).numero, i);
    QTableWidget* t = ui->tableWidget_resumen_numeros;
    // The rows may be sorted by now: each one is found by its number.
    const bool ordenada = t->isSortingEnabled();
    // Writing into the column the table is sorted by would move the row in the middle of the loop.
    // The previous state is put back at the end, which sorts once.
    t->setSortingEnabled(false);
    for (int f = 0; f < t->rowCount(); ++f) {
        const QTableWidgetItem* celda = t->item(f, 0);
        const auto i = celda ? posicion.constFind(celda->text()) : posicion.constEnd();
        if (i == posicion.constEnd())
            continue;
        const RiesgoNumero& r = riesgos.at(*i);
        auto* riesgo = new CeldaNumero(dinero(r.riesgo), r.riesgo, derecha);
        // A number without a limit shows an empty text and carries -1, so it sorts below one at 0
        // %.
        auto* porcentaje =
            new CeldaNumero(textoPorcentaje(r), r.limite ? r.porcentaje : -1.0, derecha);
        // A risk of 85 against a limit of 100 paints both cells amber, and one of 100 or more
        // paints them red with white text.
        if (r.nivel != NivelLimite::normal) {
            const bool rojo = r.nivel == NivelLimite::alcanzado;
            for (QTableWidgetItem* c : {static_cast<QTableWidgetItem*>(riesgo),
                                        static_cast<QTableWidgetItem*>(porcentaje)}) {
                c->setBackground(rojo ? fondoRojo : fondoAmbar);
                c->setForeground(rojo ? QColor(Qt::white) : QColor(Qt::black));
            }
        }
        // The record the exports read follows the cells.
        const int registro = filaRegistroNumero(celda->text());
        ponerNumero(f, registro, columnaRiesgo, riesgo);
        ponerNumero(f, registro, columnaPorcentaje, porcentaje);
    }
    t->setSortingEnabled(ordenada);
    avisarLimites(*entrada, riesgos);
}

void Monitor2::avisarLimites(const EntradaSorteo& entrada, const QVector<RiesgoNumero>& riesgos)
{
    // Alerts are for a live day only: another day's figures, or a refresh by hand with
    // live mode off, raise nothing.
    if (!ui->checkBox_vivo->isChecked() || ui->dateEdit_fecha->date() != fechaActual)
        return;
    // Date, game and draw joined by bars; the watcher adds the number. A change of draw therefore
    // starts its own set of announced levels, and coming back does not repeat the old ones.
    const QString clave =
        QStringList{ui->dateEdit_fecha->date().toString(Qt::ISODate), entrada.juego, entrada.sorteo}
            .join(QLatin1Char('|'));
    for (const AlertaLimite& a : vigia.revisar(clave, riesgos)) {
        const QString linea = entrada.etiqueta + QStringLiteral(" - ") + a.texto;
        auto* item = new QListWidgetItem(linea);
        item->setForeground(a.nivel == NivelLimite::alcanzado ? fondoRojo : QColor(160, 100, 0));
        // The newest alert goes on top, and the list takes ownership of the item.
        ui->listWidget_alertas->insertItem(0, item);
        if (notificador)
            notificador->notificar(QStringLiteral("Límite de riesgo"), linea);
    }
}

QString Monitor2::sorteoActual() const
{
    const EntradaSorteo* entrada = entradaActual();
    return entrada ? entrada->sorteo : QString();
}

void Monitor2::ponerNotificador(std::unique_ptr<Notificador> nuevo)
{
    // Takes ownership and destroys the previous notifier. A null one silences the notifications,
    // while the alert list still gets its lines.
    notificador = std::move(nuevo);
}

void Monitor2::llenarAgencias(const PasadaVentas& pasada)
{
    modeloAgencias->poner(pasada.agencias, pasada.ordenAgencias);
    ajustarCifrasVista(ui->tableWidget_bancas, {1, 2}, false);
}

void Monitor2::llenarBancas(const PasadaVentas& pasada)
{
    QTableWidget* t = ui->tableWidget_tbancas;
    // Emptied here, so it can be called again without clearing first.
    t->setRowCount(0);
    for (const AcumuladoBanca& b : pasada.acumulados) {
        // A bank with no sales in the pass gets no row, though it keeps its place in the
        // accumulators.
        if (!(b.bruta > 0))
            continue;
        const int f = t->rowCount();
        t->insertRow(f);
        t->setItem(f, 0, celdaTexto(banca(b.codigo)));
        t->setItem(f, 1, celdaDinero(b.bruta));
        t->setItem(f, 2, celdaDinero(b.comision));
        t->setItem(f, 3, celdaDinero(b.neta));
        t->setItem(f, 4, celdaDinero(b.premios));
        QTableWidgetItem* utilidad = celdaDinero(b.utilidad);
        if (b.utilidad < 0)
            utilidad->setForeground(Qt::red);
        t->setItem(f, 5, utilidad);
    }
    ajustarCifras(t, {1, 2, 3, 4, 5}, {0}, false);
}

void Monitor2::mostrarCifras(const PasadaVentas& p)
{
    // The base for click_numero, which works out a chosen number's prize and profit from these and
    // not from the labels, whose values change with each click.
    guardadas = {p.ventaNetaSorteo, p.premiosGeneral, p.utilidadGeneral};
    ui->label_jugadas->setText(formatoNumero(p.jugadasSorteo, 0));
    ui->label_monto->setText(dinero(p.brutaSorteo));
    ui->lineEdit_vbrutaS->setText(dinero(p.brutaSorteo));
    ui->lineEdit_comisionS->setText(dinero(p.comisionSorteo));
    ui->lineEdit_vnetaS->setText(dinero(p.ventaNetaSorteo));
    // The record takes the very texts just shown, so an export cannot differ from the window in
    // its rounding.
    ponerCifrasResumen(ui->label_jugadas->text(), ui->lineEdit_vbrutaS->text(),
                       ui->lineEdit_comisionS->text(), ui->lineEdit_vnetaS->text());
    // With no number chosen there is no prize to subtract, so the draw's profit starts as its net
    // sale.
    ui->lineEdit_utilidadS->setText(dinero(p.ventaNetaSorteo));
    ui->lineEdit_utilidadS->setStyleSheet(QString());

    ui->label_montott->setText(dinero(p.brutaGeneral));
    ui->label_comisiont->setText(dinero(p.comisionGeneral));
    ui->label_ventaneta->setText(dinero(p.netaGeneral));
    ui->label_premios->setText(dinero(p.premiosGeneral));
    ui->label_utilidad->setText(dinero(p.utilidadGeneral));
    ui->label_utilidad->setStyleSheet(p.utilidadGeneral < 0 ? estiloRojo : QString());
    for (QLabel* l : {ui->label_jugadas, ui->label_monto, ui->label_montott, ui->label_comisiont,
                      ui->label_ventaneta, ui->label_premios, ui->label_utilidad})
        ajustarCampo(l);
    for (QLineEdit* e : {ui->lineEdit_vbrutaS, ui->lineEdit_comisionS, ui->lineEdit_vnetaS,
                         ui->lineEdit_utilidadS})
        ajustarCampo(e);
}

void Monitor2::ordenarTablas()
{
    // Column 4 is the initial column in the detail and agency models, whose rows already come in
    // that order, so these two calls set the header and move nothing. The number summary is a
    // widget table and does sort.
    ordenarPor(ui->tableWidget, 4);
    ordenarPor(ui->tableWidget_resumen_numeros, 0);
    ordenarPor(ui->tableWidget_bancas, 4);
}

// ---- the number summary's record ---------------------------------------------------

void Monitor2::ponerNumero(int fila, int registro, int columna, QTableWidgetItem* celda)
{
    auto& filas = resumenMostrado.numeros.filas;
    // Both levels grow on demand: record row 3 in a list of two makes it four long, with row 2
    // left empty. This lets a caller pass the record's size to append.
    if (registro >= filas.size())
        filas.resize(registro + 1);
    QVector<CeldaVista>& guardada = filas[registro];
    if (columna >= guardada.size())
        guardada.resize(columna + 1);
    // The record is written while the cell is still in hand; setItem then gives it to the table,
    // which may move it if sorting is on.
    guardada[columna] = celdaVista(celda);
    ui->tableWidget_resumen_numeros->setItem(fila, columna, celda);
}

void Monitor2::ponerCifrasResumen(const QString& jugadas, const QString& bruta,
                                  const QString& comision, const QString& neta)
{
    resumenMostrado.jugadas.texto = jugadas;
    resumenMostrado.ventaBruta.texto = bruta;
    resumenMostrado.comision.texto = comision;
    resumenMostrado.ventaNeta.texto = neta;
}

int Monitor2::filaRegistroNumero(const QString& numero) const
{
    const auto& filas = resumenMostrado.numeros.filas;
    for (int i = 0; i < filas.size(); ++i)
        if (filas.at(i).value(0).texto == numero)
            return i;
    // A number not found yields the row after the last, which ponerNumero turns into a new one.
    return filas.size();
}

QTableWidget* Monitor2::tablaNumeros() const
{
    return ui->tableWidget_resumen_numeros;
}

RegistroResumenNumeros Monitor2::registroResumen() const
{
    RegistroResumenNumeros r = resumenMostrado;
    r.fecha = ui->dateEdit_fecha->date();
    r.sorteo = ui->comboBox->currentText();
    // Sorting moves rows on screen; each row is found in the record by its number.
    const QTableWidget* t = ui->tableWidget_resumen_numeros;
    // A list per number, consumed from the front, so that repeated numbers are paired off one by
    // one instead of pointing at the same record row.
    QHash<QString, QList<int>> porNumero;
    for (int i = 0; i < r.numeros.filas.size(); ++i)
        porNumero[r.numeros.filas.at(i).value(0).texto].append(i);
    VistaTabla vista = vistaTabla(t);
    // Record rows 05, 12, 30 seen on screen as 30, 05, 12 give 2, 0, 1. A table row whose number
    // is not in the record gets -1.
    for (int& fila : vista.filas) {
        const QTableWidgetItem* numero = t->item(fila, 0);
        QList<int>& filas = porNumero[numero ? numero->text() : QString()];
        fila = filas.isEmpty() ? -1 : filas.takeFirst();
    }
    r.numeros.vista = vista;
    return r;
}

// ---- summaries and drill-down -----------------------------------------------------

void Monitor2::actualizar_resumen(QString _numero, double _monto)
{
    QTableWidget* t = ui->tableWidget_resumen_numeros;
    bool hallado = false;
    for (int f = 0; f < t->rowCount(); ++f) {
        const QTableWidgetItem* numero = t->item(f, 0);
        if (!numero || numero->text() != _numero)
            continue;
        // The running sum is taken from the cell's own value and not from its text, and is rounded
        // at each step so that tiny errors do not pile up.
        const double monto = sumarRedondeado(valorCelda(t->item(f, 2)), _monto);
        const QTableWidgetItem* jugadas = t->item(f, 3);
        const int cuenta = (jugadas ? jugadas->text().toInt() : 0) + 1;
        const int registro = filaRegistroNumero(_numero);
        ponerNumero(f, registro, 2,
                    new CeldaNumero(QString::number(monto, 'f', 2), monto, derecha));
        ponerNumero(f, registro, 3, celdaCuenta(cuenta, derecha));
        hallado = true;
    }
    if (hallado)
        return;
    const EntradaSorteo* entrada = entradaActual();
    const int f = t->rowCount();
    t->insertRow(f);
    // One past the last record row, so the new number is appended there, whatever its place in the
    // table.
    const int registro = resumenMostrado.numeros.filas.size();
    ponerNumero(f, registro, 0, celdaTexto(_numero));
    ponerNumero(f, registro, 1, celdaTexto(entrada ? animal(entrada->juego, _numero) : QString()));
    // The value is passed through its own two-decimal text, so the number the cell sorts by is the
    // one it shows: 1.239 becomes 1.24.
    const double monto = QString::number(_monto, 'f', 2).toDouble();
    ponerNumero(f, registro, 2, new CeldaNumero(QString::number(_monto, 'f', 2), monto, derecha));
    ponerNumero(f, registro, 3, celdaCuenta(1, derecha));
}

const QString& Monitor2::numeroDetalle(int fila) const
{
    // Goes through the model's current order, so the row is the one on screen. The reference leads
    // into the model's storage and must not be kept across a change of its rows.
    return modeloDetalle->fila(fila).numero;
}

const QString& Monitor2::estadoDetalle(int fila) const
{
    return modeloDetalle->fila(fila).estado;
}

bool Monitor2::celdaElegida(int fila, int columna) const
{
    const QModelIndex celda = modeloDetalle->index(fila, columna);
    return celda.isValid() && ui->tableWidget->selectionModel()->isSelected(celda);
}

void Monitor2::marcarFilas(const std::function<bool(int)>& elegir, bool seleccionar)
{
    QTableView* t = ui->tableWidget;
    QAbstractItemModel* modelo = t->model();
    QItemSelection seleccion;
    const int filas = modelo->rowCount();
    // Consecutive matches become one range: rows 3, 4, 5 and 9 give 3 to 5 and 9 alone, which
    // keeps the selection small in a long detail. The row that ends a run is asked about twice, so
    // `elegir` must not count or collect anything.
    for (int f = 0; f < filas;) {
        if (!elegir(f)) {
            ++f;
            continue;
        }
        int hasta = f;
        while (hasta + 1 < filas && elegir(hasta + 1))
            ++hasta;
        seleccion.append(
            QItemSelectionRange(modelo->index(f, 0), modelo->index(hasta, ultimaColumnaVisible)));
        f = hasta + 1;
    }
    // Adds to or takes from the selection and leaves the other rows as they were, unlike
    // rehacerSeleccion, which replaces it.
    if (!seleccion.isEmpty())
        t->selectionModel()->select(seleccion, seleccionar ? QItemSelectionModel::Select
                                                           : QItemSelectionModel::Deselect);
}

void Monitor2::rehacerSeleccion(const std::function<int(int)>& estado)
{
    QTableView* t = ui->tableWidget;
    QAbstractItemModel* modelo = t->model();
    QItemSelection seleccion;
    // The hidden columns keep what they had.
    for (const QItemSelectionRange& r : t->selectionModel()->selection())
        if (r.right() > ultimaColumnaVisible)
            seleccion.append(QItemSelectionRange(
                modelo->index(r.top(), qMax(r.left(), ultimaColumnaVisible + 1)),
                modelo->index(r.bottom(), r.right())));
    const int filas = modelo->rowCount();
    // Each row is asked exactly once and the answer stored, because the callers count plays and
    // add amounts inside `estado`. Asking again while building the ranges would count a play
    // twice.
    QVector<int> estados(filas);
    for (int f = 0; f < filas; ++f)
        estados[f] = estado(f);
    for (int f = 0; f < filas;) {
        const int e = estados.at(f);
        int hasta = f;
        while (hasta + 1 < filas && estados.at(hasta + 1) == e)
            ++hasta;
        // State 0 leaves the row unselected, 1 selects its visible columns 0 to 7, and 2 stops at
        // column 6. Neighbouring rows in the same state share a range.
        if (e != 0)
            seleccion.append(QItemSelectionRange(
                modelo->index(f, 0),
                modelo->index(hasta, e == 1 ? ultimaColumnaVisible : ultimaColumnaVisible - 1)));
        f = hasta + 1;
    }
    t->selectionModel()->select(seleccion, QItemSelectionModel::ClearAndSelect);
}

void Monitor2::on_tableWidget_clicked(QModelIndex index)
{
    // The view has already applied the click, so this reads its outcome, which is then spread to
    // the other rows of the same number: selecting one selects them together, and unselecting
    // works the same way.
    const bool sel = celdaElegida(index.row(), index.column());
    const QString numero = numeroDetalle(index.row());
    marcarFilas([this, &numero](int f) { return numeroDetalle(f) == numero; }, sel);
    click_numero(numero);
}

void Monitor2::on_tableWidget_resumen_numeros_clicked(QModelIndex index)
{
    QTableView* agencias = ui->tableWidget_resumen_agencias;
    // Sorting goes off and the old plays go first, so the new ones are not sorted until ordenarPor
    // asks for it.
    agencias->setSortingEnabled(false);
    modeloJugadas->poner({}, {});
    const QTableWidgetItem* celda =
        ui->tableWidget_resumen_numeros->item(index.row(), index.column());
    const bool sel = celda && celda->isSelected();
    const QTableWidgetItem* celdaNumero = ui->tableWidget_resumen_numeros->item(index.row(), 0);
    const QString numero = celdaNumero ? celdaNumero->text() : QString();

    QVector<int> jugadas;
    // One walk over the detail does two jobs: it gives each row's state and collects the number's
    // plays. The plays are collected even if the click left the cell unselected.
    rehacerSeleccion([&](int f) {
        if (numeroDetalle(f) != numero)
            return 0;
        if (estadoDetalle(f) != eliminado)
            jugadas.append(modeloDetalle->dato(f));
        return sel ? 1 : 0;
    });
    // Stored rows, as poner expects, and it copies them, so later changes in the detail do not
    // alter this table.
    modeloJugadas->poner(modeloDetalle->filas(), jugadas);
    ordenarPor(agencias, 0);
    ajustarCifrasVista(agencias, {2}, false);
    click_numero(numero);
}

void Monitor2::click_numero(QString _numero)
{
    const EntradaSorteo* entrada = entradaActual();
    if (!entrada)
        return;
    // Remembered for live mode: aplicarEnSitio repeats this call with it after the rows change,
    // and limpiar forgets it.
    numeroVisto = _numero;
    QTableView* t = ui->tableWidget;
    const int filas = modeloDetalle->rowCount();
    int ultima = 0;
    for (int f = 0; f < filas; ++f)
        if (numeroDetalle(f) == _numero)
            ultima = f;
    // One "#" cell decides whether the number counts as selected: that of its last row or, once
    // the draw has a result, that of the winner's last row.
    int filaReferencia = ultima;
    const bool conResultado = hayResultado(entrada->juego, entrada->sorteo);
    if (conResultado) {
        marcarFilas([ultima](int f) { return f == ultima; }, false);
        const QString ganador = resultado(entrada->juego, entrada->sorteo);
        int filaGanador = -1;
        for (int f = 0; f < filas; ++f)
            if (numeroDetalle(f) == ganador)
                filaGanador = f;
        // Nobody played the winner: the figures stay as they were.
        if (filaGanador < 0)
            return;
        // Selecting this cell makes the test below come out true, so with a result the figures are
        // shown whatever the click did.
        t->selectionModel()->select(t->model()->index(filaGanador, 4), QItemSelectionModel::Select);
        filaReferencia = filaGanador;
    }
    ui->lineEdit_animal->setText(animal(entrada->juego, _numero));
    // Read before rehacerSeleccion replaces the selection it depends on.
    const bool sel = celdaElegida(filaReferencia, 4);

    int jugadas = 0;
    double monto = 0.0;
    // The state function also totals the number's plays, relying on being called once per row.
    // With nothing selected, each row gives 0 and both totals stay at zero.
    rehacerSeleccion([&](int f) {
        if (!sel || numeroDetalle(f) != _numero)
            return 0;
        // A deleted play keeps its whole visible row highlighted and returns before the totals.
        if (estadoDetalle(f) == eliminado)
            return 1;
        // A counted play shows its "Estado" cell unhighlighted.
        ++jugadas;
        monto += modeloDetalle->fila(f).valorCrudo;
        return 2;
    });
    if (!sel)
        for (QLineEdit* e :
             {ui->lineEdit_animal, ui->lineEdit_jugadas, ui->lineEdit_monto, ui->lineEdit_premio})
            e->setText(QString());

    // Starts from the figures mostrarCifras saved and not from the labels, so choosing one number
    // after another does not subtract the prizes one on top of the other.
    const CifrasEleccion c =
        cifrasEleccion(conResultado, sel, entrada->factor, monto, guardadas, decimales);
    ui->lineEdit_jugadas->setText(formatoNumero(jugadas, 0));
    ui->lineEdit_monto->setText(dinero(monto));
    ui->lineEdit_premio->setText(dinero(c.premio));
    ui->lineEdit_premioS->setText(c.premioSorteo);
    ui->lineEdit_utilidadS->setText(dinero(c.utilidadSorteo));
    ui->label_premios->setText(dinero(c.premiosGeneral));
    ui->label_utilidad->setText(dinero(c.utilidadGeneral));
    ui->label_utilidad->setStyleSheet(c.utilidadGeneral < 0 ? estiloRojo : QString());
    ui->lineEdit_utilidadS->setStyleSheet(c.utilidadSorteo < 0 ? estiloRojo : QString());
}
