/*
 * Checks how the reports' text replies become figures, with no window and no server.
 * leerReporteVentas() cuts a reply at its markers into games, percentages by bank and game, and
 * sales; figurasBanca() and figurasLinea() then derive the money from the sales that found a
 * percentage. leerVentasBancas() reads the simpler reply of one line per agency and adds it up by
 * bank. The index of codes, the amounts and the sale times have tests of their own, mostly about
 * bad input, which is expected to give a neutral value instead of an error.
 */
#include "core/indicevistas.h"
#include "core/respuesta.h"
#include "guiones/lecturareportex.h"
#include "guiones/lecturaventasbancas.h"

#include <QTest>

namespace {

using Figuras = QVector<double>;

// The order here is the one the expected figures are written in, so changing one means changing
// the other.
Figuras comoLista(const FigurasVenta& f)
{
    return {f.ventaBruta, f.comision, f.ventaNeta, f.premios, f.utilidad, f.participacion, f.saldo};
}

QStringList nombresBancas(const ReporteVentas& r)
{
    QStringList n;
    for (const BancaReporte& b : r.bancasReporte)
        n << b.codigoBanca + QLatin1Char('-') + b.nombreBanca;
    return n;
}

} // namespace

// The reports' reply reading and sums, without a window.
class tst_lecturareportes : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a reply, the banks expected in order, their figures, and how many sale lines
    // were kept.
    void bancaYJuego_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("bancas");
        // Per bank: gross, commission, net, prizes, profit, participation, balance.
        QTest::addColumn<QVector<Figuras>>("figuras");
        QTest::addColumn<int>("lineas");

        // Already includes the marker that closes the games' section, so each row goes on with the
        // percentages.
        const QString juegos = QStringLiteral("G,Fauna\nH,Granja\n_FIN_\n");
        // 10 % of 1000 is 100, which leaves 900 net; less 300 in prizes the profit is 600. The
        // participation is 50 % of that, 300, and the balance is the remaining 300.
        QTest::newRow("10 % y 50 %, premios 300")
            << juegos + "B,G,10,50\n_FIN_\nB,Banca B,G,1000,300\n"
            << QStringList{"B-Banca B"} << QVector<Figuras>{{1000, 100, 900, 300, 600, 300, 300}}
            << 1;
        // Prizes above the net make a loss, 900 - 1200 = -300, and the participation follows the
        // sign: the loss is shared as well.
        QTest::newRow("premios 1200")
            << juegos + "B,G,10,50\n_FIN_\nB,Banca B,G,1000,1200\n"
            << QStringList{"B-Banca B"}
            << QVector<Figuras>{{1000, 100, 900, 1200, -300, -150, -150}} << 1;
        // The percentages apply line by line and the results are added: participation 300 + 75 =
        // 375, and balance 900 - 375 = 525. The bank keeps the name from its first line.
        QTest::newRow("dos juegos de una banca")
            << juegos +
                   "B,G,10,50\nB,H,20,25\n_FIN_\nB,Banca B,G,1000,300\nB,Otro nombre,H,500,100\n"
            << QStringList{"B-Banca B"} // H: commission 100, net 400, profit 300, participation 75.
            << QVector<Figuras>{{1500, 200, 1300, 400, 900, 375, 525}} << 2;
        // A sale counts when its bank and game have a percentage together. B with H and C with G
        // have none, so both lines are dropped and C doesn't even appear as a bank.
        QTest::newRow("banca y juego sin porcentajes")
            << juegos +
                   "B,G,10,50\n_FIN_\nB,Banca B,G,1000,300\nB,Banca B,H,700,0\nC,Banca C,G,900,0\n"
            << QStringList{"B-Banca B"} << QVector<Figuras>{{1000, 100, 900, 300, 600, 300, 300}}
            << 1;
        // The commission has to be above 0 for a line to count. B has 0 and -5 and disappears; C
        // has 1 % and stays, with 10 of 1000.
        QTest::newRow("comision 0 o negativa no cuenta")
            << juegos + "B,G,0,50\nB,H,-5,50\nC,G,1,0\n_FIN_\nB,Banca B,G,1000,0\n"
                        "B,Banca B,H,1000,0\nC,Banca C,G,1000,0\n"
            << QStringList{"C-Banca C"} << QVector<Figuras>{{1000, 10, 990, 0, 990, 0, 990}} << 1;
        // Banks come in the order of their first sale, not by code nor in the order of the
        // percentages. Bank 02 sells 100 and 300, so its gross is 400.
        QTest::newRow("orden de primera aparicion")
            << juegos +
                   "01,G,10,0\n02,G,10,0\n_FIN_\n02,Dos,G,100,0\n01,Uno,G,200,0\n02,Dos,G,300,0\n"
            << QStringList{"02-Dos", "01-Uno"}
            << QVector<Figuras>{{400, 40, 360, 0, 360, 0, 360}, {200, 20, 180, 0, 180, 0, 180}}
            << 3;
        // The second entry replaces the first whole: 20 % makes 200 of commission, and 10 % of the
        // 500 profit makes 50.
        QTest::newRow("ultimo porcentaje repetido gana")
            << juegos + "B,G,10,50\nB,G,20,10\n_FIN_\nB,Banca B,G,1000,300\n"
            << QStringList{"B-Banca B"} << QVector<Figuras>{{1000, 200, 800, 300, 500, 50, 450}}
            << 1;
        // A missing participation or prize reads as 0. The line with just "B" has an empty game,
        // which finds no percentage, so one line is kept.
        QTest::newRow("lineas cortas: lo que falta es vacio o 0")
            << juegos + "B,G,10\n_FIN_\nB,Banca B,G,1000\nB\n\n"
            << QStringList{"B-Banca B"} << QVector<Figuras>{{1000, 100, 900, 0, 900, 0, 900}} << 1;
        // "diez" reads as 0, so B has no valid commission and is dropped. C has one, so its line
        // counts even though both of its amounts read as 0.
        QTest::newRow("montos que no son numeros")
            << juegos + "B,G,diez,50\nC,G,10,x\n_FIN_\nB,Banca B,G,1000,0\nC,Banca C,G,mil,inf\n"
            << QStringList{"C-Banca C"} << QVector<Figuras>{{0, 0, 0, 0, 0, 0, 0}} << 1;
        // The third marker ends the reading, so the 5000 after it adds nothing.
        QTest::newRow("una cuarta seccion no se lee")
            << juegos + "B,G,10,50\n_FIN_\nB,Banca B,G,1000,300\n_FIN_\nB,Banca B,G,5000,0\n"
            << QStringList{"B-Banca B"} << QVector<Figuras>{{1000, 100, 900, 300, 600, 300, 300}}
            << 1;
        // "_" alone is no marker; a marker inside a line ends the section there.
        QTest::newRow("marca a mitad de linea")
            << juegos + "B,G,10,50\n_FIN_\nB,Banca_B,G,1000,300\n"
                        "B,Banca B,G,500,0_FIN_B,Banca B,G,7000,0\nB,Banca B,G,9,0\n"
            << QStringList{"B-Banca_B"} << QVector<Figuras>{{1500, 150, 1350, 300, 1050, 525, 525}}
            << 2;
        // "_FIN" lacks its last underscore, so it is no marker, just a short line that doesn't
        // count. "_FIN_,x" does start with the marker, and the sale after it is left out.
        QTest::newRow("marca al empezar una linea")
            << juegos + "B,G,10,50\n_FIN_\nB,Banca B,G,1000,300\n_FIN\n_FIN_,x\nB,B,G,1,0\n"
            << QStringList{"B-Banca B"} << QVector<Figuras>{{1000, 100, 900, 300, 600, 300, 300}}
            << 1;
        // The last line counts without a newline behind it.
        QTest::newRow("un solo retorno de carro al final no es linea")
            << juegos + "B,G,10,50\n_FIN_\nB,Banca B,G,1000,300" << QStringList{"B-Banca B"}
            << QVector<Figuras>{{1000, 100, 900, 300, 600, 300, 300}} << 1;
    }

    void bancaYJuego()
    {
        QFETCH(QString, respuesta);
        QFETCH(QStringList, bancas);
        QFETCH(QVector<Figuras>, figuras);
        QFETCH(int, lineas);
        const ReporteVentas r = leerReporteVentas(respuesta);
        QVERIFY(r.conVentas);
        QCOMPARE(nombresBancas(r), bancas);
        QVector<Figuras> vistas;
        for (const BancaReporte& b : r.bancasReporte)
            vistas << comoLista(figurasBanca(b));
        QCOMPARE(vistas, figuras);
        QCOMPARE(r.lineasVenta.size(), lineas);
    }

    void lineasDeUnaBanca()
    {
        // Five sale lines, numbered from 0 in the order of the reply. X has a percentage but no
        // entry among the games, so its sale counts while its name stays empty.
        const ReporteVentas r = leerReporteVentas(
            "G,Fauna\nH,Granja\nG,Fauna Nueva\n_FIN_\nB,G,10,50\nB,H,20,25\nC,G,10,0\nB,X,10,0\n"
            "_FIN_\nB,Banca B,G,1000,300\nC,Banca C,G,50,0\nB,Banca B,H,500,100\n"
            "B,Banca B,G,10,0\nB,Banca B,X,100,0\n");
        // The argument is the bank's position in the report, not its code. B's lines stay in reply
        // order although C's sale comes between them.
        QCOMPARE(r.lineasDeBanca(0), QVector<int>({0, 2, 3, 4}));
        QCOMPARE(r.lineasDeBanca(1), QVector<int>({1}));
        // Position 2 is past the last bank and gives an empty list.
        QCOMPARE(r.lineasDeBanca(2), QVector<int>());
        const LineaVenta& h = r.lineasVenta.at(2);
        QCOMPARE(h.banca, 0);
        QCOMPARE(r.codigoBanca(h), QStringLiteral("B"));
        QCOMPARE(r.codigoJuego(h), QStringLiteral("H"));
        // 20 % of 500 is 100 and leaves 400; less 100 in prizes, 300; 25 % of that is 75, and 225
        // remain.
        QCOMPARE(comoLista(figurasLinea(h)), Figuras({500, 100, 400, 100, 300, 75, 225}));
        // The last entry of a repeated game wins; a game absent from section 0 has no name.
        QCOMPARE(r.nombreJuego(u"G"), QStringLiteral("Fauna Nueva"));
        QCOMPARE(r.nombreJuego(u"H"), QStringLiteral("Granja"));
        QCOMPARE(r.nombreJuego(u"X"), QString());
        // The repeated game is stored twice; it is the lookup by code that settles on the later
        // entry.
        QCOMPARE(r.juegosReporte.size(), 3);
        QCOMPARE(r.porcentajes.size(), 4);
        // C and H both exist, but not as a pair, so the lookup gives null. Callers must check
        // before using the result, as the next line can do without because B and H are there.
        QVERIFY(!r.porcentaje(u"C", u"H"));
        QCOMPARE(r.porcentaje(u"B", u"H")->porcParticipacion, 25.0);
    }

    void indiceDeCodigos()
    {
        IndiceVistas indice;
        // -1 means that the key is absent, also in an index that has never been filled.
        QCOMPARE(indice.valor(u"B"), -1);
        // Two-part keys cut at different places are different keys.
        indice.poner(u"ab", u"c", 1);
        indice.poner(u"a", u"bc", 2);
        indice.poner(u"abc", {}, 3);
        // The empty text is a key like any other and isn't confused with an absent one.
        indice.poner(u"", {}, 4);
        QCOMPARE(indice.valor(u"ab", u"c"), 1);
        QCOMPARE(indice.valor(u"a", u"bc"), 2);
        QCOMPARE(indice.valor(u"abc"), 3);
        QCOMPARE(indice.valor(u""), 4);
        // The first part of a two-part key can't be found by itself.
        QCOMPARE(indice.valor(u"ab"), -1);
        indice.poner(u"ab", u"c", 5); // the last one wins
        QCOMPARE(indice.valor(u"ab", u"c"), 5);
        // Many keys: the table grows and keeps every one.
        QStringList codigos;
        // The list is complete before its texts are used as keys, and it outlives the lookups.
        for (int i = 0; i < 3000; ++i)
            codigos << QString::number(i);
        for (int i = 0; i < codigos.size(); ++i)
            indice.poner(codigos.at(i), u"G", i);
        int bien = 0;
        // Adds 1 when the pair gives its own number and the code alone gives nothing. One
        // comparison of the total then covers all 3000 keys.
        for (int i = 0; i < codigos.size(); ++i)
            bien += indice.valor(codigos.at(i), u"G") == i && indice.valor(codigos.at(i)) == -1;
        QCOMPARE(bien, codigos.size());
        // A key from before the growth must still be found.
        QCOMPARE(indice.valor(u"a", u"bc"), 2);
        indice.vaciar();
        QCOMPARE(indice.valor(u"a", u"bc"), -1);
    }

    void releerReutiliza()
    {
        // Reading into a report that held an earlier reply leaves nothing of it.
        ReporteVentas r =
            leerReporteVentas("G,Fauna\n_FIN_\nB,G,10,50\nC,G,10,0\n_FIN_\nB,Banca B,G,1000,300\n"
                              "C,Banca C,G,50,0\n");
        QCOMPARE(r.bancasReporte.size(), 2);
        // The second reply sells G for bank B without giving it a percentage. If the first reply's
        // "B,G,10,50" survived, B would show up again, so its absence proves that the old
        // percentages were cleared.
        leerReporteVentas("H,Granja\n_FIN_\nC,H,20,0\n_FIN_\nC,Otra C,H,100,0\n"
                          "B,Banca B,G,1000,300\n",
                          r);
        QCOMPARE(nombresBancas(r), QStringList({"C-Otra C"}));
        QCOMPARE(comoLista(figurasBanca(r.bancasReporte.at(0))),
                 Figuras({100, 20, 80, 0, 80, 0, 80}));
        QCOMPARE(r.lineasVenta.size(), 1);
        QCOMPARE(r.nombreJuego(u"G"), QString());
        QCOMPARE(r.nombreJuego(u"H"), QStringLiteral("Granja"));
        QVERIFY(!r.porcentaje(u"B", u"G"));
        // An empty reply clears the report too, instead of leaving the previous one standing.
        leerReporteVentas(QString(), r);
        QVERIFY(!r.conVentas);
        QVERIFY(r.lineasVenta.isEmpty());
        QVERIFY(r.porcentajes.isEmpty());
    }

    void sinVentas_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<int>("juegos");
        QTest::addColumn<int>("porcentajes");
        QTest::newRow("vacia") << QString() << 0 << 0;
        // "H" without a name still counts as a game, hence 2.
        QTest::newRow("solo juegos") << QStringLiteral("G,Fauna\nH") << 2 << 0;
        QTest::newRow("sin tercera seccion")
            << QStringLiteral("G,Fauna\n_FIN_\nB,G,10,50\n") << 1 << 1;
        // Blank lines in the third section are not sales, so this equals a reply that has no such
        // section.
        QTest::newRow("tercera seccion sin lineas")
            << QStringLiteral("G,Fauna\n_FIN_\nB,G,10,50\n_FIN_\n\n\n") << 1 << 1;
    }

    void sinVentas()
    {
        QFETCH(QString, respuesta);
        QFETCH(int, juegos);
        QFETCH(int, porcentajes);
        const ReporteVentas r = leerReporteVentas(respuesta);
        QVERIFY(!r.conVentas);
        QCOMPARE(r.juegosReporte.size(), juegos);
        QCOMPARE(r.porcentajes.size(), porcentajes);
        QVERIFY(r.lineasVenta.isEmpty());
        QVERIFY(r.bancasReporte.isEmpty());
    }

    void ventasNoContadas()
    {
        // Lines that count for nothing are still sales: no "Sin ventas".
        const ReporteVentas r = leerReporteVentas("_FIN_\n_FIN_\nB,Banca B,G,1000,0\n");
        QVERIFY(r.conVentas);
        QVERIFY(r.bancasReporte.isEmpty());
    }

    void ventasBancas()
    {
        // Blank lines are skipped, but the short line "03,Este" is kept with its missing fields
        // empty or 0, which gives four agencies.
        const ResumenVentasBancas r =
            leerVentasBancas("01,Norte,0101,Agencia A,5,1234.5,0,-12.5,14:05:09\n"
                             "02,Sur,0201,Agencia B,3,1000000,0,100,08:00:00\n"
                             "\n"
                             "01,Norte Viejo,0102,Agencia C,1,65.5,0,2.5,24:00:00\n"
                             "03,Este\n");
        QCOMPARE(r.agencias.size(), 4);
        const AgenciaVenta& a = r.agencias.at(0);
        QCOMPARE(a.banca, QStringLiteral("01-Norte"));
        QCOMPARE(a.agencia, QStringLiteral("0101-Agencia A"));
        QCOMPARE(a.ventaBruta, 1234.5);
        QCOMPARE(a.comision, -12.5);
        QCOMPARE(a.horaUltimaVenta, QTime(14, 5, 9));
        // 24:00:00 is not a valid time of day. The line stays, with an invalid time, and its
        // amounts still count.
        QVERIFY(!r.agencias.at(2).horaUltimaVenta.isValid());
        QCOMPARE(r.agencias.at(3).banca, QStringLiteral("03-Este"));
        // Code and name are both empty, so just the dash that joins them is left.
        QCOMPARE(r.agencias.at(3).agencia, QStringLiteral("-"));
        QCOMPARE(r.agencias.at(3).ventaBruta, 0.0);

        QCOMPARE(r.bancasVenta.size(), 3);
        const BancaVenta& uno = r.bancasVenta.at(0);
        QCOMPARE(uno.codigo, QStringLiteral("01"));
        // The later "Norte Viejo" for the same code adds its agency and amounts but doesn't rename
        // the bank.
        QCOMPARE(uno.nombre, QStringLiteral("Norte"));
        QCOMPARE(uno.agencias, 2);
        // 1234.5 + 65.5 = 1300, and below, -12.5 + 2.5 = -10.
        QCOMPARE(uno.ventaBruta, 1300.0);
        QCOMPARE(uno.comision, -10.0);
        QCOMPARE(r.bancasVenta.at(1).codigo, QStringLiteral("02"));
        QCOMPARE(r.bancasVenta.at(1).agencias, 1);
        QCOMPARE(r.bancasVenta.at(2).codigo, QStringLiteral("03"));
        // 1300 + 1000000 + 0. The commission is -10 + 100 + 0 = 90.
        QCOMPARE(r.totalVenta, 1001300.0);
        QCOMPARE(r.totalComision, 90.0);
    }

    void ventasBancasVacia()
    {
        const ResumenVentasBancas r = leerVentasBancas(QString());
        QVERIFY(r.agencias.isEmpty());
        QVERIFY(r.bancasVenta.isEmpty());
        QCOMPARE(r.totalVenta, 0.0);
    }

    // Text that isn't wholly a number gives 0, never the part that could be read: "12abc" is 0,
    // not 12. Blanks around the number are allowed.
    void montos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("valor");
        QTest::newRow("decimal") << "1234.5" << 1234.5;
        QTest::newRow("negativo") << "-12.5" << -12.5;
        QTest::newRow("signo mas") << "+7.25" << 7.25;
        QTest::newRow("blancos alrededor") << " 10 " << 10.0;
        QTest::newRow("exponente") << "1e3" << 1000.0;
        QTest::newRow("sin entero") << ".5" << 0.5;
        QTest::newRow("punto al final") << "5." << 5.0;
        QTest::newRow("vacio") << "" << 0.0;
        // The decimal sign is the point, whatever the language of the console.
        QTest::newRow("coma decimal") << "1,5" << 0.0;
        QTest::newRow("letras detras") << "12abc" << 0.0;
        QTest::newRow("texto") << "mil" << 0.0;
        QTest::newRow("dos signos") << "+-3" << 0.0;
        QTest::newRow("infinito") << "inf" << 0.0;
        // Too large for a double: it gives 0 and not infinity, which would spoil any sum it
        // entered.
        QTest::newRow("desborde") << "1e999" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << 0.0;
        // Digits outside ASCII are refused even though Unicode counts them as digits.
        QTest::newRow("digitos arabes") << QString::fromUtf8("\u0661\u0662") << 0.0;
        // Eighty digits, to see that length alone neither cuts the number nor, in the next row,
        // hides a bad last character.
        QTest::newRow("muy largo") << QString(80, QLatin1Char('1')) << 1.1111111111111111e79;
        QTest::newRow("muy largo y malo") << QString(80, QLatin1Char('1')) + "x" << 0.0;
    }

    void montos()
    {
        QFETCH(QString, campo);
        QFETCH(double, valor);
        // QCOMPARE allows doubles a tiny relative difference, which the eighty-digit row may need.
        // Against an expected 0 there is no such margin: the value must be exactly 0.
        QCOMPARE(leerMonto(campo), valor);
    }

    void horaVenta_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("tarde") << "14:05:09"
                               << "2:05 pm";
        // The seconds are dropped, not rounded, so 09:59:59 stays at 9:59.
        QTest::newRow("manana") << "09:59:59"
                                << "9:59 am";
        QTest::newRow("mediodia") << "12:00:00"
                                  << "12:00 pm";
        // Hour 0 shows as 12 am, and noon above as 12 pm.
        QTest::newRow("medianoche") << "00:30:00"
                                    << "12:30 am";
        QTest::newRow("vacia") << ""
                               << "";
        // The format is strict: seconds and two-digit hours are required, and anything else shows
        // as an empty text.
        QTest::newRow("sin segundos") << "14:05"
                                      << "";
        QTest::newRow("un digito") << "4:05:09"
                                   << "";
        QTest::newRow("fuera de rango") << "25:00:00"
                                        << "";
        QTest::newRow("letras") << "ab:cd:ef"
                                << "";
    }

    void horaVenta()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        // Reading and writing are tested as a chain: a time that can't be read comes out invalid,
        // and an invalid time is written as nothing.
        QCOMPARE(textoHoraVenta(leerHoraVenta(campo)), texto);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(tst_lecturareportes)
#include "tst_lecturareportes.moc"
