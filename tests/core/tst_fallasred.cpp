// Every network fault, decided once at the request layer: what reaches a handler for each
// status, each way of delivering the body (whole, stalled, trickling), the size cap, the
// deadline, bodies with cut or odd lines, and connections cut at each point. Windows test
// one row per fault path they take; this is the whole table.

#include "core/peticion.h"
#include "core/solicitud.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respuestashostiles.h"
#include "tests/support/servidorprueba.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <limits>
#include <memory>
#include <optional>

namespace {

// A deadline far beyond any busy machine's delivery of a whole small body, and one that
// only cuts what never ends (a stall, or a trickle of one byte every 200 ms).
constexpr int plazoAmplio = 30000;
constexpr int plazoCorto = 300;

// Answers every request with the same raw bytes, then closes the connection or keeps it
// open. Every connection: Qt sends a request again once when the first connection closes
// before any reply.
class ServidorCrudo : public QTcpServer {
public:
    ServidorCrudo(const QByteArray& bytes, bool cerrar) : bytes_(bytes), cerrar_(cerrar)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                auto pedido = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, s, [this, s, pedido] {
                    if (pedido->contains("\r\n\r\n"))
                        return;
                    *pedido += s->readAll();
                    if (!pedido->contains("\r\n\r\n"))
                        return;
                    s->write(bytes_);
                    if (cerrar_)
                        s->disconnectFromHost();
                });
            }
        });
    }

private:
    QByteArray bytes_;
    bool cerrar_;
};

} // namespace

class tst_fallasred : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;

    std::optional<RespuestaServidor> pedir(int plazo, qint64 limite = limiteCuerpo)
    {
        QNetworkAccessManager gestor;
        QObject contexto;
        std::optional<RespuestaServidor> recibida;
        pedirServidor(
            &gestor, urlTexto(QStringLiteral("x.php")), &contexto,
            [&](const RespuestaServidor& r) { recibida = r; }, plazo, limite);
        (void)QTest::qWaitFor([&] { return recibida.has_value(); }, plazo + 30000);
        return recibida;
    }

private slots:
    void init() { entorno = std::make_unique<EntornoPrueba>(); }
    void cleanup()
    {
        acotarPlazos(0);
        entorno.reset();
    }

    // Status by delivery: only a whole 200 is an answer; what never ends is cut by the
    // deadline whatever its status.
    void estadoPorEntrega_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<bool>("respondio");
        QTest::addColumn<bool>("vencida");
        const QByteArray uno("1\n");
        const struct {
            int estado;
            QByteArray cuerpo;
        } estados[] = {{200, uno},          {404, uno}, {500, paginaError500()},
                       {502, uno},          {503, QByteArray("Mantenimiento")}};
        const struct {
            int entrega;
            const char* nombre;
        } entregas[] = {{entera, "entera"}, {estancada, "estancada"}, {goteando, "goteando"}};
        for (const auto& e : estados)
            for (const auto& d : entregas)
                QTest::addRow("%d %s", e.estado, d.nombre)
                    << e.estado << d.entrega << e.cuerpo
                    << (e.estado == 200 && d.entrega == entera) << (d.entrega != entera);
        // No body to wait for: whole or nothing.
        QTest::newRow("204") << 204 << int(entera) << QByteArray() << false << false;
        QTest::newRow("302 sin seguir") << 302 << int(entera) << uno << false << false;
    }
    void estadoPorEntrega()
    {
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(QByteArray, cuerpo);
        QFETCH(bool, respondio);
        QFETCH(bool, vencida);
        ServidorPrueba servidor;
        servidor.escribirArchivoServidor();
        // Long enough that a trickle at one byte per 200 ms never ends before the deadline.
        if (entrega == goteando)
            cuerpo += QByteArray(100, 'x');
        servirHostil(servidor, QStringLiteral("x.php"), cuerpo, estado, entrega);
        const auto r = pedir(entrega == entera ? plazoAmplio : plazoCorto);
        QVERIFY2(r, "the handler was not called");
        QCOMPARE(r->estado, estado);
        QCOMPARE(r->vencida, vencida);
        QVERIFY(!r->excedida);
        QCOMPARE(r->respondio(), respondio);
        if (!respondio)
            QCOMPARE(r->contenido(), QString());
    }

    // A whole 200 hands over its text as it came, cut lines and all: the readers decide.
    void cuerpos_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("vacío") << QByteArray() << QString();
        QTest::newRow("solo saltos") << QByteArray("\n\n") << QStringLiteral("\n\n");
        QTest::newRow("última línea cortada") << QByteArray("1\nBanca Uno,Agencia")
                                              << QStringLiteral("1\nBanca Uno,Agencia");
        QTest::newRow("CR LF") << QByteArray("a,b\r\nc\r\n") << QStringLiteral("a,b\r\nc\r\n");
        QTest::newRow("Latin-1") << QByteArray("Tripl\xF3n \xD1") << QStringLiteral("Triplón Ñ");
        QTest::newRow("hasta el NUL") << QByteArray("1\nA\0B\n", 6) << QStringLiteral("1\nA");
        QTest::newRow("NUL primero") << QByteArray("\0" "1\n", 3) << QString();
    }
    void cuerpos()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, texto);
        ServidorPrueba servidor;
        servidor.escribirArchivoServidor();
        servidor.responder(QStringLiteral("x.php"), cuerpo);
        const auto r = pedir(plazoAmplio);
        QVERIFY2(r, "the handler was not called");
        QVERIFY(r->respondio());
        QCOMPARE(r->contenido(), texto);
    }

    // The cap, whatever the status: over it is never an answer, and its text is dropped.
    void cota_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<bool>("excedida");
        QTest::newRow("200 en la cota") << 200 << 4096 << false;
        QTest::newRow("200 un byte de más") << 200 << 4097 << true;
        QTest::newRow("200 50 MB") << 200 << int(cuerpoEnorme().size()) << true;
        QTest::newRow("500 por encima") << 500 << 100000 << true;
    }
    void cota()
    {
        QFETCH(int, estado);
        QFETCH(int, tamano);
        QFETCH(bool, excedida);
        ServidorPrueba servidor;
        servidor.escribirArchivoServidor();
        servidor.responder(QStringLiteral("x.php"), tamano == cuerpoEnorme().size()
                                                        ? cuerpoEnorme()
                                                        : QByteArray(tamano, 'y'));
        servidor.ponerEstado(QStringLiteral("x.php"), estado);
        const auto r = pedir(plazoAmplio, 4096);
        QVERIFY2(r, "the handler was not called");
        QCOMPARE(r->excedida, excedida);
        QVERIFY(!r->vencida);
        QCOMPARE(r->respondio(), estado == 200 && !excedida);
        QCOMPARE(r->texto.size(), excedida ? 0 : (estado == 200 ? tamano : r->texto.size()));
    }

    // A body that never ends, chunked without a length: the cap or the deadline cuts it,
    // whatever the status.
    void sinFin_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("porLaCota");
        for (int estado : {200, 500}) {
            QTest::addRow("%d por la cota", estado) << estado << true;
            QTest::addRow("%d por el plazo", estado) << estado << false;
        }
    }
    void sinFin()
    {
        QFETCH(int, estado);
        QFETCH(bool, porLaCota);
        ServidorPrueba servidor;
        servidor.escribirArchivoServidor();
        servidor.responder(QStringLiteral("x.php"), QByteArray("1\nA\n"));
        servidor.ponerEstado(QStringLiteral("x.php"), estado);
        servidor.sinFin(QStringLiteral("x.php"));
        const auto r = porLaCota ? pedir(plazoAmplio, 4096)
                                 : pedir(plazoCorto, std::numeric_limits<qint64>::max());
        QVERIFY2(r, "the handler was not called");
        QCOMPARE(r->excedida, porLaCota);
        QCOMPARE(r->vencida, !porLaCota);
        QVERIFY(!r->respondio());
        QCOMPARE(r->contenido(), QString());
    }

    // Connections cut at each point, and replies the HTTP layer itself refuses.
    void conexiones_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cerrar");
        QTest::addColumn<bool>("respondio");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cerrada sin nada") << QByteArray() << true << false << QString();
        QTest::newRow("cerrada tras la línea de estado")
            << QByteArray("HTTP/1.1 200 OK\r\n") << true << false << QString();
        QTest::newRow("cortada a mitad del cuerpo")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n1\nBanca") << true
            << false << QString();
        QTest::newRow("basura en lugar de HTTP")
            << QByteArray("hola\r\n\r\n") << true << false << QString();
        // Without a length, the end of the connection is the end of the body.
        QTest::newRow("sin longitud, cerrada al final")
            << QByteArray("HTTP/1.0 200 OK\r\n\r\n1\nA\n") << true << true
            << QStringLiteral("1\nA\n");
        QTest::newRow("longitud exacta")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n1\nA\n") << false << true
            << QStringLiteral("1\nA\n");
    }
    void conexiones()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cerrar);
        QFETCH(bool, respondio);
        QFETCH(QString, texto);
        ServidorCrudo servidor(bytes, cerrar);
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        escribirArchivoServidor(QStringLiteral("127.0.0.1:%1\n").arg(servidor.serverPort()).toLatin1());
        const auto r = pedir(plazoAmplio);
        QVERIFY2(r, "the handler was not called");
        QVERIFY(!r->vencida);
        QCOMPARE(r->respondio(), respondio);
        QCOMPARE(r->contenido(), texto);
        if (!respondio)
            QVERIFY(r->error != QNetworkReply::NoError || r->estado != 200);
    }
};

QTEST_GUILESS_MAIN(tst_fallasred)
#include "tst_fallasred.moc"
