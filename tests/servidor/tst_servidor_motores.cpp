// The same demo network (same seed, same stopped clock) on SQLite and on PostgreSQL:
// every script answers byte for byte the same, before and after writes. Run only
// against the throwaway cluster (the "_postgres" run); it fails without one.

#include "tests/support/basesprueba.h"
#include "tests/support/servidorreferencia.h"

#include <QTest>
#include <QUrl>

namespace {

// Both servers stop at this moment, so answers that depend on the time can be compared. The dates
// written in the routes below are counted from this day and must move with it.
const QString reloj = QStringLiteral("2026-03-10 15:30:00");

// Starts a server with the fixed clock and seed; with postgres false it hides the cluster variable
// while the server is being built.
std::unique_ptr<ServidorReferencia> demo(bool postgres)
{
    // ServidorReferencia picks the engine from the environment; take it away for SQLite.
    const QByteArray cluster = qgetenv("SOLVIRA_PRUEBA_POSTGRES");
    if (!postgres) {
        qunsetenv("SOLVIRA_PRUEBA_POSTGRES");
    }
    OpcionesReferencia o;
    o.reloj = reloj;
    o.semilla = QStringLiteral("7");
    auto s = std::make_unique<ServidorReferencia>(o);
    // Puts the variable back, since the PostgreSQL server is created after the SQLite one and
    // needs to find it.
    qputenv("SOLVIRA_PRUEBA_POSTGRES", cluster);
    return s;
}

} // namespace

class tst_servidor_motores : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> sqlite;
    std::unique_ptr<ServidorReferencia> postgres;
    QStringList juegos;
    QList<QPair<QString, QString>> sorteos; // game, draw

    void compararTodo(const QString& cuando)
    {
        QStringList rutas{
            QStringLiteral("datetime.php"),
            QStringLiteral("sorteospremiar3.php"),
            QStringLiteral("bancasactivas.php"),
            QStringLiteral("monitoragencias.php"),
            QStringLiteral("cargarsorteos.php"),
            QStringLiteral("cargarresultados.php"),
            QStringLiteral("monitorsorteos2.php?u=") + ServidorReferencia::loginRoot(),
            QStringLiteral("monitorsorteos2.php?u=") + ServidorReferencia::loginLimitado(),
            QStringLiteral("ventabancas2.php?d=2026-03-03&h=2026-03-10"),
            QStringLiteral("ventabancas2.php?d=2026-03-10&h=2026-03-10"),
            QStringLiteral("reportex.php?bx=SB01&j=%1&d=2026-03-03&h=2026-03-10")
                .arg(juegos.join(QLatin1Char(','))),
            // The demo's older owed prizes too.
            QStringLiteral("premiosporpagar.php?&d=2026-01-01&h=2026-03-10")};
        for (int d = 0; d < 8; ++d) {
            const QString fecha = QDate(2026, 3, 10).addDays(-d).toString(Qt::ISODate);
            rutas << QStringLiteral("monitorresultados.php?&f=%1").arg(fecha);
            for (const QString& j : juegos) {
                rutas << QStringLiteral("monitorventas.php?&f=%1&j=%2").arg(fecha, j)
                      << QStringLiteral("resultadosJuego.php?&f=%1&j=%2").arg(fecha, j);
            }
        }
        for (const auto& s : sorteos) {
            for (const QString& n : {QStringLiteral("00"), QStringLiteral("05"),
                                     QStringLiteral("123"), QStringLiteral("0")}) {
                rutas << QStringLiteral("calcularpremios4.php?&f=2026-03-09&j=%1&s=%2&a=%3")
                             .arg(s.first, s.second, n);
            }
        }
        for (const QString& r : rutas) {
            int e1 = 0, e2 = 0;
            const QByteArray a = sqlite->pedir(r, &e1);
            const QByteArray b = postgres->pedir(r, &e2);
            QVERIFY2(e1 == 200 && e2 == 200, qPrintable(cuando + QLatin1Char(' ') + r));
            QVERIFY2(!a.isEmpty(), qPrintable(r));
            QVERIFY2(a == b, qPrintable(cuando + QLatin1Char(' ') + r + QStringLiteral(": ") +
                                        QString::fromLatin1(a.left(300)) + QStringLiteral(" / ") +
                                        QString::fromLatin1(b.left(300))));
        }
    }

    // Sends the route to both servers, even if the answers differ, so a write reaches both
    // databases. Returns the common answer, or both behind the mark "(distintas)", which the
    // callers look for.
    QByteArray enAmbos(const QString& ruta)
    {
        const QByteArray a = sqlite->pedir(ruta);
        const QByteArray b = postgres->pedir(ruta);
        return a == b ? a : QByteArray("(distintas) ") + a + " / " + b;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(basesprueba::enPostgres(), "SOLVIRA_PRUEBA_POSTGRES must name a cluster");
        sqlite = demo(false);
        postgres = demo(true);
        QVERIFY2(sqlite->iniciado(), qPrintable(sqlite->error()));
        QVERIFY2(postgres->iniciado(), qPrintable(postgres->error()));
        // Makes sure that the engines really differ; two servers on the same one would agree
        // without proving anything.
        QVERIFY(!sqlite->rutaBase().startsWith(QLatin1String("postgresql:")));
        QVERIFY(postgres->rutaBase().startsWith(QLatin1String("postgresql:")));
        // The answer lists games first, then a line "_FIN_", then draws, with fields split by
        // semicolons. A game line gives its first field; a draw line gives game and draw code.
        const QList<QByteArray> partes =
            sqlite->pedir(QStringLiteral("sorteospremiar3.php")).split('\n');
        bool enSorteos = false;
        for (const QByteArray& l : partes) {
            if (l == "_FIN_") {
                enSorteos = true;
            } else if (!l.isEmpty()) {
                const QList<QByteArray> c = l.split(';');
                if (enSorteos) {
                    sorteos << qMakePair(QString::fromLatin1(c.value(0)),
                                         QString::fromLatin1(c.value(1)));
                } else {
                    juegos << QString::fromLatin1(c.value(0));
                }
            }
        }
        // With empty lists the loops over games and draws would compare nothing and still pass.
        QVERIFY(juegos.size() >= 3);
        QVERIFY(sorteos.size() >= 12);
    }

    void mismasRespuestasDelDemo() { compararTodo(QStringLiteral("demo")); }

    void mismasRespuestasTrasEscribir()
    {
        // Today's first draw of each game, published, one undone, one by the award.
        QStringList hechos;
        for (const auto& s : sorteos) {
            // Takes the draws that share the first one's code, and fills up to two with whatever
            // comes next. With codes A, B, A all three are published: B because only one was done
            // by then.
            if (s.second == sorteos.first().second || hechos.size() < 2) {
                hechos << enAmbos(
                    QStringLiteral("publicarPremios2.php?&f=2026-03-10&j=%1&s=%2&a=05")
                        .arg(s.first, s.second));
            }
        }
        QVERIFY(!hechos.join(QString()).contains(QLatin1String("distintas")));
        // The first draw always meets the condition above, so it has been published and there is
        // something to undo. The award that follows then works on a draw whose publication was
        // withdrawn.
        const auto& primero = sorteos.first();
        QVERIFY(!enAmbos(QStringLiteral("deshacerpremios.php?&f=2026-03-10&j=%1&s=%2")
                             .arg(primero.first, primero.second))
                     .startsWith("(distintas)"));
        QVERIFY(!enAmbos(QStringLiteral("autopremiar.php?&j=%1&s=%2&a=00")
                             .arg(primero.first, primero.second))
                     .startsWith("(distintas)"));
        // Equal replies to the writes do not show that equal data was stored, so every route is
        // read again.
        compararTodo(QStringLiteral("tras escribir"));
    }
};

QTEST_GUILESS_MAIN(tst_servidor_motores)
#include "tst_servidor_motores.moc"
