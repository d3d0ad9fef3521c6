// The liability chart drawn from hand-made figures: 38 animal numbers and 1,000 numbers.

#include "core/globales.h"
#include "exportar/ventanariesgo.h"

#include <QLabel>
#include <QTest>
#include <QtCharts>

using namespace QtCharts;

namespace {

// The prize is passed in and not worked out from the amount, so a test can put a bar above or
// below the net sale at will.
BarraRiesgo barra(const QString& numero, const QString& nombre, int jugadas, double monto,
                  double premio, bool ganador = false)
{
    BarraRiesgo b;
    b.numero = numero;
    b.nombre = nombre;
    b.jugadas = jugadas;
    b.monto = monto;
    b.premio = premio;
    b.ganador = ganador;
    return b;
}

// Relies on the bars being the first series added to the chart. Gives null if the chart has no
// series or the first one is of another type.
QStackedBarSeries* barrasDe(VentanaRiesgo& v)
{
    return qobject_cast<QStackedBarSeries*>(v.grafico()->series().value(0));
}

// Copies a bar set into a vector so that a whole set can be compared at once.
QVector<double> valores(QBarSet* s)
{
    QVector<double> r;
    for (int i = 0; i < s->count(); ++i)
        r << s->at(i);
    return r;
}

// The texts of the horizontal axis as drawn: Qt Charts cuts a label that does not fit
// to "...".
QStringList etiquetasDibujadas(VentanaRiesgo& v, const QStringList& buscadas)
{
    // Axis labels are text items of the chart's scene. Besides the texts sought, anything holding
    // "..." is kept, so a cut label makes the list differ from the expected one. The result is
    // sorted because the scene gives its items in stacking order, not from left to right.
    QStringList vistas;
    for (QGraphicsItem* item : v.grafico()->scene()->items()) {
        if (auto* texto = dynamic_cast<QGraphicsTextItem*>(item)) {
            const QString t = texto->toPlainText();
            if (buscadas.contains(t) || t.contains(QStringLiteral("...")))
                vistas << t;
        }
    }
    vistas.sort();
    return vistas;
}

} // namespace

class tst_ventanariesgo : public QObject {
    Q_OBJECT

private slots:
    // The console's money format, as the login sets it.
    void initTestCase() { decimales = 2; }

    void animalesConGanador()
    {
        RiesgoSorteo r;
        r.ventaNeta = 1000;
        r.conResultado = true;
        r.ganador = QStringLiteral("07");
        r.animalGanador = QStringLiteral("Perico");
        for (int i = 0; i < 38; ++i)
            r.barras << barra(QString::number(i).rightJustified(2, QLatin1Char('0')),
                              QStringLiteral("Animal%1").arg(i), 1, 10, 300);
        // Number 05 pays 1,200, above the net sale of 1,000, and 07 is the winner with 1,215. The
        // other 36 stay at 300, below the line.
        r.barras[5] = barra(QStringLiteral("05"), QStringLiteral("León"), 4, 40, 1200);
        r.barras[7] = barra(QStringLiteral("07"), QStringLiteral("Perico"), 3, 40.5, 1215, true);
        VentanaRiesgo v;
        v.mostrar(r, QStringLiteral("Fauna 10:00 AM"));
        v.resize(1000, 560);
        v.show();
        QStackedBarSeries* barras = barrasDe(v);
        QVERIFY(barras);
        // The third set, for the winner, is there because the draw has a result; without one there
        // are two.
        QCOMPARE(barras->count(), 3);
        const QList<QBarSet*> sets = barras->barSets();
        // Each number in one set: below the line blue, above it red, the winner green.
        QVector<double> bajo(38, 300), sobre(38, 0), ganador(38, 0);
        // The sets are stacked, so a number has its prize in one set and zero in the others;
        // otherwise its bar would be taller than its prize. The winner goes only in its own set,
        // although 1,215 is above the line too.
        bajo[5] = 0;
        sobre[5] = 1200;
        bajo[7] = 0;
        ganador[7] = 1215;
        QCOMPARE(valores(sets.at(0)), bajo);
        QCOMPARE(valores(sets.at(1)), sobre);
        QCOMPARE(valores(sets.at(2)), ganador);
        QCOMPARE(sets.at(1)->color(), QColor(204, 0, 0));
        auto* ejeX = qobject_cast<QBarCategoryAxis*>(v.grafico()->axes(Qt::Horizontal).value(0));
        QVERIFY(ejeX);
        QCOMPARE(ejeX->count(), 38);
        QCOMPARE(ejeX->at(7), QStringLiteral("07"));
        // The second series is the net sale, level because both its ends are at 1,000.
        auto* linea = qobject_cast<QLineSeries*>(v.grafico()->series().value(1));
        QVERIFY(linea);
        QCOMPARE(linea->at(0).y(), 1000.0);
        QCOMPARE(linea->at(1).y(), 1000.0);
        QVERIFY(v.findChild<QLabel*>(QStringLiteral("label_nota"))->isHidden());
        QVERIFY(v.findChild<QLabel*>(QStringLiteral("label_resumen"))
                    ->text()
                    .contains(QStringLiteral("Ganador: 07 Perico")));

        // Hovering a bar names it.
        emit barras->hovered(true, 7, sets.at(2));
        // The signal is emitted by hand, so no mouse position is needed; index 7 picks the number.
        // The two decimals of the amounts follow from decimales being 2.
        QCOMPARE(v.findChild<QLabel*>(QStringLiteral("label_detalle"))->text(),
                 QStringLiteral("07 Perico: 3 jugadas, monto 40.50, premio 1,215.00"));
        emit barras->hovered(false, 7, sets.at(2));
        QVERIFY(v.findChild<QLabel*>(QStringLiteral("label_detalle"))->text().isEmpty());
        // Grabbing the window makes it paint in full, so the drawing code runs as well.
        QVERIFY(!v.grab().isNull());
    }

    // The limit over each bar; a number without one breaks the line.
    void lineaDeLimite()
    {
        RiesgoSorteo r;
        r.ventaNeta = 100;
        // Bars 0 and 1 share a limit, bar 2 has none, and bars 3 and 4 have different ones. That
        // covers a level stretch, a gap and a step.
        const QVector<std::optional<double>> limites{150.0, 150.0, std::nullopt, 900.0, 80.0};
        for (int i = 0; i < limites.size(); ++i) {
            r.barras << barra(QString::number(i), QString(), 1, 10, 300);
            r.barras.last().limite = limites.at(i);
        }
        VentanaRiesgo v;
        v.mostrar(r, QStringLiteral("Fauna 10:00 AM"));
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // A broken limit line is several series of the same name, so they are gathered by name and
        // not by position.
        QVector<QLineSeries*> piezas;
        for (QAbstractSeries* s : v.grafico()->series())
            if (s->name() == QStringLiteral("Límite"))
                piezas << qobject_cast<QLineSeries*>(s);
        QCOMPARE(piezas.size(), 2);
        // Each number gives two points at its limit, half a unit to either side of its bar: bar 0
        // runs from -0.5 to 0.5 and bar 1 from 0.5 to 1.5.
        QCOMPARE(piezas.at(0)->pointsVector(),
                 (QVector<QPointF>{{-0.5, 150}, {0.5, 150}, {0.5, 150}, {1.5, 150}}));
        // The drop from 900 to 80 happens at 3.5, the border between bars 3 and 4, within one
        // piece.
        QCOMPARE(piezas.at(1)->pointsVector(),
                 (QVector<QPointF>{{2.5, 900}, {3.5, 900}, {3.5, 80}, {4.5, 80}}));
        // Every piece has its own legend marker, but only one may be visible, or the legend would
        // name the limit twice.
        int marcas = 0;
        for (QAbstractSeries* s : piezas)
            for (QLegendMarker* m : v.grafico()->legend()->markers(s))
                marcas += m->isVisible();
        QCOMPARE(marcas, 1);
        // The axis reaches the highest limit.
        auto* ejeY = qobject_cast<QValueAxis*>(v.grafico()->axes(Qt::Vertical).value(0));
        // The prizes are 300 and the net sale 100, so only the limit can push the axis to 900.
        QVERIFY(ejeY->max() >= 900);
    }

    void milNumerosConNota()
    {
        RiesgoSorteo r;
        r.ventaNeta = 500;
        r.omitidas = 950;
        for (int i = 0; i < 50; ++i)
            r.barras << barra(QString::number(999 - i), QString(), 1, 1, 1000 - i);
        VentanaRiesgo v;
        v.mostrar(r, QStringLiteral("Triple 10:00 AM"));
        v.resize(1000, 560);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QStringList numeros;
        for (const BarraRiesgo& b : r.barras)
            numeros << b.numero;
        // Sorted to match the order in which etiquetasDibujadas returns the labels.
        numeros.sort();
        // Every one of the 50 labels readable whole, none cut.
        QTRY_COMPARE(etiquetasDibujadas(v, numeros), numeros);
        QStackedBarSeries* barras = barrasDe(v);
        QCOMPARE(barras->count(), 2); // no result: no winner set
        QCOMPARE(barras->barSets().at(0)->count(), 50);
        QLabel* nota = v.findChild<QLabel*>(QStringLiteral("label_nota"));
        // isHidden tells whether the label itself was hidden, whatever the state of its window.
        QVERIFY(!nota->isHidden());
        QCOMPARE(nota->text(), QStringLiteral("Se muestran los 50 números de mayor premio; 950 "
                                              "números más no se muestran."));
        // Redrawn from nothing: the chart is emptied, not stacked on the old one.
        v.mostrar(RiesgoSorteo(), QString());
        // With no numbers the bar series is still there, its first set empty, and the chart has
        // two series in all, so nothing of the first drawing is left.
        QCOMPARE(v.grafico()->series().size(), 2);
        QCOMPARE(barrasDe(v)->barSets().at(0)->count(), 0);
        QVERIFY(nota->isHidden());
    }
};

QTEST_MAIN(tst_ventanariesgo)
#include "tst_ventanariesgo.moc"
