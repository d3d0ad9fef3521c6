/*
 * Checks the login from the typed text to the stored session. A typical test puts a reply on a
 * local server, fills in the two fields, clicks the start button, and then looks at the dialog,
 * the message box and the session globals. Environment, server and dialog are new for each test,
 * and the teardown fails a test that leaves a box behind. When a test expects a box, it arms the
 * responder before the click. Some tests need no server reply: they check the dialog's look and
 * focus, or call the reply parser directly.
 */
#include "core/globales.h"
#include "core/solicitud.h"
#include "guiones/guionessesion.h"
#include "login/iniciar_sesion.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/respuestashostiles.h"
#include "tests/support/servidorprueba.h"
#include "tests/support/sesionprueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <memory>

// Drives the login dialog against the fixture server.
class tst_login : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    // Held by pointer so that a test can take the server down halfway, and so that cleanup decides
    // the order of destruction.
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<iniciar_sesion> dialogo;
    // One responder serves all the tests, so init clears it each time.
    RespondedorModal respondedor;

    // Finds a field by its object name; a name that does not exist gives null, and the callers use
    // the result unchecked.
    QLineEdit* campo(const char* nombre) { return dialogo->findChild<QLineEdit*>(nombre); }

    // Sets the texts directly and clicks by code, so it needs neither keyboard focus nor an active
    // window. The reply comes later, and the caller has to wait for it.
    void enviar(const QString& usuario, const QString& clave)
    {
        campo("lineEdit_usuario")->setText(usuario);
        campo("lineEdit_clave")->setText(clave);
        dialogo->findChild<QPushButton*>("pushButton_iniciar")->click();
    }

private slots:
    void init()
    {
        // Replies meant to arrive get all the time a loaded machine needs; a hostile row
        // that stalls caps it short (servirHostil).
        acotarPlazos(plazoHolgado);
        // The server must be running before its address is written, and the dialog comes last so
        // that both are ready before it can send anything.
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        servidor->escribirArchivoServidor();
        dialogo = std::make_unique<iniciar_sesion>();
        respondedor.limpiar();
    }

    void cleanup()
    {
        // Checked before anything is torn down, so that a stray box fails the test that caused it
        // and not the next one.
        QVERIFY(!respondedor.pendientes());
        QVERIFY(!RespondedorModal::modalAbierto());
        // The dialog goes first, while the server and the environment it works with still exist.
        dialogo.reset();
        servidor.reset();
        entorno.reset();
    }

    void valoresIniciales()
    {
        QCOMPARE(dialogo->windowTitle(), QStringLiteral("Iniciar Sesión"));
        QCOMPARE(dialogo->size(), QSize(460, 530));
        QCOMPARE(campo("lineEdit_clave")->echoMode(), QLineEdit::Password);
        QCOMPARE(campo("lineEdit_usuario")->placeholderText(), QStringLiteral("Usuario"));
        QCOMPARE(campo("lineEdit_clave")->placeholderText(), QStringLiteral("Clave"));
        // Neither button takes focus at the start; the start button gets it only once the password
        // is long enough, as sextoCaracterDeLaClave checks.
        for (const char* b : {"pushButton_iniciar", "pushButton_salir"})
            QCOMPARE(dialogo->findChild<QPushButton*>(b)->focusPolicy(), Qt::NoFocus);
        // No test calls show(): the dialog shows itself when built.
        QVERIFY(dialogo->isVisible());
    }

    void respuestasQueDejanElDialogoAbierto_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("hayServidor");
        QTest::addColumn<int>("estado");
        const QString sinRespuesta = QStringLiteral("No hubo respuesta del servidor");
        QTest::newRow("sin respuesta") << QByteArray() << sinRespuesta << true << 200;
        QTest::newRow("servidor caido") << QByteArray() << sinRespuesta << false << 200;
        QTest::newRow("rechazo") << QByteArray("0") << "Usuario y/o clave incorrecto" << true
                                 << 200;
        // A first line of "0" rejects the login even when a whole session follows it.
        QTest::newRow("rechazo con mas lineas") << QByteArray("0\nNombre\nX\nroot\nroot\n\nSB\n1\n")
                                                << "Usuario y/o clave incorrecto" << true << 200;
        QTest::newRow("respuesta corta")
            << QByteArray("1\nNombre\nX\nroot\n") << sinRespuesta << true << 200;
        // What an error status carries is not the server's word, even a whole session.
        QTest::newRow("error http con sesion")
            << QByteArray("1\nNombre\nX\nroot\nroot\n\nSB\n1\n") << sinRespuesta << true << 503;
    }

    void respuestasQueDejanElDialogoAbierto()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, texto);
        QFETCH(bool, hayServidor);
        QFETCH(int, estado);
        // Destroying the server leaves its address in the server file with nothing listening
        // there, which is how a server that is down looks to the dialog.
        if (hayServidor) {
            servidor->responder(QStringLiteral("validarUser.php"), cuerpo);
            servidor->ponerEstado(QStringLiteral("validarUser.php"), estado);
        } else
            servidor.reset();
        // Armed before sending, so that the answer is ready whenever the box opens.
        respondedor.responder();
        enviar(QStringLiteral("operador"), QStringLiteral("secreta1"));
        QVERIFY(respondedor.esperar());
        const CajaVista caja = respondedor.ultima();
        QCOMPARE(caja.titulo, QStringLiteral("Error"));
        QCOMPARE(caja.texto, texto);
        QVERIFY(caja.conImagen);
        QCOMPARE(caja.altoImagen, 128);
        QCOMPARE(caja.botones, QStringList{QStringLiteral("Aceptar")});
        QVERIFY(dialogo->isVisible());
        // A failed login must leave the session globals as they were at the start, with no user,
        // name or permissions.
        QVERIFY(!sesionValida);
        QVERIFY(usuario.isEmpty());
        QVERIFY(nombreSuperBanca.isEmpty());
        QVERIFY(permisos.isEmpty());
        // An accepted reply sets decimales to 2, so 0 shows that the money format was not touched
        // either.
        QCOMPARE(decimales, 0);
    }

    // Whatever comes back that is no whole reply, the dialog says there was no answer,
    // stays open and fills nothing, within the request's deadline. Eight empty lines and
    // more are an accepted reply without "X": the dialog just closes, with no session.
    void respuestasHostiles_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<bool>("cierra");
        const QByteArray sesion("1\nNombre\nX\nroot\nroot\n\nSB\n1\n");
        QTest::newRow("linea cortada")
            << QByteArray("1\nNombre\nX\nro") << 200 << int(entera) << false;
        // The length is given because a QByteArray built from a bare literal would end at the
        // first NUL.
        QTest::newRow("nul en medio") << QByteArray("1\nNombre\0\nX\nroot\nroot\n\nSB\n1\n", 24)
                                      << 200 << int(entera) << false;
        QTest::newRow("inf y nan") << QByteArray("inf\nnan\n") << 200 << int(entera) << false;
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << false;
        // 50 << 20 is 52,428,800 line breaks. The first line is empty and so not "0", and there
        // are more than eight lines, so the reply is accepted and the dialog closes.
        QTest::newRow("50 MB de saltos")
            << QByteArray(50 << 20, '\n') << 200 << int(entera) << true;
        QTest::newRow("solo salto") << QByteArray("\n") << 200 << int(entera) << false;
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada") << sesion << 200 << int(estancada) << false;
    }

    void respuestasHostiles()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(bool, cierra);
        servirHostil(*servidor, QStringLiteral("validarUser.php"), cuerpo, estado, entrega);
        // An accepted reply shows no box, so the responder is armed only for the rows that stay
        // open; otherwise it would still be pending in cleanup.
        if (!cierra)
            respondedor.responder();
        // Created before the request goes out, so that the reply cannot arrive uncounted.
        ContadorRespuestas atendidas(dialogo.get());
        enviar(QStringLiteral("operador"), QStringLiteral("secreta1"));
        QVERIFY(atendidas.esperar(1));
        QCOMPARE(atendidas.cortadas() > 0, seCorta(entrega));
        if (!cierra)
            QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
        QCOMPARE(dialogo->isVisible(), !cierra);
        QVERIFY(!sesionValida);
        QVERIFY(nombreSuperBanca.isEmpty());
        // Splitting an empty permission line gives one empty code, while a reply that is not
        // accepted leaves the list with no entries at all.
        QCOMPARE(permisos, cierra ? QStringList{QString()} : QStringList());
    }

    void aceptadoLlenaLaSesion_data()
    {
        QTest::addColumn<QString>("acceso");
        QTest::addColumn<bool>("valida");
        // Only a capital X gives a valid session. The other rows are accepted too, and the dialog
        // closes, but without a session.
        QTest::newRow("con X") << "X" << true;
        QTest::newRow("sin X") << "" << false;
        QTest::newRow("x minuscula") << "x" << false;
    }

    void aceptadoLlenaLaSesion()
    {
        QFETCH(QString, acceso);
        QFETCH(bool, valida);
        // In order, the lines are the verdict, the name, the access mark, the permissions, the
        // allowed games, the reserved list, the code and that code's own games. The ninth line,
        // "sobra", must be ignored.
        servidor->responder(QStringLiteral("validarUser.php"),
                            "1\nBanca Central\n" + acceso.toLatin1() +
                                "\n11,22\nroot,3\na,,b\nSB9\n1,2\nsobra\n");
        enviar(QStringLiteral("operador"), QStringLiteral("secreta1"));
        QTRY_VERIFY(!dialogo->isVisible());
        // The reply does not carry the user, so this is the name typed in the dialog.
        QCOMPARE(usuario, QStringLiteral("operador"));
        QCOMPARE(nombreSuperBanca, QStringLiteral("Banca Central"));
        QCOMPARE(decimales, 2);
        QCOMPARE(accesoSuperUsuario, valida);
        QCOMPARE(sesionValida, valida);
        QCOMPARE(permisos, QStringList({QStringLiteral("11"), QStringLiteral("22")}));
        QCOMPARE(juegosPermitidos, QStringList({QStringLiteral("root"), QStringLiteral("3")}));
        // The empty item between the two commas is kept, so "a,,b" gives three entries and later
        // ones do not shift.
        QCOMPARE(listaReservada,
                 QStringList({QStringLiteral("a"), QString(), QStringLiteral("b")}));
        QCOMPARE(codigoSuperBanca, QStringLiteral("SB9"));
        QCOMPARE(juegosSuperBanca, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    }

    void ceroConEspacioNoEsRechazo()
    {
        // The verdict is compared without trimming, so " 0" is not a rejection; with enough lines
        // and an X in the third, it opens a session.
        servidor->responder(QStringLiteral("validarUser.php"), " 0\nN\nX\n\n\n\n\n\n");
        enviar(QStringLiteral("operador"), QStringLiteral("secreta1"));
        QTRY_VERIFY(!dialogo->isVisible());
        QVERIFY(sesionValida);
        // An empty permission line is one empty code, which matches nothing.
        QCOMPARE(permisos, QStringList{QString()});
    }

    void laClaveLlegaEnteraAlServidor_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::newRow("ampersand y almohadilla") << "operador"
                                                 << "a&b#c=d";
        QTest::newRow("mas, por ciento y espacio") << "ana maria"
                                                   << "1+1 %20x";
        QTest::newRow("acentos") << "josé"
                                 << "ñandú?/";
    }

    void laClaveLlegaEnteraAlServidor()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        // The login is rejected on purpose: only the request matters here, and the dialog stays
        // open.
        servidor->responder(QStringLiteral("validarUser.php"), "0");
        respondedor.responder();
        enviar(usuario, clave);
        QVERIFY(respondedor.esperar());
        const auto peticiones = servidor->peticionesDe(QStringLiteral("validarUser.php"));
        QCOMPARE(peticiones.size(), 1);
        QCOMPARE(peticiones.first().ruta, QStringLiteral("/Solvira/SolviraSU/validarUser.php"));
        // The query is split at each bare & before anything is decoded. Had the & in "a&b#c=d"
        // been sent as typed, there would be more than two items.
        const QUrlQuery consulta(peticiones.first().consulta);
        QCOMPARE(consulta.queryItems().size(), 2);
        QCOMPARE(consulta.queryItems(QUrl::FullyDecoded).at(0),
                 qMakePair(QStringLiteral("u"), usuario));
        QCOMPARE(consulta.queryItems(QUrl::FullyDecoded).at(1),
                 qMakePair(QStringLiteral("p"), clave));
    }

    // Compares the raw query, so it also fixes the order of the items and the exact escapes, which
    // a decoded comparison would not show.
    void consultaExacta()
    {
        servidor->responder(QStringLiteral("validarUser.php"), "0");
        respondedor.responder();
        enviar(QStringLiteral("operador"), QStringLiteral("a&b#c"));
        QVERIFY(respondedor.esperar());
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("validarUser.php")),
                 QStringLiteral("u=operador&p=a%26b%23c"));
    }

    void enterEnUsuario_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("pasaAClave");
        // Return moves on to the password only from six characters up; with five the focus stays
        // where it was.
        QTest::newRow("cinco") << "abcde" << false;
        QTest::newRow("seis") << "abcdef" << true;
    }

    void enterEnUsuario()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, pasaAClave);
        // hasFocus is true only in the active window, so the test waits for that before it touches
        // the focus.
        QApplication::setActiveWindow(dialogo.get());
        QVERIFY(QTest::qWaitForWindowActive(dialogo.get()));
        QLineEdit* u = campo("lineEdit_usuario");
        u->setFocus();
        u->setText(usuario);
        QTest::keyClick(u, Qt::Key_Return);
        QCOMPARE(campo("lineEdit_clave")->hasFocus(), pasaAClave);
        QCOMPARE(u->hasFocus(), !pasaAClave);
    }

    void sextoCaracterDeLaClave()
    {
        QApplication::setActiveWindow(dialogo.get());
        QVERIFY(QTest::qWaitForWindowActive(dialogo.get()));
        QLineEdit* c = campo("lineEdit_clave");
        auto* iniciar = dialogo->findChild<QPushButton*>("pushButton_iniciar");
        c->setFocus();
        // After five characters nothing has changed. The sixth lets the start button take focus,
        // but the cursor must stay in the password field so that typing can go on.
        QTest::keyClicks(c, QStringLiteral("12345"));
        QCOMPARE(iniciar->focusPolicy(), Qt::NoFocus);
        QTest::keyClick(c, Qt::Key_6);
        QCOMPARE(iniciar->focusPolicy(), Qt::StrongFocus);
        QVERIFY(c->hasFocus());
    }

    void leerRespuesta()
    {
        DatosSesion d;
        QCOMPARE(leerRespuestaLogin(QString(), &d), ResultadoLogin::SinRespuesta);
        // The rejection is recognised before the lines are counted, so a lone "0" is enough.
        QCOMPARE(leerRespuestaLogin(QStringLiteral("0\n"), &d), ResultadoLogin::Rechazado);
        // Seven lines are one too few, even with a "1" at the start.
        QCOMPARE(leerRespuestaLogin(QStringLiteral("1\n2\n3\n4\n5\n6\n7"), &d),
                 ResultadoLogin::SinRespuesta);
        // Seven line breaks make eight lines, the last one empty, which is the least an accepted
        // reply can have.
        QCOMPARE(leerRespuestaLogin(QStringLiteral("1\n\n\n\n\n\n\n"), &d),
                 ResultadoLogin::Aceptado);
        // The third line is empty, so the login is accepted without access.
        QVERIFY(!d.acceso);
    }
};

QTEST_MAIN(tst_login)
#include "tst_login.moc"
