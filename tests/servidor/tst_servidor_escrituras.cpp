// Publishing and undoing results on the reference server: what is stored, what is
// refused, and that concurrent publications of one draw let exactly one through.

#include "diapequeno.h"
#include "tests/support/basesprueba.h"

#include <httplib.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

// Drives a reference server over HTTP and checks two things after each action: the replies of its
// reports and, where those could hide something, the rows of its database. Requests go through
// pedir(), with publicar() and deshacer() building the two writing ones and premios() reading back
// what each play won. ejecutarSql() changes the database directly, to set up odd rates and amounts
// or to stand for another writer. The server held in servidor is started by init() before a test
// and dropped by cleanup() after it, so tests do not see each other's results. The racing tests
// use their own HTTP clients on threads and inspect the outcome only after joining them.
class tst_servidor_escrituras : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    QByteArray pedir(const QString& ruta) { return servidor->pedir(ruta); }

    // The bare reply body is the verdict: "1" when the result was stored, "0" when a well-formed
    // request is refused, and empty when a value is malformed.
    QByteArray publicar(const QString& fecha, const QString& juego, const QString& sorteo,
                        const QString& numero)
    {
        // The four-string form of arg() fills all the markers in one pass, so a percent sign
        // inside a value is not taken for another marker.
        return pedir(QStringLiteral("publicarPremios2.php?&f=%1&j=%2&s=%3&a=%4")
                         .arg(fecha, juego, sorteo, numero));
    }

    // Replies "1" when the result was taken back, and "0" when the draw has no result or one of
    // its prizes has been paid.
    QByteArray deshacer(const QString& fecha, const QString& juego, const QString& sorteo)
    {
        return pedir(
            QStringLiteral("deshacerpremios.php?&f=%1&j=%2&s=%3").arg(fecha, juego, sorteo));
    }

    // Field 9 (prize) of every sales line of the day and game, in reply order.
    QList<QByteArray> premios(const QString& fecha, const QString& juego)
    {
        QList<QByteArray> resultado;
        for (const QByteArray& linea :
             pedir(QStringLiteral("monitorventas.php?&f=%1&j=%2").arg(fecha, juego)).split('\n')) {
            // The reply ends in a newline, so split() yields an empty last piece. A day without
            // plays replies with just "\n" and gives an empty list here.
            if (!linea.isEmpty()) {
                // value() gives an empty array for a missing field where at() would assert, so a
                // short line shows up as a failed comparison.
                resultado << linea.split(',').value(9);
            }
        }
        return resultado;
    }

    // A change made behind the server's back, straight in its database.
    bool ejecutarSql(const QString& sql)
    {
        // The connection name is fixed, so it has to be free again before the next call; that is
        // why every call ends by removing it.
        const QString nombre = QStringLiteral("escritura");
        bool bien = false;
        {
            // The inner block ends the life of db before removeDatabase() runs, and the query is a
            // temporary that is gone even sooner. Qt warns that a connection is still in use if
            // either outlives its removal. The outcome is kept in bien, outside the block, for the
            // same reason.
            QSqlDatabase db = basesprueba::abrir(servidor->rutaBase(), nombre);
            bien = db.isOpen() && QSqlQuery(db).exec(sql);
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        return bien;
    }

private slots:
    // Qt Test calls this before every test function and again for every data row. If the check
    // fails, the test body is not run, so tests may use servidor without checking it.
    void init()
    {
        servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void cleanup() { servidor.reset(); }

    void publicarGuardaResultadoYPremios()
    {
        const QString hoy = diapequeno::hoy;
        // S1 had no result for today, so this first publication is accepted.
        QCOMPARE(publicar(hoy, QStringLiteral("A1"), QStringLiteral("S1"), QStringLiteral("01")),
                 QByteArray("1"));
        // 10 and 20 on "01" at 30 per 1; the deleted play of "01" wins nothing.
        QCOMPARE(premios(hoy, QStringLiteral("A1")),
                 (QList<QByteArray>{"300.00", "0.00", "600.00", "0.00", "0.00"}));
        QCOMPARE(pedir(QStringLiteral("resultadosJuego.php?f=%1&j=A1").arg(hoy)),
                 QByteArray("S1,01\n"));
        QCOMPARE(pedir(QStringLiteral("monitorresultados.php?&f=%1").arg(hoy)),
                 QByteArray("1\nA1,S1,01\n"));
        // The clock stands at 12:00:00, so that is the calculation time.
        QCOMPARE(pedir(QStringLiteral("cargarresultados.php")),
                 QByteArray("A1,Animalitos,,S1,10 AM,01,Carnero,12:00:00\n"));
        // Only the first agency's line is compared. Its 300.00 comes from the 10.00 play alone;
        // the 600.00 belongs to another agency, so prizes must be summed per agency and not per
        // bank.
        QCOMPARE(pedir(QStringLiteral("ventabancas2.php?d=%1&h=%1").arg(hoy)).split('\n').value(0),
                 QByteArray("B1,Banca Uno,0100101,Agencia \xd1,3,17.00,300.00,1.60,10:30:00"));
    }

    // A base amount that is not a whole number: the prize stored is, to the cent, the
    // one calcularpremios4.php computed (amount x prize of the base / base amount).
    void premioPublicadoEsElCalculado()
    {
        // Both columns hold cents: 0.30 pays 11.00. The product has to be taken before the
        // division; rounding the rate first, to 36.67 per unit, would give 73.34 for a play of
        // 2.00 instead of 73.33.
        QVERIFY(ejecutarSql(QStringLiteral(
            "UPDATE juegos SET monto_base = 30, premio_base = 1100 WHERE codigo = 'T3'")));
        // Asked before publishing, so it shows the computed prizes while nothing is stored yet;
        // the checks below then look for the same cents in the plays.
        QCOMPARE(
            pedir(
                QStringLiteral("calcularpremios4.php?&f=%1&j=T3&s=M1&a=123").arg(diapequeno::hoy)),
            QByteArray("2\nBanca Uno,Agencia \xd1,5,123,2.00,73.33\n"
                       "Banca Dos,Agencia Este,6,123,3.00,110.00\n"));
        QCOMPARE(publicar(diapequeno::hoy, QStringLiteral("T3"), QStringLiteral("M1"),
                          QStringLiteral("123")),
                 QByteArray("1"));
        // In cents, rounded once: 200 x 1100 / 30 = 7333.3 and 300 x 1100 / 30 = 11000.
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("jugadas"),
                                   QStringLiteral("id = 6 AND premio = 7333")),
                 1);
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("jugadas"),
                                   QStringLiteral("id = 7 AND premio = 11000")),
                 1);
    }

    // A base of 3 and a prize of 100: one unit wins 33.33, which no real number holds.
    // Every total is the sum of the lines shown, through 100 publish/undo rounds, and
    // everything goes back to exactly 0.
    void cienPublicacionesYDeshaceresCuadranAlCentimo()
    {
        // In cents, a play of 100 gives 100 x 10000 / 300 = 3333.3, stored as 3333, and one of 200
        // gives 6666.7, stored as 6667: one case rounds down and the other up.
        QVERIFY(ejecutarSql(QStringLiteral(
            "UPDATE juegos SET monto_base = 300, premio_base = 10000 WHERE codigo = 'T3'")));
        // Adds plays 11 to 14, sold from 10:50:00 to 10:53:00, each of 1.00 on the winning number.
        // %1 serves as both id and ticket; the first arg() fills its two places and leaves %2 for
        // the second.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(ejecutarSql(
                QStringLiteral("INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, "
                               "parte4, ticket, juego, sorteo, numero, monto) VALUES (%1, "
                               "'2026-03-10', '10:5%2:00', 'B1', '01', '002', '01', '%1', 'T3', "
                               "'M1', '123', 100)")
                    .arg(11 + i)
                    .arg(i)));
        }
        const QString hoy = diapequeno::hoy;
        // 2 -> 66.67, 3 -> 100.00, and four times 1 -> 33.33.
        QCOMPARE(pedir(QStringLiteral("calcularpremios4.php?&f=%1&j=T3&s=M1&a=123").arg(hoy)),
                 QByteArray("6\nBanca Uno,Agencia \xd1,5,123,2.00,66.67\n"
                            "Banca Uno,Agencia Sur,11,123,1.00,33.33\n"
                            "Banca Uno,Agencia Sur,12,123,1.00,33.33\n"
                            "Banca Uno,Agencia Sur,13,123,1.00,33.33\n"
                            "Banca Uno,Agencia Sur,14,123,1.00,33.33\n"
                            "Banca Dos,Agencia Este,6,123,3.00,100.00\n"));
        // Field 6 of each agency (its prizes), and the super bank's T3 prizes per bank.
        auto premiosAgencias = [&] {
            QList<QByteArray> campos;
            for (const QByteArray& l :
                 pedir(QStringLiteral("ventabancas2.php?d=%1&h=%1").arg(hoy)).split('\n')) {
                if (!l.isEmpty()) {
                    campos << l.split(',').value(6);
                }
            }
            return campos;
        };
        // The report's sections are separated by underscores, and the fifth is the one wanted. A
        // missing section gives an empty array and so a failed comparison.
        auto premiosSuperBanca = [&] {
            return pedir(QStringLiteral("reportex.php?bx=SBX&j=T3&d=%1&h=%1").arg(hoy))
                .split('_')
                .value(4);
        };
        // Repetition matters because the sums are kept up to date instead of being computed anew
        // by the test: a cent left behind by one undo would grow with each round and show up.
        for (int vuelta = 0; vuelta < 100; ++vuelta) {
            QCOMPARE(
                publicar(hoy, QStringLiteral("T3"), QStringLiteral("M1"), QStringLiteral("123")),
                QByteArray("1"));
            // Four lines of 33.33 make 133.32, while rounding once over their 4.00 would give
            // 133.33.
            QCOMPARE(premiosAgencias(), (QList<QByteArray>{"66.67", "133.32", "100.00"}));
            // B1 sold 6.00 and shows 199.99, that is 66.67 + 133.32. Computing the prize from the
            // bank's total would give 200.00, which no set of lines shown adds up to.
            QCOMPARE(premiosSuperBanca(), QByteArray("\nB1,Banca Uno,T3,6.00,199.99\n"
                                                     "B2,Banca Dos,T3,3.00,100.00\n"));
            QCOMPARE(premios(hoy, QStringLiteral("T3")),
                     (QList<QByteArray>{"66.67", "100.00", "33.33", "33.33", "33.33", "33.33"}));
            QCOMPARE(deshacer(hoy, QStringLiteral("T3"), QStringLiteral("M1")), QByteArray("1"));
            QCOMPARE(premiosAgencias(), (QList<QByteArray>{"0.00", "0.00", "0.00"}));
        }
        QCOMPARE(premiosSuperBanca(), QByteArray("\nB1,Banca Uno,T3,6.00,0.00\n"
                                                 "B2,Banca Dos,T3,3.00,0.00\n"));
        // Looks at the stored values because a report prints two decimals: a remainder under a
        // cent would read as 0.00 there, but still differs from 0 here.
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("ventas_diarias"),
                                   QStringLiteral("fecha = '2026-03-10' AND premio <> 0")),
                 0);
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("jugadas"),
                                   QStringLiteral("fecha = '2026-03-10' AND premio <> 0")),
                 0);
    }

    void publicarRechaza_data()
    {
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QString>("sorteo");
        QTest::addColumn<QString>("numero");
        QTest::newRow("juego desconocido")
            << QStringLiteral("X1") << QStringLiteral("S1") << QStringLiteral("01");
        // M1 is a draw of T3, so it exists but not for A1. The draw has to be looked up together
        // with its game.
        QTest::newRow("sorteo de otro juego")
            << QStringLiteral("A1") << QStringLiteral("M1") << QStringLiteral("01");
        QTest::newRow("número fuera de la lista")
            << QStringLiteral("A1") << QStringLiteral("S1") << QStringLiteral("04");
        // Numbers are compared as text. Read as integers, "1" and "01" would be the same, and so
        // would "0" and "00".
        QTest::newRow("'1' no es '01'")
            << QStringLiteral("A1") << QStringLiteral("S1") << QStringLiteral("1");
        QTest::newRow("triple de dos cifras")
            << QStringLiteral("T3") << QStringLiteral("M1") << QStringLiteral("12");
    }

    void publicarRechaza()
    {
        QFETCH(QString, juego);
        QFETCH(QString, sorteo);
        QFETCH(QString, numero);
        QCOMPARE(publicar(diapequeno::hoy, juego, sorteo, numero), QByteArray("0"));
        // The starting data holds two results, both of yesterday, and two plays with a prize. Any
        // other count means that a refused request still wrote something.
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("resultados")), 2);
        QCOMPARE(
            diapequeno::filas(*servidor, QStringLiteral("jugadas"), QStringLiteral("premio > 0")),
            2);
    }

    // Checks anchored at the very end: "12\n" is three characters, like a triple.
    void publicarConSaltoFinalNoGuardaNada()
    {
        // T3 takes three digits, and a pattern whose end anchor also matches before a final
        // newline would accept "12\n". The NUL cases do the same for a value cut short or measured
        // at its first zero byte.
        const QString ruta = QStringLiteral("publicarPremios2.php?&f=") + diapequeno::hoy +
                             QStringLiteral("&j=T3&s=M1&a=");
        // The reply is empty here, whereas a plain "12" gets "0" in publicarRechaza(): a malformed
        // value is turned away before the question of whether it can win arises.
        QCOMPARE(pedir(ruta + QStringLiteral("12%0A")), QByteArray());
        QCOMPARE(pedir(ruta + QStringLiteral("12%00")), QByteArray());
        QCOMPARE(pedir(ruta + QStringLiteral("12%00x")), QByteArray());
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("resultados")), 2);
    }

    // The server's clock stands at 2026-03-10 12:00:00.
    void publicarAntesDeSuHoraSeRechaza_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::newRow("otro día") << QStringLiteral(
            "publicarPremios2.php?&f=9999-12-31&j=A1&s=S1&a=01");
        QTest::newRow("mañana") << QStringLiteral(
            "publicarPremios2.php?&f=2026-03-11&j=A1&s=S1&a=01");
        QTest::newRow("hoy, sorteo de la 1 pm")
            << QStringLiteral("publicarPremios2.php?&f=2026-03-10&j=A1&s=S3&a=01");
        // autopremiar.php takes no date and publishes for today, so the hour is all that can hold
        // it back.
        QTest::newRow("autopremiación del sorteo de la 1 pm")
            << QStringLiteral("autopremiar.php?&j=A1&s=S3&a=01");
    }

    void publicarAntesDeSuHoraSeRechaza()
    {
        QFETCH(QString, ruta);
        QCOMPARE(pedir(ruta), QByteArray("0"));
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("resultados")), 2);
        QCOMPARE(
            diapequeno::filas(*servidor, QStringLiteral("jugadas"), QStringLiteral("premio > 0")),
            2);
        // The draw of noon is in its minute: it may be published.
        QCOMPARE(publicar(diapequeno::hoy, QStringLiteral("T3"), QStringLiteral("M1"),
                          QStringLiteral("123")),
                 QByteArray("1"));
    }

    void publicarDeshacerYPublicarOtraVez()
    {
        const QString hoy = diapequeno::hoy;
        const QString a1 = QStringLiteral("A1"), s1 = QStringLiteral("S1");
        QCOMPARE(deshacer(hoy, a1, s1), QByteArray("0")); // nothing to undo yet
        QCOMPARE(publicar(hoy, a1, s1, QStringLiteral("01")), QByteArray("1"));
        // The same number again is refused just as a different one is: a stored result is never
        // overwritten, and only an undo makes room for another.
        QCOMPARE(publicar(hoy, a1, s1, QStringLiteral("01")), QByteArray("0"));
        QCOMPARE(publicar(hoy, a1, s1, QStringLiteral("02")), QByteArray("0"));
        QCOMPARE(deshacer(hoy, a1, s1), QByteArray("1"));
        QCOMPARE(premios(hoy, a1), (QList<QByteArray>{"0.00", "0.00", "0.00", "0.00", "0.00"}));
        // With no results left the reply is a lone newline, not an empty body, which would mean a
        // rejected request.
        QCOMPARE(pedir(QStringLiteral("resultadosJuego.php?f=%1&j=A1").arg(hoy)), QByteArray("\n"));
        QCOMPARE(deshacer(hoy, a1, s1), QByteArray("0"));
        // The number may change after an undo. The play of 5.00 on "02" now wins 150.00, and those
        // on "01" must stay at zero.
        QCOMPARE(publicar(hoy, a1, s1, QStringLiteral("02")), QByteArray("1"));
        QCOMPARE(premios(hoy, a1), (QList<QByteArray>{"0.00", "150.00", "0.00", "0.00", "0.00"}));
    }

    // A paid prize locks its own draw only: S1 keeps its result and its 300.00, while S2 of the
    // same day and game can still be undone and loses its 120.00.
    void deshacerTrasUnPremioPagadoSeRechaza()
    {
        const QString ayer = diapequeno::ayer;
        // S1 of yesterday has a paid prize; S2 a prize not paid yet.
        QCOMPARE(deshacer(ayer, QStringLiteral("A1"), QStringLiteral("S1")), QByteArray("0"));
        QCOMPARE(premios(ayer, QStringLiteral("A1")),
                 (QList<QByteArray>{"300.00", "0.00", "120.00"}));
        QCOMPARE(deshacer(ayer, QStringLiteral("A1"), QStringLiteral("S2")), QByteArray("1"));
        QCOMPARE(premios(ayer, QStringLiteral("A1")),
                 (QList<QByteArray>{"300.00", "0.00", "0.00"}));
        QCOMPARE(pedir(QStringLiteral("monitorresultados.php?&f=%1").arg(ayer)),
                 QByteArray("1\nA1,S1,03\n"));
    }

    void autopremiarPublicaParaHoy()
    {
        QCOMPARE(pedir(QStringLiteral("autopremiar.php?&j=A1&s=S2&a=00")), QByteArray("1"));
        QCOMPARE(pedir(QStringLiteral("autopremiar.php?&j=A1&s=S2&a=00")), QByteArray("0"));
        // Both scripts share the rule of one result per draw, so what autopremiar.php stored
        // blocks publicarPremios2.php, even with another number.
        QCOMPARE(publicar(diapequeno::hoy, QStringLiteral("A1"), QStringLiteral("S2"),
                          QStringLiteral("01")),
                 QByteArray("0"));
        QCOMPARE(pedir(QStringLiteral("monitorresultados.php?&f=%1").arg(diapequeno::hoy)),
                 QByteArray("1\nA1,S2,00\n"));
        // The fifth play wins 240.00, which at 30 per 1 is a play of 8.00.
        QCOMPARE(premios(diapequeno::hoy, QStringLiteral("A1")).value(4), QByteArray("240.00"));
    }

    // The reports read per-day sums that the database keeps in step with the plays:
    // deleting a ticket takes it out of the sums and out of "last sale".
    void sumasDiariasSiguenALasJugadas()
    {
        auto primeraLinea = [this] {
            return pedir(QStringLiteral("ventabancas2.php?d=%1&h=%1").arg(diapequeno::hoy))
                .split('\n')
                .value(0);
        };
        auto ejecutar = [this](const QString& sql) { return ejecutarSql(sql); };
        QCOMPARE(primeraLinea(),
                 QByteArray("B1,Banca Uno,0100101,Agencia \xd1,3,17.00,0.00,1.60,10:30:00"));
        // Play 6 is the T3 sale of 2.00 at 10:30:00. Without it the commission drops by 0.10, and
        // the last sale has to fall back to 09:05:00, which cannot be had by subtracting: the
        // latest remaining play must be found.
        QVERIFY(ejecutar(QStringLiteral("UPDATE jugadas SET eliminada = 1 WHERE id = 6")));
        QCOMPARE(primeraLinea(),
                 QByteArray("B1,Banca Uno,0100101,Agencia \xd1,2,15.00,0.00,1.50,09:05:00"));
        // Play 2 goes from 5.00 to 7.00, so sales rise by 2.00 and the commission by 0.20. The
        // sums have to take off the old amount as well as add the new one.
        QVERIFY(ejecutar(QStringLiteral("UPDATE jugadas SET monto = 700 WHERE id = 2")));
        QCOMPARE(primeraLinea(),
                 QByteArray("B1,Banca Uno,0100101,Agencia \xd1,2,17.00,0.00,1.70,09:05:00"));
        // Restoring the play brings back its amount, its commission and its time as last sale,
        // with play 2 still at 7.00.
        QVERIFY(ejecutar(QStringLiteral("UPDATE jugadas SET eliminada = 0 WHERE id = 6")));
        QCOMPARE(primeraLinea(),
                 QByteArray("B1,Banca Uno,0100101,Agencia \xd1,3,19.00,0.00,1.80,10:30:00"));
        // Removing rows outright has to count like marking them deleted. Only the T3 sale is left,
        // and its 0.10 shows that each game has its own commission rate: 5 % here, against 10 %
        // for A1.
        QVERIFY(ejecutar(QStringLiteral("DELETE FROM jugadas WHERE id IN (1, 2)")));
        QCOMPARE(primeraLinea(),
                 QByteArray("B1,Banca Uno,0100101,Agencia \xd1,1,2.00,0.00,0.10,10:30:00"));
        // The super-bank report reads the same sums.
        QCOMPARE(pedir(QStringLiteral("reportex.php?bx=SBX&j=T3&d=%1&h=%1").arg(diapequeno::hoy))
                     .split('\n')
                     .value(4),
                 QByteArray("B1,Banca Uno,T3,2.00,0.00"));
    }

    // A commission that is no whole number of cents (5 % of 2.10 is 10.5 cents) rounds
    // half away from zero once per day: two such days give 0.22, not 0.21 (rounded once
    // over both days) nor 0.20 (rounded half to even or cut).
    void comisionDeMedioCentimo()
    {
        QVERIFY(ejecutarSql(QStringLiteral(
            "INSERT INTO agencias VALUES ('B2', '09', '009', '09', 'Agencia Cinco')")));
        QVERIFY(ejecutarSql(QStringLiteral(
            "INSERT INTO comisiones VALUES ('B2', '09', '009', '09', 'A1', 5)")));
        // The values go in by position, without column names, so a change to the table's columns
        // means changing these rows too. The 210 is in cents.
        QVERIFY(ejecutarSql(QStringLiteral(
            "INSERT INTO jugadas VALUES (101, '2026-03-07', '10:00:00', 'B2', '09', '009', '09', "
            "'71', 'A1', 'S1', '01', 210, 0, 0, 0)")));
        QVERIFY(ejecutarSql(QStringLiteral(
            "INSERT INTO jugadas VALUES (102, '2026-03-08', '09:00:00', 'B2', '09', '009', '09', "
            "'72', 'A1', 'S1', '02', 210, 0, 0, 0)")));
        // One day alone fixes the direction of rounding: 10.5 cents must become 0.11.
        QCOMPARE(pedir(QStringLiteral("ventabancas2.php?d=2026-03-08&h=2026-03-08")),
                 QByteArray("B2,Banca Dos,0900909,Agencia Cinco,1,2.10,0.00,0.11,09:00:00\n"));
        // The last sale is 09:00:00, of the 8th, although the 7th has one at 10:00:00: the date
        // counts before the hour.
        QCOMPARE(pedir(QStringLiteral("ventabancas2.php?d=2026-03-07&h=2026-03-08")),
                 QByteArray("B2,Banca Dos,0900909,Agencia Cinco,2,4.20,0.00,0.22,09:00:00\n"));
    }

    // Publications and undos of one draw racing each other: whatever the order, the draw
    // ends wholly published or wholly not, and the per-day sums agree with the plays.
    void publicacionesYDeshaceresSimultaneos()
    {
        const int puerto = servidor->puerto();
        std::atomic<int> unos{0};
        std::vector<std::thread> hilos;
        for (int i = 0; i < 16; ++i) {
            // i is captured by value because the loop goes on changing it while the threads run.
            // The rest goes by reference, which holds since all threads are joined before the
            // function ends.
            hilos.emplace_back([&, i] {
                httplib::Client cliente("127.0.0.1", puerto);
                cliente.set_read_timeout(60, 0);
                for (int k = 0; k < 10; ++k) {
                    // Each client alternates between publishing and undoing, and neighbours start
                    // on opposite sides, so at any step about half of the 16 do each.
                    const std::string ruta =
                        (i + k) % 2 ? "/Solvira/SolviraSU/publicarPremios2.php?&f=2026-03-10&j=A1"
                                      "&s=S1&a=01"
                                    : "/Solvira/SolviraSU/deshacerpremios.php?&f=2026-03-10&j=A1"
                                      "&s=S1";
                    const auto res = cliente.Get(ruta.c_str());
                    // A request without a response converts to false and adds nothing; its body is
                    // not touched.
                    unos += res && res->body == "1";
                }
            });
        }
        // Joined before the first check: the Qt Test macros return from the function on failure,
        // and destroying a thread that is still joinable terminates the program.
        for (std::thread& h : hilos) {
            h.join();
        }
        // Guards against an empty success: if every request had failed or been refused, the draw
        // would be consistently unpublished and the checks below would pass.
        QVERIFY(unos.load() > 0);
        // The order of arrival is unknown, so the stored result decides which of the two outcomes
        // all the other figures must match.
        const bool publicado = diapequeno::filas(*servidor, QStringLiteral("resultados"),
                                                 QStringLiteral("fecha = '2026-03-10'")) == 1;
        // 10.00 and 20.00 on "01" at 30 per 1, or nothing.
        QCOMPARE(premios(diapequeno::hoy, QStringLiteral("A1")),
                 publicado ? (QList<QByteArray>{"300.00", "0.00", "600.00", "0.00", "0.00"})
                           : (QList<QByteArray>{"0.00", "0.00", "0.00", "0.00", "0.00"}));
        QCOMPARE(pedir(QStringLiteral("ventabancas2.php?d=%1&h=%1").arg(diapequeno::hoy))
                     .split('\n')
                     .value(1),
                 publicado
                     ? QByteArray("B1,Banca Uno,0100201,Agencia Sur,1,20.00,600.00,2.40,09:10:00")
                     : QByteArray("B1,Banca Uno,0100201,Agencia Sur,1,20.00,0.00,2.40,09:10:00"));
    }

    // The monitor's reply is kept while the plays do not change; a change made by anyone,
    // here straight in the database, is in the next reply.
    void ventasSiguenACambiosHechosPorOtros()
    {
        const QString ruta = QStringLiteral("monitorventas.php?&f=%1&j=T3").arg(diapequeno::hoy);
        const QByteArray antes("B1,10:30:00,01,001,01,5,M1,123,2.00,0.00,,\n"
                               "B2,10:40:00,02,001,01,6,M1,123,3.00,0.00,,\n");
        QCOMPARE(pedir(ruta), antes);
        // Asked a second time so that a kept reply can be the one served; the changes that follow
        // must then displace it.
        QCOMPARE(pedir(ruta), antes);
        // A play marked deleted stays in the list with an E in field 10, whereas a row really
        // removed disappears from it.
        QVERIFY(ejecutarSql(QStringLiteral("UPDATE jugadas SET eliminada = 1 WHERE id = 7")));
        QCOMPARE(pedir(ruta), QByteArray("B1,10:30:00,01,001,01,5,M1,123,2.00,0.00,,\n"
                                         "B2,10:40:00,02,001,01,6,M1,123,3.00,0.00,E,\n"));
        QVERIFY(ejecutarSql(QStringLiteral("DELETE FROM jugadas WHERE id = 6")));
        QCOMPARE(pedir(ruta), QByteArray("B2,10:40:00,02,001,01,6,M1,123,3.00,0.00,E,\n"));
        QVERIFY(ejecutarSql(QStringLiteral("DELETE FROM jugadas WHERE id = 7")));
        QCOMPARE(pedir(ruta), QByteArray("\n"));
    }

    void cincuentaPublicacionesSimultaneasDejanPasarUna()
    {
        const int clientes = 50;
        // Five different numbers, each sent by ten clients, so the losers include rivals with
        // another result as well as repeats of the same one.
        const QStringList numeros{QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("01"),
                                  QStringLiteral("02"), QStringLiteral("03")};
        // Sized up front and never resized, so each thread can write its own element without a
        // lock.
        std::vector<std::string> respuestas(clientes);
        std::atomic<int> listos{0};
        std::atomic<bool> salida{false};
        std::vector<std::thread> hilos;
        const int puerto = servidor->puerto();
        for (int i = 0; i < clientes; ++i) {
            const std::string ruta =
                QStringLiteral("/Solvira/SolviraSU/publicarPremios2.php?&f=%1&j=A1&s=S2&a=%2")
                    .arg(diapequeno::hoy, numeros.at(i % numeros.size()))
                    .toStdString();
            // ruta is copied because it lives only for this turn of the loop; i is copied because
            // it changes.
            hilos.emplace_back([&, i, ruta] {
                httplib::Client cliente("127.0.0.1", puerto);
                cliente.set_read_timeout(60, 0);
                // Announced once the client is set up, after which the thread spins until salida
                // opens. That way the requests leave close together instead of as each thread
                // happens to start.
                ++listos;
                while (!salida.load()) {
                    std::this_thread::yield();
                }
                const auto res = cliente.Get(ruta.c_str());
                respuestas[static_cast<size_t>(i)] =
                    res ? res->body : std::string("(sin respuesta)");
            });
        }
        // Without this wait the early threads could be finished before the late ones exist, and
        // the publications would hardly overlap.
        while (listos.load() < clientes) {
            std::this_thread::yield();
        }
        salida = true;
        for (std::thread& h : hilos) {
            h.join();
        }
        int unos = 0, ceros = 0;
        // A missing response counts as neither, so the two totals together also prove that all 50
        // clients were answered.
        for (const std::string& r : respuestas) {
            unos += r == "1";
            ceros += r == "0";
        }
        QCOMPARE(unos, 1);
        QCOMPARE(ceros, clientes - 1);
        // The replies could be right while the table holds two rows, so the stored result is
        // counted as well.
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("resultados"),
                                   QStringLiteral("fecha = '2026-03-10' AND sorteo = 'S2'")),
                 1);
    }
};

// Runs the tests on a core application, without a display. The .moc include that follows is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_servidor_escrituras)
#include "tst_servidor_escrituras.moc"
