// Every read-only script of the reference server against the small day: exact reply
// bodies (layouts and hand-computed figures) and the empty body of a malformed query.

#include "diapequeno.h"

#include <QTest>
#include <QUrl>

namespace {

// The server answers in Latin-1, where ñ is one byte. A plain byte literal would carry the bytes
// of the source file, so expected bodies with accents are written as QString and converted here.
QByteArray l1(const QString& texto)
{
    return texto.toLatin1();
}

// The passwords hold characters such as & and #, which would end the value or the whole query if
// sent bare. The encoded text is pure ASCII, so the conversion loses nothing.
QString codificado(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

} // namespace

// One server is started for the whole class and shared by all tests, which works because none of
// them is meant to change the data. Most checks are rows of a table holding a route and the exact
// body it must return, so a moved comma or a missing line feed fails. Rows that expect an empty
// body name publishing and undoing scripts too, and cleanupTestCase() confirms that none of them
// wrote.
class tst_servidor_scripts : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    QByteArray pedir(const QString& ruta, int* estado = nullptr)
    {
        return servidor->pedir(ruta, estado);
    }

private slots:
    void initTestCase()
    {
        // Started once and not for each row; a row that wrote something would change what later
        // rows read.
        servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    // The two results counted here are those of yesterday, S1 and S2. A malformed publication or
    // undo that got through could change that number.
    void cleanupTestCase()
    {
        // Nothing above may have written: the day is as seeded.
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("resultados")), 2);
        servidor.reset();
    }

    void respuestas_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QByteArray>("esperado");
        const QString hoy = diapequeno::hoy;
        const QString ayer = diapequeno::ayer;

        // The reply has two parts divided by _FIN_, games first and then draws. Empty fields keep
        // their separators, so T3, which has no list of numbers or names, still has six fields.
        QTest::newRow("sorteospremiar3")
            << QStringLiteral("sorteospremiar3.php")
            << l1(QStringLiteral(
                   "A1;Animalitos;;0,00,01,02,03;Delfín,Ballena,Carnero,Toro,Ciempiés;A\n"
                   "T3;Triplón;X;;;T\n_FIN_\n"
                   "A1;S1;10 AM\nA1;S2;11 AM\nA1;S3;1 PM\nT3;M1;Mediodía\n"));
        QTest::newRow("resultadosJuego ayer")
            << QStringLiteral("resultadosJuego.php?f=%1&j=A1").arg(ayer)
            << QByteArray("S1,03\nS2,00\n");
        // A valid query that finds nothing answers with a single line feed. An empty body is kept
        // for malformed queries, so the two must not be mixed up.
        QTest::newRow("resultadosJuego hoy sin resultados")
            << QStringLiteral("resultadosJuego.php?f=%1&j=A1").arg(hoy) << QByteArray("\n");
        // Yesterday comes first and its results are returned. If the last value won, the reply
        // would be the lone line feed of today.
        QTest::newRow("resultadosJuego clave repetida: vale la primera")
            << QStringLiteral("resultadosJuego.php?f=%1&f=%2&j=A1").arg(ayer, hoy)
            << QByteArray("S1,03\nS2,00\n");
        // The first line is the number of winners. Each stake is multiplied by 30, so 10.00 gives
        // 300.00 and 20.00 gives 600.00; the cancelled 4.00 on the same number would have made a
        // third line.
        QTest::newRow("calcularpremios4 animal: 30 por 1, sin la eliminada")
            << QStringLiteral("calcularpremios4.php?&f=%1&j=A1&s=S1&a=01").arg(hoy)
            << l1(QStringLiteral("2\nBanca Uno,Agencia Ñ,1,01,10.00,300.00\n"
                                 "Banca Uno,Agencia Sur,2,01,20.00,600.00\n"));
        // T3 pays 1000 for every 2.00, in proportion: 3.00 / 2.00 x 1000.00 = 1500.00, not rounded
        // down to one full unit.
        QTest::newRow("calcularpremios4 triple: 1000 por 2")
            << QStringLiteral("calcularpremios4.php?&f=%1&j=T3&s=M1&a=123").arg(hoy)
            << l1(QStringLiteral("2\nBanca Uno,Agencia Ñ,5,123,2.00,1000.00\n"
                                 "Banca Dos,Agencia Este,6,123,3.00,1500.00\n"));
        QTest::newRow("calcularpremios4 sin ganadores")
            << QStringLiteral("calcularpremios4.php?&f=%1&j=A1&s=S1&a=03").arg(hoy)
            << QByteArray("0\n");
        // "0" and "00" are two different entries in the number list of A1. Compared as integers,
        // the 8.00 played on "00" would win here.
        QTest::newRow("calcularpremios4 '0' no es '00'")
            << QStringLiteral("calcularpremios4.php?&f=%1&j=A1&s=S2&a=0").arg(hoy)
            << QByteArray("0\n");
        QTest::newRow("calcularpremios4 '00'")
            << QStringLiteral("calcularpremios4.php?&f=%1&j=A1&s=S2&a=00").arg(hoy)
            << QByteArray("1\nBanca Dos,Agencia Este,4,00,8.00,240.00\n");
        QTest::newRow("bancasactivas sin la inactiva")
            << QStringLiteral("bancasactivas.php") << QByteArray("B1,Banca Uno\nB2,Banca Dos\n");
        // The last field is the percentage of the agency for that game, the figure from which
        // ventabancas2 works out its commissions.
        QTest::newRow("monitoragencias")
            << QStringLiteral("monitoragencias.php")
            << l1(QStringLiteral(
                   "B1,01,001,01,Agencia Ñ,A1,10.00\nB1,01,001,01,Agencia Ñ,T3,5.00\n"
                   "B1,01,002,01,Agencia Sur,A1,12.00\nB2,02,001,01,Agencia Este,A1,15.00\n"
                   "B2,02,001,01,Agencia Este,T3,8.00\n"));
        // The data of the game are repeated on each of its draws, so every line can be read
        // without the others. 1.00 and 30.00 are the 30 for 1 that the winners above are paid, and
        // T3 has 2.00 and 1000.00 in the same places.
        QTest::newRow("monitorsorteos2 root: juegos activos, sorteos por hora")
            << QStringLiteral("monitorsorteos2.php?&u=jefe")
            << l1(QStringLiteral("A1;Animalitos;1;1.00;30.00;0,00,01,02,03;Delfín,Ballena,Carnero,"
                                 "Toro,Ciempiés;S1;10 AM\n"
                                 "A1;Animalitos;1;1.00;30.00;0,00,01,02,03;Delfín,Ballena,Carnero,"
                                 "Toro,Ciempiés;S2;11 AM\n"
                                 "A1;Animalitos;1;1.00;30.00;0,00,01,02,03;Delfín,Ballena,Carnero,"
                                 "Toro,Ciempiés;S3;1 PM\n"
                                 "T3;Triplón;1;2.00;1000.00;;;M1;Mediodía\n"));
        // The same script gives fewer lines to this user, whose login reply names T3 as his only
        // game.
        QTest::newRow("monitorsorteos2 limitado: sus juegos")
            << QStringLiteral("monitorsorteos2.php?&u=limitado")
            << l1(QStringLiteral("T3;Triplón;1;2.00;1000.00;;;M1;Mediodía\n"));
        QTest::newRow("monitorsorteos2 usuario desconocido")
            << QStringLiteral("monitorsorteos2.php?&u=nadie") << QByteArray("\n");
        QTest::newRow("monitorresultados ayer")
            << QStringLiteral("monitorresultados.php?&f=%1").arg(ayer)
            << QByteArray("2\nA1,S1,03\nA1,S2,00\n");
        // This script starts with a count, so a day without results reads "0", unlike the bare
        // line feed of resultadosJuego.
        QTest::newRow("monitorresultados hoy")
            << QStringLiteral("monitorresultados.php?&f=%1").arg(hoy) << QByteArray("0\n");
        // The cancelled play is still listed, marked with E, though the sums leave it out:
        // ventabancas2 gives B2 two plays and 11.00 for today, the 8.00 here and 3.00 of T3.
        QTest::newRow("monitorventas hoy")
            << QStringLiteral("monitorventas.php?&f=%1&j=A1").arg(hoy)
            << QByteArray("B1,09:00:00,01,001,01,1,S1,01,10.00,0.00,,\n"
                          "B1,09:05:00,01,001,01,1,S1,02,5.00,0.00,,\n"
                          "B1,09:10:00,01,002,01,2,S1,01,20.00,0.00,,\n"
                          "B2,09:20:00,02,001,01,3,S1,01,4.00,0.00,E,\n"
                          "B2,09:30:00,02,001,01,4,S2,00,8.00,0.00,,\n");
        // The plays on the drawn numbers earn 10.00 x 30 = 300.00 and 4.00 x 30 = 120.00. The X in
        // the last field marks a prize already paid; the second winner does not have it.
        QTest::newRow("monitorventas ayer: premios y pagado")
            << QStringLiteral("monitorventas.php?&f=%1&j=A1").arg(ayer)
            << QByteArray("B1,09:00:00,01,001,01,1,S1,03,10.00,300.00,,X\n"
                          "B1,09:10:00,01,002,01,2,S1,02,6.00,0.00,,\n"
                          "B1,09:40:00,01,002,01,3,S2,00,4.00,120.00,,\n");
        // Each line has eight fields. T3 has nothing for the last two, and its commas remain so
        // that positions stay the same.
        QTest::newRow("cargarsorteos")
            << QStringLiteral("cargarsorteos.php")
            << l1(QStringLiteral("A1,Animalitos,S1,10 AM,10:00:00,A,X,res_a1\n"
                                 "A1,Animalitos,S2,11 AM,11:00:00,A,X,res_a1\n"
                                 "A1,Animalitos,S3,1 PM,13:00:00,A,X,res_a1\n"
                                 "T3,Triplón,M1,Mediodía,12:00:00,T,,\n"));
        QTest::newRow("cargarresultados: hoy no hay")
            << QStringLiteral("cargarresultados.php") << QByteArray("\n");
        // Commission per play: amount x the agency's percentage for that game.
        QTest::newRow("ventabancas2 un día")
            << QStringLiteral("ventabancas2.php?d=%1&h=%1").arg(hoy)
            << l1(QStringLiteral("B1,Banca Uno,0100101,Agencia Ñ,3,17.00,0.00,1.60,10:30:00\n"
                                 "B1,Banca Uno,0100201,Agencia Sur,1,20.00,0.00,2.40,09:10:00\n"
                                 "B2,Banca Dos,0200101,Agencia Este,2,11.00,0.00,1.44,10:40:00\n"));
        // Each figure is the sum of both days. Agencia Ñ goes from 17.00 to 27.00 and from 1.60 to
        // 2.60; Agencia Sur sells 20.00 + 6.00 + 4.00 = 30.00 and at 12 % earns 3.60.
        QTest::newRow("ventabancas2 dos días")
            << QStringLiteral("ventabancas2.php?d=%1&h=%2").arg(ayer, hoy)
            << l1(QStringLiteral("B1,Banca Uno,0100101,Agencia Ñ,4,27.00,300.00,2.60,10:30:00\n"
                                 "B1,Banca Uno,0100201,Agencia Sur,3,30.00,120.00,3.60,09:10:00\n"
                                 "B2,Banca Dos,0200101,Agencia Este,2,11.00,0.00,1.44,10:40:00\n"));
        // Both dates are valid by themselves, so a reversed range counts as a query without
        // matches and not as a malformed one.
        QTest::newRow("ventabancas2 desde después de hasta")
            << QStringLiteral("ventabancas2.php?d=%1&h=%2").arg(hoy, ayer) << QByteArray("\n");
        // Three parts, each closed by _FIN_ but the last: games, percentages per bank and game,
        // and sales with prizes. B2 sells T3 but has no percentages for it, a case that
        // reportexCuadraConLasCuentasAMano() depends on.
        QTest::newRow("reportex")
            << QStringLiteral("reportex.php?bx=SBX&j=A1,T3&d=%1&h=%2").arg(ayer, hoy)
            << l1(QStringLiteral("A1,Animalitos\nT3,Triplón\n_FIN_\n"
                                 "B1,A1,10.00,50.00\nB1,T3,5.00,20.00\nB2,A1,15.00,40.00\n_FIN_\n"
                                 "B1,Banca Uno,A1,55.00,420.00\nB1,Banca Uno,T3,2.00,0.00\n"
                                 "B2,Banca Dos,A1,8.00,0.00\nB2,Banca Dos,T3,3.00,0.00\n"));
        QTest::newRow("reportex un juego")
            << QStringLiteral("reportex.php?bx=SBX&j=T3&d=%1&h=%1").arg(hoy)
            << l1(QStringLiteral("T3,Triplón\n_FIN_\nB1,T3,5.00,20.00\n_FIN_\n"
                                 "B1,Banca Uno,T3,2.00,0.00\nB2,Banca Dos,T3,3.00,0.00\n"));
        // Without sales the third part is empty, but both _FIN_ marks are still sent, so a reader
        // that counts them does not lose its place.
        QTest::newRow("reportex otra super banca, sin ventas")
            << QStringLiteral("reportex.php?bx=OTRA&j=A1&d=%1&h=%2").arg(ayer, hoy)
            << QByteArray("A1,Animalitos\n_FIN_\nB3,A1,10.00,10.00\n_FIN_\n");

        // Malformed or missing values: an empty body, which the console reads as no answer.
        const QStringList malformadas = {
            QStringLiteral("resultadosJuego.php?f=2026-02-30&j=A1"),
            QStringLiteral("resultadosJuego.php?f=%1").arg(hoy),
            QStringLiteral("calcularpremios4.php?&f=10-03-2026&j=A1&s=S1&a=01"),
            QStringLiteral("calcularpremios4.php?&f=%1&j=A1&s=S1&a=1234").arg(hoy),
            QStringLiteral("calcularpremios4.php?&f=%1&j=A1&s=S1&a=ab").arg(hoy),
            QStringLiteral("calcularpremios4.php?&f=%1&j=A1&a=01").arg(hoy),
            QStringLiteral("calcularpremios4.php?&f=%1&j=A1'%20OR%20'1'='1&s=S1&a=01").arg(hoy),
            QStringLiteral("monitorsorteos2.php"),
            QStringLiteral("monitorresultados.php?&f="),
            QStringLiteral("monitorventas.php?&f=%1").arg(hoy),
            QStringLiteral("monitorventas.php?&f=%1&j=").arg(hoy),
            QStringLiteral("ventabancas2.php?d=%1").arg(hoy),
            QStringLiteral("ventabancas2.php?d=2026-13-01&h=%1").arg(hoy),
            QStringLiteral("reportex.php?bx=SBX&j=A1,;x&d=%1&h=%1").arg(hoy),
            QStringLiteral("reportex.php?bx=SBX&j=&d=%1&h=%1").arg(hoy),
            QStringLiteral("reportex.php?j=A1&d=%1&h=%1").arg(hoy),
            QStringLiteral("validarUser.php?u=jefe"),
            QStringLiteral("publicarPremios2.php?&f=%1&j=A1&s=S1").arg(hoy),
            QStringLiteral("publicarPremios2.php?&f=2026-3-10&j=A1&s=S1&a=01"),
            QStringLiteral("deshacerpremios.php?&f=%1&j=A1").arg(ayer),
            QStringLiteral("autopremiar.php?&j=A1&s=S1&a=%2501"),
            // A final line feed, a NUL or another control character, in a value or a key
            // (joined, not through arg(): "%0A" would read as a place marker).
            QStringLiteral("monitorventas.php?&f=") + hoy + QStringLiteral("%0A&j=A1"),
            QStringLiteral("monitorventas.php?&f=") + hoy + QStringLiteral("&j=A1%0A"),
            QStringLiteral("monitorventas.php?&f=") + hoy + QStringLiteral("&j=A1%09"),
            QStringLiteral("calcularpremios4.php?&f=") + hoy + QStringLiteral("&j=T3&s=M1&a=12%0A"),
            QStringLiteral("calcularpremios4.php?&f=") + hoy +
                QStringLiteral("&j=A1&s=S1&a=01%00x"),
            QStringLiteral("calcularpremios4.php?&f%00x=") + hoy +
                QStringLiteral("&j=A1&s=S1&a=01"),
            QStringLiteral("resultadosJuego.php?f=") + ayer + QStringLiteral("&j=A1&x%0Dy=1"),
            QStringLiteral("reportex.php?bx=SBX&j=A1,T3%0A&d=") + hoy + QStringLiteral("&h=") + hoy,
            QStringLiteral("/fuente/resultados.txt?j=A1%0A"),
            QStringLiteral("validarUser.php?u=jefe%00zz&p=") + codificado(diapequeno::claveJefe),
            QStringLiteral("validarUser.php?u=jefe&p=") + codificado(diapequeno::claveJefe) +
                QStringLiteral("%00xyz"),
        };
        // Each route becomes a row named after itself, so a failure shows at once which query was
        // accepted.
        for (const QString& ruta : malformadas) {
            QTest::newRow(qPrintable(QStringLiteral("malformada ") + ruta)) << ruta << QByteArray();
        }
    }

    void respuestas()
    {
        QFETCH(QString, ruta);
        QFETCH(QByteArray, esperado);
        // Starts at 0, so a request that never sets the status cannot pass for a 200.
        int estado = 0;
        const QByteArray cuerpo = pedir(ruta, &estado);
        // Malformed queries are answered with 200 as well; only the empty body tells them apart.
        QCOMPARE(estado, 200);
        QCOMPARE(cuerpo, esperado);
    }

    void validarUser_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QByteArray>("esperado");
        // An accepted login has eight lines read by position. Values that are missing leave an
        // empty line, as the rows below show, and the lines after them do not move up.
        QTest::newRow("root, clave con & # = + % y ñ")
            << QStringLiteral("jefe") << diapequeno::claveJefe
            << l1(QStringLiteral("1\nSuper Banca Ñandú\nX\nroot\nroot\nr1,r2\nSBX\nA1,T3\n"));
        QTest::newRow("limitado") << QStringLiteral("limitado") << diapequeno::claveLimitado
                                  << QByteArray("1\nOperador\nX\n21,22\nT3\n\nSBX\nT3\n");
        // The password is right, so the reply still begins with "1". What is missing is the X on
        // the third line, and the caller has to look at it.
        QTest::newRow("sin acceso a la consola")
            << QStringLiteral("sinacceso") << diapequeno::claveLimitado
            << QByteArray("1\nCajero\n\n21\nA1\n\n\n\n");
        QTest::newRow("clave errada")
            << QStringLiteral("jefe") << QStringLiteral("a&b") << QByteArray("0");
        // An empty password is a failed login and answers "0". Leaving the key p out altogether is
        // malformed and gives an empty body, as the table of replies checks.
        QTest::newRow("clave vacía") << QStringLiteral("jefe") << QString() << QByteArray("0");
        QTest::newRow("usuario desconocido")
            << QStringLiteral("nadie") << diapequeno::claveJefe << QByteArray("0");
        // The quotes arrive as part of the name and must be looked up as such; if they reached the
        // SQL as code, the condition would be true for every user.
        QTest::newRow("usuario que es SQL")
            << QStringLiteral("' OR '1'='1") << QStringLiteral("x") << QByteArray("0");
    }

    void validarUser()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QByteArray, esperado);
        // Both values go into one arg() call, which replaces the markers in a single pass. With
        // chained calls an encoded character such as %26 in the name could be taken for a marker
        // and overwritten.
        QCOMPARE(pedir(QStringLiteral("validarUser.php?u=%1&p=%2")
                           .arg(codificado(usuario), codificado(clave))),
                 esperado);
    }

    void datetimeSigueElRelojElegido()
    {
        const QList<QByteArray> lineas = pedir(QStringLiteral("datetime.php")).split('\n');
        // Checked first because at(4) must not be called on a shorter list.
        QVERIFY(lineas.size() >= 5);
        QCOMPARE(lineas.at(0), QByteArray("2026-03-10"));
        QCOMPARE(lineas.at(4), QByteArray("12:00:00"));
    }

    // The super-bank report figures as the console derives them from this reply:
    // commission, net, profit, participation and balance per bank.
    void reportexCuadraConLasCuentasAMano()
    {
        const QByteArray texto = pedir(QStringLiteral("reportex.php?bx=SBX&j=A1,T3&d=%1&h=%2")
                                           .arg(diapequeno::ayer, diapequeno::hoy));
        const QList<QByteArray> partes = texto.split('\n');
        // The key joins bank and game, as in "B1A1", so the sales of the third part find the
        // percentages read in the second. This works in one pass because the percentages come
        // first in the reply.
        QHash<QString, QPair<double, double>> porcentajes;
        struct Banca {
            double v = 0, c = 0, p = 0, a = 0;
        };
        QMap<QString, Banca> bancas;
        // 0 while reading the games, 1 for the percentages, 2 for the sales; each _FIN_ moves it
        // on by one.
        int seccion = 0;
        for (const QByteArray& linea : partes) {
            if (linea == "_FIN_") {
                ++seccion;
                continue;
            }
            const QList<QByteArray> f = linea.split(',');
            // The field count also drops the empty piece that split() leaves after the last line
            // feed.
            if (seccion == 1 && f.size() == 4) {
                porcentajes.insert(QString::fromLatin1(f[0] + f[1]),
                                   {f[2].toDouble(), f[3].toDouble()});
            } else if (seccion == 2 && f.size() == 5) {
                // A bank and game without percentages get 0 and are skipped entirely: their sales
                // do not enter the totals of the bank either.
                const auto pc = porcentajes.value(QString::fromLatin1(f[0] + f[2]), {0.0, 0.0});
                if (pc.first <= 0) {
                    continue;
                }
                const double v = f[3].toDouble(), p = f[4].toDouble();
                // Commission is taken from the sales, and the participation from what is left
                // after commission and prizes. For B1 in A1: 55 x 10 % = 5.50, then 55 - 5.50 -
                // 420 = -370.50, of which half is -185.25. A loss thus gives a negative
                // participation.
                const double c = v * pc.first / 100, u = v - c - p;
                // The first line of a bank creates its entry with all sums at zero.
                Banca& b = bancas[QString::fromLatin1(f[0])];
                b.v += v;
                b.c += c;
                b.p += p;
                b.a += u * pc.second / 100;
            }
        }
        QCOMPARE(bancas.size(), 2);
        // B1: A1 sells 55 with 420 in prizes at 10 % / 50 %; T3 sells 2 at 5 % / 20 %.
        const Banca b1 = bancas.value(QStringLiteral("B1"));
        QCOMPARE(b1.v, 57.0);
        // Amounts such as 5.5 + 0.1 have no exact binary form, so they are compared with a
        // relative tolerance. The whole amounts above can be compared exactly.
        QVERIFY(qFuzzyCompare(b1.c, 5.6));
        QCOMPARE(b1.p, 420.0);
        QVERIFY(qFuzzyCompare(b1.v - b1.c - b1.p, -368.6));
        QVERIFY(qFuzzyCompare(b1.a, -185.25 + 0.38));
        // The negative participation is given back: -368.60 + 184.87 = -183.73.
        QVERIFY(qFuzzyCompare(b1.v - b1.c - b1.p - b1.a, -183.73));
        // B2: only A1 counts (8 at 15 % / 40 %); its T3 line has no percentages.
        const Banca b2 = bancas.value(QStringLiteral("B2"));
        // The 3.00 that B2 sold in T3 would have made this 11.00.
        QCOMPARE(b2.v, 8.0);
        QVERIFY(qFuzzyCompare(b2.c, 1.2));
        QVERIFY(qFuzzyCompare(b2.a, 2.72));
        // 8.00 less 1.20 of commission and 2.72 of participation, with no prizes.
        QVERIFY(qFuzzyCompare(b2.v - b2.c - b2.p - b2.a, 4.08));
    }

    void fuenteDeResultados()
    {
        // Clock at 12:00:00: the draws of 10:00, 11:00 and 12:00 have passed, 13:00 not;
        // the inactive game is left out.
        const QByteArray todos = pedir(QStringLiteral("/fuente/resultados.txt"));
        const QList<QByteArray> lineas = todos.split('\n');
        // The date, three draws, and the empty piece after the last line feed.
        QCOMPARE(lineas.size(), 5);
        QCOMPARE(lineas.at(0), QByteArray("2026-03-10"));
        QVERIFY(lineas.at(1).startsWith("A1,S1,"));
        QVERIFY(lineas.at(2).startsWith("A1,S2,"));
        QVERIFY(lineas.at(3).startsWith("T3,M1,"));
        // Kept as text, because "0" and "00" are different numbers in this game.
        const QList<QByteArray> numerosA1 = QByteArray("0,00,01,02,03").split(',');
        QVERIFY(numerosA1.contains(lineas.at(1).split(',').at(2)));
        QCOMPARE(lineas.at(3).split(',').at(2).size(), 3);
        // Reproducible, and one game on its own gives the same numbers.
        QCOMPARE(pedir(QStringLiteral("/fuente/resultados.txt")), todos);
        // Asking for one game keeps the date line and drops the lines of other games, and the
        // numbers stay as in the full list. They therefore do not depend on which games are asked
        // for together.
        QCOMPARE(pedir(QStringLiteral("/fuente/resultados.txt?j=A1")),
                 lineas.at(0) + '\n' + lineas.at(1) + '\n' + lineas.at(2) + '\n');
        // %3B is a semicolon, which no code may contain, so the source follows the same convention
        // as the scripts: an empty body.
        QCOMPARE(pedir(QStringLiteral("/fuente/resultados.txt?j=%3B")), QByteArray());
    }

    void rutasDesconocidasDan404_data()
    {
        QTest::addColumn<QString>("ruta");
        // These routes begin with a slash and are meant as full paths. That is why "/datetime.php"
        // must fail here, while "datetime.php" without the slash is answered in the test of the
        // clock.
        QTest::newRow("script desconocido") << QStringLiteral("/Solvira/SolviraSU/otro.php");
        QTest::newRow("sin script") << QStringLiteral("/Solvira/SolviraSU/");
        QTest::newRow("fuera de la base") << QStringLiteral("/datetime.php");
        QTest::newRow("otra ruta") << QStringLiteral("/fuente/otra");
    }

    void rutasDesconocidasDan404()
    {
        QFETCH(QString, ruta);
        int estado = 0;
        pedir(ruta, &estado);
        // An unknown path is told by its status, unlike a known script with bad values, which
        // answers 200 and an empty body.
        QCOMPARE(estado, 404);
    }
};

QTEST_GUILESS_MAIN(tst_servidor_scripts)
#include "tst_servidor_scripts.moc"
