// What each number of a draw would pay, from the number summary of a sales pass.

#include "monitor/riesgomonitor.h"

#include <QTest>

namespace {

// The amount goes in twice, as a number in valor and as two-decimal text in monto, so 40.5 also
// becomes "40.50".
FilaNumero numero(const QString& n, const QString& nombre, double monto, int jugadas)
{
    FilaNumero f;
    f.numero = n;
    f.nombre = nombre;
    f.valor = monto;
    f.monto = QString::number(monto, 'f', 2);
    f.jugadas = jugadas;
    return f;
}

} // namespace

class tst_riesgonumeros : public QObject {
    Q_OBJECT

private slots:
    // The prizes come out as 300, 1,215 and 60, so bars in the order 0, 07, 12 show that a draw
    // with few numbers keeps number order and is not sorted by prize.
    void animalesEnOrdenDeNumero()
    {
        PasadaVentas p;
        p.numeros << numero("0", "Delfín", 10, 2) << numero("07", "Perico", 40.5, 3)
                  << numero("12", "Caballo", 2, 1);
        p.ventaNetaSorteo = 1000;
        const RiesgoSorteo r = riesgoSorteo(p, 30);
        QCOMPARE(r.barras.size(), 3);
        QCOMPARE(r.omitidas, 0);
        QCOMPARE(r.ventaNeta, 1000.0);
        // 10 x 30 = 300, 40.50 x 30 = 1,215, 2 x 30 = 60.
        QCOMPARE(r.barras.at(0).numero, QStringLiteral("0"));
        QCOMPARE(r.barras.at(0).premio, 300.0);
        QCOMPARE(r.barras.at(1).numero, QStringLiteral("07"));
        QCOMPARE(r.barras.at(1).nombre, QStringLiteral("Perico"));
        QCOMPARE(r.barras.at(1).jugadas, 3);
        QCOMPARE(r.barras.at(1).monto, 40.5);
        QCOMPARE(r.barras.at(1).premio, 1215.0);
        QCOMPARE(r.barras.at(2).premio, 60.0);
        // Counts the numbers whose prize is above the net sale of 1,000; only 07 with 1,215 is.
        QCOMPARE(r.sobreVentaNeta(), 1);
        QVERIFY(!r.conResultado);
        for (const BarraRiesgo& b : r.barras)
            QVERIFY(!b.ganador);
    }

    void ganadorMarcado()
    {
        PasadaVentas p;
        p.numeros << numero("05", "León", 1, 1) << numero("06", "Rana", 1, 1);
        p.conResultado = true;
        p.ganador = QStringLiteral("06");
        p.animalGanador = QStringLiteral("Rana");
        const RiesgoSorteo r = riesgoSorteo(p, 30);
        QVERIFY(r.conResultado);
        // The winner is found by its number: only the bar "06" may carry the mark, and its
        // neighbour with the same amount must not.
        QVERIFY(!r.barras.at(0).ganador);
        QVERIFY(r.barras.at(1).ganador);
        QCOMPARE(r.animalGanador, QStringLiteral("Rana"));
    }

    void milNumerosLosCincuentaMayores()
    {
        // Number i plays i + 1 (000 plays 1, 999 plays 1,000), but 500 plays 2,000.
        PasadaVentas p;
        // Numbers are padded to three digits, so 7 becomes "007". The 2,000 on 500 breaks the
        // rising amounts, which shows that the bars are ordered by prize and not by number.
        for (int i = 0; i < 1000; ++i)
            p.numeros << numero(QString::number(i).rightJustified(3, QLatin1Char('0')), QString(),
                                i == 500 ? 2000 : i + 1, 1);
        p.ventaNetaSorteo = 500000;
        const RiesgoSorteo r = riesgoSorteo(p, 600);
        QCOMPARE(r.barras.size(), 50);
        QCOMPARE(r.omitidas, 950);
        // 500 first (2,000 x 600 = 1,200,000), then 999 down to 951.
        QCOMPARE(r.barras.at(0).numero, QStringLiteral("500"));
        QCOMPARE(r.barras.at(0).premio, 1200000.0);
        QCOMPARE(r.barras.at(1).numero, QStringLiteral("999"));
        QCOMPARE(r.barras.at(1).premio, 600000.0);
        // One place goes to 500 and the other 49 to 999 down to 951.
        QCOMPARE(r.barras.at(49).numero, QStringLiteral("951"));
        // Above 500,000: 500, and 999 down to 833 (which plays 834: 834 x 600 = 500,400),
        // 168 numbers of which 50 are shown.
        QCOMPARE(r.sobreVentaNeta(), 168);
        // All 50 bars shown are above the net sale, the lowest being 951 with 952 x 600 = 571,200,
        // so 168 - 50 = 118 of those above it are left out.
        QCOMPARE(r.omitidasSobre, 118);
    }

    // All 60 numbers pay 5 x 10 = 50, so the prize cannot decide which 50 are kept. The lower
    // numbers win the tie: 000 to 049 stay and 050 to 059 are left out.
    void empatesEnOrdenDeNumero()
    {
        PasadaVentas p;
        for (int i = 0; i < 60; ++i)
            p.numeros << numero(QString::number(i).rightJustified(3, QLatin1Char('0')), QString(),
                                5, 1);
        const RiesgoSorteo r = riesgoSorteo(p, 10);
        QCOMPARE(r.barras.size(), 50);
        QCOMPARE(r.omitidas, 10);
        QCOMPARE(r.barras.first().numero, QStringLiteral("000"));
        QCOMPARE(r.barras.last().numero, QStringLiteral("049"));
    }

    void sinJugadas()
    {
        // A pass with no rows must give an empty result with zero counts.
        const RiesgoSorteo r = riesgoSorteo(PasadaVentas(), 30);
        QVERIFY(r.barras.isEmpty());
        QCOMPARE(r.omitidas, 0);
        QCOMPARE(r.sobreVentaNeta(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_riesgonumeros)
#include "tst_riesgonumeros.moc"
