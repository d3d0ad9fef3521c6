/*
 * Drives the dialog that takes a winning number, has the server work out the prizes, and publishes
 * or undoes a draw's result. The enabled controls set the path: pick a game, pick a draw without a
 * result, confirm the number with Enter, calculate, publish; a draw that already has a result
 * offers undoing instead. Changing an earlier choice clears what was worked out from it. Game data
 * sits in parallel lists indexed by the row of the game list, and sorteosTabla follows the rows of
 * the draw table. Replies that depend on the selection carry what they were asked for, and that is
 * checked before they fill or change a row.
 */
#include "premios/calcularpremios2.h"

#include "core/globales.h"
#include "core/respuesta.h"
#include "core/solicitud.h"
#include "exportar/menutablas.h"
#include "ui_calcularpremios2.h"
#include "ventanas/cajamensaje.h"
#include "ventanas/tablas.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");
const QString imagenExito = QStringLiteral(":/Imagenes/like-crash.png");
const QString imagenAtencion = QStringLiteral(":/Imagenes/warning-crash.png");

// Gives an empty text when no row is chosen or the list is too short, so callers need no check of
// their own: with 3 entries, -1 and 3 both give "".
QString entrada(const QVector<QString>& lista, int i)
{
    return i >= 0 && i < lista.size() ? lista.at(i) : QString();
}

QTableWidgetItem* celdaMonto(double valor)
{
    auto* celda = new QTableWidgetItem(formatoNumero(valor, decimales));
    celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return celda;
}

// A question with "Cancelar" and one button that grants it; Escape or closing cancels.
bool confirmar(QWidget* padre, const QString& titulo, const QString& texto,
               const QString& informativo, const QString& rutaImagen, const QString& aceptar)
{
    QMessageBox* caja = crearCaja(padre, titulo, texto, rutaImagen);
    caja->setInformativeText(informativo);
    agregarBoton(caja, QStringLiteral("Cancelar"), QMessageBox::NoRole, 90);
    QPushButton* si = agregarBoton(caja, aceptar, QMessageBox::YesRole, 90);
    caja->exec();
    // Compared before the box is deleted, because its buttons go with it. Cancelling leaves
    // another button, or none, as the clicked one.
    const bool concedido = caja->clickedButton() == si;
    delete caja;
    return concedido;
}

} // namespace

calcularpremios2::calcularpremios2(QWidget* parent) : QDialog(parent), ui(new Ui::calcularpremios2)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Calcular Premios"));
    ponerColumnas(ui->tableWidget_sorteos, {QStringLiteral("Sorteo"), QStringLiteral("Resultado")},
                  {80, 110});
    ponerColumnas(ui->tableWidget_calculo,
                  {QStringLiteral("Banca"), QStringLiteral("Agencia"), QStringLiteral("Ticket"),
                   QStringLiteral("Núm"), QStringLiteral("Jugado"), QStringLiteral("Premio")},
                  {90, 135, 70, 40, 80, 110});
    instalarExportacion(this);

    // One manager per script, so every reply reaches its own handler.
    gestorSorteos = new QNetworkAccessManager(this);
    gestorResultados = new QNetworkAccessManager(this);
    gestorCalculo = new QNetworkAccessManager(this);
    gestorPublicar = new QNetworkAccessManager(this);
    gestorDeshacer = new QNetworkAccessManager(this);

    // Moving with the arrow keys chooses a draw as a click does, so the heading, the
    // buttons and every request describe the row the operator sees as current.
    connect(ui->tableWidget_sorteos->selectionModel(), &QItemSelectionModel::currentRowChanged,
            this, [this](const QModelIndex& actual, const QModelIndex& anterior) {
                // Emptying the table reports an invalid index, which is not a choice of a draw.
                if (actual.isValid() && actual.row() != anterior.row())
                    on_tableWidget_sorteos_clicked(actual);
            });

    reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &calcularpremios2::mhora);
    reloj->start(500);

    pedirSorteosPremiar(gestorSorteos, this,
                        [this](const RespuestaServidor& r) { respuestaSorteos(r); });

    ui->lineEdit_numero->setEnabled(false);
    ui->pushButton_calcular->setEnabled(false);
    ui->pushButton_deshacer->setEnabled(false);
    ui->pushButton_publicar->setEnabled(false);
    ui->dateEdit_fecha->setDate(fechaActual);
    // Set after the date, because a change of date runs limpiar through its slot and that would
    // blank this text.
    ui->label_calcular->setText(QStringLiteral("Cargando Juegos"));
    ui->lineEdit_numero->setFocus();
}

calcularpremios2::~calcularpremios2()
{
    delete ui;
}

// ---- current game and draw ---------------------------------------------------------

QString calcularpremios2::codigoJuego() const
{
    // This and the three readers below use one row number in parallel lists that respuestaSorteos
    // fills together. An entry missing from one list would give later games the wrong data.
    return entrada(codigosJuegos, ui->listWidget_juegos->currentRow());
}

QString calcularpremios2::nombreJuego() const
{
    return entrada(nombresJuegos, ui->listWidget_juegos->currentRow());
}

QString calcularpremios2::marcaJuego() const
{
    return entrada(marcaJuegos, ui->listWidget_juegos->currentRow());
}

QString calcularpremios2::tipoJuego() const
{
    return entrada(tiposJuegos, ui->listWidget_juegos->currentRow());
}

QString calcularpremios2::sorteoActual() const
{
    return sorteosTabla.value(ui->tableWidget_sorteos->currentRow());
}

QString calcularpremios2::textoSorteo(int fila, int columna) const
{
    const QTableWidgetItem* celda = ui->tableWidget_sorteos->item(fila, columna);
    return celda ? celda->text() : QString();
}

// Builds the heading, such as "X-10 AM" for game X and draw 10 AM. With no current game the part
// before the hyphen is empty.
QString calcularpremios2::textoJuegoSorteo(int fila) const
{
    const QListWidgetItem* juego = ui->listWidget_juegos->currentItem();
    return (juego ? juego->text() : QString()) + QLatin1Char('-') + textoSorteo(fila, 0);
}

// ---- clock, clearing, names ---------------------------------------------------------

void calcularpremios2::mhora()
{
    ui->lineEdit_hora->setText(horaParpadeante(horaServidor));
}

// Returns the calculation part to its idle state, with the number field and the three buttons
// disabled. Callers that want one of them usable enable it afterwards. The chosen game, date and
// draw are not touched.
void calcularpremios2::limpiar()
{
    ui->label_calcular->setStyleSheet(QString());
    ui->lineEdit_numero->setEnabled(false);
    ui->pushButton_calcular->setEnabled(false);
    ui->pushButton_deshacer->setEnabled(false);
    ui->pushButton_publicar->setEnabled(false);
    ui->tableWidget_calculo->setRowCount(0);
    ui->lineEdit_numero->setText(QString());
    ui->lineEdit_nombre->setText(QString());
    // Emptying the number above can run on_lineEdit_numero_textChanged, which writes the game and
    // draw into this label, so the label has to be blanked after it.
    ui->label_calcular->setText(QString());
    ui->label_publicar->setText(QString());
    ui->lineEdit_totalPremios->setText(QString());
}

QString calcularpremios2::nombreAnimal(QString _cjuego, QString _canimal)
{
    return buscarNombreAnimal(codigosJuegos, listaNumeros, listaNombres, _cjuego, _canimal);
}

void calcularpremios2::mostrarResultados(QString, QString) {}

void calcularpremios2::mostrarImagen(const QString& numero)
{
    ui->label_imageAnimal->setPixmap(QPixmap(rutaImagenAnimal(nombreJuego(), numero)));
}

// ---- games and draws ----------------------------------------------------------------

void calcularpremios2::respuestaSorteos(const RespuestaServidor& respuesta)
{
    const QString texto = respuesta.contenido();
    if (texto.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("¡ No hubo respuesta del servidor !"));
        // Drops the manager's cached connections and credentials, so the next request does not
        // reuse them. The other handlers do the same with their own manager when no answer comes.
        gestorSorteos->clearAccessCache();
        return;
    }
    const ListaPremiar lista = leerListaPremiar(texto, juegosPermitidos);
    // These lists are emptied along with the list widget so that row numbers agree again after the
    // refill.
    codigosJuegos.clear();
    nombresJuegos.clear();
    marcaJuegos.clear();
    tiposJuegos.clear();
    listaNumeros.clear();
    listaNombres.clear();
    ui->listWidget_juegos->clear();
    for (const JuegoPremiar& juego : lista.juegos) {
        // Giving the widget as parent adds the item to it and hands over ownership. The appends
        // below must stay at one per item.
        auto* item = new QListWidgetItem(juego.nombre, ui->listWidget_juegos);
        item->setSizeHint(QSize(175, 23));
        codigosJuegos.append(juego.codigo);
        nombresJuegos.append(juego.nombre);
        marcaJuegos.append(juego.marca);
        tiposJuegos.append(juego.tipo);
        listaNumeros.append(juego.numeros);
        listaNombres.append(juego.nombres);
    }
    sorteos = lista.sorteos;
    ui->label_calcular->setText(QString());
    ui->listWidget_juegos->setFocus();
}

// Forgets what the table showed before asking, so that filaVigente has no old draw to match while
// the reply is on its way. The new request number makes earlier requests out of date, and the date
// is captured because the field may change before the reply.
void calcularpremios2::pedirResultados(int filaJuego)
{
    limpiar();
    ui->tableWidget_sorteos->setRowCount(0);
    sorteosTabla.clear();
    juegoTabla.clear();
    fechaTabla = QDate();
    const QDate fecha = ui->dateEdit_fecha->date();
    const int numero = pedidosResultados.nuevo();
    pedirResultadosJuego(gestorResultados, fecha, entrada(codigosJuegos, filaJuego), this,
                         [this, numero, fecha](const RespuestaServidor& r) {
                             respuestaResultados(r, numero, fecha);
                         });
}

void calcularpremios2::on_dateEdit_fecha_dateChanged(QDate date)
{
    if (date > fechaActual) {
        // Setting the date runs this slot again with the current date, and that second run does
        // the clearing and the request; hence the return.
        ui->dateEdit_fecha->setDate(fechaActual);
        return;
    }
    limpiar();
    // The table would otherwise keep another day's results, and "Deshacer" would act on
    // the new day.
    const QListWidgetItem* juego = ui->listWidget_juegos->currentItem();
    // After a failed reply the game stays current but loses its selection, so a new date then asks
    // for nothing.
    if (juego && juego->isSelected())
        pedirResultados(ui->listWidget_juegos->row(juego));
}

void calcularpremios2::on_listWidget_juegos_itemClicked(QListWidgetItem* item)
{
    pedirResultados(ui->listWidget_juegos->row(item));
}

void calcularpremios2::respuestaResultados(const RespuestaServidor& respuesta, int numero,
                                           const QDate& fecha)
{
    // Only the last game or day asked for fills the table: an earlier reply that comes
    // late would put one game's results on another game's draws.
    if (!pedidosResultados.vigente(numero))
        return;
    QTableWidget* tabla = ui->tableWidget_sorteos;
    tabla->setRowCount(0);
    sorteosTabla.clear();
    juegoTabla.clear();
    fechaTabla = QDate();
    // The rows come from the draws loaded at the start, not from this reply, so an answer without
    // results still fills the table, with each draw open.
    if (!respuesta.respondio()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor"));
        ui->listWidget_juegos->clearSelection();
        gestorResultados->clearAccessCache();
        return;
    }
    const QString texto = respuesta.texto;

    const QString juego = codigoJuego();
    const QString marca = marcaJuego();
    const QString tipo = tipoJuego();
    // Recorded together with the rows, because filaVigente compares them with the destination of a
    // later reply.
    juegoTabla = juego;
    fechaTabla = fecha;
    for (const SorteoPremiar& s : qAsConst(sorteos)) {
        // Skipping other games' draws before both insertions keeps sorteosTabla and the table at
        // the same index.
        if (s.codigoJuego != juego)
            continue;
        const int fila = tabla->rowCount();
        tabla->insertRow(fila);
        tabla->setItem(fila, 0, new QTableWidgetItem(s.nombreSorteo));
        tabla->setItem(fila, 1, new QTableWidgetItem(QString()));
        sorteosTabla.append(s.codigoSorteo);
    }
    // Results are matched by draw code, so one for a draw not in the table is ignored. If a code
    // came twice, the later result would replace the earlier cell.
    for (const ResultadoSorteo& r : leerResultados(texto)) {
        const QString mostrado =
            resultadoEnTabla(r.numero, marca, tipo, nombreAnimal(juego, r.numero));
        for (int fila = 0; fila < sorteosTabla.size(); ++fila)
            if (sorteosTabla.at(fila) == r.codigoSorteo)
                tabla->setItem(fila, 1, new QTableWidgetItem(mostrado));
    }
    // Puts the cursor on the first draw still without a result, which opens the number field. If
    // each draw has one, no row is chosen here.
    for (int fila = 0; fila < tabla->rowCount(); ++fila) {
        if (textoSorteo(fila, 1).isEmpty()) {
            tabla->setCurrentCell(fila, 1);
            on_tableWidget_sorteos_clicked(tabla->currentIndex());
            break;
        }
    }
    ui->lineEdit_numero->setFocus();
}

void calcularpremios2::on_tableWidget_sorteos_clicked(QModelIndex index)
{
    limpiar();
    if (!index.isValid())
        return;
    const int fila = index.row();
    ui->label_calcular->setText(textoJuegoSorteo(fila));
    // A filled result cell is what marks a draw as published. With one, the number field stays
    // shut and undoing may be offered; with an empty one, the number can be typed and undoing is
    // off.
    const bool publicado = !textoSorteo(fila, 1).isEmpty();
    ui->lineEdit_numero->setEnabled(!publicado);
    // The menu greys "Deshacer Premiación" out for an account without it; so does this.
    ui->pushButton_deshacer->setEnabled(publicado && puedeDeshacer(permisos));
    ui->lineEdit_numero->setFocus();
}

// ---- winning number and computation -------------------------------------------------

void calcularpremios2::on_lineEdit_numero_textChanged(QString arg1)
{
    // An edit makes the previous calculation stale, so its table, total and publish label go and
    // both buttons shut. Enter has to confirm the new number before it can be calculated.
    ui->label_calcular->setStyleSheet(QString());
    ui->label_calcular->setText(textoJuegoSorteo(ui->tableWidget_sorteos->currentRow()));
    ui->pushButton_calcular->setEnabled(false);
    ui->pushButton_publicar->setEnabled(false);
    ui->tableWidget_calculo->setRowCount(0);
    ui->label_publicar->setText(QString());
    ui->lineEdit_totalPremios->setText(QString());
    // A game with a marca shows no name here; for the others the name follows each change of the
    // number.
    if (!marcaJuego().isEmpty())
        ui->lineEdit_nombre->setText(QString());
    else
        ui->lineEdit_nombre->setText(nombreAnimal(codigoJuego(), arg1));
    mostrarImagen(ui->lineEdit_numero->text());
    ui->lineEdit_numero->setFocus();
}

void calcularpremios2::on_lineEdit_numero_returnPressed()
{
    const QString tecleado = ui->lineEdit_numero->text();
    if (tecleado.isEmpty())
        return;
    const QString numero = numeroConfirmado(tecleado);
    // Writing the number back runs on_lineEdit_numero_textChanged, which disables the calculate
    // button. It therefore has to come before the switch that enables it.
    if (numero != tecleado)
        ui->lineEdit_numero->setText(numero);

    const QString tipo = tipoJuego();
    QString nombre;
    if (tipo == QLatin1String("A")) {
        nombre = nombreAnimal(codigoJuego(), numero);
        ui->lineEdit_nombre->setText(nombre);
    }
    switch (validarNumero(numero, tipo, marcaJuego(), nombre)) {
    case ValidezNumero::Valido:
        ui->pushButton_calcular->setEnabled(true);
        mostrarImagen(numero);
        return;
    case ValidezNumero::FaltanDigitos:
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Este número no es válido\nDebe ser de 3 dígitos"));
        break;
    case ValidezNumero::SinAnimal:
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Este número no es válido"));
        break;
    }
    // limpiar also disables the number field, so it is opened again for the operator to retype.
    limpiar();
    ui->lineEdit_numero->setEnabled(true);
    ui->lineEdit_numero->setFocus();
}

void calcularpremios2::on_pushButton_calcular_clicked()
{
    const QString juego = codigoJuego();
    const QString numero = ui->lineEdit_numero->text();
    // Kept for respuestaCalculo, which adds it to the publish label. If the number is edited in
    // between, that reply is dropped, so label and calculation agree.
    textoResultado = resultadoCalculado(numero, marcaJuego(), nombreAnimal(juego, numero));
    // Copied into the callback so that the reply can be compared with what is on screen when it
    // arrives.
    const Calculo pedido{juego, ui->dateEdit_fecha->date(), sorteoActual(), numero};
    pedirCalcularPremios(
        gestorCalculo, pedido.fecha, pedido.juego, pedido.sorteo, pedido.numero, this,
        [this, pedido](const RespuestaServidor& r) { respuestaCalculo(r, pedido); });
}

// Reads the same four values that on_pushButton_calcular_clicked sends. A value added to one has
// to be added to the other, or a reply for something else could pass as current.
calcularpremios2::Calculo calcularpremios2::calculoActual() const
{
    return {codigoJuego(), ui->dateEdit_fecha->date(), sorteoActual(), ui->lineEdit_numero->text()};
}

void calcularpremios2::respuestaCalculo(const RespuestaServidor& respuesta, const Calculo& pedido)
{
    // A late reply for another game, day, draw or number would be published under the
    // label on screen.
    if (!paraLoMostrado(pedido, calculoActual()))
        return;
    const QString texto = respuesta.contenido();
    QTableWidget* tabla = ui->tableWidget_calculo;
    tabla->setRowCount(0);
    if (texto.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("El servidor no responde"));
        gestorCalculo->clearAccessCache();
        return;
    }
    const QVector<PremioCalculado> premios = leerPremios(texto);
    for (const PremioCalculado& p : premios) {
        const int fila = tabla->rowCount();
        tabla->insertRow(fila);
        tabla->setItem(fila, 0, new QTableWidgetItem(p.banca));
        tabla->setItem(fila, 1, new QTableWidgetItem(p.agencia));
        tabla->setItem(fila, 2, new QTableWidgetItem(p.ticket));
        tabla->setItem(fila, 3, new QTableWidgetItem(p.numero));
        tabla->setItem(fila, 4, celdaMonto(p.jugado));
        tabla->setItem(fila, 5, celdaMonto(p.premio));
    }
    ajustarCifras(tabla, {2, 3, 4, 5}, {0, 1});
    const double total = totalPremios(premios);
    // The heading is copied before the no-prizes branch below overwrites it; in the other order
    // the notice would end up in the publish label.
    ui->label_publicar->setText(ui->label_calcular->text() + QStringLiteral(" => ") +
                                textoResultado);
    // Enabled whatever the total is, so a draw that nobody won can be published too.
    ui->pushButton_publicar->setEnabled(true);
    ui->lineEdit_totalPremios->setText(formatoNumero(total, decimales));
    ajustarCampo(ui->lineEdit_totalPremios);
    if (total == 0.0) {
        ui->label_calcular->setText(QStringLiteral(" *** NO HAY PREMIOS *** "));
        ui->label_calcular->setStyleSheet(
            QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(224, 27, 36);"));
    }
}

// ---- publishing and undoing ---------------------------------------------------------

DestinoSorteo calcularpremios2::destinoActual(const QString& resultado) const
{
    // Freezes what the request is for, so that a reply arriving after the operator has moved on
    // can still find its row.
    DestinoSorteo d;
    d.juego = codigoJuego();
    d.fecha = ui->dateEdit_fecha->date();
    d.fila = ui->tableWidget_sorteos->currentRow();
    d.sorteo = sorteoActual();
    d.resultado = resultado;
    return d;
}

int calcularpremios2::filaVigente(const DestinoSorteo& destino) const
{
    // Uses the game and date the table was filled with, not the widgets, which may already show
    // another choice whose results are still on the way. Callers take a negative row to mean that
    // the draw is not in the table.
    return filaDestino(destino, {juegoTabla, fechaTabla, sorteosTabla});
}

// Blocks until the box is closed and then frees it. Publishing and undoing both come here when no
// answer arrives.
void calcularpremios2::mostrarSinRespuesta()
{
    QMessageBox* caja = crearCaja(
        this, QStringLiteral("Error"),
        QStringLiteral("El servidor no respondio\nNo se pudieron publicar los premios/resultado"),
        QString());
    caja->setIcon(QMessageBox::Critical);
    agregarBoton(caja, QStringLiteral("Aceptar"), QMessageBox::AcceptRole, 80);
    caja->exec();
    delete caja;
}

void calcularpremios2::on_pushButton_publicar_clicked()
{
    const QDate fecha = ui->dateEdit_fecha->date();
    const QString juego = codigoJuego();
    const QString numero = ui->lineEdit_numero->text();
    // This text is for the question and later for the table cell; the request itself carries the
    // bare number.
    const QString resultado = resultadoPublicado(numero, marcaJuego(), nombreAnimal(juego, numero));
    // The console's own language (the default locale), as the date picker shows it.
    const QString largo = QLocale().toString(fecha, QStringLiteral("dddd dd-MM-yyyy"));
    const QString texto = QStringLiteral("Fecha = ") + largo + QStringLiteral("\nSorteo = ") +
                          nombreJuego() + QLatin1Char(' ') +
                          textoSorteo(ui->tableWidget_sorteos->currentRow(), 0) +
                          QStringLiteral("\nResultado = ") + resultado;
    if (confirmar(this, QStringLiteral("Publicar resultado"), texto,
                  QStringLiteral("¿ Esta seguro ?"), rutaImagenAnimal(nombreJuego(), numero),
                  QStringLiteral("Publicar"))) {
        ui->label_calcular->setText(QStringLiteral("Publicando..."));
        textoResultado = resultado;
        const DestinoSorteo destino = destinoActual(resultado);
        // Never dropped: the server may have published it; only its row is guarded.
        pedirPublicarPremios(
            gestorPublicar, fecha, juego, sorteoActual(), numero, this,
            [this, destino](const RespuestaServidor& r) { respuestaPublicar(r, destino); });
    }
    // Runs after "Cancelar" too, and takes the red of the no-prizes notice off the heading.
    ui->label_calcular->setStyleSheet(QString());
}

void calcularpremios2::respuestaPublicar(const RespuestaServidor& respuesta,
                                         const DestinoSorteo& destino)
{
    ui->label_calcular->setText(QString());
    switch (leerRespuestaAccion(respuesta.contenido())) {
    // limpiar is not called in this case, so the number and its calculation stay on screen for
    // another try.
    case RespuestaAccion::SinRespuesta:
        mostrarSinRespuesta();
        gestorPublicar->clearAccessCache();
        break;
    case RespuestaAccion::Rechazo:
        mostrarMensaje(this, QStringLiteral("Atención"),
                       QStringLiteral("Este sorteo ya fué publicado"), imagenAtencion);
        limpiar();
        break;
    case RespuestaAccion::Exito: {
        // The draw it was sent for, even when the operator has moved on since.
        const int fila = filaVigente(destino);
        // Written before the message, which blocks until it is closed. The cell text is also what
        // marks the draw as published from now on.
        if (fila >= 0)
            ui->tableWidget_sorteos->setItem(fila, 1, new QTableWidgetItem(destino.resultado));
        mostrarMensaje(this, QStringLiteral("Exito"),
                       QStringLiteral("Se publicó exitosamente el resultado"), imagenExito);
        // This leaves undoing disabled for the draw just published; choosing its row again enables
        // it where the account allows it.
        limpiar();
        break;
    }
    }
    ui->lineEdit_numero->setFocus();
}

void calcularpremios2::on_pushButton_deshacer_clicked()
{
    const int fila = ui->tableWidget_sorteos->currentRow();
    const QString actual = textoSorteo(fila, 1);
    // Extracted from the cell text to find the picture. The request names the game, date and draw,
    // and carries no number.
    const QString numero = numeroDeResultado(actual);
    const QString texto =
        nombreJuego() + QLatin1Char(' ') + textoSorteo(fila, 0) + QStringLiteral(" = ") + actual;
    if (!confirmar(this, QStringLiteral("Deshacer resultado"), texto,
                   QStringLiteral("¿ Esta seguro de deshacer esta premiación ?"),
                   rutaImagenAnimal(nombreJuego(), numero), QStringLiteral("Deshacer")))
        return;
    const DestinoSorteo destino = destinoActual(actual);
    // Never dropped, as a publication.
    pedirDeshacerPremios(
        gestorDeshacer, ui->dateEdit_fecha->date(), codigoJuego(), sorteoActual(), this,
        [this, destino](const RespuestaServidor& r) { respuestaDeshacer(r, destino); });
}

void calcularpremios2::respuestaDeshacer(const RespuestaServidor& respuesta,
                                         const DestinoSorteo& destino)
{
    ui->label_calcular->setText(QString());
    switch (leerRespuestaAccion(respuesta.contenido())) {
    case RespuestaAccion::SinRespuesta:
        mostrarSinRespuesta();
        gestorDeshacer->clearAccessCache();
        break;
    case RespuestaAccion::Rechazo:
        mostrarMensaje(this, QStringLiteral("Atención"),
                       QStringLiteral("Algo salio mal, vuelva a intentarlo"), imagenAtencion);
        break;
    case RespuestaAccion::Exito: {
        mostrarMensaje(this, QStringLiteral("Exito"), QStringLiteral("Se deshizo el resultado"),
                       imagenExito);
        // Looked up once the message is closed, because replies handled while it was open may have
        // refilled the table.
        const int fila = filaVigente(destino);
        if (fila >= 0)
            ui->tableWidget_sorteos->setItem(fila, 1, new QTableWidgetItem(QString()));
        // The number field is not opened here; on_tableWidget_sorteos_clicked does that when the
        // draw is chosen again.
        ui->pushButton_deshacer->setEnabled(false);
        break;
    }
    }
    ui->lineEdit_numero->setFocus();
}
