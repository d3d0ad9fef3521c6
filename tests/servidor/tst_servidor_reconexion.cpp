// A database that goes away and comes back: the server answers no script while it is
// away (never a success), and answers again once it is back, without a restart. Also
// the bound on a lock wait. The server runs one worker, so every request meets the
// connection that went bad.

#include "clientecrudo.h"
#include "diapequeno.h"
#include "tests/support/basesprueba.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <unistd.h>

namespace {

const QString hoy = diapequeno::hoy;

// Scripts that all read the database, with queries they answer on the small day.
QStringList guiones()
{
    return {
        QStringLiteral("validarUser.php?u=limitado&p=limitado-1"),
        QStringLiteral("sorteospremiar3.php"),
        QStringLiteral("resultadosJuego.php?f=%1&j=A1").arg(diapequeno::ayer),
        QStringLiteral("calcularpremios4.php?f=%1&j=A1&s=S1&a=01").arg(hoy),
        // Refused by the script ("0"): a two-digit number cannot win in T3.
        QStringLiteral("publicarPremios2.php?f=%1&j=T3&s=M1&a=12").arg(hoy),
        QStringLiteral("deshacerpremios.php?f=%1&j=A1&s=S1").arg(hoy),
        QStringLiteral("bancasactivas.php"),
        QStringLiteral("monitoragencias.php"),
        QStringLiteral("monitorsorteos2.php?u=limitado"),
        QStringLiteral("monitorresultados.php?f=%1").arg(diapequeno::ayer),
        QStringLiteral("monitorventas.php?f=%1&j=A1").arg(hoy),
        QStringLiteral("cargarsorteos.php"),
        QStringLiteral("cargarresultados.php"),
        QStringLiteral("autopremiar.php?j=T3&s=M1&a=12"),
        QStringLiteral("ventabancas2.php?d=%1&h=%2").arg(diapequeno::ayer, hoy),
        QStringLiteral("reportex.php?bx=SBX&j=A1,T3&d=%1&h=%2").arg(diapequeno::ayer, hoy),
    };
}

// Each script's reply from a server whose database never went away.
QHash<QString, QByteArray> respuestasEsperadas()
{
    QHash<QString, QByteArray> r;
    const auto referencia = diapequeno::iniciar();
    if (!referencia->iniciado()) {
        return r;
    }
    for (const QString& g : guiones()) {
        r.insert(g, referencia->pedir(g));
    }
    return r;
}

QString cluster()
{
    return QStringLiteral(SOLVIRA_FUENTES "/tests/servidor/cluster_postgres.sh");
}

bool enCluster(const QString& accion, const QString& dir, const QStringList& bases = {})
{
    return QProcess::execute(QStringLiteral("/bin/sh"),
                             QStringList{cluster(), accion, dir} + bases) == 0;
}

// A PostgreSQL cluster of the test's own, which it may stop and start.
struct ClusterPropio {
    QString dir = QStringLiteral("/tmp/solvira-pg-reconexion-%1").arg(::getpid());
    bool iniciado = enCluster(QStringLiteral("iniciar"), dir, {QStringLiteral("solvira")});
    ~ClusterPropio() { enCluster(QStringLiteral("detener"), dir); }
    QString uri() const
    {
        return QStringLiteral("postgresql://test@/solvira?host=") +
               QString::fromLatin1(QUrl::toPercentEncoding(dir));
    }
};

} // namespace

class tst_servidor_reconexion : public QObject {
    Q_OBJECT

    QHash<QString, QByteArray> esperadas;

    QByteArray pedir(const ServidorReferencia& s, const QString& ruta, int* estado,
                     int plazoMs = 30000)
    {
        return clientecrudo::pedirDesde("127.0.0.1", s.puerto(), ruta, estado, {}, plazoMs);
    }

    // While the database is away every script answers, and with no body.
    void nadaSinBase(const ServidorReferencia& s)
    {
        for (const QString& g : guiones()) {
            int estado = 0;
            const QByteArray r = pedir(s, g, &estado);
            QVERIFY2(estado == 200, qPrintable(g + QStringLiteral(" got no answer")));
            QVERIFY2(r.isEmpty(), qPrintable(g + QStringLiteral(" answered without a database: ") +
                                             QString::fromLatin1(r.left(60))));
        }
    }

    // Once the database is back every script gives its usual reply within a bounded
    // number of tries; a reply before that is empty, never another one.
    void todoDeNuevo(const ServidorReferencia& s)
    {
        for (const QString& g : guiones()) {
            QDeadlineTimer plazo(60000);
            QByteArray r;
            for (int intento = 0; intento < 2000 && !plazo.hasExpired(); ++intento) {
                int estado = 0;
                r = pedir(s, g, &estado);
                QVERIFY2(estado == 200, qPrintable(g + QStringLiteral(" got no answer")));
                if (r == esperadas.value(g)) {
                    break;
                }
                QVERIFY2(r.isEmpty(), qPrintable(g + QStringLiteral(" answered wrong: ") +
                                                 QString::fromLatin1(r.left(60))));
                QThread::msleep(20);
            }
            QVERIFY2(r == esperadas.value(g),
                     qPrintable(g + QStringLiteral(" was not answered again")));
        }
    }

private slots:
    void initTestCase()
    {
        esperadas = respuestasEsperadas();
        QCOMPARE(esperadas.size(), guiones().size());
        for (auto i = esperadas.cbegin(); i != esperadas.cend(); ++i) {
            QVERIFY2(!i.value().isEmpty(), qPrintable(i.key()));
        }
    }

    // The worker's first open fails (the file's place holds a directory); once the
    // file is back the next requests open it.
    void sqliteQueNoAbreSeRecupera()
    {
        if (basesprueba::enPostgres()) {
            QSKIP("a SQLite file");
        }
        const auto s = diapequeno::iniciar({QStringLiteral("--hilos"), QStringLiteral("1")});
        QVERIFY2(s->iniciado(), qPrintable(s->error()));
        const QString base = s->rutaBase();
        const QStringList sufijos{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
        for (const QString& sufijo : sufijos) {
            if (QFile::exists(base + sufijo)) {
                QVERIFY(QFile::rename(base + sufijo, base + sufijo + QStringLiteral(".fuera")));
            }
        }
        QVERIFY(QDir().mkdir(base));
        nadaSinBase(*s);
        QVERIFY(QDir().rmdir(base));
        for (const QString& sufijo : sufijos) {
            if (QFile::exists(base + sufijo + QStringLiteral(".fuera"))) {
                QVERIFY(QFile::rename(base + sufijo + QStringLiteral(".fuera"), base + sufijo));
            }
        }
        todoDeNuevo(*s);
    }

    // The whole cluster stops (as in a crash) and starts again.
    void postgresVuelveTrasReiniciar()
    {
        if (!basesprueba::enPostgres()) {
            QSKIP("a PostgreSQL cluster");
        }
        ClusterPropio propio;
        QVERIFY2(propio.iniciado, "the test's own cluster did not start");
        OpcionesReferencia o;
        o.demo = false;
        o.reloj = diapequeno::reloj;
        o.sql = diapequeno::sql();
        o.baseCompartida = propio.uri();
        o.argumentos = QStringList{QStringLiteral("--hilos"), QStringLiteral("1")};
        ServidorReferencia s(o);
        QVERIFY2(s.iniciado(), qPrintable(s.error()));
        todoDeNuevo(s);
        QVERIFY2(enCluster(QStringLiteral("parar"), propio.dir), "the cluster did not stop");
        nadaSinBase(s);
        QVERIFY2(enCluster(QStringLiteral("arrancar"), propio.dir), "the cluster did not start");
        todoDeNuevo(s);
    }

    // The server's sessions are ended from another session.
    void postgresVuelveTrasCortarSesiones()
    {
        if (!basesprueba::enPostgres()) {
            QSKIP("a PostgreSQL cluster");
        }
        const auto s = diapequeno::iniciar({QStringLiteral("--hilos"), QStringLiteral("1")});
        QVERIFY2(s->iniciado(), qPrintable(s->error()));
        todoDeNuevo(*s);
        int cortadas = 0;
        {
            QSqlDatabase db = basesprueba::abrir(s->rutaBase(), QStringLiteral("corte"));
            QVERIFY(db.isOpen());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral(
                "SELECT count(*) FROM (SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                "AND application_name = 'solvira-servidor') t")));
            QVERIFY(q.next());
            cortadas = q.value(0).toInt();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("corte"));
        QVERIFY2(cortadas > 0, "no session of the server was found to end");
        todoDeNuevo(*s);
    }

    // Another session holds the draw's lock: the publication gives up (empty body)
    // instead of waiting for it, and goes through once the lock is gone. The bound is
    // 20 s, so this test takes that long.
    void esperaDeBloqueoAcotada()
    {
        const auto s = diapequeno::iniciar();
        QVERIFY2(s->iniciado(), qPrintable(s->error()));
        const QString publicar =
            QStringLiteral("publicarPremios2.php?f=%1&j=T3&s=M1&a=123").arg(hoy);
        {
            QSqlDatabase db = basesprueba::abrir(s->rutaBase(), QStringLiteral("bloqueo"));
            QVERIFY(db.isOpen());
            QSqlQuery q(db);
            if (basesprueba::enPostgres()) {
                QVERIFY(q.exec(QStringLiteral("BEGIN")));
                QVERIFY(q.exec(QStringLiteral(
                    "SELECT codigo FROM sorteos WHERE juego = 'T3' AND codigo = 'M1' FOR UPDATE")));
            } else {
                QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
            }
            int estado = 0;
            // Far beyond the bound, so that only a wait without one runs into it.
            const QByteArray r = pedir(*s, publicar, &estado, 180000);
            QVERIFY2(estado == 200, "the publication got no answer while the lock was held");
            QCOMPARE(r, QByteArray());
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bloqueo"));
        int estado = 0;
        QCOMPARE(pedir(*s, publicar, &estado), QByteArray("1"));
    }
};

QTEST_GUILESS_MAIN(tst_servidor_reconexion)
#include "tst_servidor_reconexion.moc"
