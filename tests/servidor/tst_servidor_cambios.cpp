// monitorcambios.php: the plays of a day and game changed after a cursor, whoever
// changed them (a script or plain SQL), each change told once and none missed.

#include "diapequeno.h"
#include "tests/support/basesprueba.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A reply taken apart. The cursor stays as bytes so that it can be sent back exactly as it came.
struct Cambios {
    QByteArray cursor;        // first line as sent
    QList<QByteArray> lineas; // the play lines, in reply order
};

// The first line is the cursor whatever it says, so a "RESYNC" reply would end up there with no
// plays. Empty lines are dropped, because the newline that ends the reply would otherwise count as
// one more play.
Cambios leer(const QByteArray& cuerpo)
{
    Cambios c;
    QList<QByteArray> lineas = cuerpo.split('\n');
    c.cursor = lineas.value(0);
    for (int i = 1; i < lineas.size(); ++i) {
        if (!lineas.at(i).isEmpty()) {
            c.lineas << lineas.at(i);
        }
    }
    return c;
}

} // namespace

// Each test takes a cursor from the server, changes plays through a second connection to the same
// database or through the publishing script, and asks again with that cursor. The expected lines
// rest on the small day that diapequeno loads, so they hold only on a newly started server.
class tst_servidor_cambios : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    QByteArray pedir(const QString& ruta) { return servidor->pedir(ruta); }

    Cambios cambios(const QByteArray& desde, const QString& juego = QStringLiteral("A1"),
                    const QString& fecha = diapequeno::hoy)
    {
        return leer(pedir(QStringLiteral("monitorcambios.php?&f=%1&j=%2&desde=%3")
                              .arg(fecha, juego, QString::fromLatin1(desde))));
    }

    // Statements run behind the server's back, in one transaction.
    bool ejecutarSql(const QStringList& sentencias, const QString& nombre = QStringLiteral("sql"))
    {
        // All or nothing: after the first statement that fails the rest are skipped and the
        // transaction is rolled back. The name identifies the Qt connection, so threads running at
        // the same time must each pass their own.
        bool bien = false;
        {
            QSqlDatabase db = basesprueba::abrir(servidor->rutaBase(), nombre);
            bien = db.isOpen() && db.transaction();
            for (const QString& s : sentencias) {
                QSqlQuery q(db);
                if (bien && !q.exec(s)) {
                    qWarning("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
                    bien = false;
                }
            }
            bien = bien ? db.commit() : (db.rollback(), false);
            db.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, which is
        // why both live in the inner block above.
        QSqlDatabase::removeDatabase(nombre);
        return bien;
    }

    static QString jugada(int id, const QString& hora, const QString& numero, int centimos,
                          const QString& fecha = diapequeno::hoy,
                          const QString& juego = QStringLiteral("A1"))
    {
        // The id fills %1 in two places, so play 11 gets ticket t11. The five texts then take %2
        // to %6 in one call, and the amount in cents goes last: 300 is read back as 3.00. The draw
        // follows from the game, S1 for A1 and M1 for any other.
        return QStringLiteral("INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, "
                              "parte4, ticket, juego, sorteo, numero, monto, premio, eliminada, "
                              "pagada) VALUES (%1, '%2', '%3', 'B1', '01', '001', '01', 't%1', "
                              "'%4', '%5', '%6', %7, 0, 0, 0)")
            .arg(id)
            .arg(fecha, hora, juego, juego == QLatin1String("A1") ? QStringLiteral("S1")
                                                                   : QStringLiteral("M1"),
                 numero)
            .arg(centimos);
    }

private slots:
    // Qt Test runs this before each test and again before each data row, so changes made by one
    // row are not there for the next.
    void init()
    {
        servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void cleanup() { servidor.reset(); }

    // Cursor 0: every play of the day and game, in the sales reply's order, id first.
    void desdeCeroDaElDiaEntero()
    {
        const Cambios todo = cambios("0");
        bool numero = false;
        // The conversion runs first and sets the flag that the right side of && then reads.
        QVERIFY(todo.cursor.toLongLong(&numero) > 0 && numero);
        // Play 4 is deleted and still comes, marked E and with its amount, so a reader starting
        // from 0 learns of deletions too.
        QCOMPARE(todo.lineas, (QList<QByteArray>{
                                  "1,B1,09:00:00,01,001,01,1,S1,01,10.00,0.00,,",
                                  "2,B1,09:05:00,01,001,01,1,S1,02,5.00,0.00,,",
                                  "3,B1,09:10:00,01,002,01,2,S1,01,20.00,0.00,,",
                                  "4,B2,09:20:00,02,001,01,3,S1,01,4.00,0.00,E,",
                                  "5,B2,09:30:00,02,001,01,4,S2,00,8.00,0.00,,",
                              }));
        // Nothing changed since: the same cursor, no plays.
        const Cambios nada = cambios(todo.cursor);
        QCOMPARE(nada.cursor, todo.cursor);
        QVERIFY(nada.lineas.isEmpty());
        // A day without plays.
        const Cambios vacio = cambios("0", QStringLiteral("A1"), QStringLiteral("2026-01-01"));
        QCOMPARE(vacio.cursor, QByteArray("0"));
        QVERIFY(vacio.lineas.isEmpty());
    }

    // Sales, deletions and payments made in plain SQL, and a publication through its
    // script: each play changed comes once, in its latest state, in change order.
    void cambiosPorSqlYPorScript()
    {
        const QByteArray inicio = cambios("0").cursor;
        // Play 3 is deleted, restored and deleted again, to show that the steps in between are not
        // told as separate lines.
        QVERIFY(ejecutarSql({jugada(11, QStringLiteral("11:50:00"), QStringLiteral("07"), 300),
                             QStringLiteral("UPDATE jugadas SET pagada = 1 WHERE id = 2"),
                             QStringLiteral("UPDATE jugadas SET eliminada = 1 WHERE id = 3"),
                             QStringLiteral("UPDATE jugadas SET eliminada = 0 WHERE id = 3"),
                             QStringLiteral("UPDATE jugadas SET eliminada = 1 WHERE id = 3"),
                             // Another game and another day are not this day's changes.
                             jugada(12, QStringLiteral("11:51:00"), QStringLiteral("123"), 100,
                                    diapequeno::hoy, QStringLiteral("T3")),
                             jugada(13, QStringLiteral("11:52:00"), QStringLiteral("07"), 100,
                                    diapequeno::ayer)}));
        const Cambios c = cambios(inicio);
        // The cursor counts changes, not plays: one for the sale of 11, one for the payment of 2
        // and three for play 3 make 5, although only three lines come back. Plays 12 and 13 do not
        // move it, as they belong to another game and another day.
        QCOMPARE(c.cursor.toLongLong(), inicio.toLongLong() + 5);
        QCOMPARE(c.lineas, (QList<QByteArray>{
                               "11,B1,11:50:00,01,001,01,t11,S1,07,3.00,0.00,,",
                               "2,B1,09:05:00,01,001,01,1,S1,02,5.00,0.00,,X",
                               "3,B1,09:10:00,01,002,01,2,S1,01,20.00,0.00,E,",
                           }));

        QCOMPARE(pedir(QStringLiteral("publicarPremios2.php?&f=%1&j=A1&s=S1&a=01")
                           .arg(diapequeno::hoy)),
                 QByteArray("1"));
        // Asks from the cursor of the previous reply, so the sale, payment and deletion above must
        // not come again. Play 1 bet 10.00 on the winning number and now shows its prize of
        // 300.00.
        const Cambios premio = cambios(c.cursor);
        // Only growth is asked for, since how many changes a publication makes is not something
        // this test fixes.
        QVERIFY(premio.cursor.toLongLong() > c.cursor.toLongLong());
        QVERIFY2(premio.lineas.contains("1,B1,09:00:00,01,001,01,1,S1,01,10.00,300.00,,"),
                 premio.lineas.join('\n').constData());
        // Field 7, counting from 0, is the draw. Publishing S1 must not report play 5, which is in
        // S2.
        for (const QByteArray& linea : premio.lineas) {
            QVERIFY2(linea.split(',').value(7) == "S1", linea.constData());
        }
        QCOMPARE(cambios(premio.cursor).lineas, QList<QByteArray>());
    }

    // A play that leaves the day (removed, or moved to another day or game), and a
    // cursor this day never gave: changes alone cannot tell them, so "RESYNC".
    void cursorQueNoSeSirveDaResync_data()
    {
        QTest::addColumn<QString>("sentencia");
        // How many of the day's five A1 plays remain after the statement.
        QTest::addColumn<int>("quedan");
        QTest::newRow("borrada") << QStringLiteral("DELETE FROM jugadas WHERE id = 5") << 4;
        QTest::newRow("a otro día")
            << QStringLiteral("UPDATE jugadas SET fecha = '%1' WHERE id = 5").arg(diapequeno::ayer)
            << 4;
        QTest::newRow("a otro juego")
            << QStringLiteral("UPDATE jugadas SET juego = 'T3', sorteo = 'M1' WHERE id = 5") << 4;
        // The play stays in the day, so five remain, but id 5 is gone: a line for 50 alone would
        // leave a reader holding both.
        QTest::newRow("otro id") << QStringLiteral("UPDATE jugadas SET id = 50 WHERE id = 5") << 5;
    }

    void cursorQueNoSeSirveDaResync()
    {
        QFETCH(QString, sentencia);
        QFETCH(int, quedan);
        const QByteArray inicio = cambios("0").cursor;
        QVERIFY(ejecutarSql({sentencia}));
        // Compares the raw body, so that anything sent besides the word would fail.
        QCOMPARE(pedir(QStringLiteral("monitorcambios.php?&f=%1&j=A1&desde=%2")
                           .arg(diapequeno::hoy, QString::fromLatin1(inicio))),
                 QByteArray("RESYNC\n"));
        // The whole day is still served, and changes after it again.
        const Cambios todo = cambios("0");
        QCOMPARE(todo.lineas.size(), quedan);
        QVERIFY(ejecutarSql({QStringLiteral("UPDATE jugadas SET pagada = 1 WHERE id = 1")}));
        QCOMPARE(cambios(todo.cursor).lineas,
                 QList<QByteArray>{"1,B1,09:00:00,01,001,01,1,S1,01,10.00,0.00,,X"});
        // Only one change has happened since that cursor, so 100 further on is a point the day has
        // not reached.
        const QByteArray adelante = QByteArray::number(todo.cursor.toLongLong() + 100);
        QCOMPARE(pedir(QStringLiteral("monitorcambios.php?&f=%1&j=A1&desde=%2")
                           .arg(diapequeno::hoy, QString::fromLatin1(adelante))),
                 QByteArray("RESYNC\n"));
    }

    void consultasMalFormadasNoSeResponden_data()
    {
        // Each row breaks one parameter and leaves the others valid, so a refusal can come only
        // from that one.
        QTest::addColumn<QString>("consulta");
        QTest::newRow("sin cursor") << QStringLiteral("&f=%1&j=A1").arg(diapequeno::hoy);
        QTest::newRow("cursor vacío") << QStringLiteral("&f=%1&j=A1&desde=").arg(diapequeno::hoy);
        QTest::newRow("negativo") << QStringLiteral("&f=%1&j=A1&desde=-1").arg(diapequeno::hoy);
        QTest::newRow("letras") << QStringLiteral("&f=%1&j=A1&desde=1a").arg(diapequeno::hoy);
        // These 19 digits still fit in a signed 64-bit integer, so a check for overflow alone
        // would let them through.
        QTest::newRow("demasiado largo")
            << QStringLiteral("&f=%1&j=A1&desde=1234567890123456789").arg(diapequeno::hoy);
        QTest::newRow("sin juego") << QStringLiteral("&f=%1&desde=0").arg(diapequeno::hoy);
        QTest::newRow("fecha mala") << QStringLiteral("&f=2026-02-30&j=A1&desde=0");
    }

    void consultasMalFormadasNoSeResponden()
    {
        QFETCH(QString, consulta);
        int estado = 0;
        // A refused query gets an empty body with status 200, not an HTTP error. The status starts
        // at 0, so the 200 must have come from the reply.
        QCOMPARE(servidor->pedir(QStringLiteral("monitorcambios.php?") + consulta, &estado),
                 QByteArray());
        QCOMPARE(estado, 200);
    }

    // Writers in several connections at once while a reader follows the cursor: every
    // play comes exactly once, and the last cursor tells all of them.
    void escritoresConcurrentesNiSePierdenNiSeRepiten()
    {
        constexpr int escritores = 4;
        constexpr int porEscritor = 40;
        const QByteArray inicio = cambios("0").cursor;
        // Failures are counted and checked after the join, because a QVERIFY inside the lambda
        // would return only from the lambda.
        std::atomic<int> fallos{0};
        std::atomic<int> terminados{0};
        std::vector<std::thread> hilos;
        for (int e = 0; e < escritores; ++e) {
            hilos.emplace_back([&, e] {
                for (int i = 0; i < porEscritor; ++i) {
                    // Each writer has its own block of 40 ids: writer 2 at step 5 sells play 1000
                    // + 80 + 5 = 1085. The ids run from 1000 to 1159 without a clash.
                    const int id = 1000 + e * porEscritor + i;
                    if (!ejecutarSql({jugada(id, QStringLiteral("11:00:00"),
                                             QStringLiteral("%1").arg(i % 38, 2, 10,
                                                                       QLatin1Char('0')),
                                             100 + i)},
                                     QStringLiteral("escritor%1").arg(e))) {
                        ++fallos;
                    }
                }
                // Raised only after the writer's last commit, so once the reader sees 4 here every
                // sale is already in the database.
                ++terminados;
            });
        }
        // A multi-hash keeps a second entry for the same id, where a plain hash would overwrite it
        // and hide the repeat.
        QMultiHash<QByteArray, int> vistas;
        QByteArray cursor = inicio;
        bool ultimaVuelta = false;
        // Bounded: the writers make 160 changes; each round sees at least the ones
        // committed before it, and one more round follows their end.
        for (int vuelta = 0; vuelta < 100000 && !ultimaVuelta; ++vuelta) {
            // Read before asking, not after. If the flag were read after the reply, a writer could
            // commit and finish in between, and the loop would end without fetching that last
            // play.
            ultimaVuelta = terminados.load() == escritores;
            const Cambios c = cambios(cursor);
            QVERIFY2(c.cursor.toLongLong() >= cursor.toLongLong(), c.cursor.constData());
            for (const QByteArray& linea : c.lineas) {
                vistas.insert(linea.split(',').value(0), vuelta);
            }
            // The next round starts where this reply ended; keeping the old cursor would bring the
            // same plays again.
            cursor = c.cursor;
        }
        for (std::thread& h : hilos) {
            h.join();
        }
        QVERIFY2(ultimaVuelta, "the writers did not finish");
        QCOMPARE(fallos.load(), 0);
        // Both counts are needed: 160 entries alone could be one play missed and another told
        // twice, which the 160 distinct ids rule out.
        QCOMPARE(vistas.size(), escritores * porEscritor);
        QCOMPARE(vistas.uniqueKeys().size(), escritores * porEscritor);
        // Each insert is one change, so the cursor ends exactly 160 past the start however the
        // writers interleaved.
        QCOMPARE(cursor.toLongLong(), inicio.toLongLong() + escritores * porEscritor);
    }
};

QTEST_GUILESS_MAIN(tst_servidor_cambios)
#include "tst_servidor_cambios.moc"
