// What one client can hold of the server: bodies it was not asked for, endless headers,
// requests that trickle in, and many slow connections from one address. Loopback only;
// the slow clients come from 127.0.0.2, the well-behaved ones from 127.0.0.1.

#include "clientecrudo.h"
#include "diapequeno.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

const QByteArray lineaInicial = "GET /Solvira/SolviraSU/datetime.php HTTP/1.1\r\nHost: x\r\n";

} // namespace

class tst_servidor_limites : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    int datetimeDesde(const char* origen, int plazoMs = 30000)
    {
        int estado = 0;
        clientecrudo::pedirDesde(origen, servidor->puerto(), QStringLiteral("datetime.php"),
                                 &estado, QByteArray(), plazoMs);
        return estado;
    }

private slots:
    void init()
    {
        servidor =
            diapequeno::iniciar({QStringLiteral("--plazo-peticion"), QStringLiteral("1500")});
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void cleanup() { servidor.reset(); }

    // An unknown account is checked against a hash too: it cannot be told from a real
    // account by the time its refusal takes.
    void cuentaDesconocidaTardaComoClaveErrada()
    {
        auto tiempo = [&](const QString& usuario) {
            std::vector<qint64> ms;
            for (int i = 0; i < 5; ++i) {
                QElapsedTimer reloj;
                reloj.start();
                if (servidor->pedir(QStringLiteral("validarUser.php?u=%1&p=otra").arg(usuario)) !=
                    "0") {
                    return qint64(-1);
                }
                ms.push_back(reloj.nsecsElapsed() / 1000);
            }
            std::sort(ms.begin(), ms.end());
            return ms.at(2);
        };
        const qint64 errada = tiempo(QStringLiteral("jefe"));
        const qint64 desconocida = tiempo(QStringLiteral("nadie"));
        QVERIFY(errada > 0 && desconocida > 0);
        // Without the dummy check the unknown account answered some 250 times faster; the
        // margin leaves room for a loaded machine.
        QVERIFY2(desconocida * 10 > errada,
                 qPrintable(QStringLiteral("%1 us against %2 us").arg(desconocida).arg(errada)));
    }

    // Each check takes 64 MiB; only a few run at once, the others wait.
    void muchasClavesErradasNoAgotanLaMemoria()
    {
        const long antes = clientecrudo::memoriaPicoKb(servidor->pid());
        std::vector<std::thread> hilos;
        std::atomic<int> ceros{0};
        for (int i = 0; i < 48; ++i) {
            const char* origen = i % 2 ? "127.0.0.3" : "127.0.0.4";
            hilos.emplace_back([&, origen, i] {
                ceros += clientecrudo::pedirDesde(
                             origen, servidor->puerto(),
                             QStringLiteral("validarUser.php?u=jefe&p=errada%1").arg(i)) == "0";
            });
        }
        for (std::thread& h : hilos) {
            h.join();
        }
        QCOMPARE(ceros.load(), 48);
        const long despues = clientecrudo::memoriaPicoKb(servidor->pid());
        QVERIFY2(despues - antes < 450 * 1024,
                 qPrintable(QStringLiteral("peak %1 kB -> %2 kB").arg(antes).arg(despues)));
    }

    // Eight clients each announce and start sending 64 MB to a script that takes no body.
    void cuerposNoPedidosSeCortanSinLeerlos()
    {
        const qint64 total = 64LL * 1024 * 1024;
        const long antes = clientecrudo::memoriaKb(servidor->pid());
        std::vector<qint64> enviados(8, 0);
        std::vector<std::thread> hilos;
        for (size_t i = 0; i < enviados.size(); ++i) {
            hilos.emplace_back([&, i] {
                const int fd = clientecrudo::conectar("127.0.0.1", servidor->puerto());
                const QByteArray trozo(1024 * 1024, 'x');
                if (clientecrudo::enviar(fd, lineaInicial + "Content-Length: " +
                                                 QByteArray::number(total) + "\r\n\r\n")) {
                    while (enviados[i] < total && clientecrudo::enviar(fd, trozo)) {
                        enviados[i] += trozo.size();
                    }
                }
                clientecrudo::cerrar(fd);
            });
        }
        for (std::thread& h : hilos) {
            h.join();
        }
        for (const qint64 n : enviados) {
            QVERIFY2(n < total, "a body was read whole");
        }
        const long despues = clientecrudo::memoriaKb(servidor->pid());
        QVERIFY2(despues - antes < 100 * 1024,
                 qPrintable(QStringLiteral("%1 kB -> %2 kB").arg(antes).arg(despues)));
        QCOMPARE(datetimeDesde("127.0.0.1"), 200);
    }

    void cuerpoEnUnGetSeRechaza_data()
    {
        QTest::addColumn<QByteArray>("peticion");
        QTest::newRow("Content-Length")
            << lineaInicial + "Content-Length: 5\r\nConnection: close\r\n\r\nhola!";
        QTest::newRow("chunked") << lineaInicial +
                                        "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                        "5\r\nhola!\r\n0\r\n\r\n";
        QTest::newRow("POST") << QByteArray("POST /Solvira/SolviraSU/datetime.php HTTP/1.1\r\n"
                                            "Host: x\r\nContent-Length: 5\r\n"
                                            "Connection: close\r\n\r\nhola!");
    }

    void cuerpoEnUnGetSeRechaza()
    {
        QFETCH(QByteArray, peticion);
        const int fd = clientecrudo::conectar("127.0.0.1", servidor->puerto());
        QVERIFY(clientecrudo::enviar(fd, peticion));
        const QByteArray respuesta = clientecrudo::recibir(fd, 5000);
        clientecrudo::cerrar(fd);
        QVERIFY2(respuesta.startsWith("HTTP/1.1 4"), respuesta.left(40).constData());
    }

    void cincoMilLineasDeCabeceraSeRechazan()
    {
        QByteArray peticion = lineaInicial;
        for (int i = 0; i < 5000; ++i) {
            peticion += "X-Relleno-" + QByteArray::number(i) + ": a\r\n";
        }
        peticion += "Connection: close\r\n\r\n";
        const int fd = clientecrudo::conectar("127.0.0.1", servidor->puerto());
        clientecrudo::enviar(fd, peticion); // the server may stop reading half-way
        const QByteArray respuesta = clientecrudo::recibir(fd, 5000);
        clientecrudo::cerrar(fd);
        QVERIFY2(!respuesta.startsWith("HTTP/1.1 200"), respuesta.left(40).constData());
        QCOMPARE(datetimeDesde("127.0.0.1"), 200);
    }

    // One header line every 400 ms: each read is quick, but the request as a whole must
    // arrive within --plazo-peticion (1.5 s here).
    void peticionQueGoteaSeCorta()
    {
        const int fd = clientecrudo::conectar("127.0.0.1", servidor->puerto());
        QVERIFY(clientecrudo::enviar(fd, lineaInicial));
        QElapsedTimer reloj;
        reloj.start();
        bool cerrado = false;
        while (!cerrado && reloj.elapsed() < 6000) {
            clientecrudo::recibir(fd, 400, &cerrado);
            if (!cerrado && !clientecrudo::enviar(fd, "X-Goteo: 1\r\n")) {
                cerrado = true;
            }
        }
        clientecrudo::cerrar(fd);
        QVERIFY(cerrado);
        QVERIFY2(reloj.elapsed() < 3500, qPrintable(QString::number(reloj.elapsed())));
    }

    // 200 connections from one address, each sending a header line every 3 s, hold no
    // worker; other addresses are served at once.
    void clientesLentosNoDetienenAOtros()
    {
        std::vector<int> lentos;
        for (int i = 0; i < 200; ++i) {
            const int fd = clientecrudo::conectar("127.0.0.2", servidor->puerto());
            QVERIFY(fd >= 0);
            clientecrudo::enviar(fd, lineaInicial);
            lentos.push_back(fd);
        }
        std::atomic<bool> fin{false};
        std::thread goteo([&] {
            while (!fin) {
                for (int k = 0; k < 30 && !fin; ++k) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                for (const int fd : lentos) {
                    clientecrudo::enviar(fd, "X-Goteo: 1\r\n");
                }
            }
        });
        std::vector<qint64> tiempos;
        int respondidas = 0;
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer reloj;
            reloj.start();
            respondidas += datetimeDesde("127.0.0.1", 2000) == 200;
            tiempos.push_back(reloj.elapsed());
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        fin = true;
        goteo.join();
        for (const int fd : lentos) {
            clientecrudo::cerrar(fd);
        }
        QCOMPARE(respondidas, 200);
        std::sort(tiempos.begin(), tiempos.end());
        qInfo("p50 %lld p99 %lld max %lld", tiempos.at(100), tiempos.at(197), tiempos.back());
        const qint64 p99 = tiempos.at(197);
        QVERIFY2(p99 < 100, qPrintable(QStringLiteral("p99 %1 ms").arg(p99)));
    }
};

QTEST_GUILESS_MAIN(tst_servidor_limites)
#include "tst_servidor_limites.moc"
