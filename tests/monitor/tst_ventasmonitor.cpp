/*
 * Feeds short hand-written replies through the parsing functions into a ReferenciaMonitor, then
 * runs pasarVentas over sales text for one chosen draw and compares the result with sums done by
 * hand. The lookups come first because the pass takes names, commissions and drawn results from
 * them. Two shared fixtures, one for reference data and one for sales, serve most of the pass
 * tests, so a changed line there shifts expected figures in several of them. The remaining tests
 * cover rounding, unreadable fields and the figures for a number picked as a possible winner.
 */
#include "core/globales.h"
#include "monitor/eleccionnumero.h"
#include "monitor/referenciamonitor.h"
#include "monitor/ventasmonitor.h"

#include <QTest>

#include <random>

// The monitor's readers, lookups, sales pass and drill-down figures, without a window.
// Every expected figure is worked out by hand from the replies below.
class tst_ventasmonitor : public QObject {
    Q_OBJECT

    // Banks 01-03; agencies A (01111, 10 %), B (01112, 12.5 %), C (02211, no
    // commission); Fauna with draw 101 drawn as 12.
    static ReferenciaMonitor referencia()
    {
        // An agency's key is its bank and three parts glued together, so 01,1,1,1 becomes 01111.
        // Each line carries one commission for one game.
        ReferenciaMonitor r;
        r.ponerBancas(leerBancasActivas("01,Banca Uno\n02,Banca Dos\n03,Banca Tres\n"));
        // Agencia A has a second commission, 40 for game 02. The tests choose game 01, so a lookup
        // that ignored the game would show up as a wrong commission total.
        r.ponerAgencias(leerAgenciasMonitor("01,1,1,1,Agencia A,01,10\n"
                                            "01,1,1,1,Agencia A,02,40\n"
                                            "01,1,1,2,Agencia B,01,12.5\n"
                                            "02,2,1,1,Agencia C,01,\n"));
        // Numbers and names are matched by position: 0 is Delfin, 00 is Ballena, 05 is Jaguar and
        // 12 is Leon. The numbers 0 and 00 are both present on purpose, as they must stay
        // distinct.
        r.ponerAnimales(
            leerSorteosMonitor(
                "01;Fauna;1;1.00;30.00;0,00,05,12;Delfin,Ballena,Jaguar,Leon;101;8 AM\n")
                .animales);
        // The first line of a results reply is not read as a result, so the leading 1 has to stay
        // in front of the real line.
        r.ponerResultados(leerResultadosDia("1\n01,101,12\n"));
        return r;
    }

    static QString ventas()
    {
        // The fields are bank, time, three agency parts, ticket, draw, number, amount, prize,
        // deletion mark E and paid mark X. T3 and T8 are deleted: they are listed but not summed.
        // The blank line and the short T9 line give no row. T8 also comes from an agency that the
        // reference data does not know.
        return QStringLiteral("01,09:15:00,1,1,1,T1,102,05,200.00,0.00,,\n"
                              "01,09:20:00,1,1,1,T2,102,05,100.00,0.00,,X\n"
                              "01,09:25:00,1,1,2,T3,102,12,50.00,0.00,E,\n"
                              "\n"
                              "02,13:30:00,2,1,1,T4,102,00,1000000,0,,\n"
                              "01,08:10:00,1,1,1,T5,101,12,200.00,1500.00,,X\n"
                              "02,08:15:00,2,1,1,T6,101,05,300.00,0.00,,\n"
                              "01,10:10:00,1,1,2,T7,103,05,80.00,0.00,,\n"
                              "03,08:20:00,3,1,1,T8,101,05,40.00,0.00,E,\n"
                              "01,09:40:00,1,1,1,T9,102\n");
    }

    static QStringList columna(const QVector<FilaDetalle>& filas, QString FilaDetalle::*campo)
    {
        // The pointer to member picks the field, so one comparison checks both the values of a
        // column and the order of its rows.
        QStringList r;
        for (const FilaDetalle& f : filas)
            r << f.*campo;
        return r;
    }

private slots:
    // Qt Test calls this before each test function and each data row, so the global number of
    // decimals does not depend on which test ran earlier.
    void init() { decimales = 2; }

    void sorteosActivosYAnimales()
    {
        // Six lines give three entries. Game 02 is switched off by the 0 in its third field, game
        // 03 has that field empty, and game 04 is cut short after its numbers.
        const SorteosMonitor s =
            leerSorteosMonitor("01;Fauna;1;1.00;30.00;05,12;Jaguar,Leon;101;8 AM\n"
                               "01;Fauna;1;1.00;30.00;05,99;Otro,Nombre;102;9 AM\n"
                               "02;Granja;0;1;25;01;Gallo;201;8:30 AM\n"
                               "03;Triple;;1;600;000;Cero;301;8:15 AM\n"
                               "04;Corto;1;2;50;01\n"
                               "05;Doble;1;2.00;50.00;07,08;Siete;501;10 AM\n");
        QCOMPARE(s.entradas.size(), 3);
        QCOMPARE(s.entradas.at(0).etiqueta, QStringLiteral("Fauna 8 AM"));
        QCOMPARE(s.entradas.at(1).sorteo, QStringLiteral("102"));
        QCOMPARE(s.entradas.at(1).factor, 30.0);
        QCOMPARE(s.entradas.at(2).juego, QStringLiteral("05"));
        QCOMPARE(s.entradas.at(2).nombreJuego, QStringLiteral("Doble"));
        // The factor is the fifth field divided by the fourth: 50.00 / 2.00 = 25. For Fauna the
        // divisor is 1.00, so its 30.00 stays as it is.
        QCOMPARE(s.entradas.at(2).factor, 25.0);
        ReferenciaMonitor r;
        r.ponerAnimales(s.animales);
        // The first line of a game gives its animals; later ones add nothing.
        QCOMPARE(r.animal("01", "12"), QStringLiteral("Leon"));
        QCOMPARE(r.animal("01", "99"), QString());
        // Games that give no entry leave no animals behind either.
        QCOMPARE(r.animal("02", "01"), QString());
        QCOMPARE(r.animal("03", "000"), QString());
        QCOMPARE(r.animal("05", "07"), QStringLiteral("Siete"));
        // Game 05 lists two numbers but one name. The number without a partner yields an empty
        // name, and the list must not be read past its end.
        QCOMPARE(r.animal("05", "08"), QString());
    }

    void factorSinBase()
    {
        // A zero base cannot be divided by, and the second line has no numbers at all. Both keep
        // their entry and get factor 0, so the draw can still be chosen.
        const SorteosMonitor s = leerSorteosMonitor("01;Fauna;1;0;30;05;Jaguar;101;8 AM\n"
                                                    "01;Fauna;1;x;y;05;Jaguar;102;9 AM\n");
        QCOMPARE(s.entradas.size(), 2);
        QCOMPARE(s.entradas.at(0).factor, 0.0);
        QCOMPARE(s.entradas.at(1).factor, 0.0);
    }

    void juegoYNumeroNoSePegan()
    {
        ReferenciaMonitor r;
        // Glued without a separator, both pairs would read 123, and one animal would replace the
        // other. The lookup has to keep game and number apart.
        r.ponerAnimales({{"1", "23", "Uno-Veintitres"}, {"12", "3", "Doce-Tres"}});
        QCOMPARE(r.animal("1", "23"), QStringLiteral("Uno-Veintitres"));
        QCOMPARE(r.animal("12", "3"), QStringLiteral("Doce-Tres"));
    }

    void ultimaCoincidenciaGana()
    {
        ReferenciaMonitor r;
        // The line without a comma gives no bank. The repeated code 01 keeps both of its rows, so
        // there are three banks, and lookups by code lead to the later one at index 2.
        r.ponerBancas(leerBancasActivas("01,Primera\n02,Dos\n01,Segunda\nsolo\n"));
        QCOMPARE(r.banca("01"), QStringLiteral("Segunda"));
        QCOMPARE(r.indiceBanca("01"), 2);
        QCOMPARE(r.indiceBanca("02"), 1);
        QCOMPARE(r.indiceBanca("09"), -1);
        QCOMPARE(r.bancas().size(), 3);
        // The agency name follows the last full line for that key, whatever its game, while the
        // commission is replaced per game. So Otra is the name and 11 the rate for game 01, yet
        // the 15 for game 02 survives.
        r.ponerAgencias(leerAgenciasMonitor("01,1,1,1,Vieja,01,10\n01,1,1,1,Nueva,02,15\n"
                                            "01,1,1,1,Otra,01,11\n01,1,1\n"));
        QCOMPARE(r.agencia("01111"), QStringLiteral("Otra"));
        QCOMPARE(r.comisionAgencia("01111", "01"), QStringLiteral("11"));
        QCOMPARE(r.comisionAgencia("01111", "02"), QStringLiteral("15"));
        QCOMPARE(r.comisionAgencia("01111", "03"), QString());
        // The later line for draw 101 replaces 12 with 07. The line for draw 102 has no number, so
        // it must not count as a result; otherwise the draw would pass for a drawn one.
        r.ponerResultados(leerResultadosDia("3\n01,101,12\n\n01,101,07\n01,102\n"));
        QVERIFY(r.hayResultado("01", "101"));
        QCOMPARE(r.resultado("01", "101"), QStringLiteral("07"));
        QVERIFY(!r.hayResultado("01", "102"));
        QCOMPARE(r.resultado("01", "102"), QString());
    }

    void claveDeAgenciaPegada()
    {
        ReferenciaMonitor r;
        r.ponerAgencias(leerAgenciasMonitor("01,002,03,04,Pegada,01,10\n"));
        // The parts are glued exactly as sent, leading zeros included: 01 + 002 + 03 + 04 gives
        // 010020304.
        QCOMPARE(r.agencia("010020304"), QStringLiteral("Pegada"));
        // The same digits cut another way make the same key.
        const PasadaVentas p =
            pasarVentas("010,09:00:00,02,03,04,T1,101,05,100,0,,\n", r, {"01", "Fauna", "101"});
        QCOMPARE(p.detalle.size(), 1);
        QCOMPARE(p.detalle.at(0).agencia, QStringLiteral("Pegada"));
        // The commission is found through the same glued key: 10 % of 100 is 10.
        QCOMPARE(p.comisionSorteo, 10.0);
    }

    // Bank "01" with parts 002,03,04 and bank "010" with 02,03,04 glue to one agency key;
    // each drawn play still counts for its own bank, and each detail row names it.
    void bancaPropiaConClavePegada()
    {
        ReferenciaMonitor r;
        r.ponerBancas(leerBancasActivas("01,Banca Corta\n010,Banca Larga\n"));
        r.ponerAgencias(leerAgenciasMonitor("01,002,03,04,Pegada,01,10\n"));
        r.ponerResultados(leerResultadosDia("1\n01,101,12\n"));
        // Both plays find the agency's 10 %, but the accumulated figures must go by the bank field
        // of each line. Taking the bank from the shared key would put all 140 under one bank.
        const PasadaVentas p = pasarVentas("01,09:00:00,002,03,04,T1,101,05,100,0,,\n"
                                           "010,09:01:00,02,03,04,T2,101,12,40,700,,\n",
                                           r, {"01", "Fauna", "101"});
        QCOMPARE(columna(p.detalle, &FilaDetalle::clave),
                 QStringList({"010020304", "010020304"}));
        QCOMPARE(columna(p.detalle, &FilaDetalle::banca),
                 QStringList({"Banca Corta", "Banca Larga"}));
        QCOMPARE(p.acumulados.size(), 2);
        QCOMPARE(p.acumulados.at(0).bruta, 100.0);
        QCOMPARE(p.acumulados.at(0).comision, 10.0);
        QCOMPARE(p.acumulados.at(0).premios, 0.0);
        QCOMPARE(p.acumulados.at(0).utilidad, 90.0);
        QCOMPARE(p.acumulados.at(1).bruta, 40.0);
        QCOMPARE(p.acumulados.at(1).comision, 4.0);
        QCOMPARE(p.acumulados.at(1).premios, 700.0);
        // Profit is gross less commission less prizes: 40 - 4 - 700 = -664. Negative profit is
        // kept as it is.
        QCOMPARE(p.acumulados.at(1).utilidad, -664.0);
    }

    void resultadosDeUnaLinea_data()
    {
        // The first line is skipped by position, whatever it holds. A lone line shaped like a
        // result therefore gives 0 results, while an empty first line still uses up the skipped
        // place and lets the next line count.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cuantos");
        QTest::newRow("una linea con forma de resultado") << "01,101,12" << 0;
        QTest::newRow("vacia") << "" << 0;
        QTest::newRow("primera linea vacia") << "\n01,101,12" << 1;
        QTest::newRow("cuenta y dos") << "2\n01,101,12\n01,102,05\n" << 2;
    }

    void resultadosDeUnaLinea()
    {
        QFETCH(QString, texto);
        QFETCH(int, cuantos);
        QCOMPARE(leerResultadosDia(texto).size(), cuantos);
    }

    void horaDeVenta_data()
    {
        // Seconds are dropped, not rounded, so 13:05:59 stays 1:05 pm. Hour 0 shows as 12 am, and
        // a text that is no valid time gives an empty string.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("hora");
        QTest::newRow("manana") << "09:15:00"
                                << "9:15 am";
        QTest::newRow("tarde") << "13:05:59"
                               << "1:05 pm";
        QTest::newRow("medianoche") << "00:00:01"
                                    << "12:00 am";
        QTest::newRow("fuera de rango") << "25:00:00"
                                        << "";
        QTest::newRow("vacia") << ""
                               << "";
        QTest::newRow("texto") << "mediodia"
                               << "";
    }

    void horaDeVenta()
    {
        QFETCH(QString, texto);
        QFETCH(QString, hora);
        QCOMPARE(horaVenta(texto), hora);
        // The pass gives the same through its minute table.
        const PasadaVentas p = pasarVentas("01," + texto + ",1,1,1,T1,101,05,1,0,,\n", referencia(),
                                           {"01", "Fauna", "101"});
        // Reading row 0 also requires that a play with an unreadable time is still listed, with
        // its time left blank.
        QCOMPARE(p.detalle.at(0).hora, hora);
    }

    void sorteoSinResultado()
    {
        // Draw 102 has no result yet. It covers the case where the chosen draw has to be added to
        // the day's general figures, because the drawn total does not contain it.
        const PasadaVentas p = pasarVentas(ventas(), referencia(), {"01", "Fauna", "102"});
        // Sorted by number, reply order within one; the deleted play is listed.
        QCOMPARE(columna(p.detalle, &FilaDetalle::numero), QStringList({"00", "05", "05", "12"}));
        QCOMPARE(columna(p.detalle, &FilaDetalle::ticket), QStringList({"T4", "T1", "T2", "T3"}));
        QCOMPARE(columna(p.detalle, &FilaDetalle::banca),
                 QStringList({"Banca Dos", "Banca Uno", "Banca Uno", "Banca Uno"}));
        QCOMPARE(columna(p.detalle, &FilaDetalle::agencia),
                 QStringList({"Agencia C", "Agencia A", "Agencia A", "Agencia B"}));
        QCOMPARE(columna(p.detalle, &FilaDetalle::hora),
                 QStringList({"1:30 pm", "9:15 am", "9:20 am", "9:25 am"}));
        QCOMPARE(columna(p.detalle, &FilaDetalle::nombre),
                 QStringList({"Ballena", "Jaguar", "Jaguar", "Leon"}));
        // Detail amounts carry thousands separators, unlike the number totals checked below, which
        // show plain 1000000.00.
        QCOMPARE(columna(p.detalle, &FilaDetalle::monto),
                 QStringList({"1,000,000.00", "200.00", "100.00", "50.00"}));
        // X in the last field reads as Pagado and E in the one before it as Eliminado. A play with
        // neither mark has an empty state.
        QCOMPARE(columna(p.detalle, &FilaDetalle::estado),
                 QStringList({"", "", "Pagado", "Eliminado"}));
        // The raw amount is the parsed number written in short form, not the text that was sent:
        // 200.00 becomes 200 and 1000000 becomes 1e+06.
        QCOMPARE(columna(p.detalle, &FilaDetalle::montoCrudo),
                 QStringList({"1e+06", "200", "100", "50"}));
        QCOMPARE(columna(p.detalle, &FilaDetalle::clave),
                 QStringList({"02211", "01111", "01111", "01112"}));

        // Number 12 has no total because its one play, T3, is deleted. Number 05 joins T1 and T2:
        // 200 + 100 = 300 over two plays.
        QCOMPARE(p.numeros.size(), 2);
        QCOMPARE(p.numeros.at(0).numero, QStringLiteral("00"));
        QCOMPARE(p.numeros.at(0).nombre, QStringLiteral("Ballena"));
        QCOMPARE(p.numeros.at(0).monto, QStringLiteral("1000000.00"));
        QCOMPARE(p.numeros.at(0).jugadas, 1);
        QCOMPARE(p.numeros.at(1).monto, QStringLiteral("300.00"));
        QCOMPARE(p.numeros.at(1).jugadas, 2);

        // Agencies in first-play order, shown by key.
        QCOMPARE(p.agencias.size(), 2);
        QCOMPARE(p.agencias.at(0).clave, QStringLiteral("01111"));
        QCOMPARE(p.agencias.at(0).jugadas, 2);
        QCOMPARE(p.agencias.at(0).monto, 300.0);
        QCOMPARE(p.agencias.at(0).nombreBanca, QStringLiteral("Banca Uno"));
        QCOMPARE(p.agencias.at(1).clave, QStringLiteral("02211"));
        QCOMPARE(p.agencias.at(1).monto, 1000000.0);
        QCOMPARE(p.ordenAgencias, QVector<int>({0, 1}));
        QCOMPARE(p.filaAgencia.value("02211"), 1);

        // T1, T2 and T4 count: 200 + 100 + 1000000. Commission is 10 % of Agencia A's 300, which
        // is 30, and Agencia C adds none because its rate is empty.
        QCOMPARE(p.jugadasSorteo, 3);
        QCOMPARE(p.brutaSorteo, 1000300.0);
        QCOMPARE(p.comisionSorteo, 30.0);
        QCOMPARE(p.ventaNetaSorteo, 1000270.0);
        // Drawn: T5 (200, 10 %, prize 1500) and T6 (300, 0 %); T7's draw is open.
        QCOMPARE(p.brutaJugados, 500.0);
        QCOMPARE(p.comisionJugados, 20.0);
        QCOMPARE(p.premiosJugados, 1500.0);
        // The general figures are the drawn plays plus the chosen draw while it is still open: 500
        // + 1000300 gross and 20 + 30 commission. Profit is 1000750 - 1500 = 999250. T7's 80 stays
        // out, since its draw is neither drawn nor chosen.
        QCOMPARE(p.brutaGeneral, 1000800.0);
        QCOMPARE(p.comisionGeneral, 50.0);
        QCOMPARE(p.netaGeneral, 1000750.0);
        QCOMPARE(p.premiosGeneral, 1500.0);
        QCOMPARE(p.utilidadGeneral, 999250.0);
        QVERIFY(!p.conResultado);

        // There is one entry per reference bank, in reference order, fed by drawn plays and not by
        // the open chosen draw. Bank 01 has 200 - 20 = 180 net, then 180 - 1500 = -1320. Bank 03
        // stays at zero because T8 is deleted.
        QCOMPARE(p.acumulados.size(), 3);
        const AcumuladoBanca& uno = p.acumulados.at(0);
        QCOMPARE(uno.bruta, 200.0);
        QCOMPARE(uno.comision, 20.0);
        QCOMPARE(uno.neta, 180.0);
        QCOMPARE(uno.premios, 1500.0);
        QCOMPARE(uno.utilidad, -1320.0);
        QCOMPARE(p.acumulados.at(1).bruta, 300.0);
        QCOMPARE(p.acumulados.at(1).utilidad, 300.0);
        QCOMPARE(p.acumulados.at(2).bruta, 0.0);
    }

    void sorteoConResultado()
    {
        const PasadaVentas p = pasarVentas(ventas(), referencia(), {"01", "Fauna", "101"});
        QCOMPARE(columna(p.detalle, &FilaDetalle::ticket), QStringList({"T6", "T8", "T5"}));
        // T8's agency is unknown, so its name is blank, but the bank is looked up on its own and
        // still appears.
        QCOMPARE(columna(p.detalle, &FilaDetalle::agencia),
                 QStringList({"Agencia C", "", "Agencia A"}));
        QCOMPARE(columna(p.detalle, &FilaDetalle::banca),
                 QStringList({"Banca Dos", "Banca Tres", "Banca Uno"}));
        // T8 is listed but deleted, which leaves T6 and T5: 300 + 200 = 500.
        QCOMPARE(p.jugadasSorteo, 2);
        QCOMPARE(p.brutaSorteo, 500.0);
        QCOMPARE(p.comisionSorteo, 20.0);
        QCOMPARE(p.ventaNetaSorteo, 480.0);
        // The draw is already among the drawn ones.
        QCOMPARE(p.brutaGeneral, 500.0);
        QCOMPARE(p.comisionGeneral, 20.0);
        QCOMPARE(p.netaGeneral, 480.0);
        QCOMPARE(p.premiosGeneral, 1500.0);
        QCOMPARE(p.utilidadGeneral, -1020.0);
        QVERIFY(p.conResultado);
        QCOMPARE(p.ganador, QStringLiteral("12"));
        QCOMPARE(p.animalGanador, QStringLiteral("Leon"));
    }

    void sinResultadosNadaCuentaFuera()
    {
        ReferenciaMonitor r = referencia();
        r.ponerResultados({});
        // With no results nothing counts as drawn, so the bank figures are all zero. The chosen
        // draw still enters the general gross, and the plays of draws 101 and 103 do not.
        const PasadaVentas p = pasarVentas(ventas(), r, {"01", "Fauna", "102"});
        QCOMPARE(p.brutaJugados, 0.0);
        QCOMPARE(p.brutaGeneral, 1000300.0);
        for (const AcumuladoBanca& b : p.acumulados)
            QCOMPARE(b.bruta, 0.0);
    }

    void redondeoEnCadaSuma()
    {
        // Each play is added to the two-decimal figure the cell already shows.
        const PasadaVentas p = pasarVentas("01,09:00:00,1,1,1,T1,101,05,0.004,0,,\n"
                                           "01,09:00:01,1,1,1,T2,101,05,0.004,0,,\n"
                                           "01,09:00:02,1,1,1,T3,101,05,0.004,0,,\n"
                                           "01,09:00:03,1,1,1,T4,101,07,100,0,,\n"
                                           "01,09:00:04,1,1,1,T5,101,07,200,0,,\n"
                                           "01,09:00:05,1,1,1,T6,101,07,50,0,,\n",
                                           ReferenciaMonitor(), {"01", "Fauna", "101"});
        QCOMPARE(p.numeros.size(), 2);
        // Each 0.004 rounds back to 0.00 before the next one is added. Summing first would give
        // 0.012 and show 0.01, so the rounding cannot be moved to the end.
        QCOMPARE(p.numeros.at(0).monto, QStringLiteral("0.00"));
        QCOMPARE(p.numeros.at(0).jugadas, 3);
        QCOMPARE(p.numeros.at(1).monto, QStringLiteral("350.00"));
        QCOMPARE(p.numeros.at(1).jugadas, 3);
        QCOMPARE(sumarRedondeado(1.0, 0.004), 1.0);
        // The sum lies next to the tie 1500.005, and the expected figure is 1500.00, not 1500.01.
        QCOMPARE(sumarRedondeado(1499.995, 0.01), 1500.0);
    }

    // The fast paths give what Qt's conversions give, ties included.
    void redondeoComoQt()
    {
        // The fixed seed makes the engine produce the same numbers on each run, so a mismatch can
        // be repeated.
        std::mt19937 azar(3);
        std::uniform_int_distribution<int> centavos(0, 2000000);
        // 0.125, 0.375 and 2.625 are exact in binary and so are true ties at two decimals. Values
        // such as 1.005 and 2.675 only look like ties, since the stored double lies slightly to
        // one side. The negatives and 1e17 test sign and size.
        const double casos[] = {0.125, 0.375,  2.625, 1000.875, 0.005, 1.005,
                                2.675, -0.125, -1.5,  1e17,     0.0};
        for (double x : casos)
            QCOMPARE(sumarRedondeado(x, 0.0), QString::number(x, 'f', 2).toDouble());
        // One operand has three decimals and the other is a multiple of 1/8, so the sums fall at
        // many different distances from a rounding edge.
        for (int i = 0; i < 20000; ++i) {
            const double a = centavos(azar) / 1000.0, b = centavos(azar) / 8.0;
            QCOMPARE(sumarRedondeado(a, b), QString::number(a + b, 'f', 2).toDouble());
        }
        // Amount texts read in the pass as QString::toDouble reads them.
        for (const char* t :
             {"0.1", "1234.56", "007", "1e3", " 12", "+5", "1.", "99999999999999999999.5"}) {
            // The texts include an exponent, a leading space, a plus sign, a bare decimal point
            // and more digits than a double holds. A shortcut for plain digits has to leave such
            // forms to a full conversion or match it.
            const PasadaVentas p =
                pasarVentas(QStringLiteral("01,09:00:00,1,1,1,T1,101,05,%1,0,,\n").arg(t),
                            ReferenciaMonitor(), {"01", "Fauna", "101"});
            QCOMPARE(p.brutaSorteo, QString(t).toDouble());
        }
    }

    void camposQueNoSonNumeros()
    {
        // Unreadable amounts count as zero, but their rows stay in the detail. The text inf needs
        // care, because a single infinite amount would make every later total infinite.
        const PasadaVentas p = pasarVentas("01,09:00:00,1,1,1,T1,101,05,abc,xyz,,\n"
                                           "01,09:00:00,1,1,1,T2,101,05,inf,0,,\n"
                                           "01,09:00:00,1,1,1,T3,101,05,25.5,0,,\n",
                                           referencia(), {"01", "Fauna", "101"});
        QCOMPARE(p.detalle.size(), 3);
        QCOMPARE(p.brutaSorteo, 25.5);
        QCOMPARE(p.premiosJugados, 0.0);
        QCOMPARE(p.numeros.at(0).monto, QStringLiteral("25.50"));
    }

    void ceroYDobleCeroSonDistintos()
    {
        // As text, 0 sorts before 00, so T2 comes first, while T1 and T3 keep their reply order.
        // Treating the numbers as integers would merge all three plays into 60 instead of 20 and
        // 40.
        const PasadaVentas p = pasarVentas("01,09:00:00,1,1,1,T1,101,00,10,0,,\n"
                                           "01,09:00:00,1,1,1,T2,101,0,20,0,,\n"
                                           "01,09:00:00,1,1,1,T3,101,00,30,0,,\n",
                                           referencia(), {"01", "Fauna", "101"});
        QCOMPARE(columna(p.detalle, &FilaDetalle::ticket), QStringList({"T2", "T1", "T3"}));
        QCOMPARE(p.numeros.size(), 2);
        QCOMPARE(p.numeros.at(0).numero, QStringLiteral("0"));
        QCOMPARE(p.numeros.at(0).nombre, QStringLiteral("Delfin"));
        QCOMPARE(p.numeros.at(1).monto, QStringLiteral("40.00"));
    }

    void vaciaYSinJugadas()
    {
        const PasadaVentas p = pasarVentas("\n", referencia(), {"01", "Fauna", "102"});
        QVERIFY(p.detalle.isEmpty());
        QVERIFY(p.numeros.isEmpty());
        QCOMPARE(p.brutaGeneral, 0.0);
        // The bank entries come from the reference data, so they exist even when there are no
        // plays.
        QCOMPARE(p.acumulados.size(), 3);
    }

    void cifrasDeLaEleccion_data()
    {
        // The prize of a picked number is an estimate until the draw has a result. Picking it then
        // adds 10,500 to the day's prizes (1,500 to 12,000) and takes it from the profit (20,000
        // to 9,500). Once there is a result, the day's figures already hold the real prizes and
        // must stay unchanged; only the draw's profit becomes 9,000 - 10,500 = -1,500.
        QTest::addColumn<bool>("conResultado");
        QTest::addColumn<bool>("elegido");
        QTest::addColumn<QString>("premioSorteo");
        QTest::addColumn<double>("utilidadSorteo");
        QTest::addColumn<double>("premiosGeneral");
        QTest::addColumn<double>("utilidadGeneral");
        // Factor 30, 350 played on the number: prize 10,500. Stored: draw net 9,000,
        // day prizes 1,500 and profit 20,000.
        QTest::newRow("sin resultado, sin elegir")
            << false << false << "0" << 9000.0 << 1500.0 << 20000.0;
        QTest::newRow("sin resultado, elegido")
            << false << true << "10,500.00" << -1500.0 << 12000.0 << 9500.0;
        QTest::newRow("con resultado")
            << true << true << "10,500.00" << -1500.0 << 1500.0 << 20000.0;
    }

    void cifrasDeLaEleccion()
    {
        QFETCH(bool, conResultado);
        QFETCH(bool, elegido);
        QFETCH(QString, premioSorteo);
        QFETCH(double, utilidadSorteo);
        QFETCH(double, premiosGeneral);
        QFETCH(double, utilidadGeneral);
        const CifrasEleccion c =
            cifrasEleccion(conResultado, elegido, 30.0, 350.0, {9000.0, 1500.0, 20000.0}, 2);
        // The plain prize, 30 x 350, is worked out in all three cases. With nothing picked, only
        // the displayed text falls back to 0.
        QCOMPARE(c.premio, 10500.0);
        QCOMPARE(c.premioSorteo, premioSorteo);
        QCOMPARE(c.utilidadSorteo, utilidadSorteo);
        QCOMPARE(c.premiosGeneral, premiosGeneral);
        QCOMPARE(c.utilidadGeneral, utilidadGeneral);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include after it is required because
// the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(tst_ventasmonitor)
#include "tst_ventasmonitor.moc"
