// The sale rule: a play is sold only while its number's prize liability in the draw,
// this play included, stays within the most specific limit. Sales come in through the
// test build's /prueba/vender route, the way a terminal script would sell.
// In the small day, A1 pays 30 times the amount and T3 500 times; today's A1 S1 number
// 01 holds 30.00 of live plays (900.00 of liability) and 4.00 deleted.

#include "diapequeno.h"
#include "tests/support/archivosprueba.h"

#include <httplib.h>

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString hoy = diapequeno::hoy;
// Both the server started in init and the second process of the simultaneous test run this binary.
// The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
const QString programa = QStringLiteral(SOLVIRA_SERVIDOR_VENTAS_BIN);

// `monto` is in cents, so 100 sells 1.00. Tickets default to 900; the simultaneous test passes a
// different one for each sale.
QString rutaVenta(const QString& juego, const QString& sorteo, const QString& numero, qint64 monto,
                  int ticket = 900)
{
    return QStringLiteral("/prueba/vender?f=%1&h=11:59:00&b=B1&p2=01&p3=001&p4=01&t=%2&j=%3&"
                          "s=%4&n=%5&m=%6")
        .arg(hoy)
        .arg(ticket)
        .arg(juego, sorteo, numero)
        .arg(monto);
}

// Unlike a sale, the amount here is decimal text in whole units: "930.00", not 93000. An empty
// draw or number widens the limit to all of them, and an empty amount removes it.
QString rutaLimite(const QString& juego, const QString& sorteo, const QString& numero,
                   const QString& monto)
{
    return QStringLiteral("fijarlimite.php?&j=%1&s=%2&n=%3&l=%4").arg(juego, sorteo, numero, monto);
}

} // namespace

class tst_servidor_ventas : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    // Cents of today's live plays on one number, read straight from the store so that a reply is
    // checked against what was really saved. COALESCE turns the NULL sum of a number without plays
    // into 0.
    qint64 vendido(const QString& juego, const QString& sorteo, const QString& numero)
    {
        return AlmacenServidor(servidor->rutaBase())
            .valor(QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM jugadas WHERE fecha = ? "
                                  "AND juego = ? AND sorteo = ? AND numero = ? AND eliminada = 0"),
                   {hoy, juego, sorteo, numero})
            .toLongLong();
    }

private slots:
    // Qt Test runs this before each test function and each data row, so limits and sales from one
    // row never reach the next. If the check fails, the row's body is not run.
    void init()
    {
        servidor = diapequeno::iniciar({}, 0, programa);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void cleanup() { servidor.reset(); }

    // Each row lists the limits to set, then one play with its amount in cents, then the reply:
    // "1" sold, "0" refused. Column names and types must match the QFETCH lines of reglaDeLimites.
    void reglaDeLimites_data()
    {
        // "draw,number,amount" as fijarlimite takes them, for the play's game unless a
        // fourth field names another first.
        QTest::addColumn<QStringList>("limites");
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QString>("sorteo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<qint64>("monto");
        QTest::addColumn<QByteArray>("esperado");

        const QString a = QStringLiteral("A1");
        QTest::newRow("sin límites") << QStringList() << a << "S1"
                                     << "01" << qint64(100000) << QByteArray("1");
        // 900.00 sold + 1.00 x 30; the 4.00 deleted do not count.
        QTest::newRow("general justo") << QStringList{",,930.00"} << a << "S1"
                                       << "01" << qint64(100) << QByteArray("1");
        // The same play makes 930.00 of liability, one cent over, so together with the row above
        // this fixes the limit as inclusive.
        QTest::newRow("general un céntimo menos") << QStringList{",,929.99"} << a << "S1"
                                                  << "01" << qint64(100) << QByteArray("0");
        // 930.00 fits the general 10000 but not the 500 of number 01, and the number's own limit
        // decides.
        QTest::newRow("número gana al general") << QStringList{",,10000", ",01,500"} << a << "S1"
                                                << "01" << qint64(100) << QByteArray("0");
        // The reverse case: the specific limit replaces the general one even when it is looser.
        // Taking the smaller of the two would refuse this play.
        QTest::newRow("número más holgado que el general")
            << QStringList{",,100", ",01,5000"} << a << "S1"
            << "01" << qint64(100) << QByteArray("1");
        QTest::newRow("sorteo y número ganan al número")
            << QStringList{",01,100", "S1,01,5000"} << a << "S1"
            << "01" << qint64(100) << QByteArray("1");
        // With neither limit naming both draw and number, the number's 5000 outranks the draw's
        // 100. The order is therefore draw with number, number, draw, general.
        QTest::newRow("número gana al sorteo") << QStringList{"S1,,100", ",01,5000"} << a << "S1"
                                               << "01" << qint64(100) << QByteArray("1");
        // A limit with only a draw holds for each number in it separately: 930.00 on 01 is over
        // 100.
        QTest::newRow("todos los números de un sorteo") << QStringList{"S1,,100"} << a << "S1"
                                                        << "01" << qint64(100) << QByteArray("0");
        QTest::newRow("sorteo y número, otro sorteo libre")
            << QStringList{"S1,01,0"} << a << "S3"
            << "01" << qint64(100) << QByteArray("1");
        QTest::newRow("límite de otro sorteo") << QStringList{"S2,,0"} << a << "S1"
                                               << "01" << qint64(100) << QByteArray("1");
        QTest::newRow("límite de otro número") << QStringList{",02,0"} << a << "S1"
                                               << "01" << qint64(100) << QByteArray("1");
        // The four-field form puts a zero limit on A1, which must not stop a T3 play.
        QTest::newRow("límite de otro juego") << QStringList{"A1,,,0"} << "T3"
                                              << "M1"
                                              << "123" << qint64(200) << QByteArray("1");
        // Zero is a real limit that closes the sale: even one cent stands for 0.30.
        QTest::newRow("cero") << QStringList{",,0"} << a << "S3"
                              << "02" << qint64(1) << QByteArray("0");
        // The empty amount in the second entry removes the zero limit, so the play sells again.
        QTest::newRow("quitado") << QStringList{",,0", ",,"} << a << "S3"
                                 << "02" << qint64(100) << QByteArray("1");
        // A second limit on the same scope replaces the first. 1.00 x 30 lands exactly on the new
        // 30.
        QTest::newRow("cambiado") << QStringList{",,0", ",,30"} << a << "S3"
                                  << "02" << qint64(100) << QByteArray("1");
        // Yesterday's 6.00 on S1 02 do not count: 5.00 + 1.00 today.
        QTest::newRow("solo el día") << QStringList{",02,180"} << a << "S1"
                                     << "02" << qint64(100) << QByteArray("1");
        // The play adds 2.00 x 500 = 1000.00. Being sold at 3500 and refused at 3499.99 in the
        // next row shows that 2500.00 was already standing on 123.
        QTest::newRow("triple justo") << QStringList{"M1,123,3500"} << "T3"
                                      << "M1"
                                      << "123" << qint64(200) << QByteArray("1");
        QTest::newRow("triple pasado") << QStringList{"M1,123,3499.99"} << "T3"
                                       << "M1"
                                       << "123" << qint64(200) << QByteArray("0");
        // One cent on a triple already stands for 5.00.
        QTest::newRow("triple céntimo") << QStringList{"M1,124,4.99"} << "T3"
                                        << "M1"
                                        << "124" << qint64(1) << QByteArray("0");
    }

    void reglaDeLimites()
    {
        QFETCH(QStringList, limites);
        QFETCH(QString, juego);
        QFETCH(QString, sorteo);
        QFETCH(QString, numero);
        QFETCH(qint64, monto);
        QFETCH(QByteArray, esperado);
        // Limits are set in list order, which the rows that remove or change one depend on.
        for (const QString& l : limites) {
            // split keeps empty fields, so ",,930.00" gives three parts and "A1,,,0" gives four.
            QStringList partes = l.split(QLatin1Char(','));
            // Taking the game off the front leaves draw, number and amount at positions 0 to 2 in
            // both forms.
            const QString deJuego = partes.size() == 4 ? partes.takeFirst() : juego;
            QCOMPARE(servidor->pedir(rutaLimite(deJuego, partes.at(0), partes.at(1), partes.at(2))),
                     QByteArray("1"));
        }
        const qint64 antes = vendido(juego, sorteo, numero);
        int estado = 0;
        QCOMPARE(servidor->pedir(rutaVenta(juego, sorteo, numero, monto), &estado), esperado);
        // A refusal is an ordinary answer with status 200; only the body tells it from a sale.
        QCOMPARE(estado, 200);
        // A sale must add exactly its amount and a refusal nothing: 3000 cents become 3100 or stay
        // 3000.
        QCOMPARE(vendido(juego, sorteo, numero), antes + (esperado == "1" ? monto : 0));
    }

    // A limit set under what is already sold refuses later plays and undoes nothing.
    void limiteBajoLoVendido()
    {
        QCOMPARE(servidor->pedir(rutaLimite(QStringLiteral("A1"), QStringLiteral("S1"),
                                            QStringLiteral("01"), QStringLiteral("100.00"))),
                 QByteArray("1"));
        // With 900.00 already over the limit of 100.00, even one cent is refused.
        QCOMPARE(servidor->pedir(rutaVenta(QStringLiteral("A1"), QStringLiteral("S1"),
                                           QStringLiteral("01"), 1)),
                 QByteArray("0"));
        QCOMPARE(vendido(QStringLiteral("A1"), QStringLiteral("S1"), QStringLiteral("01")),
                 qint64(3000));
        // Counts the day's rows whether deleted or not, so a refused play stored as deleted would
        // show here though the sum above leaves it out.
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("jugadas"),
                                   QStringLiteral("fecha = '2026-03-10'")),
                 7);
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=A1")),
                 QByteArray("S1,01,100.00\n_FIN_\n"));
        // Other numbers still sell.
        QCOMPARE(servidor->pedir(rutaVenta(QStringLiteral("A1"), QStringLiteral("S1"),
                                           QStringLiteral("02"), 100)),
                 QByteArray("1"));
    }

    void lecturaYCambiosDeLimites()
    {
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=A1")), QByteArray("_FIN_\n"));
        // Three kinds of reply: "1" for an accepted request, "0" for a well-formed one whose game,
        // draw or number does not fit, and empty for one that cannot be read. The cases share one
        // server, so their effects add up.
        const struct {
            const char* ruta;
            QByteArray respuesta;
        } casos[] = {
            {"fijarlimite.php?&j=A1&s=&n=&l=1000", "1"},
            {"fijarlimite.php?&j=A1&s=S2&n=&l=250.5", "1"},
            {"fijarlimite.php?&j=A1&s=&n=00&l=0.07", "1"},
            {"fijarlimite.php?&j=A1&s=S1&n=03&l=12.34", "1"},
            {"fijarlimite.php?&j=T3&s=&n=777&l=0", "1"},
            // Removing what is not there changes nothing and says so plainly.
            {"fijarlimite.php?&j=A1&s=S3&n=&l=", "1"},
            {"fijarlimite.php?&j=Q7&s=&n=&l=1", "0"},    // no such game
            {"fijarlimite.php?&j=A1&s=M1&n=&l=1", "0"},  // another game's draw
            {"fijarlimite.php?&j=A1&s=&n=37&l=1", "0"},  // not one of A1's numbers
            {"fijarlimite.php?&j=T3&s=&n=12&l=1", "0"},  // a triple has three digits
            {"fijarlimite.php?&j=A1&s=&n=&l=1.234", ""}, // three decimals
            {"fijarlimite.php?&j=A1&s=&n=&l=-5", ""},
            {"fijarlimite.php?&j=A1&s=&n=&l=1,5", ""},
            {"fijarlimite.php?&j=A1&s=&n=&l=1e3", ""},
            {"fijarlimite.php?&j=A1&s=&n=&l=1234567890123", ""},
            {"fijarlimite.php?&j=A1&s=&n=x1&l=5", ""},
            {"fijarlimite.php?&j=A1&s=%27&n=&l=5", ""},
            {"fijarlimite.php?&j=A1&s=&n=", ""}, // no amount key at all
        };
        for (const auto& caso : casos) {
            QCOMPARE(servidor->pedir(QString::fromLatin1(caso.ruta)), caso.respuesta);
        }
        // Only accepted limits appear, ordered by draw and then number with empty fields first,
        // and amounts written with two decimals: 250.5 comes back as 250.50.
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=A1")),
                 QByteArray(",,1000.00\n,00,0.07\nS1,03,12.34\nS2,,250.50\n_FIN_\n"));
        // A zero limit is listed as 0.00, which keeps it distinct from having no limit.
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=T3")),
                 QByteArray(",777,0.00\n_FIN_\n"));
        QCOMPARE(servidor->pedir(QStringLiteral("fijarlimite.php?&j=A1&s=S2&n=&l=")),
                 QByteArray("1"));
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=A1")),
                 QByteArray(",,1000.00\n,00,0.07\nS1,03,12.34\n_FIN_\n"));
        // Without a game the reply is wholly empty, lacking even the _FIN_ mark that ends an empty
        // list.
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=")), QByteArray());
    }

    // Each change of a limit is one record of the audit trail, with what stood before.
    void cadaCambioEnLaBitacora()
    {
        // Only a non-empty reply is asked for, because the last request answers "0" and still has
        // to pass.
        for (const char* ruta :
             {"fijarlimite.php?&j=A1&s=&n=&l=1000", "fijarlimite.php?&j=A1&s=&n=&l=30",
              "fijarlimite.php?&j=A1&s=S2&n=00&l=5.5", "fijarlimite.php?&j=A1&s=&n=&l=",
              "fijarlimite.php?&j=A1&s=S3&n=&l=",   // nothing there: no change, no record
              "fijarlimite.php?&j=A1&s=&n=37&l=1"}) // refused: no record
            QVERIFY(!servidor->pedir(QString::fromLatin1(ruta)).isEmpty());
        const QVector<QVariantList> registros =
            AlmacenServidor(servidor->rutaBase())
                .filas(QStringLiteral("SELECT juego, sorteo, antes, despues, desenlace FROM "
                                      "bitacora WHERE accion = 'limite' ORDER BY id"));
        // Before and after are written as number=amount, with nothing ahead of the sign when the
        // limit covers all numbers. An empty text means no limit stood there.
        const QVector<QVariantList> esperados{
            {"A1", "", "", "=1000.00", "1"},
            {"A1", "", "=1000.00", "=30.00", "1"},
            {"A1", "S2", "", "00=5.50", "1"},
            {"A1", "", "=30.00", "", "1"},
        };
        QCOMPARE(registros, esperados);
    }

    // 50 sales of 1.00 on one number at once, spread over two processes on one base,
    // each of which alone would fit: 20 fit under 600.00, the other 30 are refused.
    void ventasSimultaneasEnElBorde()
    {
        // The second process opens the first one's base. As a local it is destroyed before cleanup
        // stops the server that owns that base.
        OpcionesReferencia o;
        o.demo = false;
        o.reloj = diapequeno::reloj;
        o.baseCompartida = servidor->rutaBase();
        o.binario = programa;
        ServidorReferencia otro(o);
        QVERIFY2(otro.iniciado(), qPrintable(otro.error()));
        // Set through one server only, yet it must bind sales in both. Each sale stands for 30.00,
        // so 600 leaves room for 20.
        QCOMPARE(servidor->pedir(rutaLimite(QStringLiteral("A1"), QStringLiteral("S3"),
                                            QStringLiteral("03"), QStringLiteral("600"))),
                 QByteArray("1"));

        const int total = 50;
        const int puertos[] = {servidor->puerto(), otro.puerto()};
        // Sized beforehand so that each thread writes its own element without a lock.
        std::vector<std::string> respuestas(total);
        std::atomic<int> listos{0};
        std::atomic<bool> salida{false};
        std::vector<std::thread> hilos;
        for (int i = 0; i < total; ++i) {
            // `i` is copied because the loop changes it; the rest is shared by reference and
            // outlives the threads, which are joined below.
            hilos.emplace_back([&, i] {
                httplib::Client cliente("127.0.0.1", puertos[i % 2]);
                cliente.set_read_timeout(120, 0);
                const std::string ruta = rutaVenta(QStringLiteral("A1"), QStringLiteral("S3"),
                                                   QStringLiteral("03"), 100, 1000 + i)
                                             .toStdString();
                // The route is already built here, so once the gate opens only the requests
                // themselves compete.
                ++listos;
                while (!salida.load()) {
                    std::this_thread::yield();
                }
                const auto res = cliente.Get(ruta.c_str());
                respuestas[i] = res ? std::to_string(res->status) + ":" + res->body
                                    : std::string("sin respuesta");
            });
        }
        while (listos.load() < total) {
            std::this_thread::yield();
        }
        salida = true;
        // No check comes between starting the threads and joining them: an early return would
        // destroy running threads and end the program.
        for (std::thread& h : hilos) {
            h.join();
        }
        int vendidas = 0, rechazadas = 0;
        for (const std::string& r : respuestas) {
            // Any other status, or a request that got no reply, fails with its text shown.
            QVERIFY2(r == "200:1" || r == "200:0", r.c_str());
            vendidas += r == "200:1";
            rechazadas += r == "200:0";
        }
        QCOMPARE(vendidas + rechazadas, total);
        QCOMPARE(vendido(QStringLiteral("A1"), QStringLiteral("S3"), QStringLiteral("03")),
                 qint64(100) * vendidas);
        // In cents: 20 x 3000 is exactly 60000, while a 21st sale would make 63000.
        QVERIFY2(vendidas * 3000 <= 60000, qPrintable(QString::number(vendidas)));
        // Nor fewer: every refusal was one that would have passed the limit.
        QCOMPARE(vendidas, 20);
        QCOMPARE(rechazadas, 30);
    }
};

QTEST_GUILESS_MAIN(tst_servidor_ventas)
#include "tst_servidor_ventas.moc"
