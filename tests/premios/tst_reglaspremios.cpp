/*
 * Checks the plain functions behind the prize dialog: splitting server replies into games, draws,
 * results and prizes, validating a typed number, building result texts and request URLs, and
 * matching a draw to its table row. The data-driven tests come in pairs: the slot ending in _data
 * fills a table, and its partner runs once per row and fetches columns by name, so column names
 * and types must agree on both sides. The tests share no fields, and their inputs are literals.
 * Only the URL test prepares surroundings first, by writing a server address.
 */
#include "core/respuesta.h"
#include "guiones/guionespremios.h"
#include "premios/reglaspremios.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/entornoprueba.h"

#include <QFile>
#include <QTest>

// The prize dialog's reply reading and rules, without a window.
class tst_reglaspremios : public QObject {
    Q_OBJECT

    static QString codigos(const ListaPremiar& l)
    {
        // Joining the codes lets one QCOMPARE check content, order and count together. An empty
        // list becomes an empty string, which is what the rows expecting nothing compare with.
        QStringList c;
        for (const JuegoPremiar& j : l.juegos)
            c << j.codigo;
        return c.join(QLatin1Char(' '));
    }
    static QString sorteos(const ListaPremiar& l)
    {
        // Each draw carries its game code, as in "01/2", because draw codes alone would not show
        // which game they were read for.
        QStringList c;
        for (const SorteoPremiar& s : l.sorteos)
            c << s.codigoJuego + QLatin1Char('/') + s.codigoSorteo;
        return c.join(QLatin1Char(' '));
    }

private slots:
    void filtroDeJuegos_data()
    {
        QTest::addColumn<QStringList>("permitidos");
        QTest::addColumn<QString>("juegos");
        QTest::addColumn<QString>("sorteos");
        // A draw of a game without a game line is kept; the dialog never shows it.
        QTest::newRow("root") << QStringList{"root"} << "01 02 03"
                              << "01/1 01/2 02/7 03/9 04/5";
        // "root" in first place opens the whole list, so the code after it does not narrow
        // anything.
        QTest::newRow("root y mas codigos") << QStringList{"root", "02"} << "01 02 03"
                                            << "01/1 01/2 02/7 03/9 04/5";
        // The output keeps the reply's order, not the list's: {"03", "01"} still gives "01 03".
        // Draw 04/5 goes too, since 04 is not listed.
        QTest::newRow("codigos listados") << QStringList{"03", "01"} << "01 03"
                                          << "01/1 01/2 03/9";
        // "root" counts only as the first entry. Behind "02" it is just a code that no game has,
        // so only game 02 and its draw remain.
        QTest::newRow("root despues de codigos") << QStringList{"02", "root"} << "02"
                                                 << "02/7";
        // Codes are matched as exact text: "ROOT" is not "root", and "1" is not "01".
        QTest::newRow("mayusculas distintas") << QStringList{"ROOT", "1"} << ""
                                              << "";
        // An empty list allows nothing; it must not be taken as "no restriction".
        QTest::newRow("lista vacia") << QStringList() << ""
                                     << "";
        // Unlike the empty list, this one has a first entry, an empty string, and it must allow
        // nothing either.
        QTest::newRow("linea vacia del login") << QStringList{QString()} << ""
                                               << "";
    }

    void filtroDeJuegos()
    {
        QFETCH(QStringList, permitidos);
        QFETCH(QString, juegos);
        QFETCH(QString, sorteos);
        // Game lines have six fields split by semicolons and end at _FIN_; draw lines follow with
        // game code, draw code and name.
        const QString texto = QStringLiteral(
            "01;Fauna;;0,00,01;Ballena,Delfin,Pelicano;A\n"
            "02;Granja;;01,02;Gallo,Vaca;A\n"
            "03;Triple;X;;;T\n"
            "_FIN_\n"
            "01;1;08:00 AM\n01;2;09:00 AM\n02;7;08:30 AM\n03;9;08:15 AM\n04;5;10:00 AM\n");
        const ListaPremiar lista = leerListaPremiar(texto, permitidos);
        QCOMPARE(codigos(lista), juegos);
        // The fetched column sorteos hides the helper of the same name, so the call needs this->.
        QCOMPARE(this->sorteos(lista), sorteos);
    }

    void camposDeLaLista()
    {
        const ListaPremiar l = leerListaPremiar(
            QStringLiteral("01;Fauna;;0,00;Ballena,Delfin;A\n_FIN_\n01;1;08:00 AM\n"), {"root"});
        // A failed QCOMPARE leaves the test, so first() below is not reached with an empty game
        // list.
        QCOMPARE(l.juegos.size(), 1);
        const JuegoPremiar& j = l.juegos.first();
        QCOMPARE(j.nombre, QStringLiteral("Fauna"));
        QCOMPARE(j.marca, QString());
        // Numbers and names stay as raw comma lists, in which equal positions belong together: 0
        // with Ballena, 00 with Delfin.
        QCOMPARE(j.numeros, QStringLiteral("0,00"));
        QCOMPARE(j.nombres, QStringLiteral("Ballena,Delfin"));
        QCOMPARE(j.tipo, QStringLiteral("A"));
        QCOMPARE(l.sorteos.first().nombreSorteo, QStringLiteral("08:00 AM"));
    }

    void lineasCortasYSinMarca()
    {
        // Short lines are skipped, longer ones read; no marker, no draws.
        ListaPremiar l = leerListaPremiar(
            QStringLiteral(
                "01;Fauna;;0;Ballena\n\n02;Granja;;01;Gallo;A;extra\n_FIN_\n02;7\n\n02;8;9:30;x\n"),
            {"root"});
        // Game 01 has five fields and is dropped; game 02 has seven and is kept, its extra field
        // ignored.
        QCOMPARE(codigos(l), QStringLiteral("02"));
        // "02;7" lacks the third field and is dropped, while "02;8;9:30;x" has one too many and is
        // kept.
        QCOMPARE(sorteos(l), QStringLiteral("02/8"));
        // Without _FIN_ everything is read as game lines, so the draw line, with three fields, is
        // too short and vanishes.
        l = leerListaPremiar(QStringLiteral("01;Fauna;;0;Ballena;A\n01;1;08:00 AM\n"), {"root"});
        QCOMPARE(codigos(l), QStringLiteral("01"));
        QVERIFY(l.sorteos.isEmpty());
        l = leerListaPremiar(QStringLiteral("basura"), {"root"});
        QVERIFY(l.juegos.isEmpty() && l.sorteos.isEmpty());
    }

    void resultados()
    {
        // A line needs a comma to count. The blank line and "solo" are dropped; "3," stays with an
        // empty number, and "7,12,extra" loses its third field.
        const auto r = leerResultados(QStringLiteral("1,05\n\nsolo\n3,\n7,12,extra\n"));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(0).codigoSorteo, QStringLiteral("1"));
        QCOMPARE(r.at(0).numero, QStringLiteral("05"));
        QCOMPARE(r.at(1).numero, QString());
        QCOMPARE(r.at(2).codigoSorteo, QStringLiteral("7"));
        QCOMPARE(r.at(2).numero, QStringLiteral("12"));
        QVERIFY(leerResultados(QString()).isEmpty());
    }

    void premios()
    {
        // The first line is the server's, whatever it holds.
        const auto p = leerPremios(QStringLiteral("B1,A1,T0,05,1,30\n"
                                                  "Banca 1,Agencia 2,T77,05,2.5,75.25\n"
                                                  "\n"
                                                  "corta,2,3,4,5\n"
                                                  "B2,A9,T78,05,abc,1e2\n"));
        // After the first line is skipped, the blank line and the five-field "corta" line are
        // dropped, which leaves two prizes.
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).banca, QStringLiteral("Banca 1"));
        QCOMPARE(p.at(0).agencia, QStringLiteral("Agencia 2"));
        QCOMPARE(p.at(0).ticket, QStringLiteral("T77"));
        QCOMPARE(p.at(0).numero, QStringLiteral("05"));
        QCOMPARE(p.at(0).jugado, 2.5);
        // An unreadable stake becomes 0 but does not discard the line, so its prize still counts
        // in the total.
        QCOMPARE(p.at(1).jugado, 0.0);
        // Exponent notation is accepted: "1e2" reads as 100.
        QCOMPARE(p.at(1).premio, 100.0);
        // The total adds prizes only, not stakes: 75.25 + 100 = 175.25.
        QCOMPARE(totalPremios(p), 175.25);
        QVERIFY(leerPremios(QStringLiteral("0\n")).isEmpty());
        QCOMPARE(totalPremios({}), 0.0);
        // An empty first line is still the server's; a lone line is only that.
        QCOMPARE(leerPremios(QStringLiteral("\nB1,A1,T0,05,1,30")).size(), 1);
        QVERIFY(leerPremios(QStringLiteral("B1,A1,T0,05,1,30")).isEmpty());
    }

    void montos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("entero") << "30" << 30.0;
        QTest::newRow("punto decimal") << "1234.5" << 1234.5;
        // The whole text must be a number: a comma gives 0, not 1234.
        QTest::newRow("coma no es decimal") << "1234,5" << 0.0;
        QTest::newRow("vacio") << "" << 0.0;
        QTest::newRow("texto") << "x" << 0.0;
        QTest::newRow("infinito") << "inf" << 0.0;
        QTest::newRow("negativo") << "-2.25" << -2.25;
    }

    void montos()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(leerMonto(texto), valor);
    }

    void respuestaDeAccion_data()
    {
        QTest::addColumn<QString>("texto");
        // The enum travels as int, which spares registering it as a metatype for the data table.
        QTest::addColumn<int>("esperada");
        QTest::newRow("vacia") << "" << int(RespuestaAccion::SinRespuesta);
        QTest::newRow("cero") << "0" << int(RespuestaAccion::Rechazo);
        // Only the exact text "0" is a rejection. The reply is not trimmed, so a trailing newline
        // or a leading space turns it into a success.
        QTest::newRow("cero con salto") << "0\n" << int(RespuestaAccion::Exito);
        QTest::newRow("espacio y cero") << " 0" << int(RespuestaAccion::Exito);
        QTest::newRow("uno") << "1" << int(RespuestaAccion::Exito);
        QTest::newRow("salto solo") << "\n" << int(RespuestaAccion::Exito);
    }

    void respuestaDeAccion()
    {
        QFETCH(QString, texto);
        QFETCH(int, esperada);
        QCOMPARE(int(leerRespuestaAccion(texto)), esperada);
    }

    void nombreAnimal_data()
    {
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("cero") << "01"
                              << "0"
                              << "Ballena";
        QTest::newRow("doble cero") << "01"
                                    << "00"
                                    << "Delfin";
        QTest::newRow("05") << "01"
                            << "05"
                            << "Jaguar";
        // Numbers are compared as text, so the padding from "5" to "05" has to happen before the
        // lookup.
        QTest::newRow("5 no es 05") << "01"
                                    << "5"
                                    << "";
        // Game 02 lists 01 at positions 0 and 2, named Gallo and Pato; the later position wins.
        QTest::newRow("el ultimo gana") << "02"
                                        << "01"
                                        << "Pato";
        QTest::newRow("codigo desconocido") << "09"
                                            << "0"
                                            << "";
        // Game 03 has two numbers but one name, so 02 at position 1 has no partner and gives an
        // empty text.
        QTest::newRow("sin nombre al final") << "03"
                                             << "02"
                                             << "";
    }

    void nombreAnimal()
    {
        QFETCH(QString, juego);
        QFETCH(QString, numero);
        QFETCH(QString, nombre);
        // Three parallel lists: the same index in each describes the same game.
        const QVector<QString> codigos{"01", "02", "03"};
        const QStringList numeros{"0,00,05", "01,02,01", "01,02"};
        const QStringList nombres{"Ballena,Delfin,Jaguar", "Gallo,Vaca,Pato", "Uno"};
        QCOMPARE(buscarNombreAnimal(codigos, numeros, nombres, juego, numero), nombre);
        // A later game of the same code wins over an earlier one.
        QCOMPARE(buscarNombreAnimal({"01", "01"}, {"0", "0"}, {"Ballena", "Orca"}, "01", "0"),
                 QStringLiteral("Orca"));
    }

    void numeros_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("nombre");
        // Serves twice: as the expected output of numeroConfirmado and as the input of
        // validarNumero.
        QTest::addColumn<QString>("confirmado");
        QTest::addColumn<int>("validez");
        const int ok = int(ValidezNumero::Valido);
        const int digitos = int(ValidezNumero::FaltanDigitos);
        const int animal = int(ValidezNumero::SinAnimal);
        QTest::newRow("0 animal") << "0"
                                  << "A"
                                  << ""
                                  << "Ballena"
                                  << "0" << ok;
        QTest::newRow("00 animal") << "00"
                                   << "A"
                                   << ""
                                   << "Delfin"
                                   << "00" << ok;
        // A lone digit gets a leading zero, but "0" above stays as typed, because 0 and 00 are
        // different animals.
        QTest::newRow("5 pasa a 05") << "5"
                                     << "A"
                                     << ""
                                     << "Jaguar"
                                     << "05" << ok;
        QTest::newRow("sin animal") << "99"
                                    << "A"
                                    << ""
                                    << ""
                                    << "99" << animal;
        // Mark X lifts the need for an animal name, so the same 99 that failed above is valid
        // here.
        QTest::newRow("marca X acepta todo") << "99"
                                             << "A"
                                             << "X"
                                             << ""
                                             << "99" << ok;
        QTest::newRow("letras quedan") << "ab"
                                       << "A"
                                       << ""
                                       << ""
                                       << "ab" << animal;
        QTest::newRow("123 queda") << "123"
                                   << "A"
                                   << ""
                                   << ""
                                   << "123" << animal;
        // Padding stops at two digits whatever the type, so 7 becomes 07 and still falls short of
        // three. Mark X does not lift this rule.
        QTest::newRow("tres cifras, 7") << "7"
                                        << "T"
                                        << "X"
                                        << ""
                                        << "07" << digitos;
        QTest::newRow("tres cifras, 007") << "007"
                                          << "T"
                                          << "X"
                                          << ""
                                          << "007" << ok;
        QTest::newRow("tres cifras, 0") << "0"
                                        << "T"
                                        << ""
                                        << ""
                                        << "0" << digitos;
        // An empty type takes the three-digit rule, not the animal one.
        QTest::newRow("tipo vacio es de tres cifras") << "42"
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << "42" << digitos;
        // The type is case sensitive: "a" is not "A", so 123 passes on its length without a name.
        QTest::newRow("a minuscula es de tres cifras") << "123"
                                                       << "a"
                                                       << ""
                                                       << ""
                                                       << "123" << ok;
    }

    void numeros()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, tipo);
        QFETCH(QString, marca);
        QFETCH(QString, nombre);
        QFETCH(QString, confirmado);
        QFETCH(int, validez);
        QCOMPARE(numeroConfirmado(tecleado), confirmado);
        QCOMPARE(int(validarNumero(confirmado, tipo, marca, nombre)), validez);
    }

    void textosDeResultado()
    {
        QCOMPARE(resultadoEnTabla("05", "", "A", "Jaguar"), QStringLiteral("05-Jaguar"));
        // The dash stays even when the name is empty.
        QCOMPARE(resultadoEnTabla("99", "", "A", ""), QStringLiteral("99-"));
        QCOMPARE(resultadoEnTabla("05", "X", "A", "Jaguar"), QStringLiteral("05"));
        QCOMPARE(resultadoEnTabla("123", "", "T", ""), QStringLiteral("123"));
        QCOMPARE(resultadoCalculado("05", "", "Jaguar"), QStringLiteral("05-Jaguar"));
        // The mark is compared differently here: a lowercase "x" drops the name in
        // resultadoCalculado, whereas resultadoPublicado below drops it only for "X".
        QCOMPARE(resultadoCalculado("05", "x", "Jaguar"), QStringLiteral("05"));
        QCOMPARE(resultadoPublicado("05", "x", "Jaguar"), QStringLiteral("05-Jaguar"));
        QCOMPARE(resultadoPublicado("05", "X", "Jaguar"), QStringLiteral("05"));
        // The number ends at the first dash, so names with dashes do no harm. Without a dash the
        // whole text is the number; with a leading dash it is empty.
        QCOMPARE(numeroDeResultado("05-Oso-Hormiguero"), QStringLiteral("05"));
        QCOMPARE(numeroDeResultado("123"), QStringLiteral("123"));
        QCOMPARE(numeroDeResultado("-x"), QString());
    }

    void urls()
    {
        EntornoPrueba entorno;
        // Must precede the URL calls, whose expected base starts with this address, without the
        // newline.
        escribirArchivoServidor("127.0.0.1:8080\n");
        const QString base = QStringLiteral("http://127.0.0.1:8080/Solvira/SolviraSU/");
        const QDate dia(2026, 3, 5);
        // Encoded form, because QUrl::toString may show some escapes decoded and hide a missing
        // one.
        auto texto = [](const QUrl& u) { return QString::fromLatin1(u.toEncoded()); };
        QCOMPARE(texto(urlSorteosPremiar()), base + "sorteospremiar3.php");
        QCOMPARE(texto(urlResultadosJuego(dia, "01")),
                 base + "resultadosJuego.php?f=2026-03-05&j=01");
        QCOMPARE(texto(urlCalcularPremios(dia, "01", "7", "05")),
                 base + "calcularpremios4.php?&f=2026-03-05&j=01&s=7&a=05");
        // Left raw, & would start another parameter and # would begin the fragment, cutting the
        // number short.
        QCOMPARE(texto(urlCalcularPremios(dia, "01", "7", "&7#")),
                 base + "calcularpremios4.php?&f=2026-03-05&j=01&s=7&a=%267%23");
        // A bare + in a query is read as a space by PHP, so it must be sent as %2B.
        QCOMPARE(texto(urlPublicarPremios(dia, "02", "12", "+%=")),
                 base + "publicarPremios2.php?&f=2026-03-05&j=02&s=12&a=%2B%25%3D");
        QCOMPARE(texto(urlDeshacerPremios(dia, "02", "12")),
                 base + "deshacerpremios.php?&f=2026-03-05&j=02&s=12");
    }

    void filaDestino_data()
    {
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("sorteo");
        QTest::addColumn<int>("esperada");
        const QDate dia(2026, 3, 5);
        QTest::newRow("misma fila") << "01" << dia << 1 << "2" << 1;
        QTest::newRow("otro juego") << "02" << dia << 1 << "2" << -1;
        QTest::newRow("otro dia") << "01" << dia.addDays(-1) << 1 << "2" << -1;
        // Row 0 holds draw 1, so the answer is -1. Draw 2 is in row 1, but the function does not
        // search for it elsewhere.
        QTest::newRow("la fila tiene otro sorteo") << "01" << dia << 0 << "2" << -1;
        // The view has rows 0 to 2, so row 5 must be refused before it is used as an index.
        QTest::newRow("fila que ya no existe") << "01" << dia << 5 << "2" << -1;
        QTest::newRow("sin fila") << "01" << dia << -1 << "" << -1;
    }

    void filaDestino()
    {
        QFETCH(QString, juego);
        QFETCH(QDate, fecha);
        QFETCH(int, fila);
        QFETCH(QString, sorteo);
        QFETCH(int, esperada);
        DestinoSorteo d;
        d.juego = juego;
        d.fecha = fecha;
        d.fila = fila;
        d.sorteo = sorteo;
        const VistaSorteos vista{QStringLiteral("01"), QDate(2026, 3, 5), {"1", "2", "3"}};
        // The :: reaches the free function; inside the class the plain name means this test slot.
        QCOMPARE(::filaDestino(d, vista), esperada);
    }
};

QTEST_GUILESS_MAIN(tst_reglaspremios)
#include "tst_reglaspremios.moc"
