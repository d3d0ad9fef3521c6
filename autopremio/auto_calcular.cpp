#include "autopremio/auto_calcular.h"

#include "autopremio/archivosauto.h"
#include "core/globales.h"
#include "exportar/menutablas.h"
#include "ui_auto_calcular.h"
#include "ventanas/tablas.h"

#include <QDebug>
#include <QGraphicsBlurEffect>
#include <QMessageBox>
#include <QTimer>

namespace {

// The row count read before the insertion is the index of the new row. The table takes ownership
// of the items.
void agregarFila(QTableWidget* tabla, const QStringList& textos)
{
    const int fila = tabla->rowCount();
    tabla->insertRow(fila);
    for (int c = 0; c < textos.size(); ++c)
        tabla->setItem(fila, c, new QTableWidgetItem(textos.at(c)));
}

// The session's clock: the computer's day, the working day every window shares and the
// server's time the main window keeps.
class RelojSesion : public RelojCiclo {
public:
    QDate hoy() const override { return QDate::currentDate(); }
    QDate fechaSesion() const override { return fechaActual; }
    void ponerFechaSesion(const QDate& fecha) override { fechaActual = fecha; }
    QTime hora() const override { return horaServidor; }
};

} // namespace

auto_calcular::auto_calcular(QWidget* parent)
    : QDialog(parent), ui(new Ui::auto_calcular), relojSesion(new RelojSesion),
      titulo(QStringLiteral("Auto-premiación"))
{
    ui->setupUi(this);
    setWindowTitle(titulo);
    ciclo = new CicloAuto(relojSesion.get(), this);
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

    horaServidor = QTime::currentTime();
    marcosAnimacion =
        QStringList{QStringLiteral("|..."), QStringLiteral(".|.."), QStringLiteral("..|."),
                    QStringLiteral("...|"), QStringLiteral("..|."), QStringLiteral(".|..")};

    connect(ciclo, &CicloAuto::relojSinSincronizar, this, [this] {
        QMessageBox::information(this, QStringLiteral("Atensión"),
                                 QStringLiteral("No se pudo sincronizar el reloj con el Servidor"));
    });
    connect(ciclo, &CicloAuto::sorteosSinRespuesta, this, [this] {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No hubo respuesta del servidor\n"
                                             "No se pudieron cargar los Sorteos"));
    });
    connect(ciclo, &CicloAuto::mensaje, ui->label_mensaje, &QLabel::setText);
    connect(ciclo, &CicloAuto::juegoNuevo, this, [this](const JuegoAuto& j) {
        agregarFila(ui->tableWidget_juegos, {j.nombre, j.marcaAuto});
    });
    connect(ciclo, &CicloAuto::pendientes, this, &auto_calcular::llenarPendientes);
    connect(ciclo, &CicloAuto::resultadosCambiados, this, &auto_calcular::mostrarResultados);
    connect(ciclo, &CicloAuto::resultadosDisponibles, ui->tableWidget_resultados,
            &QWidget::setEnabled);
    connect(ciclo, &CicloAuto::anotacion, this, &auto_calcular::anotar);

    const QVector<QPair<int, void (auto_calcular::*)()>> tics{
        {200, &auto_calcular::listFilesTXT},
        {1000, &auto_calcular::mhora},
        {10000, &auto_calcular::pyExe}};
    for (const auto& r : tics) {
        auto* reloj = new QTimer(this);
        connect(reloj, &QTimer::timeout, this, r.second);
        reloj->start(r.first);
        relojes << reloj;
    }
    ciclo->iniciar();
}

auto_calcular::~auto_calcular()
{
    delete ui;
}

// ---- clock, indicator, files ---------------------------------------------------------

void auto_calcular::mhora()
{
    ui->lineEdit_hora->setText(horaParpadeante(horaServidor));
    ajustarCampo(ui->lineEdit_hora);
    if (!ciclo->animando())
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
    // Installing an effect deletes the previous one and nullptr removes it, so repeated calls do
    // not pile effects up.
    if (blurred)
        setGraphicsEffect(new QGraphicsBlurEffect(this));
    else
        setGraphicsEffect(nullptr);
}

void auto_calcular::on_pushButton_salir_clicked()
{
    close();
}

void auto_calcular::on_pushButton_detener_clicked()
{
    if (!ciclo->activo())
        return;
    for (QTimer* reloj : qAsConst(relojes))
        reloj->stop();
    ciclo->detener();
    ui->pushButton_detener->setEnabled(false);
    emit cicloDetenido();
}

// ---- the cycle -------------------------------------------------------------------------

void auto_calcular::ejecutarPython()
{
    ciclo->prepararCola();
}

void auto_calcular::pyExe()
{
    ciclo->tic();
}

void auto_calcular::cargarResultados()
{
    ciclo->cargarResultados();
}

void auto_calcular::limpiarResultados()
{
    ciclo->limpiarResultados();
}

void auto_calcular::calcular()
{
    ciclo->calcular();
}

void auto_calcular::mostrarResultados(const QVector<ResultadoAuto>& resultados)
{
    QTableWidget* tabla = ui->tableWidget_resultados;
    tabla->setRowCount(0);
    for (const ResultadoAuto& r : resultados)
        agregarFila(tabla, {textoSorteoResultado(r), textoResultado(r), textoHoraCalculo(r)});
    ajustarCifras(tabla, {1, 2}, {0});
}

void auto_calcular::llenarPendientes(const QStringList& etiquetas)
{
    ui->tableWidget_falta->setRowCount(0);
    for (const QString& e : etiquetas)
        agregarFila(ui->tableWidget_falta, {e});
}

void auto_calcular::anotar(const QString& linea)
{
    ui->textEdit_info->append(linea);
}
