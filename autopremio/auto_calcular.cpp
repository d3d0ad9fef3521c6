#include "autopremio/auto_calcular.h"

#include "autopremio/archivosauto.h"
#include "core/globales.h"
#include "core/peticion.h"
#include "core/solicitud.h"
#include "core/tablas.h"
#include "exportar/menutablas.h"
#include "ui_auto_calcular.h"

#include <QDebug>
#include <QFile>
#include <QGraphicsBlurEffect>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTimer>

namespace {

void agregarFila(QTableWidget* tabla, const QStringList& textos)
{
    const int fila = tabla->rowCount();
    tabla->insertRow(fila);
    for (int c = 0; c < textos.size(); ++c)
        tabla->setItem(fila, c, new QTableWidgetItem(textos.at(c)));
}

QString horaCorta()
{
    return QLocale::c().toString(horaServidor, QStringLiteral("h:mm ap"));
}

} // namespace

auto_calcular::auto_calcular(QWidget* parent)
    : QDialog(parent), ui(new Ui::auto_calcular), fechaResultados(QDate::currentDate()),
      titulo(QStringLiteral("Auto-premiación"))
{
    ui->setupUi(this);
    setWindowTitle(titulo);
    programa = programaPython();
    qDebug() << "*** Windows ***";

    ponerColumnas(ui->tableWidget_juegos, {QStringLiteral("Juego"), QStringLiteral("Auto")},
                  {130, 50});
    ponerColumnas(
        ui->tableWidget_resultados,
        {QStringLiteral("Sorteo"), QStringLiteral("Resultado"), QStringLiteral("Hora Calc")},
        {160, 110});
    ponerColumnas(ui->tableWidget_falta, {QStringLiteral("Sorteos\npor premiar")}, {160});
    ponerColumnas(ui->tableWidget_txt, {QStringLiteral("Archivo")}, {230});
    instalarExportacion(this);
    // The clock's large figures are never cut at their top.
    ajustarCampo(ui->lineEdit_hora);

    proceso = new QProcess(this);
    gestorHora = new QNetworkAccessManager(this);
    horaServidor = QTime::currentTime();
    pedirServidor(gestorHora, urlTexto(QStringLiteral("datetime.php")), this,
                  [this](const RespuestaServidor& r) { respuestaHora(r); });

    gestorSorteos = new QNetworkAccessManager(this);
    gestorResultados = new QNetworkAccessManager(this);
    gestorPremiar = new QNetworkAccessManager(this);
    marcosAnimacion =
        QStringList{QStringLiteral("|..."), QStringLiteral(".|.."), QStringLiteral("..|."),
                    QStringLiteral("...|"), QStringLiteral("..|."), QStringLiteral(".|..")};

    const QVector<QPair<int, void (auto_calcular::*)()>> relojes{
        {200, &auto_calcular::listFilesTXT},
        {1000, &auto_calcular::mhora},
        {10000, &auto_calcular::pyExe}};
    for (const auto& r : relojes) {
        auto* reloj = new QTimer(this);
        connect(reloj, &QTimer::timeout, this, r.second);
        reloj->start(r.first);
    }

    ui->label_mensaje->setText(QStringLiteral("Cargando Sorteos..."));
    pedirServidor(gestorSorteos, urlTexto(QStringLiteral("cargarsorteos.php")), this,
                  [this](const RespuestaServidor& r) { respuestaSorteos(r); });
}

auto_calcular::~auto_calcular()
{
    delete ui;
}

// ---- clock, indicator, files ---------------------------------------------------------

void auto_calcular::respuestaHora(const RespuestaServidor& respuesta)
{
    if (respuesta.contenido().isEmpty())
        QMessageBox::information(this, QStringLiteral("Atensión"),
                                 QStringLiteral("No se pudo sincronizar el reloj con el Servidor"));
}

void auto_calcular::mhora()
{
    ui->lineEdit_hora->setText(horaParpadeante(horaServidor));
    ajustarCampo(ui->lineEdit_hora);
    if (!animar)
        return;
    if (++indiceAnimacion >= marcosAnimacion.size())
        indiceAnimacion = 0;
    ui->lineEdit_contador->setText(marcosAnimacion.at(indiceAnimacion));
}

void auto_calcular::listFilesTXT()
{
    ui->tableWidget_txt->setRowCount(0);
    for (const QString& nombre : archivosTexto())
        agregarFila(ui->tableWidget_txt, {nombre});
}

void auto_calcular::wBlur(bool blurred)
{
    if (blurred)
        setGraphicsEffect(new QGraphicsBlurEffect(this));
    else
        setGraphicsEffect(nullptr);
}

void auto_calcular::on_pushButton_salir_clicked()
{
    close();
}

// ---- script queue ----------------------------------------------------------------------

void auto_calcular::ejecutarPython()
{
    colaScripts.clear();
    fechaActual = QDate::currentDate();
    if (!horaDeScripts(horaServidor))
        return;
    colaScripts = colaDeScripts(listaJuegos);
}

void auto_calcular::pyExe()
{
    ui->label_mensaje->setText(QString());
    if (!colaScripts.isEmpty()) {
        const DecisionCola d = pasoCola(colaScripts, &indiceScript, proceso->isOpen());
        if (d.paso == PasoCola::Cerrar) {
            // Ends the script if it still runs; nothing starts on this tick.
            proceso->close();
        } else {
            ui->label_mensaje->setText(QStringLiteral("Ejecutando ") + d.script);
            // An argument list, never a shell: the name is one argument whatever it holds.
            proceso->start(programa, {d.script}, QIODevice::ReadWrite);
        }
        calcular();
    }
    cargarResultados();
}

// ---- draws -------------------------------------------------------------------------------

bool auto_calcular::juegoEnTabla(const QString& nombre) const
{
    for (int fila = 0; fila < ui->tableWidget_juegos->rowCount(); ++fila) {
        const QTableWidgetItem* celda = ui->tableWidget_juegos->item(fila, 0);
        if (celda && celda->text() == nombre)
            return true;
    }
    return false;
}

void auto_calcular::respuestaSorteos(const RespuestaServidor& respuesta)
{
    if (!respuesta.respondio()) {
        ui->label_mensaje->setText(QString());
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor\n"
                                             "No se pudieron cargar los Sorteos"));
        return;
    }
    const QString texto = respuesta.texto;
    if (texto.isEmpty())
        return;
    listaSorteos.clear();
    colaScripts.clear();
    animar = true;
    for (const LineaSorteoAuto& l : leerSorteosAuto(texto)) {
        if (!juegoEnTabla(l.juego.nombre)) {
            agregarFila(ui->tableWidget_juegos, {l.juego.nombre, l.juego.marcaAuto});
            listaJuegos.append(l.juego);
            if (juegoConScript(l.juego))
                colaScripts.append(archivoScript(l.juego));
        }
        listaSorteos.append(l.sorteo);
    }
    ui->tableWidget_falta->setRowCount(0);
    for (const SorteoAuto& s : qAsConst(listaSorteos))
        agregarFila(ui->tableWidget_falta, {etiquetaPendiente(s)});
    // Files left from an earlier run must not be awarded.
    for (const JuegoAuto& j : qAsConst(listaJuegos))
        if (juegoConScript(j))
            QFile::remove(archivoResultados(j));
    ui->label_mensaje->setText(QString());
}

// ---- results -------------------------------------------------------------------------------

void auto_calcular::cargarResultados()
{
    if (fechaActual != fechaResultados) {
        fechaResultados = fechaActual;
        limpiarResultados();
    }
    const int numero = ++pedidoResultados;
    const QDate fecha = fechaResultados;
    pedirServidor(gestorResultados, urlTexto(QStringLiteral("cargarresultados.php")), this,
                  [this, numero, fecha](const RespuestaServidor& r) {
                      respuestaResultados(r, numero, fecha);
                  });
}

void auto_calcular::limpiarResultados()
{
    ui->tableWidget_resultados->setRowCount(0);
    listaResultados.clear();
}

void auto_calcular::respuestaResultados(const RespuestaServidor& respuesta, int numero,
                                        const QDate& fecha)
{
    // Another day's list, or one older than what is shown, is not today's state.
    if (fecha != fechaResultados || numero < resultadosAplicados)
        return;
    resultadosAplicados = numero;
    QTableWidget* tabla = ui->tableWidget_resultados;
    if (!respuesta.respondio()) {
        tabla->setEnabled(false);
        return;
    }
    const QString texto = respuesta.texto;
    tabla->setEnabled(!texto.isEmpty());
    if (!texto.isEmpty()) {
        limpiarResultados();
        for (SorteoAuto& s : listaSorteos)
            s.resultadoSorteo.clear();
        for (const ResultadoAuto& r : leerResultadosAuto(texto)) {
            agregarFila(tabla, {textoSorteoResultado(r), textoResultado(r), textoHoraCalculo(r)});
            listaResultados.append(r);
        }
        ajustarCifras(tabla, {1, 2}, {0});
    }
    llenarPendientes(marcarPendientes(&listaSorteos, listaResultados));
}

void auto_calcular::llenarPendientes(const QStringList& etiquetas)
{
    ui->tableWidget_falta->setRowCount(0);
    for (const QString& e : etiquetas)
        agregarFila(ui->tableWidget_falta, {e});
}

// ---- awarding ------------------------------------------------------------------------------

void auto_calcular::anotar(const QString& linea)
{
    ui->textEdit_info->append(linea);
}

void auto_calcular::calcular()
{
    fechaActual = QDate::currentDate();
    for (const JuegoAuto& j : qAsConst(listaJuegos)) {
        if (!juegoConScript(j))
            continue;
        const QStringList lineas =
            lineasVigentes(consumirArchivo(archivoResultados(j)), fechaActual);
        for (const Premiacion& p : premiacionesDe(lineas, listaResultados, listaSorteos)) {
            anotar(QLatin1Char('<') + horaCorta() + QStringLiteral("> Premiando :"));
            anotar(p.etiqueta + QStringLiteral(" -> ") + p.numero);
            pedirServidor(gestorPremiar,
                          urlTexto(QStringLiteral("autopremiar.php"), consultaAutopremiar(p)), this,
                          [this, p](const RespuestaServidor& r) { respuestaPremio(r, p); });
        }
    }
}

void auto_calcular::respuestaPremio(const RespuestaServidor& respuesta, const Premiacion& p)
{
    if (premioAceptado(respuesta.contenido()))
        return;
    const QString sorteo =
        p.etiqueta.isEmpty() ? p.juego + QLatin1Char('-') + p.sorteo : p.etiqueta;
    anotar(QLatin1Char('<') + horaCorta() + QStringLiteral("> No se premió : ") + sorteo +
           QStringLiteral(" -> ") + p.numero);
}
