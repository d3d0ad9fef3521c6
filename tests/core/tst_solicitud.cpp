/*
 * Sends requests through pedirServidor to a scripted test server and checks the RespuestaServidor
 * that reaches the handler. Each test gets a fresh environment and server, tells the server how a
 * script is to behave, and only then sends the request, in most cases through pedir, which runs
 * the event loop until the handler has been called. Status, error, expiry and excess are reported
 * side by side, and respondio() and contenido() draw the verdict from them. The cap set by
 * acotarPlazos outlives a test, so cleanup lifts it.
 */
#include "core/peticion.h"
#include "core/solicitud.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/servidorprueba.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTimer>
#include <QTest>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>

// The one request path: what counts as an answer, and the bounds in time and size.
class tst_solicitud : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    // Declared after the environment, so even without cleanup it is destroyed first, the same
    // order cleanup follows.
    std::unique_ptr<ServidorPrueba> servidor;

    // Sends one request for `script` and waits for its handler.
    std::optional<RespuestaServidor> pedir(const QString& script, int plazo = plazoPeticion,
                                           qint64 limite = limiteCuerpo)
    {
        // The manager, the context and the result live only for this call. The lambda holds them
        // by reference, which is fine as the function waits here and the context dies with it.
        QNetworkAccessManager gestor;
        QObject contexto;
        std::optional<RespuestaServidor> recibida;
        pedirServidor(
            &gestor, urlTexto(script), &contexto, [&](const RespuestaServidor& r) { recibida = r; },
            plazo, limite);
        // Longer than the deadline in force: a missing handler call is then a failure.
        if (!QTest::qWaitFor([&] { return recibida.has_value(); }, plazoAcotado(plazo) + 15000))
            qWarning("no outcome reached the handler of %s", qPrintable(script));
        // Empty when the wait ran out, so callers check the optional before they read through it.
        return recibida;
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        // Requests find their server through the file written here; sinServidor overwrites it to
        // point elsewhere.
        servidor->escribirArchivoServidor();
    }

    void cleanup()
    {
        // Zero lifts the cap. Qt Test calls cleanup after a failed test too, so a short cap cannot
        // leak into the next one.
        acotarPlazos(0);
        servidor.reset();
        entorno.reset();
    }

    void estados_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<bool>("respondio");
        QTest::addColumn<QString>("contenido");
        QTest::newRow("200") << 200 << QByteArray("1\nA") << true << "1\nA";
        QTest::newRow("200 con NUL") << 200 << QByteArray("ab\0cd", 5) << true << "ab";
        // An empty body with status 200 is still an answer; only the text is empty.
        QTest::newRow("200 vacio") << 200 << QByteArray() << true << "";
        // A proxy's error page carries a body that would read as the server's success.
        QTest::newRow("502 con cuerpo") << 502 << QByteArray("1") << false << "";
        QTest::newRow("500") << 500 << QByteArray("Error") << false << "";
        // 204 is a success in HTTP terms, yet it does not count as an answer here. In this table
        // 200 alone does.
        QTest::newRow("204") << 204 << QByteArray() << false << "";
        QTest::newRow("302") << 302 << QByteArray("1") << false << "";
    }

    void estados()
    {
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        QFETCH(bool, respondio);
        QFETCH(QString, contenido);
        servidor->responder(QStringLiteral("x.php"), cuerpo);
        servidor->ponerEstado(QStringLiteral("x.php"), estado);
        const auto r = pedir(QStringLiteral("x.php"));
        QVERIFY(r);
        QCOMPARE(r->estado, estado);
        QCOMPARE(r->respondio(), respondio);
        QCOMPARE(r->contenido(), contenido);
    }

    void scriptDesconocido()
    {
        const auto r = pedir(QStringLiteral("nadie.php"));
        QVERIFY(r);
        QCOMPARE(r->estado, 404);
        QVERIFY(!r->respondio());
    }

    void sinServidor()
    {
        int puerto = 0;
        {
            // Listening without a port number lets the system choose a free one. The inner block
            // then closes the socket, so the number is known but nobody listens on it when the
            // request goes out.
            QTcpServer libre;
            QVERIFY(libre.listen(QHostAddress::LocalHost));
            puerto = libre.serverPort();
        }
        escribirArchivoServidor(QStringLiteral("127.0.0.1:%1\n").arg(puerto).toLatin1());
        const auto r = pedir(QStringLiteral("x.php"));
        QVERIFY(r);
        // No HTTP reply came, so there is no status to report and the error code tells what
        // happened.
        QCOMPARE(r->estado, 0);
        QVERIFY(r->error != QNetworkReply::NoError);
        QVERIFY(!r->respondio());
    }

    // Bytes trickling in keep a transfer timeout quiet; the overall deadline still cuts.
    void goteoVence()
    {
        // The body is long enough for the trickle to outlast the 300 ms deadline. In plazoHolgado
        // three bytes sent at the same pace arrive whole within 10000 ms.
        servidor->responder(QStringLiteral("lento.php"), QByteArray(200, 'x'));
        servidor->gotear(QStringLiteral("lento.php"), 20);
        const auto r = pedir(QStringLiteral("lento.php"), 300);
        QVERIFY(r);
        QVERIFY(r->vencida);
        QVERIFY(!r->respondio());
        // Bytes received before the cut are not passed on as content, so a caller never reads half
        // a reply.
        QCOMPARE(r->contenido(), QString());
    }

    // Stalled after its headers: the real deadline holds it, a test's cap cuts it.
    void estancadaVencePorLaCota()
    {
        servidor->responder(QStringLiteral("quieto.php"), "abc");
        servidor->estancar(QStringLiteral("quieto.php"));
        // Must come before the request. No deadline is passed to pedir, so the default applies and
        // this cap shortens it to 300 ms.
        acotarPlazos(300);
        const auto r = pedir(QStringLiteral("quieto.php"));
        QVERIFY(r);
        QVERIFY(r->vencida);
        // The headers had arrived, so the status is 200 although the reply expired: the status
        // alone does not prove an answer.
        QCOMPARE(r->estado, 200);
        QCOMPARE(r->contenido(), QString());
    }

    // Lifting the cap gives each request its own deadline back.
    void cotaLevantada()
    {
        acotarPlazos(300);
        // Zero means no cap, not a deadline of zero, so the trickled 40 bytes have time to arrive
        // in full.
        acotarPlazos(0);
        servidor->responder(QStringLiteral("lento.php"), QByteArray(40, 'x'));
        servidor->gotear(QStringLiteral("lento.php"), 20);
        const auto r = pedir(QStringLiteral("lento.php"));
        QVERIFY(r);
        QVERIFY(!r->vencida);
        QCOMPARE(r->contenido(), QString(40, QLatin1Char('x')));
    }

    void plazoHolgado()
    {
        servidor->responder(QStringLiteral("lento.php"), "abc");
        servidor->gotear(QStringLiteral("lento.php"), 20);
        const auto r = pedir(QStringLiteral("lento.php"), 10000);
        QVERIFY(r);
        QVERIFY(!r->vencida);
        QCOMPARE(r->contenido(), QStringLiteral("abc"));
    }

    void limiteDeCuerpo_data()
    {
        QTest::addColumn<int>("tamano");
        QTest::addColumn<bool>("excedida");
        // The limit is inclusive: a body of 4096 bytes under a limit of 4096 passes, and 4097 is
        // refused.
        QTest::newRow("justo en el limite") << 4096 << false;
        QTest::newRow("un byte de mas") << 4097 << true;
        QTest::newRow("mucho mas") << 1000000 << true;
    }

    void limiteDeCuerpo()
    {
        QFETCH(int, tamano);
        QFETCH(bool, excedida);
        servidor->responder(QStringLiteral("grande.php"), QByteArray(tamano, 'y'));
        const auto r = pedir(QStringLiteral("grande.php"), plazoPeticion, 4096);
        QVERIFY(r);
        QCOMPARE(r->excedida, excedida);
        QCOMPARE(r->respondio(), !excedida);
        // A body over the limit gives empty content, not its first 4096 bytes.
        QCOMPARE(r->contenido().size(), excedida ? 0 : tamano);
    }

    // A reply that never ends, without a length, cut by the deadline or by the body cap
    // (long before the deadline): the connection is closed at once, while the handler
    // still sits in a box for two seconds, as a user reading it would.
    void corteCierraLaConexion_data()
    {
        QTest::addColumn<int>("plazo");
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<bool>("vencida");
        // With the largest possible limit only the deadline can cut. The next row turns it round:
        // 1,048,576 bytes against 20 seconds. The values are typed as qint64 because a row value
        // must match its column's type exactly.
        QTest::newRow("por el plazo") << 300 << std::numeric_limits<qint64>::max() << true;
        QTest::newRow("por el limite sin longitud") << 20000 << qint64(1 << 20) << false;
    }

    void corteCierraLaConexion()
    {
        using namespace std::chrono;
        QFETCH(int, plazo);
        QFETCH(qint64, limite);
        QFETCH(bool, vencida);
        const QString script = QStringLiteral("sinfin.php");
        servidor->responder(script, QByteArray());
        servidor->sinFin(script);
        QNetworkAccessManager gestor;
        QObject contexto;
        std::optional<RespuestaServidor> recibida;
        // -1 while the handler has not returned, then the closes seen by then: 0 would mean the
        // connection stayed open during the box.
        int cierresDuranteLaCaja = -1;
        steady_clock::time_point corte;
        pedirServidor(
            &gestor, urlTexto(script), &contexto,
            [&](const RespuestaServidor& r) {
                corte = steady_clock::now();
                recibida = r;
                // A nested loop, as a message box runs one: network events go on being handled
                // while the handler has not returned.
                QEventLoop caja;
                QTimer::singleShot(2000, &caja, &QEventLoop::quit);
                caja.exec();
                cierresDuranteLaCaja = servidor->cierresDe(script);
            },
            plazo, limite);
        // The wait has to cover the deadline and the two seconds of the box.
        QVERIFY2(QTest::qWaitFor([&] { return cierresDuranteLaCaja >= 0; }, plazo + 10000),
                 "the endless reply was not cut, or its handler never returned");
        QCOMPARE(recibida->vencida, vencida);
        QCOMPARE(recibida->excedida, !vencida);
        QVERIFY(!recibida->respondio());
        QVERIFY2(cierresDuranteLaCaja == 1,
                 "the server still sent while the handler was in its box");
        // Measured from the handler's start. A close that came before it gives a negative figure,
        // which passes as well.
        const auto demora =
            duration_cast<milliseconds>(servidor->ultimoCierre(script) - corte).count();
        QVERIFY2(demora < 500, qPrintable(QStringLiteral("closed %1 ms after the cut").arg(demora)));
    }

    // A window closed while its request is out is not called back.
    void contextoDestruido()
    {
        servidor->responder(QStringLiteral("x.php"), "1");
        // The delay keeps the reply away until the context is gone; nothing before the reset runs
        // the event loop.
        servidor->demorar(QStringLiteral("x.php"), 200);
        QNetworkAccessManager gestor;
        auto contexto = std::make_unique<QObject>();
        bool llamado = false;
        QNetworkReply* respuesta =
            pedirServidor(&gestor, urlTexto(QStringLiteral("x.php")), contexto.get(),
                          [&](const RespuestaServidor&) { llamado = true; });
        bool terminada = false;
        // The reply outlives the context, so its own signal, tied to the test object, shows when
        // it has ended.
        connect(respuesta, &QNetworkReply::finished, this, [&] { terminada = true; });
        contexto.reset();
        QVERIFY(QTest::qWaitFor([&] { return terminada; }, 10000));
        // Lets a handler call that was queued at the end of the reply run before the check.
        QCoreApplication::processEvents();
        QVERIFY(!llamado);
    }
};

QTEST_GUILESS_MAIN(tst_solicitud)
#include "tst_solicitud.moc"
