/*
 * Checks the main window against a local fixture server: what each account may use, the menu tree,
 * the server clock, the calendar's legibility and the theme change. Each test gets a fresh
 * environment and server from init, and most open the window through a scripted login. The window
 * publishes the clock in the globals fechaActual and horaServidor, so the clock tests wait until
 * ContadorRespuestas has counted a reply before they read them. Tests with a _data partner run
 * once for each of its rows.
 */
#include "app/mainwindow.h"
#include "app/permisosmenu.h"
#include "core/globales.h"
#include "core/solicitud.h"
#include "tests/support/cifrasenteras.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/respuestashostiles.h"
#include "tests/support/servidorprueba.h"
#include "tests/support/sesionprueba.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <memory>

// The main window as it opens after a login through the fixture server.
class tst_ventanaprincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    // Outlives the single tests, unlike the server and the environment, so init clears it and
    // cleanup checks that nothing is left over.
    RespondedorModal respondedor;

    // An entry may be an action or a whole menu, such as menuUsuarios, so both kinds are tried.
    // The name must exist as one of the two, because the second lookup is used without a check.
    static bool habilitada(MainWindow& v, const QString& nombre)
    {
        if (auto* a = v.findChild<QAction*>(nombre))
            return a->isEnabled();
        return v.findChild<QMenu*>(nombre)->isEnabled();
    }

private slots:
    void init()
    {
        // Replies meant to arrive get all the time a loaded machine needs; a hostile row
        // that stalls caps it short (servirHostil).
        acotarPlazos(plazoHolgado);
        // The environment is set up before the server and, in cleanup, taken down after it.
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        respondedor.limpiar();
    }

    void cleanup()
    {
        // Comes first because a failing QVERIFY returns at once, and the theme would then leak
        // into the next test.
        ponerTema(QString());
        QVERIFY(!respondedor.pendientes());
        QVERIFY(!RespondedorModal::modalAbierto());
        servidor.reset();
        entorno.reset();
    }

    // The scripted login used by default is root's. Such an account sees the server's address in
    // its label, may edit the message and has each listed entry enabled, the root-only ones
    // included.
    void cuentaRoot()
    {
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        QCOMPARE(v->windowTitle(), QStringLiteral("Solvira Super Usuario"));
        QVERIFY(v->windowState() & Qt::WindowMaximized);
        QCOMPARE(v->findChild<QLabel*>("label_usuario")->text(),
                 QStringLiteral("Super Banca Central:/>_\nServidor : ") + servidor->direccion());
        QVERIFY(!v->findChild<QLabel*>("label_logo")->isEnabled());
        QVERIFY(v->findChild<QPushButton*>("pushButton_actualizarMensaje")->isVisible());
        QVERIFY(!v->findChild<QTextEdit*>("textEdit_mensaje")->isReadOnly());
        for (const PermisoMenu& p : tablaPermisos())
            QVERIFY2(habilitada(*v, p.entrada), qPrintable(p.entrada));
        for (const QString& e : entradasSoloRoot())
            QVERIFY2(habilitada(*v, e), qPrintable(e));
    }

    // Each row gives a menu's object name, its title and its entries in order. "-" stands for a
    // separator, and "&" marks the keyboard mnemonic, which is compared too.
    void arbolDeMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("entradas");
        QTest::newRow("archivos") << "menuArchivos"
                                  << "Archivos" << QStringList{"&Bancas",   "&Jefes de grupo",
                                                               "A&gencias", "&Taquillas",
                                                               "-",         "Juegos",
                                                               "Sorteos",   "Animales/Imágenes",
                                                               "Usuarios",  "Temas de Solvira",
                                                               "-",         "&Salir"};
        QTest::newRow("usuarios") << "menuUsuarios"
                                  << "Usuarios"
                                  << QStringList{"Banca", "Jefes de Grupo", "Agencias",
                                                 "Taquillas"};
        QTest::newRow("procesos") << "menuVer"
                                  << "Procesos"
                                  << QStringList{"Monitorear Ventas", "-", "Calcular Premios",
                                                 "Deshacer Premiación", "Auto-premiación"};
        QTest::newRow("reportes") << "menuReportes"
                                  << "Reportes"
                                  << QStringList{"Ventas Bancas", "Bitácora", "Premios por Pagar"};
        QTest::newRow("consultas") << "menuConsultas"
                                   << "Consultas" << QStringList{"MySql", "Ventas Bancas", "Límites", "URL"};
    }

    void arbolDeMenus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, titulo);
        QFETCH(QStringList, entradas);
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        auto* m = v->findChild<QMenu*>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), titulo);
        // The whole list is compared at once, so an extra, missing or moved entry fails as well as
        // a renamed one.
        QStringList vistas;
        for (QAction* a : m->actions())
            vistas << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(vistas, entradas);
        auto* salir = v->findChild<QAction*>("action_Salir");
        QCOMPARE(salir->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(salir->toolTip(), QStringLiteral("Salir"));
        auto* monitor = v->findChild<QAction*>("actionMonitorear_Ventas");
        QCOMPARE(monitor->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        QVERIFY(!monitor->icon().isNull());
    }

    // Each row pairs the code list of the login reply with exactly the entries it must enable; the
    // others must stay disabled.
    void permisos_data()
    {
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<QStringList>("habilitadas");
        QTest::newRow("bancas y premios")
            << "11,22" << QStringList{"action_Bancas", "actionCalcular_Premios"};
        QTest::newRow("usuarios") << "18" << QStringList{"menuUsuarios"};
        QTest::newRow("monitor y reporte")
            << "21,31" << QStringList{"actionMonitorear_Ventas", "actionVentas_Bancas_2"};
        // Codes are not trimmed: " 21,22 " splits into " 21" and "22 ", and neither matches a
        // known code.
        QTest::newRow("codigo con espacios") << " 21,22 " << QStringList{};
        QTest::newRow("vacio") << "" << QStringList{};
        // "root" gives full rights only in first place; here just code 13 counts, which opens the
        // agencies.
        QTest::newRow("root no al inicio") << "13,root" << QStringList{"actionA_gencias"};
        // Thirteen codes for thirteen entries, so a code that opens nothing or a second entry
        // shows up here.
        QTest::newRow("todos los codigos") << "11,12,13,14,15,16,17,18,21,22,23,24,31"
                                           << QStringList{"action_Bancas",
                                                          "action_Jefes_de_grupo",
                                                          "actionA_gencias",
                                                          "action_Taquillas",
                                                          "actionJuegos",
                                                          "actionSorteos",
                                                          "actionIm_genes",
                                                          "menuUsuarios",
                                                          "actionMonitorear_Ventas",
                                                          "actionCalcular_Premios",
                                                          "actionDeshacer_Premiaci_n",
                                                          "actionAuto_premiaci_n",
                                                          "actionVentas_Bancas_2"};
    }

    void permisos()
    {
        QFETCH(QString, codigos);
        QFETCH(QStringList, habilitadas);
        auto v = abrirVentanaPrincipal(*servidor, respondedor, respuestaLogin(codigos));
        // An equality, not a one-way check: an entry that is enabled without its code fails just
        // like one that stays disabled with it.
        for (const PermisoMenu& p : tablaPermisos())
            QVERIFY2(habilitada(*v, p.entrada) == habilitadas.contains(p.entrada),
                     qPrintable(p.entrada));
        // No code reaches the root-only entries.
        for (const QString& e : entradasSoloRoot())
            QVERIFY2(!habilitada(*v, e), qPrintable(e));
        // These need no code and must be enabled in each row, even the one with an empty list.
        for (const char* e : {"actionTemas_de_Solvira", "actionURL", "action_Salir", "menuReportes",
                              "actionBanca", "actionAgencia"})
            QVERIFY2(habilitada(*v, e), e);
        // Unlike root's label, this one has no second line with the server's address.
        QCOMPARE(v->findChild<QLabel*>("label_usuario")->text(),
                 QStringLiteral("Super Banca Central:/>_"));
        QVERIFY(!v->findChild<QPushButton*>("pushButton_actualizarMensaje")->isVisible());
        QVERIFY(v->findChild<QTextEdit*>("textEdit_mensaje")->isReadOnly());
    }

    void relojDelServidor()
    {
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        // Asked at once, without waiting for the 5 s timer.
        QTRY_COMPARE(fechaActual, QDate(2026, 3, 5));
        // The range leaves room for the clock to have moved on between the reply and this check.
        QVERIFY(horaServidor >= QTime(10, 30, 0) && horaServidor < QTime(10, 30, 5));
        // The clock is requested without any query string.
        QCOMPARE(servidor->peticionesDe(QStringLiteral("datetime.php")).first().consulta,
                 QString());
        // The calendar follows the server's date, not the local machine's; QTRY_COMPARE allows for
        // it being updated a moment later.
        QTRY_COMPARE(v->findChild<QCalendarWidget*>("calendarWidget")->selectedDate(),
                     QDate(2026, 3, 5));
    }

    // The calendar's day numbers are whole in every theme, at the
    // window's own size and maximised on 1366x768.
    void cifrasEnteras_data()
    {
        // The empty key stands for the platform's own look and needs a row name of its own.
        QTest::addColumn<QString>("clave");
        for (const QString& c : clavesTemas())
            QTest::newRow(c.isEmpty() ? "plataforma" : qPrintable(c)) << c;
    }

    void cifrasEnteras()
    {
        QFETCH(QString, clave);
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        ponerTema(clave);
        // The object name Qt itself gives to the table inside QCalendarWidget; should it change,
        // the QVERIFY below fails before the pointer is used.
        auto* dias = v->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(dias);
        // The seven days plus the calendar's first column, which is reserved for week numbers.
        const QVector<int> columnas = {0, 1, 2, 3, 4, 5, 6, 7};
        // Events are processed first so that the new size and theme have reached the layout before
        // it is measured.
        auto cortadas = [&] {
            QApplication::processEvents();
            // Row 0 holds the weekday names, not figures.
            return cifrasCortadas(dias, columnas, 1);
        };
        // The window opens maximised, so its own size has to be asked for.
        v->showNormal();
        const QStringList propio = cortadas();
        QVERIFY2(maximizar1366(v.get()), "the window does not fit a 1366x768 screen");
        const QStringList maximo = cortadas();
        // The default look comes back before the verdicts, since a failed QVERIFY2 leaves the
        // function at once.
        ponerTema(QString());
        QVERIFY2(propio.isEmpty(), qPrintable(propio.join(QStringLiteral("; "))));
        QVERIFY2(maximo.isEmpty(), qPrintable(maximo.join(QStringLiteral("; "))));
    }

    // A reply with too few lines is dropped whole, even though its date and time can be read. The
    // window is built by hand here because the short reply must be in place before the very first
    // request.
    void relojCortoSeIgnora()
    {
        servidor->escribirArchivoServidor();
        servidor->responder(QStringLiteral("validarUser.php"), respuestaLogin());
        const QDate antes = fechaActual;
        iniciarSesionEn(respondedor, QStringLiteral("operador"), QStringLiteral("secreta1"));
        servidor->responder(QStringLiteral("datetime.php"), "2030-01-01\n12:00:00\n");
        MainWindow v;
        ContadorRespuestas atendidas(&v);
        // Without waiting for the reply to be handled, an unchanged date would prove nothing.
        QVERIFY(atendidas.esperar(1));
        QCOMPARE(fechaActual, antes);
        QVERIFY(!horaServidor.isValid());
    }

    // A date the server got wrong keeps the last good one; the time is still taken.
    void fechaRotaSeIgnora_data()
    {
        QTest::addColumn<QByteArray>("reloj");
        QTest::newRow("otro formato") << QByteArray("05/03/2026\n\n\n\n11:00:00\n");
        QTest::newRow("dia imposible") << QByteArray("2026-02-30\n\n\n\n11:00:00\n");
        QTest::newRow("linea vacia") << QByteArray("\n\n\n\n11:00:00\n");
    }

    void fechaRotaSeIgnora()
    {
        QFETCH(QByteArray, reloj);
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        // The first, good reply must be in before the broken one is set up, or there would be no
        // earlier date to keep.
        ContadorRespuestas atendidas(v.get());
        QVERIFY(atendidas.esperar(1));
        QCOMPARE(fechaActual, QDate(2026, 3, 5));
        servidor->responder(QStringLiteral("datetime.php"), reloj);
        // Calls the slot by name through the meta-object, so the test need not wait for the timer.
        QVERIFY(QMetaObject::invokeMethod(v.get(), "actualizarHora"));
        QVERIFY(atendidas.esperar(2));
        QCOMPARE(fechaActual, QDate(2026, 3, 5));
        // The move from 10:30 to 11:00 proves that the second reply was processed and not simply
        // ignored.
        QVERIFY(horaServidor >= QTime(11, 0, 0) && horaServidor < QTime(11, 0, 5));
    }

    // Against a server that hangs, the clock does not pile requests up.
    void relojUnaPeticionALaVez()
    {
        // The delay of 1500 ms keeps the opening request pending while the loop below asks three
        // more times; those calls must add no request.
        servidor->demorar(QStringLiteral("datetime.php"), 1500);
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        ContadorRespuestas atendidas(v.get());
        for (int i = 0; i < 3; ++i)
            QVERIFY(QMetaObject::invokeMethod(v.get(), "actualizarHora"));
        QVERIFY(atendidas.esperar(1));
        // One request in total: the one the window sent when it opened.
        QCOMPARE(servidor->peticionesDe(QStringLiteral("datetime.php")).size(), 1);
        // Once it came back the next one goes out.
        QVERIFY(QMetaObject::invokeMethod(v.get(), "actualizarHora"));
        QVERIFY(atendidas.esperar(2));
        QCOMPARE(servidor->peticionesDe(QStringLiteral("datetime.php")).size(), 2);
    }

    // A proxy's error page in front of the server is no clock.
    void relojConErrorHttp()
    {
        // Set before the window opens, so no good clock ever arrives: the date stays as it was and
        // the time remains invalid.
        servidor->ponerEstado(QStringLiteral("datetime.php"), 502);
        const QDate antes = fechaActual;
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        ContadorRespuestas atendidas(v.get());
        QVERIFY(atendidas.esperar(1));
        QCOMPARE(fechaActual, antes);
        QVERIFY(!horaServidor.isValid());
    }

    // Replies that are no clock leave the last good date and time; one of five lines
    // sets what it holds and no more, an unreadable time making the clock invalid.
    void relojHostil_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<bool>("horaValida");
        const QDate antes(2026, 3, 5);
        const QByteArray reloj("2030-01-01\n\n\n\n11:00:00\n");
        // A single line is no clock, so both earlier values stay.
        QTest::newRow("fecha cortada")
            << QByteArray("2030-01-0") << 200 << int(entera) << antes << true;
        // Five lines, so it is taken as a clock: the whole date is accepted, and "11:3" makes the
        // time invalid.
        QTest::newRow("hora cortada") << QByteArray("2030-01-01\n\n\n\n11:3") << 200 << int(entera)
                                      << QDate(2030, 1, 1) << false;
        // The length is passed because QByteArray would otherwise stop at the NUL and the row
        // would test a shorter text.
        QTest::newRow("nul en medio") << QByteArray("2030-01-01\n\0\n\n\n11:00:00\n", 22) << 200
                                      << int(entera) << antes << true;
        // Five lines with nothing readable in them: the date is kept, but the time becomes
        // invalid.
        QTest::newRow("no son numeros")
            << QByteArray("aaaa-bb-cc\n\n\n\nhh:mm:ss\n") << 200 << int(entera) << antes << false;
        QTest::newRow("inf y nan")
            << QByteArray("inf\n\n\n\nnan\n") << 200 << int(entera) << antes << false;
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << antes << true;
        // One line break gives too few lines and changes nothing, in contrast to the row with 50
        // MB of them.
        QTest::newRow("solo salto") << QByteArray("\n") << 200 << int(entera) << antes << true;
        // Here there are more than enough lines, so the reply passes as a clock: its empty date is
        // ignored and its empty time makes the clock invalid.
        QTest::newRow("50 MB de saltos")
            << QByteArray(50 << 20, '\n') << 200 << int(entera) << QDate(2026, 3, 5) << false;
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada") << reloj << 200 << int(estancada) << antes << true;
    }

    // Opens with a good clock, then serves the row's reply to a second request and compares what
    // is left in the globals.
    void relojHostil()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(QDate, fecha);
        QFETCH(bool, horaValida);
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        ContadorRespuestas atendidas(v.get());
        QVERIFY(atendidas.esperar(1));
        QCOMPARE(fechaActual, QDate(2026, 3, 5));
        servirHostil(*servidor, QStringLiteral("datetime.php"), cuerpo, estado, entrega);
        QVERIFY(QMetaObject::invokeMethod(v.get(), "actualizarHora"));
        QVERIFY(atendidas.esperar(2));
        // The count of cut-off replies must agree with the kind of delivery, which shows that the
        // stalled row really ended without an answer.
        QCOMPARE(atendidas.cortadas() > 0, seCorta(entrega));
        QCOMPARE(fechaActual, fecha);
        QCOMPARE(horaServidor.isValid(), horaValida);
        // A time still valid must be the earlier 10:30 one, not the 11:00 of the hostile bodies.
        // The margin is 15 seconds because the clock may run on while a stalled reply is being
        // waited for.
        if (horaValida)
            QVERIFY(horaServidor >= QTime(10, 30, 0) && horaServidor < QTime(10, 30, 15));
    }

    // Covers the path taken when the theme flag is raised while the window is open, with a theme
    // name that does not exist.
    void temaCambiadoSeAplica()
    {
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        // A relative path, so the file lands in the test's current directory.
        QFile f(QStringLiteral("Solvira.thm"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write("noexiste\n");
        f.close();
        // A visible style is set first; otherwise an empty style sheet at the end would not show
        // that the window had replaced it.
        v->setStyleSheet(QStringLiteral("QWidget { color: blue; }"));
        temaCambiado = true;
        // The window itself lowers the flag when it has dealt with the change, so the test waits
        // for that and calls nothing.
        QTRY_VERIFY(!temaCambiado);
        QCOMPARE(v->styleSheet(), QString());
    }
};

// Supplies main with an application object and runs the slots. The .moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_ventanaprincipal)
#include "tst_ventanaprincipal.moc"
