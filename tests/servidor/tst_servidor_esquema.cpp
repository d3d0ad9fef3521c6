// The server's storage on its library: a database of the previous version, with amounts
// stored as reals, comes out in integer cents with its sums and lines intact; and the
// statements that read a draw's or a day's plays go through their index.

#include "basedatos.h"
#include "esquema.h"
#include "sentencias.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Builds a database at schema version 2, fills it with amounts stored as reals, upgrades it to the
// current version and checks the cents, daily sums, sale line and foreign keys that come out. The
// second test asks SQLite for the query plan of named server statements on that same database. Qt
// Test runs the slots in declaration order, and the upgrade test must come first because it alone
// sets the path of the file. Both tests share the thread's connection and the temporary directory,
// which is deleted with the object.
class tst_servidor_esquema : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Gives the first column of the first row. A failed statement and an empty result both come
    // back as an invalid QVariant.
    QVariant valor(const QString& sql)
    {
        QSqlQuery q(basedatos::conexion());
        if (!q.exec(sql) || !q.next()) {
            return QVariant();
        }
        return q.value(0);
    }

private slots:
    void importesRealesPasanACentimos()
    {
        basedatos::fijarRuta(dir.filePath(QStringLiteral("v2.db")));
        QString error;
        // The second argument halts the upgrade at version 2, so the inserts below meet the old
        // columns; the later call without it goes on to the current version.
        QVERIFY2(esquema::actualizar(&error, 2), qPrintable(error));
        QVERIFY2(esquema::ejecutarGuion(QStringLiteral(R"SQL(
INSERT INTO juegos VALUES ('T3', 'Triple', 'X', 'T', '', '', 0.3, 11, 1, '', '', 1);
INSERT INTO sorteos VALUES ('T3', 'M1', 'Mediodía', '12:00:00');
INSERT INTO bancas VALUES ('B1', 'Uno', 1);
INSERT INTO agencias VALUES ('B1', '01', '001', '01', 'Norte');
INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, sorteo, numero, monto, premio)
  VALUES (1, '2026-03-10', '10:00:00', 'B1', '01', '001', '01', '1', 'T3', 'M1', '123', 2.5, 91.66666666666667);
INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, sorteo, numero, monto, premio)
  VALUES (2, '2026-03-10', '10:05:00', 'B1', '01', '001', '01', '2', 'T3', 'M1', '124', 0.1, 0);
)SQL"),
                                        &error),
                 qPrintable(error));
        QVERIFY2(esquema::actualizar(&error), qPrintable(error));
        QCOMPARE(valor(QStringLiteral("PRAGMA user_version")).toInt(), esquema::versionActual());
        QCOMPARE(valor(QStringLiteral("SELECT monto_base || '/' || premio_base FROM juegos")),
                 QVariant(QStringLiteral("30/1100")));
        // SQLite can keep a real in a column of another declared type, so typeof is checked along
        // with the value. 91.666... must round to 9167, where truncation would give 9166.
        QCOMPARE(valor(QStringLiteral("SELECT group_concat(typeof(monto) || ':' || monto || ':' || "
                                      "premio, ' ') FROM jugadas"))
                     .toString(),
                 QStringLiteral("integer:250:9167 integer:10:0"));
        // 250 + 10 = 260 staked and 9167 + 0 in prizes, over 2 plays.
        QCOMPARE(valor(QStringLiteral("SELECT monto || '/' || premio || '/' || jugadas FROM "
                                      "ventas_diarias")),
                 QVariant(QStringLiteral("260/9167/2")));
        // The sale line still shows amounts with two decimals: 250 cents reads 2.50 and 9167 reads
        // 91.67.
        QCOMPARE(
            valor(QStringLiteral("SELECT CAST(linea_venta AS TEXT) FROM jugadas WHERE id = 1")),
            QVariant(QStringLiteral("B1,10:00:00,01,001,01,1,M1,123,2.50,91.67,,")));
        // The per-day sums still follow the plays.
        QSqlQuery q(basedatos::conexion());
        // One cent more on play 2 must move the day's prizes from 9167 to 9168.
        QVERIFY(q.exec(QStringLiteral("UPDATE jugadas SET premio = 1 WHERE id = 2")));
        QCOMPARE(valor(QStringLiteral("SELECT premio FROM ventas_diarias")).toLongLong(), 9168);
        QCOMPARE(valor(QStringLiteral("PRAGMA foreign_key_check")), QVariant());
    }

    void sentenciasUsanSuIndice_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("busqueda");
        // The parenthesis stays open so that each row closes it: ")" right after sorteo=? demands
        // a search on exactly three columns, " AND numero=?)" one on four.
        const QString porSorteo = QStringLiteral("USING INDEX jugadas_por_sorteo (fecha=? AND "
                                                 "juego=? AND sorteo=?");
        QTest::newRow("calculoPremios") << "calculoPremios" << porSorteo + " AND numero=?)";
        QTest::newRow("premiosPublicados") << "premiosPublicados" << porSorteo + " AND numero=?)";
        QTest::newRow("premiosPagados") << "premiosPagados" << porSorteo + ")";
        QTest::newRow("premiosACero") << "premiosACero" << porSorteo + ")";
        QTest::newRow("ventasDelJuego")
            << "ventasDelJuego" << QStringLiteral("USING PRIMARY KEY (fecha=? AND juego=?)");
    }

    void sentenciasUsanSuIndice()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, busqueda);
        // On the database the upgrade left (the thread's connection stays on its file).
        QString error;
        QVERIFY2(esquema::actualizar(&error), qPrintable(error));
        const QString sql = sentencias::porNombre(nombre);
        QVERIFY(!sql.isEmpty());
        QSqlQuery q(basedatos::conexion());
        // EXPLAIN QUERY PLAN only describes the statement, so one that writes changes no play
        // here.
        QVERIFY(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
        for (int i = 0; i < sql.count(QLatin1Char('?')); ++i) {
            q.addBindValue(QStringLiteral("01"));
        }
        QVERIFY(q.exec());
        QStringList jugadas;
        while (q.next()) {
            // Column 3 of a plan row holds the readable description of the step.
            const QString paso = q.value(3).toString();
            // A step names the table itself or its alias j.
            if (paso.contains(QLatin1String(" jugadas")) || paso.contains(QLatin1String(" j "))) {
                jugadas << paso;
            }
        }
        QCOMPARE(jugadas.size(), 1);
        // SQLite says SCAN when it walks a whole table or index, even if it names an index, so the
        // step must also begin with SEARCH.
        QVERIFY2(jugadas.first().startsWith(QLatin1String("SEARCH")), qPrintable(jugadas.first()));
        QVERIFY2(jugadas.first().contains(busqueda), qPrintable(jugadas.first()));
    }
};

QTEST_GUILESS_MAIN(tst_servidor_esquema)
#include "tst_servidor_esquema.moc"
