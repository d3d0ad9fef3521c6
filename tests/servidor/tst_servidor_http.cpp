// The HTTP layer as a client on loopback can push it: requests that hide another,
// ranges, forwarded addresses sent twice, and query values in every odd spelling.

#include "clientecrudo.h"
#include "diapequeno.h"

#include <QTest>

using diapequeno::hoy;

namespace {

const QByteArray inicio = "GET /Solvira/SolviraSU/datetime.php HTTP/1.1\r\nHost: x\r\n";
// What a smuggled request would make the server answer a second time.
const QByteArray escondida = "GET /Solvira/SolviraSU/datetime.php HTTP/1.1\r\nHost: x\r\n\r\n";

} // namespace

class tst_servidor_http : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    QByteArray desde(const char* origen, const QString& ruta, const QByteArray& extra = {},
                     int* estado = nullptr)
    {
        return clientecrudo::pedirDesde(origen, servidor->puerto(), ruta, estado, extra);
    }

private slots:
    void init()
    {
        servidor = diapequeno::iniciar({QStringLiteral("--derechos-por-direccion"),
                                        QStringLiteral("--proxy-de-confianza"),
                                        QStringLiteral("127.0.0.6")});
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        // Rights are on: .1 logs in as root for the scripts below.
        QCOMPARE(desde("127.0.0.1", QStringLiteral("validarUser.php?u=jefe&p=%1")
                                        .arg(QString::fromLatin1(
                                            QUrl::toPercentEncoding(diapequeno::claveJefe))))
                     .left(1),
                 QByteArray("1"));
    }

    void cleanup() { servidor.reset(); }

    // Two framings, or one the parser would read differently from a proxy: one 400 and
    // the connection closed, never a second answer.
    void peticionEscondidaSeRechaza_data()
    {
        QTest::addColumn<QByteArray>("cabeceras");
        QTest::newRow("dos largos distintos") << QByteArray("Content-Length: 0\r\n"
                                                            "Content-Length: 62\r\n");
        QTest::newRow("dos largos iguales") << QByteArray("Content-Length: 0\r\n"
                                                          "Content-Length: 0\r\n");
        QTest::newRow("largo en lista") << QByteArray("Content-Length: 0, 0\r\n");
        QTest::newRow("espacio antes de los dos puntos")
            << QByteArray("Transfer-Encoding : chunked\r\nContent-Length : 62\r\n");
        QTest::newRow("codificado y largo")
            << QByteArray("Transfer-Encoding: chunked\r\nContent-Length: 62\r\n");
        QTest::newRow("largo y codificado")
            << QByteArray("Content-Length: 62\r\nTransfer-Encoding: chunked\r\n");
        QTest::newRow("otra codificacion y largo")
            << QByteArray("Transfer-Encoding: gzip\r\nContent-Length: 0\r\n");
    }

    void peticionEscondidaSeRechaza()
    {
        QFETCH(QByteArray, cabeceras);
        const int fd = clientecrudo::conectar("127.0.0.1", servidor->puerto());
        QVERIFY(fd >= 0);
        QVERIFY(clientecrudo::enviar(fd, inicio + cabeceras + "\r\n" + escondida));
        bool cerrado = false;
        const QByteArray respuesta = clientecrudo::recibir(fd, 10000, &cerrado);
        clientecrudo::cerrar(fd);
        QVERIFY2(respuesta.startsWith("HTTP/1.1 400 "), respuesta.left(60).constData());
        QCOMPARE(respuesta.count("HTTP/1.1 "), 1);
        QVERIFY2(cerrado, "the connection stayed open");
    }

    // A script's reply is whole whatever Range says: no part of it, no error for a unit
    // we do not know, no reply repeated once per range.
    void rangoSeIgnora_data()
    {
        QTest::addColumn<QByteArray>("rango");
        QTest::newRow("un byte") << QByteArray("bytes=0-0");
        QTest::newRow("unidad desconocida") << QByteArray("items=0-1");
        QTest::newRow("desde el final") << QByteArray("bytes=-5");
        QByteArray muchos = "bytes=0-";
        for (int i = 0; i < 2700; ++i) {
            muchos += ",0-";
        }
        QTest::newRow("2700 rangos") << muchos;
    }

    void rangoSeIgnora()
    {
        QFETCH(QByteArray, rango);
        const QString ventas = QStringLiteral("monitorventas.php?&f=%1&j=T3").arg(hoy);
        const QByteArray entero = desde("127.0.0.1", ventas);
        QCOMPARE(entero, QByteArray("B1,10:30:00,01,001,01,5,M1,123,2.00,0.00,,\n"
                                    "B2,10:40:00,02,001,01,6,M1,123,3.00,0.00,,\n"));
        int estado = 0;
        QCOMPARE(desde("127.0.0.1", ventas, "Range: " + rango + "\r\n", &estado), entero);
        QCOMPARE(estado, 200);
    }

    // Behind the trusted proxy (.6), every X-Forwarded-For line counts, in order: the
    // client's own line cannot stand in for the hop the proxy added after it.
    void reenviadoEnVariasLineas()
    {
        const QString resultados = QStringLiteral("monitorresultados.php?&f=%1").arg(hoy);
        QCOMPARE(
            desde("127.0.0.6",
                  QStringLiteral("validarUser.php?u=jefe&p=%1")
                      .arg(QString::fromLatin1(QUrl::toPercentEncoding(diapequeno::claveJefe))),
                  "X-Forwarded-For: 10.0.0.9\r\n")
                .left(1),
            QByteArray("1"));
        QCOMPARE(desde("127.0.0.6", resultados, "X-Forwarded-For: 10.0.0.9\r\n"),
                 QByteArray("0\n"));
        // Forged first line, proxy's line last.
        QCOMPARE(desde("127.0.0.6", resultados,
                       "X-Forwarded-For: 10.0.0.9\r\nX-Forwarded-For: 10.0.0.8\r\n"),
                 QByteArray());
        QCOMPARE(desde("127.0.0.6", resultados,
                       "X-Forwarded-For: 10.0.0.8\r\nX-Forwarded-For: 10.0.0.1, 10.0.0.9\r\n"),
                 QByteArray("0\n"));
    }

    // A value is everything after the first "=", with "%XX" the only escape: any other
    // spelling is no answer (an empty reply), never a value read some other way.
    void valoresDeLaConsulta_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QByteArray>("respuesta");
        const QString publicar = QStringLiteral("publicarPremios2.php?&f=%1&j=A1&s=S1&a=").arg(hoy);
        QTest::newRow("clave tras un igual")
            << QStringLiteral("validarUser.php?u=limitado&p=x=limitado-1") << QByteArray("0");
        QTest::newRow("clave con escapes") << QStringLiteral("validarUser.php?u=limitado&p=%6C"
                                                             "imitado%2D1")
                                           << QByteArray("1");
        QTest::newRow("clave con por ciento suelto")
            << QStringLiteral("validarUser.php?u=limitado&p=limitado-1%") << QByteArray();
        QTest::newRow("numero tras un igual") << publicar + QStringLiteral("99=01") << QByteArray();
        QTest::newRow("numero en %u") << publicar + QStringLiteral("%u0030%u0031") << QByteArray();
        QTest::newRow("numero con hexadecimal errado")
            << publicar + QStringLiteral("0%G1") << QByteArray();
        QTest::newRow("numero con escapes")
            << publicar + QStringLiteral("%30%31") << QByteArray("1");
        QTest::newRow("fecha tras un igual")
            << QStringLiteral("publicarPremios2.php?&f=2099-01-01=%1&j=A1&s=S1&a=01").arg(hoy)
            << QByteArray();
    }

    void valoresDeLaConsulta()
    {
        QFETCH(QString, ruta);
        QFETCH(QByteArray, respuesta);
        int estado = 0;
        const QByteArray cuerpo = desde("127.0.0.1", ruta, {}, &estado);
        QCOMPARE(estado, 200);
        QCOMPARE(cuerpo.left(respuesta.isEmpty() ? cuerpo.size() : 1), respuesta);
    }
};

QTEST_GUILESS_MAIN(tst_servidor_http)
#include "tst_servidor_http.moc"
