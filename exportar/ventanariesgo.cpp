/*
 * Draws the prizes of a draw's numbers as coloured bars, with lines for the net sale and the
 * limits, inside a view that scrolls sideways. The constructor builds the lasting chart and view;
 * mostrar then replaces the series, axes and texts on each call. It also keeps a copy of the data,
 * which senalar reads when the mouse enters a bar, so bar positions and the copy's indices must
 * stay the same.
 */
#include "exportar/ventanariesgo.h"

#include "core/globales.h"
#include "ui_riesgonumero.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QToolTip>
#include <QtCharts>

using namespace QtCharts;

namespace {

const QColor azul(52, 101, 164);
const QColor rojo(204, 0, 0);
const QColor verde(46, 160, 67);
const QColor ambar(230, 150, 0);

// Room around the plot, and what a label needs beside its own text (the text item's
// margins and Qt Charts' padding).
constexpr int margenEjes = 120;
constexpr int holguraEtiqueta = 12;

QString dinero(double v)
{
    return formatoNumero(v, decimales);
}

// The limit over each bar as a step line; a run of bars without a limit breaks it
// into pieces.
QVector<QLineSeries*> lineasLimite(const QVector<BarraRiesgo>& barras)
{
    // The pieces have no owner until mostrar adds them to the chart.
    QVector<QLineSeries*> piezas;
    QLineSeries* actual = nullptr;
    for (int i = 0; i < barras.size(); ++i) {
        if (!barras.at(i).limite) {
            actual = nullptr;
            continue;
        }
        if (!actual) {
            actual = new QLineSeries;
            actual->setName(QStringLiteral("Límite"));
            actual->setPen(QPen(ambar, 2));
            piezas << actual;
        }
        const double l = *barras.at(i).limite;
        // Bar i is centred on x = i and its category reaches half a unit each way. Limits 100 and
        // 200 on bars 0 and 1 give (-0.5,100), (0.5,100), (0.5,200), (1.5,200): the shared x draws
        // the vertical step.
        actual->append(i - 0.5, l);
        actual->append(i + 0.5, l);
    }
    return piezas;
}

} // namespace

VentanaRiesgo::VentanaRiesgo(QWidget* parent) : QWidget(parent), ui(new Ui::VentanaRiesgo)
{
    ui->setupUi(this);
    // A window of its own, above the monitor that owns it.
    setWindowFlag(Qt::Window);
    grafico_ = new QChart;
    grafico_->setAnimationOptions(QChart::NoAnimation);
    grafico_->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, and the scroll area below takes over the view, so the
    // destructor has only the ui object to delete.
    vista_ = new QChartView(grafico_, ui->widget_grafico);
    vista_->setObjectName(QStringLiteral("vistaGrafico"));
    vista_->setRenderHint(QPainter::Antialiasing);
    auto* desplazamiento = new QScrollArea(ui->widget_grafico);
    desplazamiento->setObjectName(QStringLiteral("desplazamientoGrafico"));
    // Lets the view fill the area while there is room; once the minimum width set in mostrar
    // exceeds it, the horizontal bar appears.
    desplazamiento->setWidgetResizable(true);
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazamiento->setWidget(vista_);
    ui->layout_grafico->addWidget(desplazamiento);
}

VentanaRiesgo::~VentanaRiesgo()
{
    delete ui;
}

void VentanaRiesgo::mostrar(const RiesgoSorteo& riesgo, const QString& sorteo)
{
    riesgo_ = riesgo;
    grafico_->removeAllSeries();
    // removeAxis hands the axis back to us; the series went with removeAllSeries.
    for (QAbstractAxis* eje : grafico_->axes()) {
        grafico_->removeAxis(eje);
        delete eje;
    }
    ui->label_sorteo->setText(sorteo);
    ui->label_detalle->clear();

    const int n = riesgo.barras.size();
    // Qt 5 colours a bar set as a whole: one set per colour, stacked, each bar in one.
    auto* bajo = new QBarSet(QStringLiteral("Bajo la venta neta"));
    auto* sobre = new QBarSet(QStringLiteral("Sobre la venta neta"));
    auto* ganador = new QBarSet(QStringLiteral("Ganador"));
    bajo->setColor(azul);
    sobre->setColor(rojo);
    ganador->setColor(verde);
    QStringList categorias;
    // Starts at the net sale so that its line fits even when all prizes are lower.
    double maximo = riesgo.ventaNeta;
    for (const BarraRiesgo& b : riesgo.barras) {
        categorias << b.numero;
        // Each bar adds a value to all three sets, zero in the two that are not its own, so an
        // index means the same number in each. With a net sale of 1000, a prize of 1500 goes to
        // the red set, or to the green one if it is the winner.
        const bool arriba = b.premio > riesgo.ventaNeta;
        *bajo << (!b.ganador && !arriba ? b.premio : 0.0);
        *sobre << (!b.ganador && arriba ? b.premio : 0.0);
        *ganador << (b.ganador ? b.premio : 0.0);
        maximo = qMax(maximo, b.premio);
    }
    auto* barras = new QStackedBarSeries;
    barras->setBarWidth(0.8);
    barras->append(bajo);
    barras->append(sobre);
    // Without a result the winner set is left out of the legend too, and as no series owns it, it
    // must be deleted here.
    if (riesgo.conResultado)
        barras->append(ganador);
    else
        delete ganador;
    grafico_->addSeries(barras);

    auto* linea = new QLineSeries;
    linea->setName(QStringLiteral("Venta neta %1").arg(dinero(riesgo.ventaNeta)));
    linea->setPen(QPen(Qt::black, 2, Qt::DashLine));
    linea->append(-0.5, riesgo.ventaNeta);
    // Ends at the right edge of the last bar: 2.5 for three bars. With no bars it still spans one
    // unit, from -0.5 to 0.5.
    linea->append(qMax(n, 1) - 0.5, riesgo.ventaNeta);
    grafico_->addSeries(linea);

    const QVector<QLineSeries*> limites = lineasLimite(riesgo.barras);
    for (QLineSeries* l : limites) {
        grafico_->addSeries(l);
        // A limit may lie above the highest prize, so it also counts towards the top of the axis.
        for (const QPointF& p : l->points())
            maximo = qMax(maximo, p.y());
    }

    auto* ejeX = new QBarCategoryAxis;
    ejeX->append(categorias);
    QFont chica = ejeX->labelsFont();
    chica.setPointSize(7);
    ejeX->setLabelsFont(chica);
    // Qt Charts cuts a label wider than its category to "...": three-digit numbers need
    // more room than a window's width gives 50 bars, so the chart grows and scrolls.
    int ancho = 0;
    for (const QString& c : categorias)
        ancho = qMax(ancho, QFontMetrics(chica).horizontalAdvance(c));
    // For 50 bars and a widest label of 15 pixels this is 120 + 50 * (15 + 12) = 1470.
    vista_->setMinimumWidth(margenEjes + n * (ancho + holguraEtiqueta));
    auto* ejeY = new QValueAxis;
    // Leaves a tenth of headroom, so a maximum of 2000 gives 2200; when all is zero the top is 1,
    // which avoids an empty range.
    ejeY->setRange(0, maximo > 0 ? maximo * 1.1 : 1);
    ejeY->setLabelFormat(QStringLiteral("%.0f"));
    ejeY->setLabelsFont(chica);
    grafico_->addAxis(ejeX, Qt::AlignBottom);
    grafico_->addAxis(ejeY, Qt::AlignLeft);
    // Series and axes must already be in the chart before they are attached. Sharing both axes
    // keeps the lines aligned with the bars.
    barras->attachAxis(ejeX);
    barras->attachAxis(ejeY);
    linea->attachAxis(ejeX);
    linea->attachAxis(ejeY);
    for (int i = 0; i < limites.size(); ++i) {
        limites.at(i)->attachAxis(ejeX);
        limites.at(i)->attachAxis(ejeY);
        // One entry in the legend for all the pieces.
        if (i > 0)
            for (QLegendMarker* m : grafico_->legend()->markers(limites.at(i)))
                m->setVisible(false);
    }
    // The series is new on each call, and the previous connection went with the old series, so
    // hovers are not reported twice. The set is ignored because the index alone identifies the
    // number.
    connect(barras, &QStackedBarSeries::hovered, this,
            [this](bool dentro, int indice, QBarSet*) { senalar(dentro, indice); });

    ui->label_resumen->setText(
        QStringLiteral("Venta neta: %1   Números sobre la venta neta: %2%3")
            .arg(dinero(riesgo.ventaNeta))
            .arg(riesgo.sobreVentaNeta())
            .arg(riesgo.conResultado
                     ? QStringLiteral("   Ganador: %1 %2").arg(riesgo.ganador, riesgo.animalGanador)
                     : QString()));
    ui->label_nota->setText(
        riesgo.omitidas > 0
            ? QStringLiteral("Se muestran los %1 números de mayor premio; %2 números más no se "
                             "muestran.")
                  .arg(n)
                  .arg(riesgo.omitidas)
            : QString());
    ui->label_nota->setVisible(riesgo.omitidas > 0);
}

void VentanaRiesgo::senalar(bool dentro, int indice)
{
    // Leaving a bar arrives here as well, with dentro false, and clears both the label and the
    // tooltip.
    if (!dentro || indice < 0 || indice >= riesgo_.barras.size()) {
        ui->label_detalle->clear();
        QToolTip::hideText();
        return;
    }
    const BarraRiesgo& b = riesgo_.barras.at(indice);
    const QString texto = QStringLiteral("%1 %2: %3 jugadas, monto %4, premio %5")
                              .arg(b.numero, b.nombre)
                              .arg(b.jugadas)
                              .arg(dinero(b.monto), dinero(b.premio));
    ui->label_detalle->setText(texto);
    QToolTip::showText(QCursor::pos(), texto, vista_);
}
