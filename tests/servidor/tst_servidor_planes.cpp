// PostgreSQL takes no index hint: on a table big enough for its statistics to matter,
// the statements that read a draw's or a day's plays must still be planned through
// their index, never as a scan of the whole plays table. Run only against the
// throwaway cluster (the "_postgres" run); it fails without one.

#include "basedatos.h"
#include "esquema.h"
#include "sentencias.h"
#include "tests/support/basesprueba.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// 60000 plays: 10 days x 3 games x 4 draws x 100 numbers, 5 plays each. A draw holds
// 500 of the 2000 plays of its game's day, so the primary key's (date, game) prefix
// is the worse path and only the per-draw index fits.
const char* const llenado = R"SQL(
INSERT INTO juegos (codigo, nombre, monto_base, premio_base) VALUES
  ('J0', 'Cero', 30, 1100), ('J1', 'Uno', 30, 1100), ('J2', 'Dos', 30, 1100);
INSERT INTO sorteos SELECT 'J' || g, 'S' || s, 'Sorteo', lpad((9 + s)::text, 2, '0') || ':00:00'
  FROM generate_series(0, 2) g, generate_series(0, 3) s;
INSERT INTO bancas VALUES ('B1', 'Uno', 1);
INSERT INTO agencias VALUES ('B1', '01', '001', '01', 'Norte');
INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, sorteo,
                     numero, monto)
  SELECT i, '2026-03-' || lpad((1 + i % 10)::text, 2, '0'),
         lpad((i / 7 % 24)::text, 2, '0') || ':00:00', 'B1', '01', '001', '01', i::text,
         'J' || (i / 10 % 3), 'S' || (i / 30 % 4), lpad((i / 120 % 100)::text, 2, '0'), 100
  FROM generate_series(0, 59999) i
)SQL";

} // namespace

class tst_servidor_planes : public QObject {
    Q_OBJECT

    QString uri;

private slots:
    void initTestCase()
    {
        QVERIFY2(basesprueba::enPostgres(), "SOLVIRA_PRUEBA_POSTGRES must name a cluster");
        uri = basesprueba::nuevaBase();
        QVERIFY(!uri.isEmpty());
        QString error;
        QVERIFY2(basedatos::fijarDestino(uri, &error), qPrintable(error));
        QVERIFY2(esquema::actualizar(&error), qPrintable(error));
        QSqlQuery q(basedatos::conexion());
        // The per-play trigger would only keep the daily sums, which no plan here reads.
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE jugadas DISABLE TRIGGER jugadas_cambio")));
        QVERIFY2(esquema::ejecutarGuion(QString::fromLatin1(llenado), &error), qPrintable(error));
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE jugadas ENABLE TRIGGER jugadas_cambio")));
        QVERIFY(q.exec(QStringLiteral("ANALYZE")));
    }

    void cleanupTestCase()
    {
        basedatos::conexion().close();
        if (!uri.isEmpty()) {
            basesprueba::borrarBase(uri);
        }
    }

    void sentenciasUsanSuIndice_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("indice"); // a pattern
        const QStringList sorteo{"2026-03-05", "J1", "S2"};
        QTest::newRow("calculoPremios")
            << "calculoPremios" << sorteo + QStringList{"42"} << "jugadas_por_sorteo";
        QTest::newRow("premiosPublicados")
            << "premiosPublicados" << QStringList{"1100", "30", "30"} + sorteo + QStringList{"42"}
            << "jugadas_por_sorteo";
        QTest::newRow("premiosPagados") << "premiosPagados" << sorteo << "jugadas_por_sorteo";
        QTest::newRow("premiosACero") << "premiosACero" << sorteo << "jugadas_por_sorteo";
        // A whole day of a game: either index reaches it by its (date, game) prefix, and
        // the planner weighs a sort of the rows against reading them in key order.
        QTest::newRow("ventasDelJuego") << "ventasDelJuego" << QStringList{"2026-03-05", "J1"}
                                        << "(jugadas_pkey|jugadas_por_sorteo)";
    }

    void sentenciasUsanSuIndice()
    {
        QFETCH(QString, nombre);
        QFETCH(QStringList, valores);
        QFETCH(QString, indice);
        // Prepared with parameters and run with values, as the server's driver does.
        QString sql = sentencias::porNombre(nombre);
        QCOMPARE(sql.count(QLatin1Char('?')), valores.size());
        for (int i = 1; i <= valores.size(); ++i) {
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(i));
        }
        QSqlQuery q(basedatos::conexion());
        QVERIFY2(q.exec(QStringLiteral("PREPARE plan AS ") + sql),
                 qPrintable(q.lastError().text()));
        const bool explicado = q.exec(
            QStringLiteral("EXPLAIN EXECUTE plan('%1')").arg(valores.join(QStringLiteral("', '"))));
        QStringList plan;
        while (q.next()) {
            plan << q.value(0).toString();
        }
        QSqlQuery(basedatos::conexion()).exec(QStringLiteral("DEALLOCATE plan"));
        QVERIFY2(explicado, qPrintable(q.lastError().text()));
        const QString texto = plan.join(QLatin1Char('\n'));
        QVERIFY2(!texto.contains(QRegularExpression(QStringLiteral("Seq Scan on jugadas\\b"))),
                 qPrintable(texto));
        const QRegularExpression porIndice(
            QStringLiteral("(Index Scan using|Index Only Scan using|Bitmap Index Scan on) %1\\b")
                .arg(indice));
        QVERIFY2(texto.contains(porIndice), qPrintable(texto));
    }
};

QTEST_GUILESS_MAIN(tst_servidor_planes)
#include "tst_servidor_planes.moc"
