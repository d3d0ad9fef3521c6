// Each number's liability against its limit on a small hand-worked draw, the limit
// scripts' replies, and the alerts a live monitor raises.

#include "core/globales.h"
#include "monitor/limitesmonitor.h"

#include <QTest>

namespace {

// Keeps the amount both as a number and as its two-decimal text, which have to agree.
FilaNumero numero(const QString& n, double monto)
{
    FilaNumero f;
    f.numero = n;
    f.valor = monto;
    f.monto = QString::number(monto, 'f', 2);
    f.jugadas = 1;
    return f;
}

// Pays 30 per 1. Limits: 1,000.00 for every number of every draw, 300.00 for 07 in
// every draw, 0 for 12 in S1, 5.00 for everything of S2.
const QVector<LimiteNumero> limitesDia{{QString(), QString(), 100000},
                                       {QString(), QStringLiteral("07"), 30000},
                                       {QStringLiteral("S1"), QStringLiteral("12"), 0},
                                       {QStringLiteral("S2"), QString(), 500}};

PasadaVentas dia(double monto05, double monto06)
{
    PasadaVentas p;
    p.numeros << numero("01", 10) << numero("05", monto05) << numero("06", monto06)
              << numero("07", 10) << numero("08", 40) << numero("12", 0.5);
    return p;
}

} // namespace

class tst_limitesmonitor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { decimales = 2; }

    void porcentajesYNiveles()
    {
        // Limits go in as whole cents and come out in currency units: 30000 for number 07 is read
        // back as 300.0. The most specific limit wins, so 07 and 12 do not get the general
        // 1,000.00.
        const QVector<RiesgoNumero> r =
            riesgosNumeros(dia(26.67, 26.66), 30, limitesDia, QStringLiteral("S1"));
        QCOMPARE(r.size(), 6);
        // The percentage is UTF-8 text because of the infinity sign, and the number doubles as the
        // failure message.
        struct Esperado {
            const char* numero;
            double riesgo;
            double limite;
            const char* porcentaje;
            NivelLimite nivel;
        };
        // 05 and 06 sit on either side of the 80 % step, one cent of sales apart; 07 lands exactly
        // on 100 % and already counts as reached.
        const Esperado esperados[] = {
            {"01", 300.0, 1000.0, "30.00", NivelLimite::normal},
            {"05", 800.10, 1000.0, "80.01", NivelLimite::cerca},    // 26.67 x 30
            {"06", 799.80, 1000.0, "79.98", NivelLimite::normal},   // 26.66 x 30
            {"07", 300.0, 300.0, "100.00", NivelLimite::alcanzado}, // its own limit
            {"08", 1200.0, 1000.0, "120.00", NivelLimite::alcanzado},
            {"12", 15.0, 0.0, "\u221E", NivelLimite::alcanzado}, // closed in S1
        };
        // The rows come back in the order they were given. QCOMPARE allows doubles a small
        // relative tolerance, so products such as 26.67 x 30 need not be exact.
        for (int i = 0; i < 6; ++i) {
            const Esperado& e = esperados[i];
            QCOMPARE(r.at(i).numero, QString::fromLatin1(e.numero));
            QCOMPARE(r.at(i).riesgo, e.riesgo);
            // Checked before it is dereferenced below, as a number without a limit holds none.
            QVERIFY(r.at(i).limite);
            QCOMPARE(*r.at(i).limite, e.limite);
            QCOMPARE(textoPorcentaje(r.at(i)), QString::fromUtf8(e.porcentaje));
            QVERIFY2(r.at(i).nivel == e.nivel, e.numero);
        }
        // In S3 only the game's and 07's limits hold; with no limit there is no figure.
        const QVector<RiesgoNumero> s3 =
            riesgosNumeros(dia(1, 1), 30, limitesDia, QStringLiteral("S3"));
        // The zero limit of 12 belongs to S1 alone. Here 0.5 x 30 = 15.00 is set against 1,000.00,
        // which is 1.50 %.
        QCOMPARE(*s3.at(5).limite, 1000.0);
        QCOMPARE(textoPorcentaje(s3.at(5)), QStringLiteral("1.50"));
        const QVector<RiesgoNumero> libre = riesgosNumeros(dia(1, 1), 30, {}, QStringLiteral("S1"));
        QVERIFY(!libre.at(0).limite);
        QCOMPARE(textoPorcentaje(libre.at(0)), QString());
        QVERIFY(libre.at(0).nivel == NivelLimite::normal);
        // A zero limit with nothing sold is reached too: the number cannot sell.
        QVERIFY(nivelLimite(porcentajeLimite(0, 0)) == NivelLimite::alcanzado);
    }

    // One watcher is kept through all the steps, since what it remembers from earlier passes is
    // what is being tested. It remembers by draw key: the last step, under the key of S3, raises
    // 05, 06, 07 and 08 afresh, while 12 stays quiet at 1.50 %.
    void alertaUnaVezPorNumeroYNivel()
    {
        VigiaLimites vigia;
        const QString clave = QStringLiteral("2026-03-10|A1|S1");
        // 01 at 30 % and 06 at 79.98 % are below the first step and stay silent; the other four
        // alerts come in the order of the rows.
        const auto primera =
            vigia.revisar(clave, riesgosNumeros(dia(26.67, 26.66), 30, limitesDia, "S1"));
        QStringList vistas;
        for (const AlertaLimite& a : primera)
            vistas << a.texto;
        QCOMPARE(
            vistas,
            (QStringList{QStringLiteral("05: en el 80.01% del límite (800.10 de 1,000.00)"),
                         QStringLiteral("07: alcanzó el 100.00% del límite (300.00 de 300.00)"),
                         QStringLiteral("08: alcanzó el 120.00% del límite (1,200.00 de 1,000.00)"),
                         QString::fromUtf8("12: alcanzó el \u221E% del límite (15.00 de 0.00)")}));
        // The same figures again: nothing new.
        QVERIFY(vigia.revisar(clave, riesgosNumeros(dia(26.67, 26.66), 30, limitesDia, "S1"))
                    .isEmpty());
        // 05 reaches 100 %, 06 passes 80 %: one alert each, at its new level.
        const auto tercera =
            vigia.revisar(clave, riesgosNumeros(dia(34, 27), 30, limitesDia, "S1"));
        // 34 x 30 = 1,020.00 is 102 % and 27 x 30 = 810.00 is 81 %. 07, 08 and 12 have not changed
        // level, so they are not repeated.
        QCOMPARE(tercera.size(), 2);
        QCOMPARE(tercera.at(0).numero, QStringLiteral("05"));
        QVERIFY(tercera.at(0).nivel == NivelLimite::alcanzado);
        QCOMPARE(tercera.at(1).numero, QStringLiteral("06"));
        QVERIFY(tercera.at(1).nivel == NivelLimite::cerca);
        // Falling back under a level and rising again does not announce it twice.
        QVERIFY(vigia.revisar(clave, riesgosNumeros(dia(1, 1), 30, limitesDia, "S1")).size() == 0);
        // The pass before dropped both numbers to 3 % (1 x 30 of 1,000.00). Nothing is raised on
        // the way back, so a level once announced stays announced even after a fall.
        QVERIFY(vigia.revisar(clave, riesgosNumeros(dia(34, 27), 30, limitesDia, "S1")).isEmpty());
        // Another draw is watched on its own.
        QCOMPARE(vigia
                     .revisar(QStringLiteral("2026-03-10|A1|S3"),
                              riesgosNumeros(dia(34, 27), 30, limitesDia, "S3"))
                     .size(),
                 4);
    }

    // The closing _FIN_ line tells an empty list from a reply that was cut short. One bad row
    // refuses the whole reply, so limits are not applied in part.
    void respuestasDeLimites_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("leida");
        QTest::addColumn<int>("cuantos");
        QTest::newRow("vacía con fin") << "_FIN_\n" << true << 0;
        // Fields are draw, number and amount; an empty draw or number means all of them, so the
        // first row is the general limit.
        QTest::newRow("tres") << ",,1000.00\n,00,0.07\nS1,03,12.34\n_FIN_\n" << true << 3;
        QTest::newRow("sin fin") << ",,1000.00\n" << false << 0;
        QTest::newRow("cortada") << ",,1000.00\nS1,0" << false << 0;
        QTest::newRow("nada") << "" << false << 0;
        QTest::newRow("monto con signo") << ",,-5.00\n_FIN_\n" << false << 0;
        QTest::newRow("tres decimales") << ",,5.001\n_FIN_\n" << false << 0;
        QTest::newRow("campos de más") << ",,5.00,x\n_FIN_\n" << false << 0;
        QTest::newRow("página de error") << "<html>404</html>\n" << false << 0;
    }

    void respuestasDeLimites()
    {
        QFETCH(QString, texto);
        QFETCH(bool, leida);
        QFETCH(int, cuantos);
        // No value means the reply could not be read, which differs from a list read with no
        // limits in it; the count is compared only in the second case.
        const auto lista = leerLimites(texto);
        QCOMPARE(lista.has_value(), leida);
        if (lista)
            QCOMPARE(lista->size(), cuantos);
    }

    void montosDeLimite()
    {
        // Amounts become integer cents. A single decimal is tenths, so "0.5" is 50 cents and not
        // 5.
        QCOMPARE(centimosLimite(QStringLiteral("1000")), std::optional<qint64>(100000));
        QCOMPARE(centimosLimite(QStringLiteral("0.5")), std::optional<qint64>(50));
        QCOMPARE(centimosLimite(QStringLiteral("12.34")), std::optional<qint64>(1234));
        // Refused are empty text, thousands commas, exponents, spaces, a point lacking digits on
        // either side, and a third decimal.
        for (const char* malo : {"", "1,000.00", "1e3", " 5", "5.", ".5", "1.234"})
            QVERIFY2(!centimosLimite(QString::fromLatin1(malo)), malo);
        // The cents keep their leading zero, and no thousands comma is written, as the reader
        // above would refuse it.
        QCOMPARE(textoLimite(123405), QStringLiteral("1234.05"));
    }
};

QTEST_MAIN(tst_limitesmonitor)
#include "tst_limitesmonitor.moc"
