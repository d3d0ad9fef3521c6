// Two server processes on one database, as behind a load balancer: what one writes the
// other sees, and concurrent writes spread over both still happen exactly once.

#include "clientecrudo.h"
#include "diapequeno.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/basesprueba.h"

#include <httplib.h>

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

namespace {

// The SQL filters and the fixed routes in unoCaeElOtroSigue spell this same day out as 2026-03-10,
// so the constant and those literals must change together.
const QString hoy = diapequeno::hoy;

// The other process, on the database of `primero`.
std::unique_ptr<ServidorReferencia> segundo(const ServidorReferencia& primero,
                                            const QStringList& argumentos = {})
{
    // The database path comes from the first server, so that one has to be started before this is
    // called. Only the path is taken over: the clock is set again here, and extra arguments the
    // first server got must be passed again by the caller.
    OpcionesReferencia o;
    o.demo = false;
    o.reloj = diapequeno::reloj;
    o.baseCompartida = primero.rutaBase();
    o.argumentos = argumentos;
    // A start that fails is not reported here; the caller owns the server and has to ask
    // iniciado() before using it.
    return std::make_unique<ServidorReferencia>(o);
}

// Runs every request at once, one thread each, port by port in turn; the bodies.
std::vector<std::string> todasAlaVez(const std::vector<int>& puertos,
                                     const std::vector<std::string>& rutas)
{
    // Sized before any thread starts, so each thread writes its own element and the vector never
    // moves. That is why no lock is needed; the joins below make the writes visible to the caller.
    std::vector<std::string> respuestas(rutas.size());
    std::atomic<size_t> listos{0};
    std::atomic<bool> salida{false};
    std::vector<std::thread> hilos;
    for (size_t i = 0; i < rutas.size(); ++i) {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference, which holds only because every thread is joined before this
        // function returns.
        hilos.emplace_back([&, i] {
            // With two ports, even requests go to the first and odd ones to the second, whatever
            // they ask for. Callers that mix routes rely on this to know which process gets what.
            httplib::Client cliente("127.0.0.1", puertos[i % puertos.size()]);
            // Requests that write to one database may wait for each other, so the limit is long.
            // One that ran out would count as unanswered and upset the totals.
            cliente.set_read_timeout(60, 0);
            // Counted once the client is ready, so that only the request itself is left to do
            // after the gate opens.
            ++listos;
            while (!salida.load()) {
                std::this_thread::yield();
            }
            const auto res = cliente.Get(rutas[i].c_str());
            // A failed request leaves a text that is neither "1" nor "0", so it shows up as a
            // total that falls short.
            respuestas[i] = res ? res->body : std::string("(sin respuesta)");
        });
    }
    // The gate opens only when all threads stand at it. Otherwise the first requests could be
    // finished before the last threads exist, and nothing would race.
    while (listos.load() < rutas.size()) {
        std::this_thread::yield();
    }
    salida = true;
    for (std::thread& h : hilos) {
        h.join();
    }
    return respuestas;
}

int cuantas(const std::vector<std::string>& respuestas, const std::string& cual)
{
    int n = 0;
    for (const std::string& r : respuestas) {
        // The whole body has to match: "1" followed by a line feed would not count as "1".
        n += r == cual;
    }
    return n;
}

} // namespace

class tst_servidor_procesos : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> a;
    std::unique_ptr<ServidorReferencia> b;

    // Field 9 (prize) of every A1 sales line of today, read from `s`.
    QList<QByteArray> premios(const ServidorReferencia& s)
    {
        // The prizes keep the order of the reply, so callers compare by position. For today that
        // is 10.00 on "01", 5.00 on "02", 20.00 on "01", the cancelled 4.00 on "01", and 8.00 on
        // "00" in S2. A line with too few fields yields an empty value, which fails the comparison
        // instead of reading out of range.
        QList<QByteArray> resultado;
        for (const QByteArray& linea :
             s.pedir(QStringLiteral("monitorventas.php?&f=%1&j=A1").arg(hoy)).split('\n')) {
            if (!linea.isEmpty()) {
                resultado << linea.split(',').value(9);
            }
        }
        return resultado;
    }

    // The per-day sums of the day agree with the plays they sum.
    int sumasDescuadradas()
    {
        // Returns how many daily rows disagree, so 0 is the good result. COALESCE matters: for a
        // row without live plays SUM gives NULL, and a comparison with NULL would silently leave
        // that row out of the count. It reads through the database path and not over HTTP, so it
        // also works once the process of a has been killed.
        return AlmacenServidor(a->rutaBase())
            .valor(QStringLiteral(
                "SELECT COUNT(*) FROM ventas_diarias v WHERE premio <> "
                "(SELECT COALESCE(SUM(premio), 0) FROM jugadas j WHERE j.fecha = v.fecha "
                "AND j.banca = v.banca AND j.parte2 = v.parte2 AND j.parte3 = v.parte3 "
                "AND j.parte4 = v.parte4 AND j.juego = v.juego AND j.eliminada = 0)"))
            .toInt();
    }

private slots:
    void init()
    {
        // The check returns at once on failure, so segundo() is never handed a server that did not
        // start.
        a = diapequeno::iniciar();
        QVERIFY2(a->iniciado(), qPrintable(a->error()));
        b = segundo(*a);
        QVERIFY2(b->iniciado(), qPrintable(b->error()));
    }

    void cleanup()
    {
        // b goes first because it works on the database that was set up for a.
        b.reset();
        a.reset();
    }

    void cincuentaPublicacionesEnDosProcesosDejanPasarUna()
    {
        const std::vector<std::string> rutas(
            50, QStringLiteral("/Solvira/SolviraSU/publicarPremios2.php?&f=%1&j=A1&s=S1&a=01")
                    .arg(hoy)
                    .toStdString());
        const auto respuestas = todasAlaVez({a->puerto(), b->puerto()}, rutas);
        // One and forty-nine add up to the fifty sent, so these two lines also prove that no
        // request went unanswered.
        QCOMPARE(cuantas(respuestas, "1"), 1);
        QCOMPARE(cuantas(respuestas, "0"), 49);
        QCOMPARE(diapequeno::filas(*a, QStringLiteral("resultados"),
                                   QStringLiteral("fecha = '2026-03-10'")),
                 1);
        // 10.00 and 20.00 on "01" at 30 per 1, stored once; the cancelled play wins nothing.
        const QList<QByteArray> esperados{"300.00", "0.00", "600.00", "0.00", "0.00"};
        QCOMPARE(premios(*a), esperados);
        QCOMPARE(premios(*b), esperados);
        // Agencia Ñ sells 10.00 and 5.00 of A1 at 10 % and 2.00 of T3 at 5 %, which gives 17.00
        // and a commission of 1.60. Publishing changes only the prize column; \xd1 is the Ñ as one
        // Latin-1 byte.
        QCOMPARE(b->pedir(QStringLiteral("ventabancas2.php?d=%1&h=%1").arg(hoy)),
                 QByteArray("B1,Banca Uno,0100101,Agencia \xd1,3,17.00,300.00,1.60,10:30:00\n"
                            "B1,Banca Uno,0100201,Agencia Sur,1,20.00,600.00,2.40,09:10:00\n"
                            "B2,Banca Dos,0200101,Agencia Este,2,11.00,0.00,1.44,10:40:00\n"));
        QCOMPARE(sumasDescuadradas(), 0);
    }

    // Undoing is exactly once too: of fifty undos of one published draw, one is done.
    void cincuentaDeshaceresEnDosProcesosDejanPasarUno()
    {
        // The draw has to be published first, or all fifty undos would answer "0".
        QCOMPARE(a->pedir(QStringLiteral("publicarPremios2.php?&f=%1&j=A1&s=S1&a=01").arg(hoy)),
                 QByteArray("1"));
        const std::vector<std::string> rutas(
            50, QStringLiteral("/Solvira/SolviraSU/deshacerpremios.php?&f=%1&j=A1&s=S1")
                    .arg(hoy)
                    .toStdString());
        const auto respuestas = todasAlaVez({a->puerto(), b->puerto()}, rutas);
        QCOMPARE(cuantas(respuestas, "1"), 1);
        QCOMPARE(cuantas(respuestas, "0"), 49);
        QCOMPARE(premios(*b), (QList<QByteArray>{"0.00", "0.00", "0.00", "0.00", "0.00"}));
        QCOMPARE(sumasDescuadradas(), 0);
    }

    // Publish and undo racing over both processes: the draw ends wholly published or
    // wholly not.
    void publicarYDeshacerEnDosProcesos()
    {
        std::vector<std::string> rutas;
        for (int i = 0; i < 60; ++i) {
            // Multiples of three undo, the others publish: 20 undos and 40 publications. As
            // multiples of three alternate between even and odd, each process gets 10 undos and 20
            // publications.
            rutas.push_back(
                i % 3
                    ? QStringLiteral("/Solvira/SolviraSU/publicarPremios2.php?&f=%1&j=A1&s=S1&a=01")
                          .arg(hoy)
                          .toStdString()
                    : QStringLiteral("/Solvira/SolviraSU/deshacerpremios.php?&f=%1&j=A1&s=S1")
                          .arg(hoy)
                          .toStdString());
        }
        const auto respuestas = todasAlaVez({a->puerto(), b->puerto()}, rutas);
        QCOMPARE(cuantas(respuestas, "1") + cuantas(respuestas, "0"), 60);
        // Undoing an unpublished draw answers "0", so without this line a run in which nothing was
        // ever published would pass.
        QVERIFY(cuantas(respuestas, "1") > 0);
        // Which request comes last is not predictable, so the final state is read and the prizes
        // are held against it.
        const bool publicado = diapequeno::filas(*a, QStringLiteral("resultados"),
                                                 QStringLiteral("fecha = '2026-03-10'")) == 1;
        const QList<QByteArray> esperados =
            publicado ? QList<QByteArray>{"300.00", "0.00", "600.00", "0.00", "0.00"}
                      : QList<QByteArray>{"0.00", "0.00", "0.00", "0.00", "0.00"};
        QCOMPARE(premios(*a), esperados);
        QCOMPARE(premios(*b), esperados);
        QCOMPARE(sumasDescuadradas(), 0);
    }

    // The automatic award on one process and a hand publication of the same draw on the
    // other: one result, and the prizes of that one.
    void autopremioYPublicacionAManoDanUnResultado()
    {
        std::vector<std::string> rutas;
        for (int i = 0; i < 20; ++i) {
            // The two routes bring different numbers, "00" and "01", so the stored result tells
            // which one won.
            rutas.push_back(
                i % 2
                    ? "/Solvira/SolviraSU/autopremiar.php?&j=A1&s=S2&a=00"
                    : QStringLiteral("/Solvira/SolviraSU/publicarPremios2.php?&f=%1&j=A1&s=S2&a=01")
                          .arg(hoy)
                          .toStdString());
        }
        // Odd requests (the award) go to b, even ones (by hand) to a.
        const auto respuestas = todasAlaVez({a->puerto(), b->puerto()}, rutas);
        QCOMPARE(cuantas(respuestas, "1"), 1);
        QCOMPARE(cuantas(respuestas, "0"), 19);
        const QByteArray resultado =
            b->pedir(QStringLiteral("monitorresultados.php?&f=%1").arg(hoy));
        QVERIFY2(resultado == "1\nA1,S2,00\n" || resultado == "1\nA1,S2,01\n",
                 resultado.constData());
        // "00" pays 8.00 at 30 per 1 on play 5; nobody played "01" in S2.
        QCOMPARE(premios(*a).value(4),
                 resultado.endsWith("00\n") ? QByteArray("240.00") : QByteArray("0.00"));
        QCOMPARE(sumasDescuadradas(), 0);
    }

    // One process killed under load: the other keeps answering and the data stays whole.
    void unoCaeElOtroSigue()
    {
        std::atomic<bool> parar{false};
        std::atomic<int> fallosB{0};
        std::vector<std::thread> hilos;
        for (int i = 0; i < 8; ++i) {
            hilos.emplace_back([&, i] {
                // The short limit is for the process that will be killed; its replies are thrown
                // away because failures are expected there. Only b is held to answering.
                httplib::Client ca("127.0.0.1", a->puerto());
                httplib::Client cb("127.0.0.1", b->puerto());
                ca.set_read_timeout(5, 0);
                cb.set_read_timeout(30, 0);
                const std::string escritura =
                    i % 2 ? "/Solvira/SolviraSU/deshacerpremios.php?&f=2026-03-10&j=A1&s=S1"
                          : "/Solvira/SolviraSU/publicarPremios2.php?&f=2026-03-10&j=A1&s=S1&a=01";
                while (!parar.load()) {
                    ca.Get(escritura.c_str());
                    const auto res =
                        cb.Get("/Solvira/SolviraSU/monitorventas.php?&f=2026-03-10&j=A1");
                    // No reply or any status but 200 adds one. The test for a missing reply comes
                    // first because res must not be dereferenced then.
                    fallosB += !res || res->status != 200;
                }
            });
        }
        QTest::qWait(300);
        // SIGKILL cannot be caught, so a gets no chance to finish or undo what it was writing.
        QCOMPARE(::kill(static_cast<pid_t>(a->pid()), SIGKILL), 0);
        QTest::qWait(300);
        // The threads loop until they see this flag, so it must be set before the joins.
        parar = true;
        for (std::thread& h : hilos) {
            h.join();
        }
        QCOMPARE(fallosB.load(), 0);
        const bool publicado = diapequeno::filas(*b, QStringLiteral("resultados"),
                                                 QStringLiteral("fecha = '2026-03-10'")) == 1;
        QCOMPARE(premios(*b), publicado
                                  ? (QList<QByteArray>{"300.00", "0.00", "600.00", "0.00", "0.00"})
                                  : (QList<QByteArray>{"0.00", "0.00", "0.00", "0.00", "0.00"}));
        // The undo must agree with the state just read, and it shows that b can still write after
        // a died in the middle of its work.
        QCOMPARE(b->pedir(QStringLiteral("deshacerpremios.php?&f=%1&j=A1&s=S1").arg(hoy)),
                 publicado ? QByteArray("1") : QByteArray("0"));
        QCOMPARE(premios(*b), (QList<QByteArray>{"0.00", "0.00", "0.00", "0.00", "0.00"}));
        QCOMPARE(sumasDescuadradas(), 0);
    }

    // A login served by one process gives the address its rights on the other.
    void derechosDeUnaDireccionValenEnElOtro()
    {
        b.reset();
        a.reset();
        const QStringList porDireccion{QStringLiteral("--derechos-por-direccion")};
        a = diapequeno::iniciar(porDireccion);
        QVERIFY2(a->iniciado(), qPrintable(a->error()));
        b = segundo(*a, porDireccion);
        QVERIFY2(b->iniciado(), qPrintable(b->error()));
        // The limited account's game.
        const QString publicar =
            QStringLiteral("publicarPremios2.php?&f=%1&j=T3&s=M1&a=123").arg(hoy);
        QCOMPARE(clientecrudo::pedirDesde("127.0.0.2", b->puerto(), publicar), QByteArray());
        const QString entrar =
            QStringLiteral("validarUser.php?u=limitado&p=%1")
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(diapequeno::claveLimitado)));
        QCOMPARE(clientecrudo::pedirDesde("127.0.0.2", a->puerto(), entrar).left(1), "1");
        QCOMPARE(clientecrudo::pedirDesde("127.0.0.2", b->puerto(), publicar), QByteArray("1"));
        QCOMPARE(clientecrudo::pedirDesde("127.0.0.3", b->puerto(), publicar), QByteArray());
    }

    // Two processes starting at once on an empty database both come up: the schema step
    // runs in one of them at a time.
    void dosArranquesALaVezSobreUnaBaseVacia()
    {
        QTemporaryDir dir;
        // The file goes away with the temporary directory, but a PostgreSQL database has to be
        // dropped at the end.
        const QString base = basesprueba::enPostgres() ? basesprueba::nuevaBase()
                                                       : dir.filePath(QStringLiteral("vacia.db"));
        QVERIFY(!base.isEmpty());
        // Four processes start in each round. Only the first round finds the database empty; the
        // next two run the schema step over what is already there.
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            std::vector<std::unique_ptr<QProcess>> procesos;
            for (int i = 0; i < 4; ++i) {
                procesos.push_back(std::make_unique<QProcess>());
                procesos.back()->start(
                    ServidorReferencia::binario(),
                    {QStringLiteral("--base"), base, QStringLiteral("--solo-esquema")});
            }
            for (auto& p : procesos) {
                // Waiting starts only after all four were launched, so that their schema steps can
                // overlap.
                QVERIFY(p->waitForFinished(60000));
                QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            }
            if (basesprueba::enPostgres()) {
                break;
            }
        }
        // The table can be counted and has no rows: the schema step adds no users of its own.
        QCOMPARE(AlmacenServidor(base).cuantas(QStringLiteral("usuarios")), 0);
        if (basesprueba::enPostgres()) {
            basesprueba::borrarBase(base);
        }
    }
};

QTEST_GUILESS_MAIN(tst_servidor_procesos)
#include "tst_servidor_procesos.moc"
