// The console against the real reference server: login, session values and the main
// window's clock, with nothing canned.

#include "app/mainwindow.h"
#include "core/globales.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/sesionprueba.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// One server lasts for all the tests, since none of them changes its data; the environment and the
// queue of dialog answers are new for each.
class tst_consola_servidor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    std::unique_ptr<EntornoPrueba> entorno;
    // Answers the modal boxes. The answers are queued before MainWindow is built, because the
    // login box opens during construction and would hold the test there.
    RespondedorModal respondedor;
    // Kept as a member so that the tests log in with the same passwords the server was started
    // with.
    OpcionesReferencia opciones;

private slots:
    void initTestCase()
    {
        opciones.reloj = QStringLiteral("2026-06-15 10:20:30");
        servidor = std::make_unique<ServidorReferencia>(opciones);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    // The server file is written for every test: the environment is new, and one test points the
    // console at a server of its own.
    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor->escribirArchivoServidor();
        respondedor.limpiar();
    }

    // An answer still pending means that a box the test expected never appeared; a box still open
    // means that one appeared which nobody answered.
    void cleanup()
    {
        QVERIFY(!respondedor.pendientes());
        QVERIFY(!RespondedorModal::modalAbierto());
        entorno.reset();
    }

    void cleanupTestCase() { servidor.reset(); }

    // For root both lists hold the single word "root" instead of codes, while the games of the
    // super banca still come as codes.
    void rootEntraYLaVentanaSigueAlServidor()
    {
        iniciarSesionEn(respondedor, ServidorReferencia::loginRoot(), opciones.claveRoot);
        MainWindow ventana;
        QVERIFY(respondedor.esperar());
        QVERIFY(sesionValida);
        QCOMPARE(usuario, ServidorReferencia::loginRoot());
        QCOMPARE(nombreSuperBanca, QStringLiteral("Super Banca Solvira"));
        QCOMPARE(permisos, QStringList{QStringLiteral("root")});
        QCOMPARE(juegosPermitidos, QStringList{QStringLiteral("root")});
        QCOMPARE(codigoSuperBanca, QStringLiteral("SB01"));
        QCOMPARE(juegosSuperBanca,
                 (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
        QCOMPARE(ventana.findChild<QLabel*>(QStringLiteral("label_usuario"))->text(),
                 QStringLiteral("Super Banca Solvira:/>_\nServidor : ") + servidor->direccion());
        QVERIFY(ventana.findChild<QAction*>(QStringLiteral("actionMySql"))->isEnabled());
        QVERIFY(ventana.findChild<QAction*>(QStringLiteral("actionLimites"))->isEnabled());
        // datetime.php of the server (its clock stands still) sets the working date and time.
        QTRY_COMPARE_WITH_TIMEOUT(fechaActual, QDate(2026, 6, 15), 10000);
        // A range and not an exact time: the console may have counted some seconds on from
        // 10:20:30 before the check runs.
        QTRY_VERIFY_WITH_TIMEOUT(horaServidor.isValid() && horaServidor >= QTime(10, 20, 30) &&
                                     horaServidor < QTime(10, 22, 0),
                                 10000);
    }

    // The account has codes 21, 22 and 31 but not root: the sales monitor and the prize
    // calculation are open to it, automatic awarding and MySQL are not.
    void cuentaLimitadaTieneSusPermisos()
    {
        iniciarSesionEn(respondedor, ServidorReferencia::loginLimitado(), opciones.claveLimitada);
        MainWindow ventana;
        QVERIFY(respondedor.esperar());
        QVERIFY(sesionValida);
        QCOMPARE(permisos,
                 (QStringList{QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("31")}));
        QVERIFY(
            ventana.findChild<QAction*>(QStringLiteral("actionMonitorear_Ventas"))->isEnabled());
        QVERIFY(ventana.findChild<QAction*>(QStringLiteral("actionCalcular_Premios"))->isEnabled());
        QVERIFY(!ventana.findChild<QAction*>(QStringLiteral("actionAuto_premiaci_n"))->isEnabled());
        QVERIFY(!ventana.findChild<QAction*>(QStringLiteral("actionMySql"))->isEnabled());
        // Holding the monitor's right does not make it root: limits are set by root alone.
        QVERIFY(!ventana.findChild<QAction*>(QStringLiteral("actionLimites"))->isEnabled());
    }

    // "+" read raw would be a space on the server; "&", "%" and "#" would cut the value.
    void claveConSignosEntraEntera()
    {
        // A server of its own, because the password is fixed when the server starts. It is
        // declared before the window, so it is destroyed after it.
        OpcionesReferencia o = opciones;
        // The "%25" is part of the password. Sent without encoding, the server would decode it to
        // a bare "%" and the login would fail.
        o.claveRoot = QStringLiteral("raiz+b&c=d%25e#f");
        ServidorReferencia propio(o);
        QVERIFY2(propio.iniciado(), qPrintable(propio.error()));
        propio.escribirArchivoServidor();
        iniciarSesionEn(respondedor, ServidorReferencia::loginRoot(), o.claveRoot);
        MainWindow ventana;
        QVERIFY(respondedor.esperar());
        QVERIFY(sesionValida);
        QCOMPARE(permisos, QStringList{QStringLiteral("root")});
    }

    // Three boxes come one after another and the answers must be queued in that order: login,
    // refusal, login again.
    void claveErradaSeRechazaYSePuedeReintentar()
    {
        // First a wrong password: the refusal box; then the right one.
        iniciarSesionEn(respondedor, ServidorReferencia::loginRoot(), QStringLiteral("otra-clave"));
        // Closes the refusal box.
        respondedor.responder();
        // The login box that returns is filled in by hand; only the password is typed again, the
        // user name being left as it is.
        respondedor.alAparecer([this](QWidget* dialogo) {
            dialogo->findChild<QLineEdit*>(QStringLiteral("lineEdit_clave"))
                ->setText(opciones.claveRoot);
            dialogo->findChild<QPushButton*>(QStringLiteral("pushButton_iniciar"))->click();
        });
        MainWindow ventana;
        QVERIFY(respondedor.esperar());
        QVERIFY(sesionValida);
        // A login that succeeds at the end does not prove that the first was refused, so the
        // refusal's text is looked for among the boxes seen.
        bool vioRechazo = false;
        for (const CajaVista& caja : respondedor.vistas()) {
            vioRechazo = vioRechazo || caja.texto == QStringLiteral("Usuario y/o clave incorrecto");
        }
        QVERIFY(vioRechazo);
    }
};

QTEST_MAIN(tst_consola_servidor)
#include "tst_consola_servidor.moc"
