/*
 * Drives the prize dialog through publishing and undoing a result, with canned replies that can
 * also fail, stall or be held back. The helpers bring the dialog to a known state; each test then
 * queues its answers to the message boxes, clicks, waits for the count of replies to rise and
 * compares the query sent, the boxes seen and the table. An answer must be queued before its box
 * appears, and the reply count read before the click. The server, the dialog and the environment
 * are rebuilt for each data row, while the box answerer is shared and cleared.
 */
#include "core/globales.h"
#include "core/solicitud.h"
#include "tests/premios/dialogopremios.h"
#include "tests/support/respuestashostiles.h"

#include <QDateEdit>
#include <QMessageBox>
#include <QTest>

// Publishing and undoing a draw's result in the prize dialog, against the fixture.
class tst_publicarpremios : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<DialogoPremios> d;
    RespondedorModal respondedor;
    // Written by the handler of the no-answer box and read by the test afterwards. It goes back to
    // NoIcon in init, so a box that never appeared cannot pass as Critical.
    QMessageBox::Icon iconoSinRespuesta = QMessageBox::NoIcon;

    // Answers the next box; the no-answer box is checked for its standard icon.
    void responderRespuesta(bool respondio)
    {
        // A normal notice is just accepted here, since its title and text differ by row and the
        // test reads them from the boxes seen.
        if (respondio) {
            respondedor.responder();
            return;
        }
        // The checks run while the box is open, because its live buttons and icon are needed; the
        // click at the end closes it.
        respondedor.alAparecer([this](QWidget* w) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            QVERIFY(caja);
            iconoSinRespuesta = caja->icon();
            QCOMPARE(caja->windowTitle(), QStringLiteral("Error"));
            QCOMPARE(
                caja->text(),
                QStringLiteral(
                    "El servidor no respondio\nNo se pudieron publicar los premios/resultado"));
            QCOMPARE(caja->buttons().size(), 1);
            QCOMPARE(caja->buttons().first()->text(), QStringLiteral("Aceptar"));
            QCOMPARE(caja->buttons().first()->width(), 80);
            caja->buttons().first()->click();
        });
    }

    // Fauna with the given results; the entry sits on the first open draw.
    void abrirFauna(const QByteArray& resultados = "101,05\n")
    {
        // The reply must be in place before the game is chosen. Each line is "draw,number":
        // "101,05" gives draw 101 the number 05, which leaves row 1, draw 102, as the first open
        // one.
        servidor->responder(QStringLiteral("resultadosJuego.php"), resultados);
        d->abrir();
        QVERIFY(d->elegirJuego(0));
    }

    // Fauna draw 102 computed for 12, ready to publish.
    void calcularFauna(const QByteArray& premios = "1\nB1,A1,T1,12,1,30\n")
    {
        abrirFauna();
        // Row 0 already has its result, so the selection must have skipped to row 1.
        QCOMPARE(d->sorteos()->currentRow(), 1);
        d->teclear(QStringLiteral("12"));
        // The default reply announces one row, then gives its fields: number 12, 1 played, 30 won.
        // A reply of "0\n" announces none and still leaves the draw ready to publish.
        QVERIFY(d->calcularCon(premios));
        QVERIFY(d->boton("pushButton_publicar")->isEnabled());
    }

    // Holds back the reply to one script until the returned flag is set to true, so a test can act
    // while the request is pending.
    std::shared_ptr<std::atomic<bool>> retener(const QString& script, const QByteArray& cuerpo)
    {
        // The leading :: is needed because this member hides the free function of the same name.
        // The body is captured by value, as the reply is made after this call has returned.
        return ::retener(*servidor, script, [cuerpo](const PeticionRegistrada&) { return cuerpo; });
    }

    void pulsar(const char* boton) { QTest::mouseClick(d->boton(boton), Qt::LeftButton); }

    static void verificarConfirmacion(const CajaVista& v, const QString& titulo,
                                      const QString& texto, const QString& informativo,
                                      const QString& boton)
    {
        QCOMPARE(v.titulo, titulo);
        QCOMPARE(v.texto, texto);
        QCOMPARE(v.informativo, informativo);
        // Exactly two buttons, looked up by text, so their order does not matter.
        QCOMPARE(v.botones.size(), 2);
        QVERIFY(v.botones.contains(QStringLiteral("Cancelar")));
        QVERIFY(v.botones.contains(boton));
    }

private slots:
    void initTestCase()
    {
        // What main sets: Spanish whatever the machine's language.
        usarIdiomaConsola();
        // The confirmation's text contains this long date, so the language is proved here once,
        // before the tests that compare it.
        QCOMPARE(fechaLarga(diaDePrueba()), QStringLiteral("jueves 05-03-2026"));
    }

    void init()
    {
        // Replies meant to arrive get all the time a loaded machine needs; a hostile row
        // that stalls caps it short (servirHostil).
        acotarPlazos(plazoHolgado);
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        servidor->responder(QStringLiteral("sorteospremiar3.php"), listaDePrueba());
        d = std::make_unique<DialogoPremios>(servidor.get(), respondedor);
        // The answerer outlives each test, so boxes seen earlier are forgotten here; the tests
        // count the boxes from zero.
        respondedor.limpiar();
        iconoSinRespuesta = QMessageBox::NoIcon;
        // Only 12 and 05 of Fauna get a picture here. Tests on other numbers either create their
        // own or expect a box without one.
        crearImagenAnimal(QStringLiteral("Fauna"), QStringLiteral("12"));
        crearImagenAnimal(QStringLiteral("Fauna"), QStringLiteral("05"));
    }

    void cleanup()
    {
        QVERIFY(respondedor.esperar());
        // A box still open would belong to a test that missed it, and it must not reach the next
        // one.
        QVERIFY(!RespondedorModal::modalAbierto());
        // The dialog goes before the server, to which it was given a raw pointer.
        d.reset();
        servidor.reset();
        entorno.reset();
    }

    void publicacion_data()
    {
        // The columns are the reply's body, the notice expected, the cell the draw should end
        // with, the HTTP status and the way the body is delivered. Title and text stay empty where
        // no answer counts, as responderRespuesta checks that box itself.
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::newRow("publicado") << QByteArray("1") << "Exito"
                                   << "Se publicó exitosamente el resultado"
                                   << QString::fromUtf8("12-Manatí") << 200 << int(entera);
        // The refusal is compared exactly: "0" with a line end is no longer "0", so it counts as
        // published.
        QTest::newRow("cero con salto es exito")
            << QByteArray("0\n") << "Exito"
            << "Se publicó exitosamente el resultado" << QString::fromUtf8("12-Manatí") << 200
            << int(entera);
        // A refused publication gets a notice of its own and leaves the cell empty.
        QTest::newRow("ya publicado") << QByteArray("0") << "Atención"
                                      << "Este sorteo ya fué publicado"
                                      << "" << 200 << int(entera);
        // An empty body counts as no answer, even with status 200.
        QTest::newRow("sin respuesta") << QByteArray() << ""
                                       << ""
                                       << "" << 200 << int(entera);
        // A proxy in front of the server answers with its own page: nothing was published.
        QTest::newRow("error del proxy") << QByteArray("<html>Bad Gateway</html>") << ""
                                         << ""
                                         << "" << 502 << int(entera);
        // The status outweighs the body: "1" would mean success, but not with a 500.
        QTest::newRow("error con cuerpo de exito") << QByteArray("1") << ""
                                                   << ""
                                                   << "" << 500 << int(entera);
        // Only the exact "0" refuses: any other text the server finished sending is its yes.
        QTest::newRow("solo salto") << QByteArray("\n") << "Exito"
                                    << "Se publicó exitosamente el resultado"
                                    << QString::fromUtf8("12-Manatí") << 200 << int(entera);
        // The body would mean success if it arrived whole; the stalled delivery makes it no
        // answer.
        QTest::newRow("estancada") << QByteArray("1") << ""
                                   << ""
                                   << "" << 200 << int(estancada);
        // A thousand bytes sent in drips: data keeps arriving, yet the request must still end as
        // unanswered.
        QTest::newRow("goteo sin fin") << QByteArray("1").repeated(1000) << ""
                                       << ""
                                       << "" << 200 << int(goteando);
    }

    void publicacion()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QString, celda);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        // The server has answered only if the body is not empty, the status is 200 and the
        // delivery is whole. "\n" with 200 passes; "1" with 500 does not.
        const bool respondio = !respuesta.isEmpty() && estado == 200 && entrega == entera;
        calcularFauna();
        // Set up only after the computation, because a stalling row shortens the time limits and
        // the computation's own reply should keep the long ones.
        servirHostil(*servidor, QStringLiteral("publicarPremios2.php"), respuesta, estado, entrega);
        respondedor.responder(QStringLiteral("Publicar"));
        const int antes = d->respuestas();
        pulsar("pushButton_publicar");
        // The click returns once the confirmation has been closed, so exactly one box has been
        // seen and the server's reply is still to come.
        QCOMPARE(respondedor.vistas().size(), 1);
        // Kept as a copy, since ultima() will give the next box once the reply is in.
        const CajaVista confirmacion = respondedor.ultima();
        verificarConfirmacion(
            confirmacion, QStringLiteral("Publicar resultado"),
            QStringLiteral("Fecha = ") + fechaLarga(diaDePrueba()) +
                QString::fromUtf8("\nSorteo = Fauna 09:00 AM\nResultado = 12-Manatí"),
            QStringLiteral("¿ Esta seguro ?"), QStringLiteral("Publicar"));
        QVERIFY(confirmacion.conImagen);
        QCOMPARE(confirmacion.altoImagen, 128);
        QCOMPARE(d->calcular()->text(), QStringLiteral("Publicando..."));

        // The second answer is queued only now, after the confirmation was checked and before the
        // wait lets the reply's box appear.
        responderRespuesta(respondio);
        QVERIFY(d->esperarRespuestas(antes + 1));
        // The requests cut short must be above zero exactly for the deliveries that seCorta names;
        // a whole reply, even an error page, must not be cut.
        QCOMPARE(d->cortadas() > 0, seCorta(entrega));
        QVERIFY(respondedor.esperar());
        // The query carries the date, game 01, draw 102 and number 12, the same draw that
        // calcularFauna selected and computed.
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("publicarPremios2.php")),
                 QStringLiteral("&f=2026-03-05&j=01&s=102&a=12"));
        QCOMPARE(d->calcular()->text(), QString());
        QCOMPARE(d->resultado(1), celda);
        // The neighbouring draw keeps its result whatever the reply was.
        QCOMPARE(d->resultado(0), QStringLiteral("05-Jaguar"));
        if (!respondio) {
            // Nothing is lost: another attempt can go out.
            QCOMPARE(d->dialogo()->focusWidget(), d->numero());
            QCOMPARE(iconoSinRespuesta, QMessageBox::Critical);
            QVERIFY(d->boton("pushButton_publicar")->isEnabled());
            QCOMPARE(d->calculo()->rowCount(), 1);
            QCOMPARE(d->numero()->text(), QStringLiteral("12"));
            return;
        }
        const CajaVista aviso = respondedor.ultima();
        QCOMPARE(aviso.titulo, titulo);
        QCOMPARE(aviso.texto, texto);
        QCOMPARE(aviso.botones, QStringList{QStringLiteral("Aceptar")});
        QVERIFY(aviso.conImagen);
        QCOMPARE(aviso.altoImagen, 128);
        // A refusal clears the form just as a success does: "ya publicado" passes through these
        // same checks, and only the cell tells the two apart.
        for (const char* b : {"pushButton_publicar", "pushButton_calcular", "pushButton_deshacer"})
            QVERIFY2(!d->boton(b)->isEnabled(), b);
        QVERIFY(!d->numero()->isEnabled());
        QCOMPARE(d->numero()->text(), QString());
        QCOMPARE(d->calculo()->rowCount(), 0);
        QCOMPARE(d->total()->text(), QString());
        QCOMPARE(d->publicar()->text(), QString());
        // A refused draw shows no result, so there is nothing to undo in its row.
        if (celda.isEmpty())
            return;
        // The published row now offers only "Deshacer".
        QVERIFY(d->elegirSorteo(1));
        QVERIFY(!d->numero()->isEnabled());
        QVERIFY(d->boton("pushButton_deshacer")->isEnabled());
    }

    void cancelarPublicacion_data()
    {
        QTest::addColumn<bool>("conEscape");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelarPublicacion()
    {
        QFETCH(bool, conEscape);
        // "0\n" means that nobody won. The draw can still be published, which is why calcularFauna
        // finds the button enabled.
        calcularFauna("0\n");
        QCOMPARE(d->calcular()->text(), QStringLiteral(" *** NO HAY PREMIOS *** "));
        QVERIFY(!d->calcular()->styleSheet().isEmpty());
        // Closing the box without a button and pressing "Cancelar" must have the same effect.
        if (conEscape)
            respondedor.cerrar();
        else
            respondedor.responder(QStringLiteral("Cancelar"));
        // Comparing this count after the box closes proves that cancelling sent no request at all.
        const int enviadas = d->enviadas();
        pulsar("pushButton_publicar");
        QVERIFY(respondedor.esperar());
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Publicar resultado"));
        QCOMPARE(d->enviadas(), enviadas);
        // Only the red of the no-prize line goes.
        QCOMPARE(d->calcular()->text(), QStringLiteral(" *** NO HAY PREMIOS *** "));
        QVERIFY(d->calcular()->styleSheet().isEmpty());
        QCOMPARE(d->total()->text(), QStringLiteral("0.00"));
        QCOMPARE(d->publicar()->text(), QString::fromUtf8("Fauna-09:00 AM => 12-Manatí"));
        QVERIFY(d->boton("pushButton_publicar")->isEnabled());
        QCOMPARE(d->numero()->text(), QStringLiteral("12"));
    }

    void publicacionMarcaX()
    {
        // With no results every draw is open, so the entry lands on row 0, draw 201 of the second
        // game.
        servidor->responder(QStringLiteral("resultadosJuego.php"), "");
        // Neither "1" nor "0": any text other than the exact "0" is taken as a yes.
        servidor->responder(QStringLiteral("publicarPremios2.php"), "OK");
        d->abrir();
        QVERIFY(d->elegirJuego(1));
        d->teclear(QStringLiteral("99"));
        QVERIFY(d->calcularCon("0\n"));
        respondedor.responder(QStringLiteral("Publicar"));
        respondedor.responder();
        const int antes = d->respuestas();
        pulsar("pushButton_publicar");
        QVERIFY(d->esperarRespuestas(antes + 1));
        QVERIFY(respondedor.esperar());
        // This number has no name, so the result is the bare "99", without the hyphen and name
        // that "12-Manatí" has.
        QVERIFY(respondedor.vistas().first().texto.endsWith(QStringLiteral("\nResultado = 99")));
        // No picture on disk: a box without one.
        QVERIFY(!respondedor.vistas().first().conImagen);
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("publicarPremios2.php")),
                 QStringLiteral("&f=2026-03-05&j=02&s=201&a=99"));
        QCOMPARE(d->resultado(0), QStringLiteral("99"));
    }

    void deshacer_data()
    {
        // Same columns as for publishing, but the cell is that of row 0, which starts as
        // "05-Jaguar": empty means undone, unchanged means that the result stayed.
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::newRow("deshecho") << QByteArray("1") << "Exito"
                                  << "Se deshizo el resultado"
                                  << "" << 200 << int(entera);
        // A refused undo must leave the result in its cell, unlike a refused publication, whose
        // cell was empty from the start.
        QTest::newRow("rechazado") << QByteArray("0") << "Atención"
                                   << "Algo salio mal, vuelva a intentarlo"
                                   << "05-Jaguar" << 200 << int(entera);
        QTest::newRow("sin respuesta") << QByteArray() << ""
                                       << ""
                                       << "05-Jaguar" << 200 << int(entera);
        QTest::newRow("error del proxy") << QByteArray("1") << ""
                                         << ""
                                         << "05-Jaguar" << 502 << int(entera);
        // As with publishing, a bare line end is not the exact "0" and so counts as a yes.
        QTest::newRow("solo salto") << QByteArray("\n") << "Exito"
                                    << "Se deshizo el resultado"
                                    << "" << 200 << int(entera);
        QTest::newRow("estancada") << QByteArray("1") << ""
                                   << ""
                                   << "05-Jaguar" << 200 << int(estancada);
        QTest::newRow("goteo sin fin") << QByteArray("1").repeated(1000) << ""
                                       << ""
                                       << "05-Jaguar" << 200 << int(goteando);
    }

    void deshacer()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QString, celda);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        // Same rule as in publicacion: a "1" with status 502 is no answer, so the result must
        // stay.
        const bool respondio = !respuesta.isEmpty() && estado == 200 && entrega == entera;
        abrirFauna();
        // Row 0 is chosen by hand because opening the game puts the selection on the first open
        // draw, and only a published one can be undone.
        QVERIFY(d->elegirSorteo(0));
        QVERIFY(d->boton("pushButton_deshacer")->isEnabled());
        servirHostil(*servidor, QStringLiteral("deshacerpremios.php"), respuesta, estado, entrega);
        respondedor.responder(QStringLiteral("Deshacer"));
        const int antes = d->respuestas();
        pulsar("pushButton_deshacer");
        QCOMPARE(respondedor.vistas().size(), 1);
        const CajaVista confirmacion = respondedor.ultima();
        verificarConfirmacion(confirmacion, QStringLiteral("Deshacer resultado"),
                              QStringLiteral("Fauna 08:00 AM = 05-Jaguar"),
                              QStringLiteral("¿ Esta seguro de deshacer esta premiación ?"),
                              QStringLiteral("Deshacer"));
        QVERIFY(confirmacion.conImagen);
        QCOMPARE(confirmacion.altoImagen, 128);
        // Nothing changes until the answer.
        QCOMPARE(d->resultado(0), QStringLiteral("05-Jaguar"));

        responderRespuesta(respondio);
        QVERIFY(d->esperarRespuestas(antes + 1));
        QCOMPARE(d->cortadas() > 0, seCorta(entrega));
        QVERIFY(respondedor.esperar());
        // Only the date, the game and the draw are sent; the number being removed is not part of
        // the query.
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("deshacerpremios.php")),
                 QStringLiteral("&f=2026-03-05&j=01&s=101"));
        QCOMPARE(d->resultado(0), celda);
        QCOMPARE(d->calcular()->text(), QString());
        // The number field stays locked after each outcome, even a successful undo, until the row
        // is chosen again.
        QVERIFY(!d->numero()->isEnabled());
        if (!respondio) {
            QCOMPARE(iconoSinRespuesta, QMessageBox::Critical);
            // The draw is still published, so the undo can be tried again at once.
            QVERIFY(d->boton("pushButton_deshacer")->isEnabled());
            return;
        }
        const CajaVista aviso = respondedor.ultima();
        QCOMPARE(aviso.titulo, titulo);
        QCOMPARE(aviso.texto, texto);
        QCOMPARE(aviso.altoImagen, 128);
        // The button follows the cell: off once the result is gone, on if the server refused and
        // it is still there.
        QCOMPARE(d->boton("pushButton_deshacer")->isEnabled(), celda == QLatin1String("05-Jaguar"));
        if (!celda.isEmpty())
            return;
        // The undone draw takes a number again once clicked.
        QVERIFY(d->elegirSorteo(0));
        QVERIFY(d->numero()->isEnabled());
        QVERIFY(!d->boton("pushButton_deshacer")->isEnabled());
    }

    // Without the undo right the button stays off whatever draw is chosen.
    void deshacerPideDerecho_data()
    {
        QTest::addColumn<QStringList>("derechos");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("root") << QStringList{"root"} << true;
        // The right is found at any position of the list, here the second.
        QTest::newRow("con 23") << QStringList{"22", "23"} << true;
        QTest::newRow("sin 23") << QStringList{"21", "22", "24"} << false;
        // Entries are compared as they stand, without trimming, so " 23" does not grant the right.
        QTest::newRow("23 con espacio") << QStringList{"22", " 23"} << false;
        // "root" counts only as the first entry; further down the list it grants nothing.
        QTest::newRow("root no al inicio") << QStringList{"22", "root"} << false;
    }

    void deshacerPideDerecho()
    {
        QFETCH(QStringList, derechos);
        QFETCH(bool, habilitado);
        servidor->responder(QStringLiteral("resultadosJuego.php"), "101,05\n");
        d->abrir({QStringLiteral("root")}, true, derechos);
        QVERIFY(d->elegirJuego(0));
        QVERIFY(d->elegirSorteo(0));
        QVERIFY(!d->numero()->isEnabled());
        QCOMPARE(d->boton("pushButton_deshacer")->isEnabled(), habilitado);
        // Down and Up leave row 0 and come back by keyboard, so the right is checked again on a
        // change of row made without the mouse.
        QTest::keyClick(d->sorteos(), Qt::Key_Down);
        QTest::keyClick(d->sorteos(), Qt::Key_Up);
        QCOMPARE(d->sorteos()->currentRow(), 0);
        QCOMPARE(d->boton("pushButton_deshacer")->isEnabled(), habilitado);
    }

    void cancelarDeshacer()
    {
        abrirFauna();
        QVERIFY(d->elegirSorteo(0));
        // The confirmation is closed without pressing a button, which must count as a no.
        respondedor.cerrar();
        const int enviadas = d->enviadas();
        pulsar("pushButton_deshacer");
        QVERIFY(respondedor.esperar());
        QCOMPARE(d->enviadas(), enviadas);
        QVERIFY(d->boton("pushButton_deshacer")->isEnabled());
        QCOMPARE(d->resultado(0), QStringLiteral("05-Jaguar"));
    }

    void deshacerResultadoSinGuion()
    {
        // init creates pictures for Fauna only, so this game's picture is made here, before the
        // dialog looks for it.
        crearImagenAnimal(QStringLiteral("Triple"), QStringLiteral("123"));
        // Triple shows "123" with no hyphen or name. The confirmation and the picture must work
        // from the whole cell, with no part to cut off.
        servidor->responder(QStringLiteral("resultadosJuego.php"), "301,123\n");
        servidor->responder(QStringLiteral("deshacerpremios.php"), "1");
        d->abrir();
        QVERIFY(d->elegirJuego(2));
        QVERIFY(d->elegirSorteo(0));
        respondedor.responder(QStringLiteral("Deshacer"));
        respondedor.responder();
        const int antes = d->respuestas();
        pulsar("pushButton_deshacer");
        QVERIFY(d->esperarRespuestas(antes + 1));
        QVERIFY(respondedor.esperar());
        QCOMPARE(respondedor.vistas().first().texto, QStringLiteral("Triple 08:15 AM = 123"));
        QVERIFY(respondedor.vistas().first().conImagen);
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("deshacerpremios.php")),
                 QStringLiteral("&f=2026-03-05&j=03&s=301"));
        QCOMPARE(d->resultado(0), QString());
    }

    // A late reply marks the draw it was sent for, not the one chosen since.
    void publicacionLlegaASuSorteo_data()
    {
        QTest::addColumn<QString>("mientras");
        QTest::newRow("otro sorteo") << "sorteo";
        QTest::newRow("otro juego") << "juego";
        QTest::newRow("otro dia") << "dia";
    }

    void publicacionLlegaASuSorteo()
    {
        QFETCH(QString, mientras);
        calcularFauna();
        // The reply is held so that the view can change between sending the request and receiving
        // its answer.
        auto puerta = retener(QStringLiteral("publicarPremios2.php"), "1");
        respondedor.responder(QStringLiteral("Publicar"));
        const int antes = d->respuestas();
        pulsar("pushButton_publicar");
        // Only the confirmation has been answered so far; the notice comes after the held reply
        // and gets its answer further down.
        QVERIFY(respondedor.esperar());

        if (mientras == QLatin1String("sorteo")) {
            QVERIFY(d->elegirSorteo(2));
        } else if (mientras == QLatin1String("juego")) {
            QVERIFY(d->elegirJuego(2)); // Triple: two open draws
        } else {
            d->dialogo()
                ->findChild<QDateEdit*>(QStringLiteral("dateEdit_fecha"))
                ->setDate(diaDePrueba().addDays(-1));
            // The new date brings a reply of its own. It has to be counted before ahora is read,
            // or it would be mistaken for the publication's reply.
            QVERIFY(d->esperarRespuestas(antes + 1));
        }
        // The publication must have reached the server, once only, before its reply is released.
        QTRY_COMPARE(servidor->peticionesDe(QStringLiteral("publicarPremios2.php")).size(), 1);
        // Read again here because a change of game or day may have added replies since antes.
        const int ahora = d->respuestas();
        respondedor.responder();
        *puerta = true;
        QVERIFY(d->esperarRespuestas(ahora + 1));
        QVERIFY(respondedor.esperar());
        QCOMPARE(respondedor.ultima().texto,
                 QStringLiteral("Se publicó exitosamente el resultado"));
        // The canned "101,05" also serves the earlier day, so row 0 shows "05-Jaguar" there. For
        // Triple that line names none of its draws, and all rows stay empty.
        if (mientras == QLatin1String("sorteo")) {
            QCOMPARE(d->resultado(1), QString::fromUtf8("12-Manatí"));
            QCOMPARE(d->resultado(2), QString());
        } else {
            // The table shows another game or day now: none of its rows is touched.
            for (int fila = 0; fila < d->sorteos()->rowCount(); ++fila)
                QCOMPARE(d->resultado(fila), mientras == QLatin1String("dia") && fila == 0
                                                 ? QStringLiteral("05-Jaguar")
                                                 : QString());
        }
    }

    void deshacerLlegaASuSorteo()
    {
        // Two published draws, 101 with 05 and 102 with 00, so that a reply applied to the wrong
        // row would erase a visible result.
        abrirFauna("101,05\n102,00\n");
        QVERIFY(d->elegirSorteo(0));
        auto puerta = retener(QStringLiteral("deshacerpremios.php"), "1");
        respondedor.responder(QStringLiteral("Deshacer"));
        const int antes = d->respuestas();
        pulsar("pushButton_deshacer");
        QVERIFY(respondedor.esperar());
        // The selection moves to the other published draw while the undo of row 0 is pending.
        QVERIFY(d->elegirSorteo(1));
        respondedor.responder();
        *puerta = true;
        QVERIFY(d->esperarRespuestas(antes + 1));
        QVERIFY(respondedor.esperar());
        QCOMPARE(d->resultado(0), QString());
        // The selected row keeps its result: the reply cleared the draw it was sent for, in row 0.
        QCOMPARE(d->resultado(1), QString::fromUtf8("00-Delfín"));
    }
};

QTEST_MAIN(tst_publicarpremios)
#include "tst_publicarpremios.moc"
