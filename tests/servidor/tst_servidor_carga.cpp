// A few addresses with many connections, and a server out of descriptors: another
// address is still answered, and after the storm every reply is whole. Loopback only;
// the well-behaved client is 127.0.0.4.

#include "clientecrudo.h"
#include "diapequeno.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using diapequeno::hoy;

namespace {

const QByteArray inicio = "GET /Solvira/SolviraSU/datetime.php HTTP/1.1\r\nHost: x\r\n";

// Bounds for a reply the server owes at once; far above any load, far below what a
// server whose workers are all taken would need.
constexpr int plazoRespuestaMs = 20000;

QByteArray pedido(const QString& ruta, bool cerrar)
{
    return "GET /Solvira/SolviraSU/" + ruta.toLatin1() + " HTTP/1.1\r\nHost: x\r\n" +
           (cerrar ? "Connection: close\r\n" : "") + "\r\n";
}

std::string origen(int i)
{
    return "127.0.0." + std::to_string(i);
}

} // namespace

class tst_servidor_carga : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    int datetimeDesde(const char* desde)
    {
        int estado = 0;
        clientecrudo::pedirDesde(desde, servidor->puerto(), QStringLiteral("datetime.php"), &estado,
                                 QByteArray(), plazoRespuestaMs);
        return estado;
    }

private slots:
    void cleanup() { servidor.reset(); }

    // 40 connections from each of two addresses send a header line every second and
    // never end their request (the request deadline is a minute here).
    void cabecerasAGotaNoOcupanLosTrabajadores()
    {
        servidor =
            diapequeno::iniciar({QStringLiteral("--plazo-peticion"), QStringLiteral("60000")});
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        std::vector<int> lentos;
        for (int i = 0; i < 80; ++i) {
            const int fd =
                clientecrudo::conectar(i % 2 ? "127.0.0.2" : "127.0.0.3", servidor->puerto());
            QVERIFY(fd >= 0);
            QVERIFY(clientecrudo::enviar(fd, inicio));
            lentos.push_back(fd);
        }
        std::atomic<bool> fin{false};
        std::thread goteo([&] {
            while (!fin) {
                for (int k = 0; k < 10 && !fin; ++k) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                for (const int fd : lentos) {
                    clientecrudo::enviar(fd, "X-Goteo: 1\r\n");
                }
            }
        });
        const int estado = datetimeDesde("127.0.0.4");
        fin = true;
        goteo.join();
        for (const int fd : lentos) {
            clientecrudo::cerrar(fd);
        }
        QCOMPARE(estado, 200);
    }

    // 1,000 connections from ten addresses, each answered once and then left open.
    void conexionesEnReposoNoOcupanLosTrabajadores()
    {
        servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        std::vector<int> quietas;
        for (int i = 0; i < 1000; ++i) {
            const int fd = clientecrudo::conectar(origen(10 + i % 10).c_str(), servidor->puerto());
            QVERIFY(fd >= 0);
            QVERIFY(clientecrudo::enviar(fd, pedido(QStringLiteral("datetime.php"), false)));
            quietas.push_back(fd);
        }
        const int estado = datetimeDesde("127.0.0.4");
        int respondidas = 0;
        for (const int fd : quietas) {
            respondidas += clientecrudo::cuerpoDe(clientecrudo::recibirRespuesta(fd, 30000))
                               .startsWith("2026-03-10");
        }
        for (const int fd : quietas) {
            clientecrudo::cerrar(fd);
        }
        QCOMPARE(estado, 200);
        QCOMPARE(respondidas, 1000);
    }

    // 300 wrong-password logins from two addresses at once (each check is slow and
    // only a few run at a time): a request from a third address comes before most of
    // them, not after the whole flood.
    void avalanchaDeClavesNoDetieneAOtros()
    {
        servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        const int total = 300;
        std::vector<int> fds;
        for (int i = 0; i < total; ++i) {
            const int fd =
                clientecrudo::conectar(i % 2 ? "127.0.0.5" : "127.0.0.6", servidor->puerto());
            QVERIFY(fd >= 0);
            fds.push_back(fd);
        }
        std::atomic<int> contestadas{0};
        std::vector<std::thread> lectores;
        for (int i = 0; i < total; ++i) {
            QVERIFY(clientecrudo::enviar(
                fds[i], pedido(QStringLiteral("validarUser.php?u=jefe&p=errada%1").arg(i), true)));
        }
        for (const int fd : fds) {
            lectores.emplace_back([fd, &contestadas] {
                clientecrudo::recibir(fd, 120000);
                ++contestadas;
            });
        }
        const int estado = datetimeDesde("127.0.0.4");
        const int antes = contestadas.load();
        for (std::thread& h : lectores) {
            h.join();
        }
        for (const int fd : fds) {
            clientecrudo::cerrar(fd);
        }
        QCOMPARE(estado, 200);
        QVERIFY2(
            antes < total / 2,
            qPrintable(QStringLiteral("%1 of %2 logins answered first").arg(antes).arg(total)));
    }

    // With 256 descriptors, 300 connections from two addresses are opened first, then
    // each asks for the day's sales; once they are gone, every request gets the whole
    // reply again.
    void sinDescriptoresNoQuedaTrabajadorRoto()
    {
        servidor = diapequeno::iniciar({}, 256);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        const QString ventas = QStringLiteral("monitorventas.php?&f=%1&j=T3").arg(hoy);
        const QByteArray entero = clientecrudo::pedirDesde("127.0.0.4", servidor->puerto(), ventas);
        QCOMPARE(entero, QByteArray("B1,10:30:00,01,001,01,5,M1,123,2.00,0.00,,\n"
                                    "B2,10:40:00,02,001,01,6,M1,123,3.00,0.00,,\n"));
        std::vector<int> fds;
        for (int i = 0; i < 300; ++i) {
            const int fd =
                clientecrudo::conectar(i % 2 ? "127.0.0.2" : "127.0.0.3", servidor->puerto());
            QVERIFY(fd >= 0);
            fds.push_back(fd);
        }
        for (const int fd : fds) {
            clientecrudo::enviar(fd, pedido(ventas, true));
        }
        std::vector<std::thread> lectores;
        for (const int fd : fds) {
            lectores.emplace_back([fd] { clientecrudo::recibir(fd, 60000); });
        }
        for (std::thread& h : lectores) {
            h.join();
        }
        for (const int fd : fds) {
            clientecrudo::cerrar(fd);
        }
        int enteras = 0;
        for (int i = 0; i < 200; ++i) {
            enteras += clientecrudo::pedirDesde("127.0.0.4", servidor->puerto(), ventas) == entero;
        }
        QCOMPARE(enteras, 200);
    }
};

QTEST_GUILESS_MAIN(tst_servidor_carga)
#include "tst_servidor_carga.moc"
