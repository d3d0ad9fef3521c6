// The monitor's kept sales replies, on the server's library: bounded in entries and in
// bytes however many distinct days are asked for, and every reply right whether it was
// kept, dropped or changed.

#include "basedatos.h"
#include "cacheventas.h"
#include "esquema.h"
#include "tests/support/basesprueba.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate hoy(2026, 3, 10);

// Two plays of T3 today; their lines as the monitor reads them.
const char* const semilla = R"SQL(
INSERT INTO juegos VALUES ('T3', 'Triplón', 'X', 'T', '', '', 200, 100000, 1, '', '', 2);
INSERT INTO sorteos VALUES ('T3', 'M1', 'Mediodía', '12:00:00');
INSERT INTO bancas VALUES ('B1', 'Banca Uno', 1);
INSERT INTO bancas VALUES ('B2', 'Banca Dos', 1);
INSERT INTO agencias VALUES ('B1', '01', '001', '01', 'Agencia Ñ');
INSERT INTO agencias VALUES ('B2', '02', '001', '01', 'Agencia Este');
INSERT INTO jugadas VALUES (6, '2026-03-10', '10:30:00', 'B1', '01', '001', '01', '5', 'T3', 'M1', '123', 200, 0, 0, 0);
INSERT INTO jugadas VALUES (7, '2026-03-10', '10:40:00', 'B2', '02', '001', '01', '6', 'T3', 'M1', '123', 300, 0, 0, 0);
)SQL";

const QByteArray dosJugadas("B1,10:30:00,01,001,01,5,M1,123,2.00,0.00,,\n"
                            "B2,10:40:00,02,001,01,6,M1,123,3.00,0.00,,\n");

QByteArray ventas(const QDate& fecha)
{
    const auto r = cacheventas::ventas(fecha, QStringLiteral("T3"));
    return r ? *r : QByteArray("(no answer)");
}

} // namespace

class tst_servidor_cache : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString uri;

private slots:
    void initTestCase()
    {
        QString error;
        if (basesprueba::enPostgres()) {
            uri = basesprueba::nuevaBase();
            QVERIFY2(!uri.isEmpty(), "the cluster refused a database");
            QVERIFY2(basedatos::fijarDestino(uri, &error), qPrintable(error));
        } else {
            basedatos::fijarRuta(dir.filePath(QStringLiteral("cache.db")));
        }
        QVERIFY2(esquema::actualizar(&error), qPrintable(error));
        QVERIFY2(esquema::ejecutarGuion(QString::fromUtf8(semilla), &error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        if (!uri.isEmpty()) {
            {
                basedatos::conexion().close();
            }
            basesprueba::borrarBase(uri);
        }
    }

    void acotadaEnEntradasYBytes_data()
    {
        QTest::addColumn<qint64>("entradas");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("entradasGuardadas");
        QTest::addColumn<int>("dias");
        // Each empty day's reply is a lone "\n", one byte.
        QTest::newRow("por entradas") << qint64(100) << qint64(1 << 20) << qint64(100) << 20000;
        QTest::newRow("por bytes") << qint64(1 << 20) << qint64(50) << qint64(50) << 2000;
    }

    void acotadaEnEntradasYBytes()
    {
        QFETCH(qint64, entradas);
        QFETCH(qint64, bytes);
        QFETCH(qint64, entradasGuardadas);
        QFETCH(int, dias);
        cacheventas::fijarLimites({entradas, bytes});
        QCOMPARE(ventas(hoy), dosJugadas);
        const QDate desde(1940, 1, 1); // 20,000 days end in 1994, before any play
        for (int n = 0; n < dias; ++n) {
            const QByteArray r = ventas(desde.addDays(n));
            if (r != "\n") {
                QFAIL(qPrintable(QStringLiteral("day %1 answered %2")
                                     .arg(n)
                                     .arg(QString::fromLatin1(r.left(40)))));
            }
        }
        const cacheventas::Guardado g = cacheventas::guardado();
        QCOMPARE(g.entradas, entradasGuardadas);
        QVERIFY2(g.bytes <= bytes, qPrintable(QString::number(g.bytes)));
        // The first reply was dropped long ago: read again, it is still right; and the
        // most recent ones still are too.
        QCOMPARE(ventas(hoy), dosJugadas);
        QCOMPARE(ventas(desde.addDays(dias - 1)), QByteArray("\n"));
        cacheventas::fijarLimites({});
    }

    // A change to the plays is seen whether the old reply was kept or dropped.
    void cambioVistoConOSinEntrada()
    {
        cacheventas::fijarLimites({2, 1 << 20});
        QCOMPARE(ventas(hoy), dosJugadas);
        QString error;
        QVERIFY2(esquema::ejecutarGuion(
                     QStringLiteral("INSERT INTO jugadas VALUES (8, '2026-03-10', '10:50:00', "
                                    "'B1', '01', '001', '01', '7', 'T3', 'M1', '456', 100, 0, 0, "
                                    "0);"),
                     &error),
                 qPrintable(error));
        const QByteArray tresJugadas = dosJugadas + "B1,10:50:00,01,001,01,7,M1,456,1.00,0.00,,\n";
        QCOMPARE(ventas(hoy), tresJugadas);
        // Two other days push it out; then a delete is seen as well.
        QCOMPARE(ventas(hoy.addDays(-1)), QByteArray("\n"));
        QCOMPARE(ventas(hoy.addDays(-2)), QByteArray("\n"));
        QCOMPARE(cacheventas::guardado().entradas, qint64(2));
        QVERIFY2(
            esquema::ejecutarGuion(QStringLiteral("DELETE FROM jugadas WHERE id = 8;"), &error),
            qPrintable(error));
        QCOMPARE(ventas(hoy), dosJugadas);
        QCOMPARE(ventas(hoy), dosJugadas);
        cacheventas::fijarLimites({});
    }
};

QTEST_GUILESS_MAIN(tst_servidor_cache)
#include "tst_servidor_cache.moc"
