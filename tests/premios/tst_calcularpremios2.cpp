/*
 * Drives the prize dialog through its widgets and checks what it shows and what it asks the
 * server. Tests program the fixture's replies by script name, act through DialogoPremios, then
 * compare labels, tables, enabled buttons and the query strings the server recorded. init rebuilds
 * the environment, server and dialog for each test, while one modal responder serves the whole
 * class. A reply has to be programmed before the action that requests it, and an answer to a modal
 * box has to be armed before the action that raises the box. Data-driven tests use a _data slot
 * whose rows feed the slot of the same name.
 */
#include "core/globales.h"
#include "core/solicitud.h"
#include "tests/premios/dialogopremios.h"
#include "tests/support/respuestashostiles.h"

#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

// The prize dialog's window, draws, number entry and computation against the fixture.
class tst_calcularpremios2 : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    // DialogoPremios keeps a raw pointer to this server, so it must outlive d.
    std::unique_ptr<ServidorPrueba> servidor;
    // Its dialogo() is null until abrir or adoptar gives it one, so a test opens the dialog before
    // touching any widget.
    std::unique_ptr<DialogoPremios> d;
    // Shared by all the tests and held by reference in DialogoPremios. Tests arm it with
    // responder() and then read the title and text of the last box from ultima().
    RespondedorModal respondedor;

    // Finds the date editor by object name on each call, so it needs an open dialog and breaks if
    // the widget is renamed.
    QDateEdit* fecha()
    {
        return d->dialogo()->findChild<QDateEdit*>(QStringLiteral("dateEdit_fecha"));
    }

    // Needs a header item in every column: horizontalHeaderItem returns null where none was set,
    // and the text is read without a check.
    static QStringList encabezados(QTableWidget* t)
    {
        QStringList r;
        for (int i = 0; i < t->columnCount(); ++i)
            r << t->horizontalHeaderItem(i)->text();
        return r;
    }

    // Reads the widths in force, in pixels, so a column that stretches with the window would not
    // match the fixed numbers the test expects.
    static QVector<int> anchos(QTableWidget* t)
    {
        QVector<int> r;
        for (int i = 0; i < t->columnCount(); ++i)
            r << t->columnWidth(i);
        return r;
    }

    // A cell that was never created reads as "<sin celda>", which keeps it apart from an existing
    // cell with empty text. The result tests rely on that: "" there means a draw that has a cell
    // and no result yet.
    QStringList columna(QTableWidget* t, int c)
    {
        QStringList r;
        for (int i = 0; i < t->rowCount(); ++i)
            r << (t->item(i, c) ? t->item(i, c)->text() : QStringLiteral("<sin celda>"));
        return r;
    }

    // Fauna with draw 101 published as 05, and the entry on draw 102.
    void abrirFauna()
    {
        servidor->responder(QStringLiteral("resultadosJuego.php"), "101,05\n");
        d->abrir();
        // A QVERIFY that fails in here returns from this helper alone; the calling test is marked
        // failed but runs on.
        QVERIFY(d->elegirJuego(0));
        // The dialog moves to the first draw without a result: row 0 holds 05, so it lands on row
        // 1, draw 102.
        QCOMPARE(d->sorteos()->currentRow(), 1);
    }

private slots:
    void init()
    {
        // Replies meant to arrive get all the time a loaded machine needs; a hostile row
        // that stalls caps it short (servirHostil).
        acotarPlazos(plazoHolgado);
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        // The dialog asks for the game list as it opens, so this reply is in place before any test
        // calls abrir. A test that needs another list overrides it first.
        servidor->responder(QStringLiteral("sorteospremiar3.php"), listaDePrueba());
        d = std::make_unique<DialogoPremios>(servidor.get(), respondedor);
        respondedor.limpiar();
    }

    // Fails the test if the responder does not finish or a modal box is still open, so that no box
    // carries over into the next test.
    void cleanup()
    {
        QVERIFY(respondedor.esperar());
        QVERIFY(!RespondedorModal::modalAbierto());
        // The dialog goes first because its helper points at the server, and the environment goes
        // last, the reverse of the order in init.
        d.reset();
        servidor.reset();
        entorno.reset();
    }

    // Checks the window in two states: while the game list is on its way, with everything
    // disabled, and after it has arrived.
    void formularioYCarga()
    {
        // The 300 ms delay, with abrir told not to wait for the games, leaves time to see the
        // loading label and the disabled buttons before the reply lands.
        servidor->demorar(QStringLiteral("sorteospremiar3.php"), 300);
        d->abrir({QStringLiteral("root")}, false);
        calcularpremios2* v = d->dialogo();
        QCOMPARE(v->windowTitle(), QStringLiteral("Calcular Premios"));
        QCOMPARE(d->calcular()->text(), QStringLiteral("Cargando Juegos"));
        for (const char* b : {"pushButton_calcular", "pushButton_deshacer", "pushButton_publicar"})
            QVERIFY2(!d->boton(b)->isEnabled(), b);
        QVERIFY(!d->numero()->isEnabled());
        QCOMPARE(fecha()->date(), diaDePrueba());
        QCOMPARE(fecha()->displayFormat(), QStringLiteral("ddd dd/MM/yyyy"));
        QVERIFY(fecha()->calendarPopup());
        QCOMPARE(fecha()->focusPolicy(), Qt::NoFocus);

        QCOMPARE(encabezados(d->sorteos()), QStringList({"Sorteo", "Resultado"}));
        QCOMPARE(anchos(d->sorteos()), QVector<int>({80, 110}));
        QCOMPARE(encabezados(d->calculo()),
                 QStringList({"Banca", "Agencia", "Ticket", "Núm", "Jugado", "Premio"}));
        QCOMPARE(anchos(d->calculo()), QVector<int>({90, 135, 70, 40, 80, 110}));
        for (QTableWidget* t : {d->sorteos(), d->calculo()}) {
            QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
        }
        QCOMPARE(d->numero()->maxLength(), 3);
        QVERIFY(d->nombre()->isReadOnly());
        QVERIFY(d->total()->isReadOnly());
        QCOMPARE(d->boton("pushButton_calcular")->text(), QStringLiteral("Calcular"));
        QCOMPARE(d->boton("pushButton_deshacer")->text(), QStringLiteral("Deshacer"));
        QCOMPARE(d->boton("pushButton_publicar")->text(), QStringLiteral("Publicar"));
        QCOMPARE(d->boton("pushButton_publicar")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(d->boton("pushButton_calcular")->focusPolicy(), Qt::NoFocus);

        QVERIFY(d->esperarRespuestas(1));
        // The loading text goes once the list has been handled. It is the same label that later
        // names the chosen draw.
        QCOMPARE(d->calcular()->text(), QString());
        QCOMPARE(d->juegos()->count(), 4);
        QCOMPARE(d->juegos()->item(0)->text(), QStringLiteral("Fauna"));
        // The game list goes out bare, once.
        QCOMPARE(servidor->peticionesDe(QStringLiteral("sorteospremiar3.php")).size(), 1);
        QVERIFY(servidor->ultimaConsulta(QStringLiteral("sorteospremiar3.php")).isEmpty());
    }

    // The clock shows the global horaServidor, so the test sets that and polls until the field
    // follows. Hours are in twelve-hour form without padding: 13:05:07 gives 1:05:07 pm. The
    // separators differ between the two times, colons at second 7 and semicolons at second 8.
    void reloj()
    {
        d->abrir();
        horaServidor = QTime(13, 5, 7);
        QTRY_COMPARE(d->dialogo()->findChild<QLineEdit*>("lineEdit_hora")->text(),
                     QStringLiteral("1:05:07 pm"));
        horaServidor = QTime(9, 0, 8);
        QTRY_COMPARE(d->dialogo()->findChild<QLineEdit*>("lineEdit_hora")->text(),
                     QStringLiteral("9;00;08 am"));
    }

    // The allowed codes decide which games are listed but not their order: 04, 01, 03 still gives
    // Fauna, Triple, Otro, as the server sent them. The word root lets all four through, and an
    // empty list lets none.
    void filtroDeJuegos_data()
    {
        QTest::addColumn<QStringList>("permitidos");
        QTest::addColumn<QStringList>("nombres");
        QTest::newRow("root") << QStringList{"root"}
                              << QStringList{"Fauna", "Granja", "Triple", "Otro"};
        QTest::newRow("codigos listados")
            << QStringList{"04", "01", "03"} << QStringList{"Fauna", "Triple", "Otro"};
        QTest::newRow("lista vacia") << QStringList() << QStringList();
    }

    void filtroDeJuegos()
    {
        QFETCH(QStringList, permitidos);
        QFETCH(QStringList, nombres);
        servidor->responder(QStringLiteral("resultadosJuego.php"), "");
        d->abrir(permitidos);
        QStringList vistos;
        for (int i = 0; i < d->juegos()->count(); ++i)
            vistos << d->juegos()->item(i)->text();
        QCOMPARE(vistos, nombres);
        QCOMPARE(QStringList(nombresJuegos.toList()), nombres);
        // These global lists run parallel to the visible rows, so a game filtered out has to be
        // missing from all of them. Otherwise row 1 would read the type of a hidden game.
        QCOMPARE(codigosJuegos.size(), nombres.size());
        QCOMPARE(marcaJuegos.size(), nombres.size());
        QCOMPARE(tiposJuegos.size(), nombres.size());
        // The remaining checks fit the row with three games, where Granja is filtered out and the
        // rows after it move up.
        if (nombres.size() != 3)
            return;
        // Row 1 is Triple: its type, and Otro's animals on row 2.
        QCOMPARE(tiposJuegos.at(1), QStringLiteral("T"));
        QCOMPARE(d->dialogo()->nombreAnimal(QStringLiteral("04"), QStringLiteral("01")),
                 QStringLiteral("Uno"));
        // Granja, code 02, is not allowed, so its animal 01 has no name here although the server
        // sent one.
        QCOMPARE(d->dialogo()->nombreAnimal(QStringLiteral("02"), QStringLiteral("01")), QString());
        // Row 2 is now Otro, the fourth game on the server's list. Its single draw at 11:00 AM
        // shows that the draws follow the game's code and not its position in the full list.
        QVERIFY(d->elegirJuego(2));
        QCOMPARE(columna(d->sorteos(), 0), QStringList({"11:00 AM"}));
    }

    // An empty body counts as no answer at all. The dialog says so in a box and stays in its
    // loading state with no games.
    void sinListaDeJuegos()
    {
        servidor->responder(QStringLiteral("sorteospremiar3.php"), "");
        // Armed before abrir, because the box comes up while abrir is still waiting and runs its
        // own event loop.
        respondedor.responder();
        d->abrir();
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("¡ No hubo respuesta del servidor !"));
        QCOMPARE(d->juegos()->count(), 0);
        QCOMPARE(d->calcular()->text(), QStringLiteral("Cargando Juegos"));
    }

    // The column elegido is the row the dialog should select by itself, the first one without a
    // result, or -1 when every draw is published and the entry must stay disabled.
    void resultadosDelDia_data()
    {
        QTest::addColumn<int>("juego");
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QStringList>("sorteos");
        QTest::addColumn<QStringList>("resultados");
        QTest::addColumn<int>("elegido");
        // The blank line and the line without a comma are skipped. 99 is not among Fauna's
        // animals, so it shows as "99-" with an empty name, and row 1 is the first one open.
        QTest::newRow("animales") << 0 << QByteArray("101,05\n\n103,99\nbasura\n")
                                  << QStringList{"08:00 AM", "09:00 AM", "10:00 AM"}
                                  << QStringList{"05-Jaguar", "", "99-"} << 1;
        QTest::newRow("primera linea tambien")
            << 0 << QByteArray("102,0") << QStringList{"08:00 AM", "09:00 AM", "10:00 AM"}
            << QStringList{"", "0-Ballena", ""} << 0;
        QTest::newRow("todos publicados")
            << 0 << QByteArray("101,05\n102,00\n103,12\n")
            << QStringList{"08:00 AM", "09:00 AM", "10:00 AM"}
            << QStringList{"05-Jaguar", QString::fromUtf8("00-Delfín"),
                           QString::fromUtf8("12-Manatí")}
            << -1;
        // Granja does have a name for 01, but its flag X makes the result show as the bare number.
        QTest::newRow("marca X sin nombre")
            << 1 << QByteArray("201,01\n") << QStringList{"08:30 AM"} << QStringList{"01"} << -1;
        QTest::newRow("tipo T sin nombre")
            << 2 << QByteArray("302,123\n") << QStringList{"08:15 AM", "09:15 AM"}
            << QStringList{"", "123"} << 0;
        QTest::newRow("respuesta vacia")
            << 2 << QByteArray() << QStringList{"08:15 AM", "09:15 AM"} << QStringList{"", ""} << 0;
    }

    void resultadosDelDia()
    {
        QFETCH(int, juego);
        QFETCH(QByteArray, respuesta);
        QFETCH(QStringList, sorteos);
        QFETCH(QStringList, resultados);
        QFETCH(int, elegido);
        servidor->responder(QStringLiteral("resultadosJuego.php"), respuesta);
        d->abrir();
        QVERIFY(d->elegirJuego(juego));
        // Game codes are two digits counted from 01, so list row 0 asks with j=01.
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("resultadosJuego.php")),
                 QStringLiteral("f=2026-03-05&j=0%1").arg(juego + 1));
        QCOMPARE(columna(d->sorteos(), 0), sorteos);
        QCOMPARE(columna(d->sorteos(), 1), resultados);
        QCOMPARE(d->numero()->isEnabled(), elegido >= 0);
        QVERIFY(!d->boton("pushButton_deshacer")->isEnabled());
        if (elegido >= 0) {
            QCOMPARE(d->sorteos()->currentRow(), elegido);
            QCOMPARE(d->sorteos()->currentColumn(), 1);
            QCOMPARE(d->calcular()->text(),
                     d->juegos()->item(juego)->text() + "-" + sorteos.at(elegido));
            // The entry takes the focus, so the operator can type the number at once without
            // clicking.
            QCOMPARE(d->dialogo()->focusWidget(), d->numero());
        }
        // A published row enables only "Deshacer"; an open one only the entry.
        const int publicado = resultados.indexOf(QRegularExpression(".+"));
        // The pattern finds the first non-empty result; -1 means nothing is published and this
        // half is skipped.
        if (publicado >= 0) {
            QVERIFY(d->elegirSorteo(publicado));
            QVERIFY(!d->numero()->isEnabled());
            QVERIFY(d->boton("pushButton_deshacer")->isEnabled());
            QCOMPARE(d->calcular()->text(),
                     d->juegos()->item(juego)->text() + "-" + sorteos.at(publicado));
        }
        // A null QString compares equal to "", so this finds the first draw whose result is still
        // empty.
        const int abierto = resultados.indexOf(QString());
        if (abierto >= 0) {
            QVERIFY(d->elegirSorteo(abierto));
            QVERIFY(d->numero()->isEnabled());
            QVERIFY(!d->boton("pushButton_deshacer")->isEnabled());
        }
    }

    // Two kinds of failure, a refused connection and an HTTP error, must both give the box, an
    // empty table and a game that can be chosen again. The list is loaded first, while the server
    // still answers.
    void resultadosSinServidor()
    {
        d->abrir();
        // Point the console at a port nobody listens on.
        int puerto = 0;
        {
            // Listening without a port number makes the system pick a free one. The inner scope
            // then closes the socket, so a connection to that port is refused.
            QTcpServer libre;
            QVERIFY(libre.listen(QHostAddress::LocalHost));
            puerto = libre.serverPort();
        }
        // Rewriting the server address is enough to redirect an open dialog: the next request
        // already goes to the dead port.
        escribirArchivoServidor(QStringLiteral("127.0.0.1:%1\n").arg(puerto).toLatin1());
        respondedor.responder();
        QVERIFY(d->elegirJuego(0));
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
        QCOMPARE(d->sorteos()->rowCount(), 0);
        // The selection is dropped after a failure, so that the operator's next click on the same
        // game is a new choice and asks again.
        QVERIFY(d->juegos()->selectedItems().isEmpty());
        QVERIFY(!d->numero()->isEnabled());
        // An HTTP error (the fixture's 404 for a script it does not know) is no answer
        // either: not a day without results.
        servidor->escribirArchivoServidor();
        respondedor.responder();
        QVERIFY(d->elegirJuego(0));
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
        QCOMPARE(d->sorteos()->rowCount(), 0);
        // With a proper reply the same click fills the three draws, which shows that the failures
        // left the dialog usable.
        servidor->responder(QStringLiteral("resultadosJuego.php"), "101,05\n");
        QVERIFY(d->elegirJuego(0));
        QCOMPARE(d->sorteos()->rowCount(), 3);
    }

    void respuestaViejaNoLlenaLaTabla()
    {
        // Fauna's results come late, after Granja was chosen.
        auto puerta = retener(
            *servidor, QStringLiteral("resultadosJuego.php"),
            [](const PeticionRegistrada& p) {
                // Fauna's late reply names draw 201, which is Granja's. A dialog that applied it
                // would turn the 02 on screen into 05; with one of Fauna's own draws the mistake
                // would match no row and go unseen.
                return p.consulta.endsWith("j=01") ? QByteArray("201,05\n")
                                                   : QByteArray("201,02\n");
            },
            [](const PeticionRegistrada& p) { return p.consulta.endsWith("j=01"); });
        d->abrir();
        const int antes = d->respuestas();
        QListWidget* lista = d->juegos();
        // A bare click, because elegirJuego waits for the results reply and this one is held back.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(0)).center());
        // Fauna's request must have reached the server before Granja is chosen, or there would be
        // no older reply in flight.
        QTRY_COMPARE(servidor->peticionesDe(QStringLiteral("resultadosJuego.php")).size(), 1);
        QVERIFY(d->elegirJuego(1));
        QCOMPARE(columna(d->sorteos(), 1), QStringList({"02"}));
        *puerta = true;
        // Two replies are handled after antes: Granja's, and then Fauna's once the gate opens.
        // Only after both does an unchanged table prove anything.
        QVERIFY(d->esperarRespuestas(antes + 2));
        QCOMPARE(columna(d->sorteos(), 0), QStringList({"08:30 AM"}));
        QCOMPARE(columna(d->sorteos(), 1), QStringList({"02"}));
    }

    void sorteoRepetidoLlenaAmbasFilas()
    {
        // Lines before _FIN_ are games with their animals; lines after it are draws, as game code,
        // draw code and hour. Draw 7 comes twice, so its one result must fill both rows and the
        // selection must skip to row 2, draw 8.
        servidor->responder(
            QStringLiteral("sorteospremiar3.php"),
            "01;Fauna;;05;Jaguar;A\n_FIN_\n01;7;08:00 AM\n01;7;08:00 AM bis\n01;8;X\n");
        servidor->responder(QStringLiteral("resultadosJuego.php"), "7,05\n");
        d->abrir();
        QVERIFY(d->elegirJuego(0));
        QCOMPARE(columna(d->sorteos(), 1), QStringList({"05-Jaguar", "05-Jaguar", ""}));
        QCOMPARE(d->sorteos()->currentRow(), 2);
    }

    void cambioDeFecha()
    {
        // The reply depends on the day asked for, so the table shows which date the dialog really
        // sent: draws 101 and 102 are published on the working day, and 103 on any other.
        servidor->responderCon(
            QStringLiteral("resultadosJuego.php"), [](const PeticionRegistrada& p) {
                return p.consulta.startsWith("f=2026-03-05") ? QByteArray("101,05\n102,00\n")
                                                             : QByteArray("103,12\n");
            });
        d->abrir();
        QDateEdit* f = fecha();
        // A later day snaps back and asks for nothing.
        f->setDate(diaDePrueba().addDays(1));
        QCOMPARE(f->date(), diaDePrueba());
        QCOMPARE(servidor->peticionesDe(QStringLiteral("resultadosJuego.php")).size(), 0);

        QVERIFY(d->elegirJuego(0));
        QCOMPARE(columna(d->sorteos(), 1),
                 QStringList({"05-Jaguar", QString::fromUtf8("00-Delfín"), ""}));
        QCOMPARE(d->sorteos()->currentRow(), 2);
        d->teclear(QStringLiteral("5"));
        QVERIFY(d->boton("pushButton_calcular")->isEnabled());

        // An earlier day clears the entry and reloads the chosen game's draws for it.
        const int antes = d->respuestas();
        f->setDate(diaDePrueba().addDays(-1));
        // Checked before the reply arrives: the entry is cleared as the date changes, so an old
        // number cannot be computed for the new day while its draws load.
        QCOMPARE(d->numero()->text(), QString());
        QVERIFY(!d->boton("pushButton_calcular")->isEnabled());
        QVERIFY(d->esperarRespuestas(antes + 1));
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("resultadosJuego.php")),
                 QStringLiteral("f=2026-03-04&j=01"));
        QCOMPARE(columna(d->sorteos(), 1), QStringList({"", "", "12-Manatí"}));
        // On the earlier day only 103 is published, so the selection goes back up to row 0.
        QCOMPARE(d->sorteos()->currentRow(), 0);
        QVERIFY(d->numero()->isEnabled());

        // The same day again asks again; a later day snaps back to the working day.
        f->setDate(diaDePrueba().addDays(3));
        QVERIFY(d->esperarRespuestas(antes + 2));
        QCOMPARE(f->date(), diaDePrueba());
        // Three requests in all: the choice of the game, the earlier day and the snap back. The
        // first jump to a later day added none because no game was chosen then; with one chosen,
        // the snap back must reload exactly once.
        QCOMPARE(servidor->peticionesDe(QStringLiteral("resultadosJuego.php")).size(), 3);
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("resultadosJuego.php")),
                 QStringLiteral("f=2026-03-05&j=01"));
    }

    void cambioDeFechaSinJuego()
    {
        d->abrir();
        // Counts requests sent and not replies, so there is nothing to wait for: without a chosen
        // game there are no draws to ask for.
        const int enviadas = d->enviadas();
        fecha()->setDate(diaDePrueba().addDays(-2));
        QCOMPARE(d->enviadas(), enviadas);
    }

    // The column confirmado is what the entry holds after Enter. An empty error means the number
    // is accepted; otherwise the entry is cleared and error is the text of the box.
    void numeros_data()
    {
        QTest::addColumn<int>("juego");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("confirmado");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("error");
        const QString comun = QStringLiteral("Este número no es válido");
        QTest::newRow("0") << 0 << "0"
                           << "0"
                           << "Ballena"
                           << "";
        // 0 and 00 are different animals, so the padding that turns 5 into 05 must leave a lone 0
        // as typed.
        QTest::newRow("00") << 0 << "00"
                            << "00" << QString::fromUtf8("Delfín") << "";
        QTest::newRow("5 a 05") << 0 << "5"
                                << "05"
                                << "Jaguar"
                                << "";
        // 7 would pad to 07, which Fauna does not have, so it is refused.
        QTest::newRow("fuera de la lista") << 0 << "7"
                                           << ""
                                           << "" << comun;
        QTest::newRow("letras") << 0 << "ab"
                                << ""
                                << "" << comun;
        // A game with flag X takes a number outside its list, with no name to show.
        QTest::newRow("marca X acepta cualquiera") << 1 << "99"
                                                   << "99"
                                                   << ""
                                                   << "";
        // Enter on an animal game shows the name even when the flag hides it while typing.
        QTest::newRow("marca X con nombre al confirmar") << 1 << "1"
                                                         << "01"
                                                         << "Gallo"
                                                         << "";
        // Type T wants exactly three digits and does not pad: 7 is refused, while 007 is a number
        // of its own.
        QTest::newRow("tres cifras, 7") << 2 << "7"
                                        << ""
                                        << "" << comun + "\nDebe ser de 3 dígitos";
        QTest::newRow("tres cifras, 007") << 2 << "007"
                                          << "007"
                                          << ""
                                          << "";
        QTest::newRow("tres cifras, 123") << 2 << "123"
                                          << "123"
                                          << ""
                                          << "";
    }

    void numeros()
    {
        QFETCH(int, juego);
        QFETCH(QString, tecleado);
        QFETCH(QString, confirmado);
        QFETCH(QString, nombre);
        QFETCH(QString, error);
        // The picture is made for Fauna's 05 alone, so the other numbers also cover an animal
        // without a picture.
        crearImagenAnimal(QStringLiteral("Fauna"), QStringLiteral("05"));
        servidor->responder(QStringLiteral("resultadosJuego.php"), "");
        d->abrir();
        QVERIFY(d->elegirJuego(juego));
        QVERIFY(d->numero()->isEnabled());
        if (!error.isEmpty())
            respondedor.responder();
        d->teclear(tecleado);
        QVERIFY(respondedor.esperar());
        QCOMPARE(d->numero()->text(), confirmado);
        QCOMPARE(d->nombre()->text(), nombre);
        QCOMPARE(d->boton("pushButton_calcular")->isEnabled(), error.isEmpty());
        // Whether the number was taken or refused, the entry stays enabled and keeps the focus, so
        // the operator can type again.
        QVERIFY(d->numero()->isEnabled());
        QCOMPARE(d->dialogo()->focusWidget(), d->numero());
        if (!error.isEmpty()) {
            QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
            QCOMPARE(respondedor.ultima().texto, error);
            // A refused number also blanks the heading, so it names no draw until the entry
            // changes again.
            QCOMPARE(d->calcular()->text(), QString());
        }
        // Qt::ReturnByValue picks the overload that gives a QPixmap; it is null when the label has
        // no picture.
        const bool conImagen = !d->imagen()->pixmap(Qt::ReturnByValue).isNull();
        QCOMPARE(conImagen, confirmado == QLatin1String("05") && juego == 0);
    }

    // The name is looked up at each keystroke, before Enter: 0 is Ballena, 00 is Delfín, and 000
    // matches no animal and clears the name.
    void nombreMientrasSeTeclea()
    {
        servidor->responder(QStringLiteral("resultadosJuego.php"), "");
        d->abrir();
        QVERIFY(d->elegirJuego(0));
        QTest::keyClicks(d->numero(), QStringLiteral("0"));
        QCOMPARE(d->nombre()->text(), QStringLiteral("Ballena"));
        QCOMPARE(d->calcular()->text(), QStringLiteral("Fauna-08:00 AM"));
        QTest::keyClicks(d->numero(), QStringLiteral("0"));
        QCOMPARE(d->nombre()->text(), QString::fromUtf8("Delfín"));
        QTest::keyClicks(d->numero(), QStringLiteral("0"));
        QCOMPARE(d->nombre()->text(), QString());
        // Enter on an empty entry does nothing.
        d->numero()->clear();
        QTest::keyClick(d->numero(), Qt::Key_Return);
        QVERIFY(!d->boton("pushButton_calcular")->isEnabled());
    }

    void calculo()
    {
        abrirFauna();
        d->teclear(QStringLiteral("5"));
        // Two of these lines make rows. The blank one and "corta,1" lack the six fields, and the
        // leading 3 does not decide how many rows there are.
        QVERIFY(d->calcularCon(
            "3\nBanca Uno,Agencia 1,T-10,05,1,30\n\nB2,A2,T-11,05,40.5,1204.5\ncorta,1\n"));
        // The number goes out as confirmed, 05, and not as typed, 5. The s field carries the
        // draw's code, 102, and not its row.
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("calcularpremios4.php")),
                 QStringLiteral("&f=2026-03-05&j=01&s=102&a=05"));
        QTableWidget* t = d->calculo();
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(columna(t, 0), QStringList({"Banca Uno", "B2"}));
        QCOMPARE(columna(t, 1), QStringList({"Agencia 1", "A2"}));
        QCOMPARE(columna(t, 2), QStringList({"T-10", "T-11"}));
        QCOMPARE(columna(t, 3), QStringList({"05", "05"}));
        QCOMPARE(columna(t, 4), QStringList({"1.00", "40.50"}));
        QCOMPARE(columna(t, 5), QStringList({"30.00", "1,204.50"}));
        QCOMPARE(t->item(1, 5)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(t->item(1, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        // The total adds up the rows shown: 30 + 1204.5 = 1234.5, formatted with two decimals and
        // a thousands comma.
        QCOMPARE(d->total()->text(), QStringLiteral("1,234.50"));
        // This label is what would be published: game, hour, number and animal.
        QCOMPARE(d->publicar()->text(), QStringLiteral("Fauna-09:00 AM => 05-Jaguar"));
        QCOMPARE(d->calcular()->text(), QStringLiteral("Fauna-09:00 AM"));
        QVERIFY(d->calcular()->styleSheet().isEmpty());
        QVERIFY(d->boton("pushButton_publicar")->isEnabled());
        QVERIFY(d->boton("pushButton_calcular")->isEnabled());

        // Pressing again asks again and rebuilds the table.
        QVERIFY(d->calcularCon("1\nB3,A3,T-12,05,2,60\n"));
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(d->total()->text(), QStringLiteral("60.00"));

        // A new number drops the computation.
        QTest::keyClicks(d->numero(), QStringLiteral("x"));
        // The x makes the entry "05x", still within its three characters. The change alone,
        // without Enter, has to clear the rows, the total and the publication label, or an old
        // computation could be published for a new number.
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(d->total()->text(), QString());
        QCOMPARE(d->publicar()->text(), QString());
        QVERIFY(!d->boton("pushButton_publicar")->isEnabled());
        QVERIFY(!d->boton("pushButton_calcular")->isEnabled());
    }

    // A computation that comes back after the operator moved on is dropped: it would be
    // published under the label on screen.
    void calculoTardioSeDescarta_data()
    {
        // The column mientras says what the operator does while the reply is held back, and llega
        // whether that reply may still be shown.
        QTest::addColumn<QString>("mientras");
        QTest::addColumn<bool>("llega");
        QTest::newRow("nada cambia") << "" << true;
        QTest::newRow("otro numero") << "numero" << false;
        QTest::newRow("otro sorteo") << "sorteo" << false;
        QTest::newRow("otro dia") << "dia" << false;
        QTest::newRow("otro juego") << "juego" << false;
    }

    void calculoTardioSeDescarta()
    {
        QFETCH(QString, mientras);
        QFETCH(bool, llega);
        abrirFauna();
        d->teclear(QStringLiteral("12"));
        auto puerta =
            retener(*servidor, QStringLiteral("calcularpremios4.php"),
                    [](const PeticionRegistrada&) { return QByteArray("1\nB1,A1,T1,12,1,30\n"); });
        // A direct click, since pulsarCalcular would wait for the reply that the gate is holding.
        QTest::mouseClick(d->boton("pushButton_calcular"), Qt::LeftButton);
        QTRY_COMPARE(servidor->peticionesDe(QStringLiteral("calcularpremios4.php")).size(), 1);

        if (mientras == QLatin1String("numero")) {
            d->teclear(QStringLiteral("05"));
        } else if (mientras == QLatin1String("sorteo")) {
            // The same 12 is typed for draw 103, so the draw is the only difference. A check that
            // compared just the number would let the old reply through.
            QVERIFY(d->elegirSorteo(2));
            d->teclear(QStringLiteral("12"));
        } else if (mientras == QLatin1String("dia")) {
            const int antes = d->respuestas();
            fecha()->setDate(diaDePrueba().addDays(-1));
            QVERIFY(d->esperarRespuestas(antes + 1));
            // The fixture gives the same results for any day, so the dialog lands on draw 102
            // again. With 12 retyped, the date is all that tells the two computations apart.
            QCOMPARE(d->sorteos()->currentRow(), 1);
            d->teclear(QStringLiteral("12"));
        } else if (mientras == QLatin1String("juego")) {
            QVERIFY(d->elegirJuego(3));
            d->teclear(QStringLiteral("01"));
        }
        // The entry is valid and ready to compute in every case, so a dropped reply is due to the
        // change and not to a disabled form.
        QVERIFY(d->boton("pushButton_calcular")->isEnabled());
        // Taken just before the gate opens, so the next reply handled is the late computation.
        const int ahora = d->respuestas();
        *puerta = true;
        QVERIFY(d->esperarRespuestas(ahora + 1));
        QCOMPARE(d->calculo()->rowCount(), llega ? 1 : 0);
        QCOMPARE(d->boton("pushButton_publicar")->isEnabled(), llega);
        QCOMPARE(d->total()->text(), llega ? QStringLiteral("30.00") : QString());
        QCOMPARE(d->publicar()->text(),
                 llega ? QString::fromUtf8("Fauna-09:00 AM => 12-Manatí") : QString());
    }

    // The arrow keys choose a draw as a click does: heading, entry and "Deshacer" follow
    // the current row.
    void teclasEligenSorteo()
    {
        // Starts on row 1. Up goes to the published row 0, and two Downs pass row 1 and end on the
        // open row 2.
        abrirFauna();
        QTableWidget* t = d->sorteos();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Up);
        QCOMPARE(t->currentRow(), 0);
        QCOMPARE(d->calcular()->text(), QStringLiteral("Fauna-08:00 AM"));
        QVERIFY(!d->numero()->isEnabled());
        QVERIFY(d->boton("pushButton_deshacer")->isEnabled());
        QTest::keyClick(t, Qt::Key_Down);
        QTest::keyClick(t, Qt::Key_Down);
        QCOMPARE(t->currentRow(), 2);
        QCOMPARE(d->calcular()->text(), QStringLiteral("Fauna-10:00 AM"));
        QVERIFY(d->numero()->isEnabled());
        QVERIFY(!d->boton("pushButton_deshacer")->isEnabled());
    }

    // The game list: what is no answer gets the no-answer box and leaves the dialog
    // loading; what answers lists only whole game lines, however broken the rest.
    void listaHostil_data()
    {
        // The column cuerpo is the body, estado the HTTP status and entrega the way the body is
        // delivered, kept as an int. caja says whether the no-answer box is due.
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<bool>("caja");
        QTest::addColumn<QStringList>("juegos");
        const QStringList ninguno;
        const QByteArray lista = listaDePrueba();
        // Cut just before the marker: the game lines are whole, so the four games are still listed
        // although no draws follow.
        const QByteArray sinFin = lista.left(lista.indexOf("_FIN_"));
        QByteArray conNul = lista;
        // The NUL lands after the second character of the second line. Only Fauna is expected, so
        // whatever follows the NUL is lost, later games included.
        conNul.insert(lista.indexOf('\n') + 3, '\0');
        const QStringList cuatro = {"Fauna", "Granja", "Triple", "Otro"};
        // Five fields where a whole game line has six, so nothing is listed. It is still an
        // answer, and no box comes up.
        QTest::newRow("linea cortada")
            << QByteArray("01;Fauna;;0,00;Ball") << 200 << int(entera) << false << ninguno;
        QTest::newRow("sin _FIN_") << sinFin << 200 << int(entera) << false << cuatro;
        QTest::newRow("nul en medio")
            << conNul << 200 << int(entera) << false << QStringList{"Fauna"};
        QTest::newRow("no son numeros") << QByteArray("xx;Letras;;a,b;c,d;A\n_FIN_\nxx;yy;zz\n")
                                        << 200 << int(entera) << false << QStringList{"Letras"};
        QTest::newRow("inf y nan") << QByteArray("inf;nan;;inf;nan;A\n_FIN_\ninf;nan;inf\n") << 200
                                   << int(entera) << false << QStringList{"nan"};
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << false << ninguno;
        // A lone newline is an answer without games and clears the loading label, unlike the empty
        // body in sinListaDeJuegos, which counts as no answer.
        QTest::newRow("solo salto") << QByteArray("\n") << 200 << int(entera) << false << ninguno;
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada") << lista << 200 << int(estancada) << true << ninguno;
    }

    void listaHostil()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(bool, caja);
        QFETCH(QStringList, juegos);
        servirHostil(*servidor, QStringLiteral("sorteospremiar3.php"), cuerpo, estado, entrega);
        if (caja)
            respondedor.responder();
        // Does not wait for games, because several rows never list one. The reply count is used to
        // wait instead.
        d->abrir({QStringLiteral("root")}, false);
        QVERIFY(d->esperarRespuestas(1));
        // Confirms that the fault really happened: a request is cut off exactly when this delivery
        // is one that gets cut.
        QCOMPARE(d->cortadas() > 0, seCorta(entrega));
        if (caja) {
            QVERIFY(respondedor.esperar());
            QCOMPARE(respondedor.ultima().texto,
                     QString::fromUtf8("¡ No hubo respuesta del servidor !"));
        }
        QStringList vistos;
        for (int i = 0; i < d->juegos()->count(); ++i)
            vistos << d->juegos()->item(i)->text();
        QCOMPARE(vistos, juegos);
        QCOMPARE(d->calcular()->text(), caja ? QStringLiteral("Cargando Juegos") : QString());
    }

    // A game's results: no answer gets its box, an empty table and no chosen game; an
    // answer fills only draws named by a line of two fields, with what that line holds.
    void resultadosHostiles_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<bool>("caja");
        QTest::addColumn<QStringList>("celdas");
        // An answer without results still lists the three draws with empty cells. With no answer
        // there are no rows, hence the empty list in the last case.
        const QStringList vacias = {"", "", ""};
        QTest::newRow("linea cortada") << QByteArray("101,05\n102") << 200 << int(entera) << false
                                       << QStringList{"05-Jaguar", "", ""};
        QTest::newRow("campo de mas") << QByteArray("101,05,sobra\n") << 200 << int(entera) << false
                                      << QStringList{"05-Jaguar", "", ""};
        // The length is passed because the body holds a NUL and QByteArray would otherwise end
        // there. An octal escape takes at most three digits, so the 2 after \000 stays a character
        // of its own.
        QTest::newRow("nul en medio") << QByteArray("101,05\n10\0002,12\n", 16) << 200
                                      << int(entera) << false << QStringList{"05-Jaguar", "", ""};
        // Text that is not a number is shown as it came. No animal matches it, so the name after
        // the dash is empty.
        QTest::newRow("no son numeros") << QByteArray("101,xx\n102,yy\n") << 200 << int(entera)
                                        << false << QStringList{"xx-", "yy-", ""};
        QTest::newRow("inf y nan") << QByteArray("101,inf\n102,nan\n") << 200 << int(entera)
                                   << false << QStringList{"inf-", "nan-", ""};
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << false << vacias;
        QTest::newRow("solo salto") << QByteArray("\n") << 200 << int(entera) << false << vacias;
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada")
            << QByteArray("101,05\n") << 200 << int(estancada) << true << QStringList();
    }

    void resultadosHostiles()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(bool, caja);
        QFETCH(QStringList, celdas);
        servirHostil(*servidor, QStringLiteral("resultadosJuego.php"), cuerpo, estado, entrega);
        // The game list still arrives normally, since the faulty reply is tied to the results
        // script.
        d->abrir();
        // Armed after the dialog is open, so that the answer goes to the box raised by the click
        // below.
        if (caja)
            respondedor.responder();
        QListWidget* lista = d->juegos();
        const int antes = d->respuestas();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(0)).center());
        QVERIFY(d->esperarRespuestas(antes + 1));
        QCOMPARE(d->cortadas() > 0, seCorta(entrega));
        if (caja) {
            QVERIFY(respondedor.esperar());
            QCOMPARE(respondedor.ultima().texto, QStringLiteral("No hubo respuesta del servidor"));
            QVERIFY(lista->selectedItems().isEmpty());
        }
        QCOMPARE(columna(d->sorteos(), 1), celdas);
    }

    // The computation: no answer gets its box and no "Publicar"; an answer shows only
    // lines of six fields, amounts that are no finite number as 0.
    void calculoHostil_data()
    {
        // The column premios lists the prize column row by row. The total is "0.00" after any
        // answer but an empty text when none came, which tells a computed zero from no
        // computation.
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<bool>("caja");
        QTest::addColumn<QStringList>("premios");
        QTest::addColumn<QString>("total");
        const QByteArray premio("1\nB1,A1,T-7,05,10.00,300.00\n");
        // The line breaks off in its fifth field, so it is dropped whole and adds nothing to the
        // total.
        QTest::newRow("linea cortada") << QByteArray("1\nB1,A1,T-7,05,10.0") << 200 << int(entera)
                                       << false << QStringList() << "0.00";
        QTest::newRow("nul en medio")
            << QByteArray("1\nB1,A1,T-7,05,10.00,300.00\nB2,A2\0,T-8,05,1.00,30.00\n", 52) << 200
            << int(entera) << false << QStringList{"300.00"} << "300.00";
        QTest::newRow("no son numeros") << QByteArray("1\nB1,A1,T-7,05,diez,trescientos\n") << 200
                                        << int(entera) << false << QStringList{"0.00"} << "0.00";
        // 1e400 is beyond the range of a double, so it counts as not finite like inf and nan. Both
        // rows stay in the table with 0.00 and the total remains a number.
        QTest::newRow("inf y nan")
            << QByteArray("1\nB1,A1,T-7,05,inf,nan\nB2,A2,T-8,05,1e400,-inf\n") << 200
            << int(entera) << false << QStringList{"0.00", "0.00"} << "0.00";
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << false << QStringList()
                               << "0.00";
        QTest::newRow("solo salto")
            << QByteArray("\n") << 200 << int(entera) << false << QStringList() << "0.00";
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada")
            << premio << 200 << int(estancada) << true << QStringList() << QString();
    }

    void calculoHostil()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(bool, caja);
        QFETCH(QStringList, premios);
        QFETCH(QString, total);
        abrirFauna();
        d->teclear(QStringLiteral("5"));
        // Set after abrirFauna, so the game list and the results load normally and the fault falls
        // on the computation alone.
        servirHostil(*servidor, QStringLiteral("calcularpremios4.php"), cuerpo, estado, entrega);
        if (caja)
            respondedor.responder();
        const int antes = d->respuestas();
        QTest::mouseClick(d->boton("pushButton_calcular"), Qt::LeftButton);
        QVERIFY(d->esperarRespuestas(antes + 1));
        QCOMPARE(d->cortadas() > 0, seCorta(entrega));
        if (caja) {
            QVERIFY(respondedor.esperar());
            QCOMPARE(respondedor.ultima().texto, QStringLiteral("El servidor no responde"));
        }
        QCOMPARE(columna(d->calculo(), 5), premios);
        QCOMPARE(d->total()->text(), total);
        // Any answer allows publishing, even one without prizes, since a draw with no winners
        // still needs its result. No answer leaves the button disabled.
        QCOMPARE(d->boton("pushButton_publicar")->isEnabled(), !caja);
    }

    // "0\n" is a valid answer that means no winners: a zero total, the notice on a red background
    // and a result that can be published.
    void sinPremios()
    {
        abrirFauna();
        d->teclear(QStringLiteral("12"));
        QVERIFY(d->calcularCon("0\n"));
        QCOMPARE(d->calculo()->rowCount(), 0);
        QCOMPARE(d->total()->text(), QStringLiteral("0.00"));
        QCOMPARE(d->calcular()->text(), QStringLiteral(" *** NO HAY PREMIOS *** "));
        QCOMPARE(d->calcular()->styleSheet(),
                 QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(224, 27, 36);"));
        QCOMPARE(d->publicar()->text(), QString::fromUtf8("Fauna-09:00 AM => 12-Manatí"));
        QVERIFY(d->boton("pushButton_publicar")->isEnabled());
        // The red line goes with the next change of the number.
        QTest::keyClick(d->numero(), Qt::Key_Backspace);
        // Backspace turns 12 into 1, and that change alone restores the plain heading of the draw.
        QVERIFY(d->calcular()->styleSheet().isEmpty());
        QCOMPARE(d->calcular()->text(), QStringLiteral("Fauna-09:00 AM"));
    }

    // A line that pays 0 is listed and yet the notice appears, so having rows in the table is not
    // what decides it.
    void premiosEnCeroSeSuman()
    {
        abrirFauna();
        d->teclear(QStringLiteral("0"));
        QVERIFY(d->calcularCon("1\nB1,A1,T1,0,5,0\n"));
        QCOMPARE(d->calculo()->rowCount(), 1);
        QCOMPARE(d->calculo()->item(0, 5)->text(), QStringLiteral("0.00"));
        QCOMPARE(d->calcular()->text(), QStringLiteral(" *** NO HAY PREMIOS *** "));
    }

    // An empty body is no answer here either, unlike the "0\n" of sinPremios, so nothing may be
    // published.
    void calculoSinRespuesta()
    {
        abrirFauna();
        d->teclear(QStringLiteral("5"));
        respondedor.responder();
        QVERIFY(d->calcularCon(QByteArray()));
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("El servidor no responde"));
        QCOMPARE(d->calculo()->rowCount(), 0);
        QVERIFY(!d->boton("pushButton_publicar")->isEnabled());
        QCOMPARE(d->publicar()->text(), QString());
    }

    void numeroTecleadoVaCodificado()
    {
        // Granja takes any number, so characters that mean something in a URL reach it.
        servidor->responder(QStringLiteral("resultadosJuego.php"), "");
        d->abrir();
        QVERIFY(d->elegirJuego(1));
        d->teclear(QStringLiteral("&#+"));
        QCOMPARE(d->numero()->text(), QStringLiteral("&#+"));
        QVERIFY(d->calcularCon("0\n"));
        // Sent raw, & would start another field, # would end the query and + could be read as a
        // space. Encoded, they become %26, %23 and %2B and reach the server as one value.
        QCOMPARE(servidor->ultimaConsulta(QStringLiteral("calcularpremios4.php")),
                 QStringLiteral("&f=2026-03-05&j=02&s=201&a=%26%23%2B"));
        // Flag "X": the pending result is the bare number.
        QCOMPARE(d->publicar()->text(), QStringLiteral("Granja-08:30 AM => &#+"));
    }
};

// Supplies a main with a QApplication, which the widgets need. The .moc include after it is there
// because the class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(tst_calcularpremios2)
#include "tst_calcularpremios2.moc"
