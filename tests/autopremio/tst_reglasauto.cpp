/*
 * Calls the functions that read the lists, run the script queue, consume the result files and
 * match lines to draws, each with small literal inputs, and compares what they return. The helpers
 * at the top build results, draws and files so that a test states just the fields it cares about.
 * Where a test has a twin ending in _data, Qt Test runs it once per row of that table and QFETCH
 * picks the columns up by name. Each test builds its own input, so no order between them matters.
 */
#include "autopremio/archivosauto.h"
#include "autopremio/reglasauto.h"
#include "tests/support/entornoprueba.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QVector<Premiacion>)

namespace {

// Fields beyond these three keep the values a default ResultadoAuto gives them. The default number
// serves tests such as emparejar, where the two codes alone identify the draw.
ResultadoAuto resultado(const QString& juego, const QString& sorteo, const QString& numero = "05")
{
    ResultadoAuto r;
    r.codigoJuego = juego;
    r.codigoSorteo = sorteo;
    r.numero = numero;
    return r;
}

// Aggregate initialisation goes by position, so this order has to follow the member order of
// SorteoAuto. The last field starts empty: no result yet.
SorteoAuto sorteo(const QString& juego, const QString& nombreJuego, const QString& codigo,
                  const QString& nombre)
{
    return {juego, nombreJuego, codigo, nombre, QString()};
}

// QVERIFY leaves only the function it stands in, so a failed open marks the test as failed but its
// caller goes on. The file is flushed and closed when f goes out of scope, before the caller reads
// it back.
void escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

} // namespace

// The automatic awarding's rules without a window: lists, queue, files, matching.
class tst_reglasauto : public QObject {
    Q_OBJECT

private slots:
    void listaDeSorteos()
    {
        // A record needs eight fields. The blank line and the "corta" line, which has seven, are
        // dropped; the last line has nine and is kept, its ninth ignored. Mark and script are the
        // seventh and eighth fields, and an empty mark is a valid value.
        const auto l = leerSorteosAuto("01,Fauna,101,08:00 AM,08:00:00,A,X,resultados_fauna\n"
                                       "\n"
                                       "corta,1,2,3,4,5,6\n"
                                       "03,Triple,301,08:15 AM,08:15:00,T,,triple,extra\n");
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).juego.codigo, QStringLiteral("01"));
        QCOMPARE(l.at(0).juego.nombre, QStringLiteral("Fauna"));
        QCOMPARE(l.at(0).juego.marcaAuto, QStringLiteral("X"));
        QCOMPARE(l.at(0).juego.script, QStringLiteral("resultados_fauna"));
        QCOMPARE(l.at(0).sorteo.codigoSorteo, QStringLiteral("101"));
        QCOMPARE(l.at(0).sorteo.nombreSorteo, QStringLiteral("08:00 AM"));
        QCOMPARE(l.at(1).juego.marcaAuto, QString());
        QCOMPARE(l.at(1).juego.script, QStringLiteral("triple"));
        QVERIFY(leerSorteosAuto("\n").isEmpty());
    }

    void listaDeResultados()
    {
        // Again eight fields are needed, so the third line, with six, is dropped and r.at(2) is
        // the Granja line. Its hour "tarde" cannot be read, which blanks the hour text but keeps
        // the record. The second line has no name for its number, so its text is "123" with no
        // dash.
        const auto r = leerResultadosAuto("01,Fauna,,101,08:00 AM,05,Jaguar,08:04:09\n"
                                          "03,Triple,X,301,08:15 AM,123,,20:15:00\n"
                                          "01,Fauna,,102,09:00 AM,07\n"
                                          "02,Granja,,201,08:30 AM,01,Gallo,tarde\n");
        QCOMPARE(r.size(), 3);
        QCOMPARE(textoSorteoResultado(r.at(0)), QStringLiteral("Fauna 08:00 AM"));
        QCOMPARE(textoResultado(r.at(0)), QStringLiteral("05-Jaguar"));
        QCOMPARE(textoHoraCalculo(r.at(0)), QStringLiteral("8:04 am"));
        QCOMPARE(textoResultado(r.at(1)), QStringLiteral("123"));
        QCOMPARE(textoHoraCalculo(r.at(1)), QStringLiteral("8:15 pm"));
        QCOMPARE(textoHoraCalculo(r.at(2)), QString());
        QCOMPARE(r.at(2).codigoJuego, QStringLiteral("02"));
        QCOMPARE(r.at(2).codigoSorteo, QStringLiteral("201"));
    }

    void nombresDeScript_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        // A name may hold dots and spaces, but nothing that could lead to another folder or drive,
        // and it may not begin like a command-line option.
        QTest::newRow("comun") << "resultados_fauna" << true;
        QTest::newRow("con punto") << "fauna.v2" << true;
        QTest::newRow("espacio") << "mi guion" << true;
        QTest::newRow("vacio") << "" << false;
        QTest::newRow("punto") << "." << false;
        QTest::newRow("dos puntos") << ".." << false;
        QTest::newRow("carpeta") << "sub/fauna" << false;
        QTest::newRow("subir") << "../fauna" << false;
        QTest::newRow("absoluto") << "/tmp/fauna" << false;
        QTest::newRow("barra invertida") << "sub\\fauna" << false;
        QTest::newRow("unidad") << "C:fauna" << false;
        QTest::newRow("opcion") << "-c" << false;
        // The length is passed explicitly because the literal would otherwise end at the NUL,
        // giving the acceptable name "fau".
        QTest::newRow("nul") << QString::fromLatin1("fau\0na", 6) << false;
    }

    void nombresDeScript()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        QCOMPARE(nombreScriptValido(nombre), valido);
        // With the mark "X" the name alone decides. The next two checks show that an empty mark or
        // a lower-case "x" keeps the game out even when the name is valid.
        QCOMPARE(juegoConScript({"01", "Fauna", "X", nombre}), valido);
        QVERIFY(!juegoConScript({"01", "Fauna", "", nombre}));
        QVERIFY(!juegoConScript({"01", "Fauna", "x", nombre}));
    }

    void colaDeJuegos()
    {
        // One game for each reason to be left out: "02" has no mark and "03" has a name that
        // climbs a folder. The other two keep their order in the queue.
        const QVector<JuegoAuto> juegos{{"01", "A", "X", "a"},
                                        {"02", "B", "", "b"},
                                        {"03", "C", "X", "../c"},
                                        {"04", "D", "X", "d"}};
        QCOMPARE(colaDeScripts(juegos), QStringList({"a.py", "d.py"}));
        // Script and result file share the base name: d.py goes with d.txt.
        QCOMPARE(archivoResultados(juegos.at(3)), QStringLiteral("d.txt"));
    }

    void horaDeLaCola_data()
    {
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<bool>("dentro");
        // Both ends are excluded: the window opens one second after 8:30:00 and is already shut at
        // 21:00:00. An invalid time counts as outside.
        QTest::newRow("8:30:00") << QTime(8, 30, 0) << false;
        QTest::newRow("8:30:01") << QTime(8, 30, 1) << true;
        QTest::newRow("20:59:59") << QTime(20, 59, 59) << true;
        QTest::newRow("21:00:00") << QTime(21, 0, 0) << false;
        QTest::newRow("invalida") << QTime() << false;
    }

    void horaDeLaCola()
    {
        QFETCH(QTime, hora);
        QFETCH(bool, dentro);
        QCOMPARE(horaDeScripts(hora), dentro);
    }

    // Three scripts that always end in time: start, close, next, ... back to the head.
    void reglaDelTic()
    {
        const QStringList cola{"a.py", "b.py", "c.py"};
        int indice = 0;
        bool abierto = false;
        QStringList pasos;
        for (int tic = 0; tic < 8; ++tic) {
            // Starting a script moves the index on to the next one, and closing leaves it alone.
            // So the first tick starts a.py and sets the index to 1, and the second closes while
            // naming b.py: the script in a close step is the one due next, not the one that was
            // running.
            const DecisionCola d = pasoCola(cola, &indice, abierto);
            pasos << (d.paso == PasoCola::Iniciar ? "+" : "-") + d.script;
            // Stands in for the real process: whatever was started counts as open on the next
            // tick, and a close frees the place.
            abierto = d.paso == PasoCola::Iniciar;
        }
        QCOMPARE(pasos, QStringList({"+a.py", "-b.py", "+b.py", "-c.py", "+c.py", "-a.py", "+a.py",
                                     "-b.py"}));
        QCOMPARE(indice, 1);

        // With a single script the index wraps to 0 after the start, so the same script comes
        // round again.
        int uno = 0;
        QCOMPARE(pasoCola({"a.py"}, &uno, false).paso, PasoCola::Iniciar);
        QCOMPARE(uno, 0);
        QCOMPARE(pasoCola({"a.py"}, &uno, true).paso, PasoCola::Cerrar);
        QCOMPARE(uno, 0);

        // An index left over from a longer queue must not be used to read past the end. After the
        // empty queue, which yields no step, the two-script queue begins at its head and the index
        // ends at 1.
        int fuera = 5;
        QCOMPARE(pasoCola({}, &fuera, false).paso, PasoCola::Ninguno);
        const DecisionCola d = pasoCola({"a.py", "b.py"}, &fuera, false);
        QCOMPARE(d.script, QStringLiteral("a.py"));
        QCOMPARE(fuera, 1);
    }

    void pendientes()
    {
        // Draw "1"/"23" is here to meet the result "12"/"3": both join to "123", yet the draw has
        // to stay pending because the codes are compared separately.
        QVector<SorteoAuto> sorteos{
            sorteo("01", "Fauna", "101", "08:00 AM"), sorteo("01", "Fauna", "102", "09:00 AM"),
            sorteo("1", "Uno", "23", "X"), sorteo("02", "Granja", "201", "08:30 AM")};
        // Draw 201 is reported twice and the later number, "07", stays. The result for "09"/"999"
        // belongs to no draw and changes nothing.
        const QStringList quedan =
            marcarPendientes(&sorteos, {resultado("01", "101", "05"), resultado("12", "3", "09"),
                                        resultado("02", "201", "01"), resultado("02", "201", "07"),
                                        resultado("09", "999", "00")});
        QCOMPARE(quedan, QStringList({"Fauna-09:00 AM", "Uno-X"}));
        QCOMPARE(sorteos.at(3).resultadoSorteo, QStringLiteral("07"));
        QCOMPARE(sorteos.at(0).resultadoSorteo, QStringLiteral("05"));
    }

    // Draw 101 of two games: the result of one leaves the other pending.
    void sorteoDeOtroJuego_data()
    {
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QString>("pendiente");
        QTest::newRow("resultado del primero") << "01" << "Selva-08:00 AM";
        QTest::newRow("resultado del segundo") << "03" << "Fauna-08:00 AM";
    }

    void sorteoDeOtroJuego()
    {
        QFETCH(QString, juego);
        QFETCH(QString, pendiente);
        QVector<SorteoAuto> sorteos{sorteo("01", "Fauna", "101", "08:00 AM"),
                                    sorteo("03", "Selva", "101", "08:00 AM")};
        QCOMPARE(marcarPendientes(&sorteos, {resultado(juego, "101", "05")}),
                 QStringList{pendiente});
        // Index of the draw that must stay without a result; 1 - otro is then the one that
        // received it.
        const int otro = juego == "01" ? 1 : 0;
        QCOMPARE(sorteos.at(otro).resultadoSorteo, QString());
        QCOMPARE(sorteos.at(1 - otro).resultadoSorteo, QStringLiteral("05"));
    }

    void fechaDelArchivo_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("vigentes");
        // The first line has to be the given day in ISO form, and it is not part of what comes
        // back. Any other first line voids the whole file, whatever follows it.
        QTest::newRow("hoy") << QStringList{"2026-03-05", "01,101,05", "01,102,07"}
                             << QStringList{"01,101,05", "01,102,07"};
        QTest::newRow("ayer") << QStringList{"2026-03-04", "01,101,05"} << QStringList();
        QTest::newRow("solo fecha") << QStringList{"2026-03-05"} << QStringList();
        QTest::newRow("vacio") << QStringList() << QStringList();
        QTest::newRow("otro formato") << QStringList{"05/03/2026", "01,101,05"} << QStringList();
    }

    void fechaDelArchivo()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, vigentes);
        // The day is passed in, so the outcome does not depend on the clock.
        QCOMPARE(lineasVigentes(lineas, QDate(2026, 3, 5)), vigentes);
    }

    void emparejar_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("enviadas"); // juego|sorteo|numero|etiqueta
        // Neither draw has a result yet, so both lines go out in file order. The label joins game
        // name and draw name, and a fourth field is ignored.
        QTest::newRow("nuevas en orden")
            << QStringList{"01,102,07", "02,201,12,extra"}
            << QStringList{"01|102|07|Fauna-09:00 AM", "02|201|12|Granja-08:30 AM"};
        // Draw 101 of game 01 is among the results given below, so its line is not sent again.
        QTest::newRow("ya en el servidor") << QStringList{"01,101,05"} << QStringList();
        QTest::newRow("numero vacio") << QStringList{"01,102,", "01,102"} << QStringList();
        QTest::newRow("linea corta o vacia") << QStringList{"", "01", "01;102;07"} << QStringList();
        // A line whose draw is not in the list is still sent, just with an empty label.
        QTest::newRow("sin sorteo") << QStringList{"07,701,33"} << QStringList{"07|701|33|"};
        // Joined, "1"+"23" would equal the reported "12"+"3".
        QTest::newRow("codigos separados")
            << QStringList{"1,23,09"} << QStringList{"1|23|09|Uno-X"};
        // Two draws share the codes 04/401; the label comes from the later one.
        QTest::newRow("ultimo sorteo igual")
            << QStringList{"04,401,01"} << QStringList{"04|401|01|Otro bis-11:00 AM"};
    }

    void emparejar()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, enviadas);
        const QVector<SorteoAuto> sorteos{
            sorteo("01", "Fauna", "101", "08:00 AM"),  sorteo("01", "Fauna", "102", "09:00 AM"),
            sorteo("02", "Granja", "201", "08:30 AM"), sorteo("1", "Uno", "23", "X"),
            sorteo("04", "Otro", "401", "11:00 AM"),   sorteo("04", "Otro bis", "401", "11:00 AM")};
        const QVector<ResultadoAuto> resultados{resultado("01", "101"), resultado("12", "3")};
        QStringList vistas;
        for (const Premiacion& p : premiacionesDe(lineas, resultados, sorteos))
            vistas << p.juego + "|" + p.sorteo + "|" + p.numero + "|" + p.etiqueta;
        QCOMPARE(vistas, enviadas);
    }

    void consultaDelPremio_data()
    {
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QString>("sorteo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("comun") << "01"
                               << "101"
                               << "05"
                               << "?&j=01&s=101&a=05";
        // Separators inside a value are percent-encoded, so "01&s=999" remains one value of j and
        // cannot add a second s to the query.
        QTest::newRow("claves dentro") << "01&s=999"
                                       << "1=1"
                                       << "05#x"
                                       << "?&j=01%26s%3D999&s=1%3D1&a=05%23x";
        // A bare plus is commonly decoded as a space in a query, so it goes out as %2B and a real
        // space as %20.
        QTest::newRow("mas y por ciento") << "0+1"
                                          << "10%"
                                          << "a b"
                                          << "?&j=0%2B1&s=10%25&a=a%20b";
    }

    void consultaDelPremio()
    {
        QFETCH(QString, juego);
        QFETCH(QString, sorteo);
        QFETCH(QString, numero);
        QFETCH(QString, consulta);
        // The label, here "x", serves the console alone and does not enter the query.
        QCOMPARE(consultaAutopremiar({juego, sorteo, numero, "x"}), consulta);
    }

    void respuestaDelPremio()
    {
        // The comparison is exact, with no trimming: even "1" followed by a newline is refused.
        QVERIFY(premioAceptado("1"));
        for (const char* t : {"", "0", "1\n", "error"})
            QVERIFY2(!premioAceptado(QString::fromLatin1(t)), t);
    }

    void archivoConsumido()
    {
        EntornoPrueba entorno;
        // Either line ending is removed, the blank line in the middle is kept as an empty entry,
        // and the last line counts without a newline after it.
        escribir("r.txt", "2026-03-05\r\n01,101,05\r\n\r\n01,102,07");
        QCOMPARE(consumirArchivo("r.txt"),
                 QStringList({"2026-03-05", "01,101,05", "", "01,102,07"}));
        QVERIFY(!QFile::exists("r.txt"));
        // The first call removed the file, so a second one finds nothing and returns an empty list
        // instead of handing over the same lines twice.
        QCOMPARE(consumirArchivo("r.txt"), QStringList());
        // Nothing to read: still gone.
        escribir("vacio.txt", "");
        QCOMPARE(consumirArchivo("vacio.txt"), QStringList());
        QVERIFY(!QFile::exists("vacio.txt"));
    }

    void listaDeArchivos()
    {
        EntornoPrueba entorno;
        escribir("a.txt", "x");
        escribir("B.TXT", "x");
        escribir("c.Txt", "x");
        escribir("d.py", "x");
        QVERIFY(QDir().mkdir("carpeta.txt"));
        // "c.Txt" is left out because just the all-lower and all-upper extensions match, and
        // "carpeta.txt" because it is a folder. Sorting removes any dependence on the listing
        // order; capitals sort first, hence B.TXT before a.txt.
        QStringList vistos = archivosTexto();
        vistos.sort();
        QCOMPARE(vistos, QStringList({"B.TXT", "a.txt"}));
    }
};

QTEST_MAIN(tst_reglasauto)
#include "tst_reglasauto.moc"
