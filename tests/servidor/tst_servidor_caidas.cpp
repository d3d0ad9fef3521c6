// The server killed with SIGKILL in the middle of publications and undos under load,
// ten times, each time restarted on what it left: the file is sound, every draw is
// wholly published or wholly not, and no write the server confirmed is lost.

#include "diapequeno.h"
#include "tests/support/basesprueba.h"

#include <httplib.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <csignal>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Sorteo {
    const char* juego;
    const char* sorteo;
    const char* numero;
    // Play id and its prize in cents when the number wins, worked out by hand.
    std::vector<std::pair<int, qint64>> ganadoras;
};

const std::vector<Sorteo> sorteos = {
    {"A1", "S1", "01", {{1, 30000}, {3, 60000}}},    // 10.00 and 20.00 at 30 per 1
    {"A1", "S2", "00", {{5, 24000}}},                // 8.00 at 30 per 1
    {"T3", "M1", "123", {{6, 100000}, {7, 150000}}}, // 2.00 and 3.00 at 1000 per 2
};

enum Estado { sinResultado = 0, publicado = 1 };

} // namespace

class tst_servidor_caidas : public QObject {
    Q_OBJECT

    QSqlDatabase abrir(const QString& ruta)
    {
        return basesprueba::abrir(ruta, QStringLiteral("caidas"));
    }

    QVariant valor(QSqlDatabase& db, const QString& sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private slots:
    void diezCaidasEnPlenaEscritura()
    {
        std::unique_ptr<ServidorReferencia> servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        std::mt19937 azar(11);
        std::vector<int> confirmado(sorteos.size(), sinResultado);
        for (int ronda = 0; ronda < 10; ++ronda) {
            std::atomic<bool> caido{false};
            std::vector<int> enVuelo(sorteos.size(), -1);
            std::vector<std::thread> hilos;
            const int puerto = servidor->puerto();
            for (size_t i = 0; i < sorteos.size(); ++i) {
                hilos.emplace_back([&, i] {
                    httplib::Client c("127.0.0.1", puerto);
                    c.set_read_timeout(10, 0);
                    const Sorteo& s = sorteos[i];
                    const std::string base = std::string("/Solvira/SolviraSU/");
                    const std::string clave =
                        std::string("&f=2026-03-10&j=") + s.juego + "&s=" + s.sorteo;
                    while (!caido) {
                        const int objetivo = confirmado[i] == publicado ? sinResultado : publicado;
                        const std::string ruta =
                            objetivo == publicado
                                ? base + "publicarPremios2.php?" + clave + "&a=" + s.numero
                                : base + "deshacerpremios.php?" + clave;
                        enVuelo[i] = objetivo;
                        const auto res = c.Get(ruta.c_str());
                        if (!res) {
                            return; // killed: this one may or may not have landed
                        }
                        enVuelo[i] = -1;
                        if (res->body == "1") {
                            confirmado[i] = objetivo;
                        }
                    }
                });
            }
            // Readers on the side, as the monitor would be.
            hilos.emplace_back([&] {
                httplib::Client c("127.0.0.1", puerto);
                while (!caido && c.Get("/Solvira/SolviraSU/monitorventas.php?&f=2026-03-10&j=A1")) {
                }
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(150 + azar() % 300));
            QCOMPARE(::kill(static_cast<pid_t>(servidor->pid()), SIGKILL), 0);
            caido = true;
            for (std::thread& h : hilos) {
                h.join();
            }

            // Restart on the file as the killed server left it (database and WAL).
            OpcionesReferencia o;
            o.demo = false;
            o.reloj = diapequeno::reloj;
            o.baseInicial = servidor->rutaBase();
            auto siguiente = std::make_unique<ServidorReferencia>(o);
            servidor->detener();
            servidor = std::move(siguiente);
            QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
            {
                QSqlDatabase db = abrir(servidor->rutaBase());
                if (!basesprueba::enPostgres()) { // PostgreSQL recovers its own WAL
                    QCOMPARE(valor(db, QStringLiteral("PRAGMA integrity_check")).toString(),
                             QStringLiteral("ok"));
                }
                for (size_t i = 0; i < sorteos.size(); ++i) {
                    const Sorteo& s = sorteos[i];
                    const QString donde = QStringLiteral("fecha = '2026-03-10' AND juego = '%1' "
                                                         "AND sorteo = '%2'")
                                              .arg(QLatin1String(s.juego), QLatin1String(s.sorteo));
                    const int estado =
                        valor(db, QStringLiteral("SELECT COUNT(*) FROM resultados WHERE ") + donde)
                            .toInt();
                    QVERIFY2(estado == confirmado[i] || estado == enVuelo[i],
                             qPrintable(QStringLiteral("round %1, %2/%3: %4, confirmed %5")
                                            .arg(ronda)
                                            .arg(QLatin1String(s.juego), QLatin1String(s.sorteo))
                                            .arg(estado)
                                            .arg(confirmado[i])));
                    confirmado[i] = estado;
                    // Wholly: every winning play has its prize exactly when the result is
                    // out, and no other play of the draw has one.
                    qint64 esperado = 0;
                    for (const auto& g : s.ganadoras) {
                        QCOMPARE(
                            valor(db, QStringLiteral("SELECT premio FROM jugadas WHERE id = %1")
                                          .arg(g.first))
                                .toLongLong(),
                            estado == publicado ? g.second : 0);
                        esperado += estado == publicado ? g.second : 0;
                    }
                    QCOMPARE(valor(db, QStringLiteral(
                                           "SELECT COALESCE(SUM(premio), 0) FROM jugadas WHERE ") +
                                           donde)
                                 .toLongLong(),
                             esperado);
                }
                // The per-day sums agree with the plays they sum.
                QCOMPARE(
                    valor(db, QStringLiteral(
                                  "SELECT COUNT(*) FROM ventas_diarias v WHERE premio <> "
                                  "(SELECT COALESCE(SUM(premio), 0) FROM jugadas j WHERE j.fecha = "
                                  "v.fecha AND j.banca = v.banca AND j.parte2 = v.parte2 AND "
                                  "j.parte3 = v.parte3 AND j.parte4 = v.parte4 AND j.juego = "
                                  "v.juego AND j.eliminada = 0)"))
                        .toInt(),
                    0);
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("caidas"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_servidor_caidas)
#include "tst_servidor_caidas.moc"
