/*
 * Runs the automatic awarding dialog against a local server with canned replies and a fake
 * interpreter, then checks its tables, its messages, the requests received and the files left
 * behind. init() builds a fresh set of fixtures for every test and cleanup() takes it down. A test
 * registers its replies before opening the dialog, because opening already asks for the clock and
 * the draws. It then goes on by whole ticks, or calls one step of the dialog directly, and waits
 * by counting replies. The clock and date globals are shared with the dialog, so tests set them
 * just before the step that reads them.
 */
#include "app/mainwindow.h"
#include "core/globales.h"
#include "core/solicitud.h"
#include "tests/autopremio/dialogoauto.h"
#include "tests/support/cifrasenteras.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/respuestashostiles.h"
#include "tests/support/servidorprueba.h"
#include "tests/support/sesionprueba.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsBlurEffect>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Five draws of three games: three table rows and five pending entries once loaded. Triple's flag
// is empty, which makes it the manual game, so only fauna and granja have scripts to run.
QByteArray sorteosDePrueba()
{
    return lineaSorteo("01", "Fauna", "101", "08:00 AM", "X", "fauna") +
           lineaSorteo("01", "Fauna", "102", "09:00 AM", "X", "fauna") +
           lineaSorteo("01", "Fauna", "103", "10:00 AM", "X", "fauna") +
           lineaSorteo("02", "Granja", "201", "08:30 AM", "X", "granja") +
           lineaSorteo("03", "Triple", "301", "08:15 AM", "", "triple");
}

// Reports draw 101 alone, so one results reply takes the pending list from five entries to four.
const QByteArray resultadosDePrueba = "01,Fauna,,101,08:00 AM,05,Jaguar,08:04:09\n";

// Every column must have a header item, since the text is read without a null check.
QStringList encabezados(QTableWidget* t)
{
    QStringList r;
    for (int i = 0; i < t->columnCount(); ++i)
        r << t->horizontalHeaderItem(i)->text();
    return r;
}

} // namespace

// The automatic awarding dialog against the fixture server, with a fake interpreter.
class tst_auto_calcular : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    // Held by pointer so that init() can rebuild it for each test and a test can destroy it
    // halfway to leave the dialog without a server.
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<InterpreteFalso> interprete;
    std::unique_ptr<DialogoAuto> d;
    // Answers the message boxes the dialog raises. A test arms it before the step that opens the
    // box, and cleanup() checks that no box is left open.
    RespondedorModal respondedor;

    // Serves every script the dialog asks for, but those named.
    void preparar(const QStringList& sin = {})
    {
        // The clock reply has the date on its first line and the time on its fifth. A script named
        // in `sin` gets no canned reply here, so the test can register its own or leave it
        // unserved.
        const QVector<QPair<QString, QByteArray>> guiones{
            {"datetime.php", "2026-03-05\n\n\n\n10:30:00\n"},
            {"cargarsorteos.php", sorteosDePrueba()},
            {"cargarresultados.php", resultadosDePrueba},
            {"autopremiar.php", "1"}};
        for (const auto& g : guiones)
            if (!sin.contains(g.first))
                servidor->responder(g.first, g.second);
    }

    // The dialog open and its first tick's script started, one that sleeps until it is
    // ended; null when a step did not happen.
    QProcess* scriptDormido()
    {
        // Fauna is the first automatic game in the list, so its script is the one the first tick
        // starts, and the file that makes it sleep carries its name.
        preparar();
        if (!d->abrir())
            return nullptr;
        // Must exist before the tick: the script looks for it as it runs, and without it would end
        // at once.
        escribirArchivo("fauna.dormir", "");
        if (!d->tic())
            return nullptr;
        QProcess* p = d->proceso();
        // Returns true at once when the process is already running, and false when it failed to
        // start or has ended, which gives the caller null.
        return p && p->waitForStarted(5000) ? p : nullptr;
    }

    // Gives the award queries in sorted order, so the lists they are compared with must be sorted
    // too.
    QStringList consultasPremio() const
    {
        QStringList r;
        for (const PeticionRegistrada& p : servidor->peticionesDe("autopremiar.php"))
            r << p.consulta;
        // Requests in flight together reach the server in any order.
        r.sort();
        return r;
    }

    // The results reply of a tick, and what followed it, has been handled: any award
    // request sent before it has reached the server.
    bool sinPremios()
    {
        // Sends a results request of its own and waits for its reply. The information text is
        // checked as well, because the dialog writes a "Premiando" line there for an award it
        // sends.
        const int antes = d->respuestas();
        d->dialogo()->cargarResultados();
        return d->esperarRespuestas(antes + 1) && consultasPremio().isEmpty() &&
               d->lineasInfo().isEmpty();
    }

    QLineEdit* lineEdit(const char* nombre)
    {
        return d->dialogo()->findChild<QLineEdit*>(QString::fromLatin1(nombre));
    }

private slots:
    void init()
    {
        // Replies meant to arrive get all the time a loaded machine needs; a hostile row
        // that stalls caps it short (servirHostil).
        acotarPlazos(plazoHolgado);
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        // Must come before any dialog is opened, since the dialog learns from this file where the
        // server is.
        servidor->escribirArchivoServidor();
        interprete = std::make_unique<InterpreteFalso>();
        // Holds no dialog yet; each test opens it once its replies are registered.
        d = std::make_unique<DialogoAuto>();
        respondedor.limpiar();
    }

    void cleanup()
    {
        // Puts back the platform's look in case a test stopped early with a theme set.
        ponerTema(QString());
        QVERIFY(respondedor.esperar());
        QVERIFY(!RespondedorModal::modalAbierto());
        // Taken down in the reverse of the order of init(): the dialog goes while its server and
        // the replaced search path still exist.
        d.reset();
        interprete.reset();
        servidor.reset();
        entorno.reset();
    }

    void formularioYCarga()
    {
        preparar();
        // The delay keeps the dialog in its loading state long enough to check it; abrir(false)
        // returns without waiting for the replies.
        servidor->demorar("cargarsorteos.php", 300);
        QVERIFY(d->abrir(false));
        auto_calcular* v = d->dialogo();
        QCOMPARE(v->windowTitle(), QStringLiteral("Auto-premiación"));
        QCOMPARE(d->mensaje()->text(), QStringLiteral("Cargando Sorteos..."));

        QCOMPARE(encabezados(d->tabla("tableWidget_juegos")), QStringList({"Juego", "Auto"}));
        QCOMPARE(d->tabla("tableWidget_juegos")->columnWidth(0), 130);
        QCOMPARE(d->tabla("tableWidget_juegos")->columnWidth(1), 50);
        QCOMPARE(encabezados(d->tabla("tableWidget_resultados")),
                 QStringList({"Sorteo", "Resultado", "Hora Calc"}));
        QCOMPARE(d->tabla("tableWidget_resultados")->columnWidth(0), 160);
        QCOMPARE(d->tabla("tableWidget_resultados")->columnWidth(1), 110);
        QCOMPARE(encabezados(d->tabla("tableWidget_falta")), QStringList({"Sorteos\npor premiar"}));
        QCOMPARE(d->tabla("tableWidget_falta")->columnWidth(0), 160);
        QCOMPARE(encabezados(d->tabla("tableWidget_txt")), QStringList({"Archivo"}));
        QCOMPARE(d->tabla("tableWidget_txt")->columnWidth(0), 230);

        QLineEdit* contador = lineEdit("lineEdit_contador");
        QCOMPARE(contador->alignment(), Qt::AlignCenter);
        QVERIFY(contador->isReadOnly());
        QCOMPARE(contador->focusPolicy(), Qt::NoFocus);
        QLineEdit* hora = lineEdit("lineEdit_hora");
        QVERIFY(hora->alignment() & Qt::AlignRight);
        QVERIFY(hora->isReadOnly());
        QCOMPARE(hora->focusPolicy(), Qt::NoFocus);
        QTableWidget* juegos = d->tabla("tableWidget_juegos");
        QCOMPARE(juegos->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(juegos->selectionBehavior(), QAbstractItemView::SelectRows);
        QTableWidget* txt = d->tabla("tableWidget_txt");
        QCOMPARE(txt->selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(!txt->showGrid());
        QVERIFY(!txt->isCornerButtonEnabled());
        QCOMPARE(d->tabla("tableWidget_falta")->selectionMode(), QAbstractItemView::MultiSelection);
        for (const char* t : {"tableWidget_juegos", "tableWidget_txt", "tableWidget_resultados"})
            QCOMPARE(d->tabla(t)->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(d->info()->isReadOnly());
        auto* salir = v->findChild<QPushButton*>("pushButton_salir");
        QCOMPARE(salir->text(), QStringLiteral("Salir"));
        QCOMPARE(salir->focusPolicy(), Qt::NoFocus);

        // The intervals are sorted before comparing, so the order of the children does not matter.
        // The 10 s timer is in the list although abrir() stopped it, because a stopped timer keeps
        // its interval.
        QVector<int> intervalos;
        for (QTimer* t : v->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            intervalos << t->interval();
        std::sort(intervalos.begin(), intervalos.end());
        QCOMPARE(intervalos, QVector<int>({200, 1000, 10000}));

        // No indicator before the draw list.
        v->mhora();
        QCOMPARE(contador->text(), QString());

        // The clock reply and the delayed draw list, in either order.
        QVERIFY(d->esperarRespuestas(2));
        QCOMPARE(d->columna("tableWidget_juegos", 0), QStringList({"Fauna", "Granja", "Triple"}));
        QCOMPARE(d->columna("tableWidget_juegos", 1), QStringList({"X", "X", ""}));
        // One entry for each draw, made of game name and draw name, while the games table has a
        // single row for Fauna's three draws.
        QCOMPARE(d->columna("tableWidget_falta", 0),
                 QStringList({"Fauna-08:00 AM", "Fauna-09:00 AM", "Fauna-10:00 AM",
                              "Granja-08:30 AM", "Triple-08:15 AM"}));
        QCOMPARE(d->mensaje()->text(), QString());
        QCOMPARE(servidor->peticionesDe("cargarsorteos.php").size(), 1);
        QVERIFY(servidor->ultimaConsulta("cargarsorteos.php").isEmpty());
        QCOMPARE(servidor->peticionesDe("datetime.php").size(), 1);
        QVERIFY(servidor->ultimaConsulta("datetime.php").isEmpty());

        // The bar moves through four places and back, so the seventh frame equals the first. The
        // loop never returns to the event loop, so no timer can add a frame in between.
        QStringList marcos;
        for (int i = 0; i < 7; ++i) {
            v->mhora();
            marcos << contador->text();
        }
        QCOMPARE(marcos, QStringList({"|...", ".|..", "..|.", "...|", "..|.", ".|..", "|..."}));
    }

    void reloj()
    {
        preparar();
        // Made invalid first, so that a valid time afterwards can only have been set by opening
        // the dialog.
        horaServidor = QTime();
        QVERIFY(d->abrir());
        // Opening sets the shared clock to this computer's time.
        QVERIFY(horaServidor.isValid());
        QVERIFY(qAbs(horaServidor.secsTo(QTime::currentTime())) < 5);
        horaServidor = QTime(13, 5, 7);
        d->dialogo()->mhora();
        // The hour is on twelve hours without a leading zero, so 13:05:07 reads 1:05:07 pm. The
        // separators differ between this case and the next: colons at second 7, semicolons at
        // second 8.
        QCOMPARE(lineEdit("lineEdit_hora")->text(), QStringLiteral("1:05:07 pm"));
        horaServidor = QTime(9, 0, 8);
        d->dialogo()->mhora();
        QCOMPARE(lineEdit("lineEdit_hora")->text(), QStringLiteral("9;00;08 am"));
        // And the 1 s timer runs it.
        horaServidor = QTime(21, 40, 11);
        QTRY_COMPARE(lineEdit("lineEdit_hora")->text(), QStringLiteral("9:40:11 pm"));
    }

    // The clock's large figures are whole, not cut at their top, in every theme.
    void relojEntero_data()
    {
        QTest::addColumn<QString>("clave");
        // One row for each theme; the empty key is the platform's own look and gets a readable row
        // name.
        for (const QString& c : clavesTemas())
            QTest::newRow(c.isEmpty() ? "plataforma" : qPrintable(c)) << c;
    }

    void relojEntero()
    {
        QFETCH(QString, clave);
        // Set before the dialog is created, so the window is built and laid out under the theme
        // being tested.
        ponerTema(clave);
        preparar();
        QVERIFY(d->abrir());
        // A two-digit hour, so the clock shows all six of its figures.
        horaServidor = QTime(12, 58, 58);
        d->dialogo()->mhora();
        // Lets pending layout and paint events run before the field is measured.
        QApplication::processEvents();
        QLineEdit* hora = lineEdit("lineEdit_hora");
        QCOMPARE(hora->text(), QStringLiteral("12;58;58 pm"));
        const QStringList propio = cifraCortada(hora);
        QVERIFY2(maximizar1366(d->dialogo()), "the window does not fit a 1366x768 screen");
        const QStringList maximo = cifraCortada(hora);
        // Both measurements are kept and the theme put back before comparing, because a failing
        // QCOMPARE leaves the function at once.
        ponerTema(QString());
        QCOMPARE(propio, QStringList());
        QCOMPARE(maximo, QStringList());
    }

    void relojSinRespuesta_data()
    {
        QTest::addColumn<bool>("vacia");
        QTest::newRow("respuesta vacia") << true;
        QTest::newRow("error HTTP") << false;
    }

    void relojSinRespuesta()
    {
        QFETCH(bool, vacia);
        // The clock's script is left out: one row then registers an empty body, the other leaves
        // it without any reply. Both must end in the same message box.
        preparar({"datetime.php"});
        if (vacia)
            servidor->responder("datetime.php", "");
        // Armed before opening, because the box appears while abrir() is still waiting for its
        // replies.
        respondedor.responder();
        QVERIFY(d->abrir());
        QVERIFY(respondedor.esperar());
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Atensión"));
        QCOMPARE(respondedor.ultima().texto,
                 QStringLiteral("No se pudo sincronizar el reloj con el Servidor"));
        QCOMPARE(respondedor.ultima().botones, QStringList({"OK"}));
        // A failed clock does not hold back the draw list: Fauna, Granja and Triple are all there.
        QCOMPARE(d->tabla("tableWidget_juegos")->rowCount(), 3);
    }

    // A missing draw list clears the loading message and leaves the games table empty, so the
    // indicator stays blank and the script queue has nothing to start.
    void sorteosSinRespuesta()
    {
        preparar({"cargarsorteos.php"});
        respondedor.responder();
        QVERIFY(d->abrir());
        QCOMPARE(respondedor.ultima().titulo, QStringLiteral("Error"));
        QCOMPARE(
            respondedor.ultima().texto,
            QStringLiteral("No hubo respuesta del servidor\nNo se pudieron cargar los Sorteos"));
        QCOMPARE(d->mensaje()->text(), QString());
        QCOMPARE(d->tabla("tableWidget_juegos")->rowCount(), 0);
        d->dialogo()->mhora();
        QCOMPARE(lineEdit("lineEdit_contador")->text(), QString());
        // The tick still asks for results, and starts nothing.
        QVERIFY(d->tic());
        QCOMPARE(servidor->peticionesDe("cargarresultados.php").size(), 1);
        QCOMPARE(d->proceso()->state(), QProcess::NotRunning);
        QVERIFY(InterpreteFalso::llamadas().isEmpty());
    }

    // The draw list: no answer gets the error box and lists nothing; an answer lists only
    // lines of eight fields, whatever they hold.
    void sorteosHostiles_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<bool>("caja");
        QTest::addColumn<QStringList>("juegos");
        QTest::addColumn<QStringList>("pendientes");
        // A good line placed first in several rows, so that the test also shows a bad line does
        // not cost its neighbours.
        const QByteArray linea = lineaSorteo("01", "Fauna", "101", "08:00 AM", "X", "fauna");
        const QStringList fauna{"Fauna"};
        const QStringList ninguno;
        // The cut line has four fields, "01", "Fauna", "102" and "09:0", so only the whole line
        // before it is listed.
        QTest::newRow("linea cortada") << linea + "01,Fauna,102,09:0" << 200 << int(entera) << false
                                       << fauna << QStringList{"Fauna-08:00 AM"};
        // The length is given because a byte array built from a plain literal would stop at the
        // NUL. The second line has its eight comma-separated fields and must still not be listed.
        QTest::newRow("nul en medio")
            << linea + QByteArray("01,Fau\0na,102,09:00 AM,,A,X,fauna\n", 34) << 200 << int(entera)
            << false << fauna << QStringList{"Fauna-08:00 AM"};
        // Codes and times are taken as text. The pending entry joins the second and fourth fields,
        // which gives "Letras-zz".
        QTest::newRow("no son numeros")
            << QByteArray("xx,Letras,yy,zz,aa,A,X,letras\n") << 200 << int(entera) << false
            << QStringList{"Letras"} << QStringList{"Letras-zz"};
        QTest::newRow("inf y nan")
            << QByteArray("inf,nan,inf,nan,inf,A,X,nan\n") << 200 << int(entera) << false
            << QStringList{"nan"} << QStringList{"nan-nan"};
        // An oversized body still counts as an answer: no error box, and no rows either.
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << false << ninguno
                               << ninguno;
        QTest::newRow("solo salto")
            << QByteArray("\n") << 200 << int(entera) << false << ninguno << ninguno;
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada")
            << sorteosDePrueba() << 200 << int(estancada) << true << ninguno << ninguno;
    }

    void sorteosHostiles()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(bool, caja);
        QFETCH(QStringList, juegos);
        QFETCH(QStringList, pendientes);
        preparar({"cargarsorteos.php"});
        // Registered after preparar(), which left this script out, and before the dialog opens,
        // because opening is what asks for the list.
        servirHostil(*servidor, QStringLiteral("cargarsorteos.php"), cuerpo, estado, entrega);
        // Armed only for rows that expect a box; in the others a box would be an error.
        if (caja)
            respondedor.responder();
        QVERIFY(d->abrir());
        // The number of cut replies must agree with the kind of delivery: some when the delivery
        // is one that gets cut, none otherwise.
        QCOMPARE(d->cortadas() > 0, seCorta(entrega));
        if (caja) {
            QVERIFY(respondedor.esperar());
            QCOMPARE(respondedor.ultima().texto,
                     QStringLiteral("No hubo respuesta del servidor\nNo se pudieron cargar los "
                                    "Sorteos"));
        }
        QCOMPARE(d->columna("tableWidget_juegos", 0), juegos);
        QCOMPARE(d->columna("tableWidget_falta", 0), pendientes);
        QCOMPARE(d->mensaje()->text(), QString());
    }

    // The results list: no answer greys the table out and keeps the rows shown; an answer
    // replaces them with its lines of eight fields.
    void resultadosHostiles_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<bool>("responde");
        QTest::addColumn<QStringList>("resultados");
        QTest::addColumn<QStringList>("horas");
        // What the first, good reply leaves in the table. The row without an answer expects
        // exactly this to survive.
        const QStringList previos{"05-Jaguar"};
        const QStringList ninguno;
        // The second line ends in the middle of its time and is dropped. From the first, "12" and
        // "Leon" give "12-Leon", and 09:04:00 is shown as "9:04 am".
        QTest::newRow("linea cortada")
            << QByteArray("01,Fauna,,102,09:00 AM,12,Leon,09:04:00\n01,Fauna,,103,10:0") << 200
            << int(entera) << true << QStringList{"12-Leon"} << QStringList{"9:04 am"};
        QTest::newRow("nul en medio")
            << QByteArray("01,Fauna,,102,09:00 AM,12,Leon,09:04:00\n01,Fa\0una,,103,10:00 AM,"
                          "05,Jaguar,10:04:00\n",
                          78)
            << 200 << int(entera) << true << QStringList{"12-Leon"} << QStringList{"9:04 am"};
        // Number and name are shown as they come, but "zz" is not a time, so its cell is empty.
        QTest::newRow("no son numeros")
            << QByteArray("01,Fauna,,102,09:00 AM,xx,yy,zz\n") << 200 << int(entera) << true
            << QStringList{"xx-yy"} << QStringList{""};
        QTest::newRow("inf y nan")
            << QByteArray("01,Fauna,,102,09:00 AM,inf,nan,nan\n") << 200 << int(entera) << true
            << QStringList{"inf-nan"} << QStringList{""};
        // No usable line in an answer empties the table, which stays enabled; only a missing
        // answer disables it.
        QTest::newRow("50 MB") << cuerpoEnorme() << 200 << int(entera) << true << ninguno
                               << ninguno;
        QTest::newRow("solo salto")
            << QByteArray("\n") << 200 << int(entera) << true << ninguno << ninguno;
        // The no-answer path, once: every network fault is in tests/core/tst_fallasred.cpp.
        QTest::newRow("estancada") << resultadosDePrueba << 200 << int(estancada) << false
                                   << previos << QStringList{"8:04 am"};
    }

    void resultadosHostiles()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(int, entrega);
        QFETCH(bool, responde);
        QFETCH(QStringList, resultados);
        QFETCH(QStringList, horas);
        preparar();
        QVERIFY(d->abrir());
        // The first tick loads a good reply, so there is a known row in the table for the hostile
        // reply to replace or leave alone.
        QVERIFY(d->tic());
        QCOMPARE(d->columna("tableWidget_resultados", 1), QStringList{"05-Jaguar"});
        // Takes the place of the reply registered by preparar() from the next tick on.
        servirHostil(*servidor, QStringLiteral("cargarresultados.php"), cuerpo, estado, entrega);
        QVERIFY(d->tic());
        QCOMPARE(d->cortadas() > 0, seCorta(entrega));
        QCOMPARE(d->tabla("tableWidget_resultados")->isEnabled(), responde);
        QCOMPARE(d->columna("tableWidget_resultados", 1), resultados);
        QCOMPARE(d->columna("tableWidget_resultados", 2), horas);
    }

    // An empty draw list with a good status differs from a failed request: no box appears and the
    // loading message stays until the next tick clears it. With no draws there is no indicator and
    // no script to start.
    void sorteosVacios()
    {
        preparar({"cargarsorteos.php"});
        servidor->responder("cargarsorteos.php", "");
        QVERIFY(d->abrir());
        QCOMPARE(d->mensaje()->text(), QStringLiteral("Cargando Sorteos..."));
        d->dialogo()->mhora();
        QCOMPARE(lineEdit("lineEdit_contador")->text(), QString());
        QVERIFY(d->tic());
        QCOMPARE(d->mensaje()->text(), QString());
        QVERIFY(InterpreteFalso::llamadas().isEmpty());
    }

    // One row and one queue entry per game name, with its first line's flag and script;
    // stale result files of automatic games go, others stay.
    void listaDeSorteos()
    {
        preparar({"cargarsorteos.php"});
        // Besides two good games, the reply holds an empty line, a second Fauna line with another
        // flag and script, and a line of seven fields. The empty line and the short one are
        // dropped, and Fauna's second line adds only a pending draw.
        servidor->responder("cargarsorteos.php",
                            lineaSorteo("01", "Fauna", "101", "08:00 AM", "X", "fauna") + "\n" +
                                lineaSorteo("01", "Fauna", "102", "09:00 AM", "", "otro") +
                                "01,Corta,103,10:00 AM,,A,X\n" +
                                lineaSorteo("03", "Triple", "301", "08:15 AM", "", "triple"));
        // fauna.txt belongs to the automatic script in use and is deleted on loading. otro.txt is
        // named only by Fauna's second line, whose script is not taken, and triple.txt belongs to
        // a manual game, so both stay.
        escribirResultados("fauna.txt", {"01,101,05"});
        escribirResultados("otro.txt", {"01,101,05"});
        escribirResultados("triple.txt", {"03,301,123"});
        servidor->demorar("cargarsorteos.php", 200);
        QVERIFY(d->abrir());
        QCOMPARE(d->columna("tableWidget_juegos", 0), QStringList({"Fauna", "Triple"}));
        QCOMPARE(d->columna("tableWidget_juegos", 1), QStringList({"X", ""}));
        // Fauna's second line still counts here: a draw is pending whatever the flag on its line.
        QCOMPARE(d->columna("tableWidget_falta", 0),
                 QStringList({"Fauna-08:00 AM", "Fauna-09:00 AM", "Triple-08:15 AM"}));
        QVERIFY(!QFile::exists("fauna.txt"));
        QVERIFY(QFile::exists("otro.txt"));
        QVERIFY(QFile::exists("triple.txt"));

        // The manual game's file is neither read nor deleted by the awarding pass.
        QVERIFY(d->tic());
        QVERIFY(d->esperarScript());
        // A single start shows that Fauna is queued under the script of its first line and that
        // Triple is not queued.
        QCOMPARE(InterpreteFalso::llamadas(), QStringList({"fauna.py"}));
        QVERIFY(QFile::exists("triple.txt"));
        QVERIFY(sinPremios());
    }

    // With one automatic game the ticks alternate: the first starts the script, the second closes
    // the process and clears the message, the third starts the same script again.
    void unJuegoAutomatico()
    {
        preparar({"cargarsorteos.php"});
        servidor->responder("cargarsorteos.php",
                            lineaSorteo("01", "Fauna", "101", "08:00 AM", "X", "fauna") +
                                lineaSorteo("03", "Triple", "301", "08:15 AM", "", "triple"));
        QVERIFY(d->abrir());
        // Taken once and used over several ticks, since the dialog runs its scripts through the
        // same process object.
        QProcess* p = d->proceso();
        QVERIFY(d->tic());
        QCOMPARE(d->mensaje()->text(), QStringLiteral("Ejecutando fauna.py"));
        QCOMPARE(p->program(), QStringLiteral("python"));
        QCOMPARE(p->arguments(), QStringList({"fauna.py"}));
        QVERIFY(d->esperarScript());
        // A process that has ended stays open as a device until it is closed, and the next tick is
        // what closes it.
        QVERIFY(p->isOpen());
        QVERIFY(d->tic());
        QCOMPARE(d->mensaje()->text(), QString());
        QVERIFY(!p->isOpen());
        QVERIFY(d->tic());
        QVERIFY(d->esperarScript());
        QCOMPARE(d->mensaje()->text(), QStringLiteral("Ejecutando fauna.py"));
        QCOMPARE(InterpreteFalso::llamadas(), QStringList({"fauna.py", "fauna.py"}));
        // Each of the three ticks asks for results, whether or not it starts a script.
        QCOMPARE(servidor->peticionesDe("cargarresultados.php").size(), 3);
    }

    void tresJuegosAutomaticos()
    {
        preparar({"cargarsorteos.php"});
        // M has no flag and stands between B and C, so the queue must pass over it without losing
        // a turn.
        servidor->responder("cargarsorteos.php", lineaSorteo("01", "A", "1", "8", "X", "a") +
                                                     lineaSorteo("02", "B", "1", "8", "X", "b") +
                                                     lineaSorteo("09", "M", "1", "8", "", "m") +
                                                     lineaSorteo("03", "C", "1", "8", "X", "c"));
        QVERIFY(d->abrir());
        QStringList mensajes;
        // Seven ticks cover a whole round of three scripts, each with a start and a closing tick,
        // plus the start of the next round, which goes back to a.py.
        for (int tic = 0; tic < 7; ++tic) {
            QVERIFY(d->tic());
            QVERIFY(d->esperarScript());
            mensajes << d->mensaje()->text();
        }
        QCOMPARE(mensajes, QStringList({"Ejecutando a.py", "", "Ejecutando b.py", "",
                                        "Ejecutando c.py", "", "Ejecutando a.py"}));
        QCOMPARE(InterpreteFalso::llamadas(), QStringList({"a.py", "b.py", "c.py", "a.py"}));
    }

    // A script still running at the next tick is ended there.
    void scriptQueNoTermina()
    {
        QProcess* p = scriptDormido();
        QVERIFY2(p, "the first tick's script did not start");
        // The script writes its log line in a process of its own, some time after it has started,
        // so the check is repeated until the line is there.
        QTRY_COMPARE(InterpreteFalso::llamadas(), QStringList({"fauna.py"}));
        QCOMPARE(p->state(), QProcess::Running);
        // This is the closing half of the pair: it ends the sleeping script and starts nothing.
        QVERIFY(d->tic());
        QCOMPARE(p->state(), QProcess::NotRunning);
        QVERIFY(!p->isOpen());
        QVERIFY(d->tic());
        // The queue has moved on: a script that had to be ended is not tried again before the next
        // game has its turn.
        QCOMPARE(p->arguments(), QStringList({"granja.py"}));
        QVERIFY(d->esperarScript());
        QCOMPARE(InterpreteFalso::llamadas(), QStringList({"fauna.py", "granja.py"}));
    }

    void sinJuegoAutomatico()
    {
        preparar({"cargarsorteos.php"});
        // Triple has no flag and Otro a small "x". Only a capital "X" makes a game automatic, so
        // nothing is queued.
        servidor->responder("cargarsorteos.php",
                            lineaSorteo("03", "Triple", "301", "08:15 AM", "", "triple") +
                                lineaSorteo("04", "Otro", "401", "09:15 AM", "x", "otro"));
        QVERIFY(d->abrir());
        // Written after the dialog has loaded its list, so what is tested is that the ticks leave
        // these files alone, not the deletion done on loading.
        escribirResultados("triple.txt", {"03,301,123"});
        escribirResultados("otro.txt", {"04,401,12"});
        for (int tic = 0; tic < 3; ++tic)
            QVERIFY(d->tic());
        QCOMPARE(d->proceso()->state(), QProcess::NotRunning);
        QVERIFY(InterpreteFalso::llamadas().isEmpty());
        QVERIFY(QFile::exists("triple.txt"));
        QVERIFY(QFile::exists("otro.txt"));
        QCOMPARE(servidor->peticionesDe("cargarresultados.php").size(), 3);
        QVERIFY(sinPremios());
    }

    void resultados()
    {
        preparar({"cargarresultados.php"});
        // The first three full lines become rows, and the empty one is skipped. Triple has no
        // result name, so its cell is "123" without a dash. "mal" is not a time and leaves its
        // cell empty. Granja's line has six fields and is dropped, so its draw stays pending.
        servidor->responder("cargarresultados.php", "01,Fauna,,101,08:00 AM,05,Jaguar,08:04:09\n"
                                                    "\n"
                                                    "03,Triple,X,301,08:15 AM,123,,20:15:00\n"
                                                    "09,Nueve,,901,07:00 AM,33,Treinta,mal\n"
                                                    "02,Granja,,201,08:30 AM,01\n");
        QVERIFY(d->abrir());
        QVERIFY(d->tic());
        QTableWidget* t = d->tabla("tableWidget_resultados");
        QVERIFY(t->isEnabled());
        QCOMPARE(d->columna("tableWidget_resultados", 0),
                 QStringList({"Fauna 08:00 AM", "Triple 08:15 AM", "Nueve 07:00 AM"}));
        QCOMPARE(d->columna("tableWidget_resultados", 1),
                 QStringList({"05-Jaguar", "123", "33-Treinta"}));
        QCOMPARE(d->columna("tableWidget_resultados", 2), QStringList({"8:04 am", "8:15 pm", ""}));
        // The draw of no listed game leaves the pending list alone.
        QCOMPARE(d->columna("tableWidget_falta", 0),
                 QStringList({"Fauna-09:00 AM", "Fauna-10:00 AM", "Granja-08:30 AM"}));

        // No answer: the table greys out and keeps its rows.
        preparar({"cargarresultados.php"});
        // An empty body is treated as no answer, unlike the lone line end further on.
        servidor->responder("cargarresultados.php", "");
        QVERIFY(d->tic());
        QVERIFY(!t->isEnabled());
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(d->tabla("tableWidget_falta")->rowCount(), 3);

        // A lone line end is a list with nothing in it.
        servidor->responder("cargarresultados.php", "\n");
        QVERIFY(d->tic());
        QVERIFY(t->isEnabled());
        QCOMPARE(t->rowCount(), 0);
        // All five draws are back, so the pending list is worked out again from each answer rather
        // than only shortened.
        QCOMPARE(d->tabla("tableWidget_falta")->rowCount(), 5);
    }

    void resultadosSinRespuesta()
    {
        preparar();
        QVERIFY(d->abrir());
        QVERIFY(d->tic());
        QCOMPARE(d->tabla("tableWidget_resultados")->rowCount(), 1);
        servidor.reset(); // nobody answers now
        // The tick still completes, because a failed request also counts as a reply.
        QVERIFY(d->tic());
        QVERIFY(!d->tabla("tableWidget_resultados")->isEnabled());
        QCOMPARE(d->tabla("tableWidget_resultados")->rowCount(), 1);
        // The pending list keeps its four entries too: without an answer nothing is worked out
        // again.
        QCOMPARE(d->tabla("tableWidget_falta")->rowCount(), 4);
    }

    // A new day clears the shown results before asking for the new ones.
    void cambioDeDia()
    {
        preparar();
        QVERIFY(d->abrir());
        QVERIFY(d->tic());
        QCOMPARE(d->tabla("tableWidget_resultados")->rowCount(), 1);
        // Tomorrow's date differs from the day of the rows shown, which is what makes the next
        // request clear them.
        fechaActual = QDate::currentDate().addDays(1);
        // Holds the reply back so the table can be seen empty before the new rows arrive.
        servidor->demorar("cargarresultados.php", 300);
        const int antes = d->respuestas();
        d->dialogo()->cargarResultados();
        // Checked straight after the call, before any reply can be handled: the rows go when the
        // request is sent, not when it is answered.
        QCOMPARE(d->tabla("tableWidget_resultados")->rowCount(), 0);
        QVERIFY(d->esperarRespuestas(antes + 1));
        QCOMPARE(d->tabla("tableWidget_resultados")->rowCount(), 1);
    }

    // A results reply that comes after a later one has been applied is an older state:
    // the draws awarded since would show as pending again.
    void resultadosTardios()
    {
        preparar({"cargarresultados.php"});
        // Shared by the test and the reply function. The function is kept by the server, which
        // outlives this test's local variables, so it holds its own reference; the counter is
        // atomic because the function may run on another thread.
        auto pedidos = std::make_shared<std::atomic<int>>(0);
        servidor->responderCon("cargarresultados.php", [pedidos](const PeticionRegistrada&) {
            // The first request is held for 400 ms and then gets an empty list; later ones get the
            // real result at once, so the replies arrive in the opposite order to the requests.
            if (++*pedidos == 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                return QByteArray("\n");
            }
            return QByteArray(resultadosDePrueba);
        });
        QVERIFY(d->abrir());
        const int antes = d->respuestas();
        d->dialogo()->cargarResultados();
        // The second request must not leave until the first has reached the server, or either of
        // them could be the one held back.
        QTRY_COMPARE(pedidos->load(), 1);
        d->dialogo()->cargarResultados();
        QVERIFY(d->esperarRespuestas(antes + 2));
        // Had the late empty list been applied, the table would have no rows and all five draws
        // would be pending.
        QCOMPARE(d->columna("tableWidget_resultados", 0), QStringList({"Fauna 08:00 AM"}));
        QCOMPARE(d->tabla("tableWidget_falta")->rowCount(), 4);
    }

    void reglaDeFecha_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        // The award line is a good one for a pending draw, so only yesterday's date can be the
        // reason for not sending it.
        QTest::newRow("ayer") << (QDate::currentDate().addDays(-1).toString("yyyy-MM-dd") +
                                  "\n01,102,07\n")
                                     .toLatin1();
        QTest::newRow("solo la fecha")
            << (QDate::currentDate().toString("yyyy-MM-dd") + "\n").toLatin1();
        QTest::newRow("vacio") << QByteArray();
    }

    void reglaDeFecha()
    {
        QFETCH(QByteArray, contenido);
        preparar();
        QVERIFY(d->abrir());
        escribirArchivo("fauna.txt", contenido);
        // Runs the pass over the files alone, without a tick, so no script is started and the file
        // is the one just written.
        d->dialogo()->calcular();
        QVERIFY(!QFile::exists("fauna.txt"));
        QVERIFY(sinPremios());
    }

    // Two new results of two games, in game order; the reported draw, the empty number
    // and the short line send nothing; a draw of no listed game goes with an empty label.
    void premiar()
    {
        preparar();
        QVERIFY(d->abrir());
        // Brings in the server's results, so the dialog knows that draw 101 is already reported
        // and skips its line in the file.
        QVERIFY(d->tic());
        QVERIFY(d->esperarScript());
        // Granja's file is written before Fauna's, yet Fauna must come first below: the order is
        // that of the games, not of the files.
        escribirResultados("granja.txt", {"02,201,12"});
        // Of the four lines only the last is sent: 101 is reported, 103 has no number, and the
        // third has two fields.
        escribirResultados("fauna.txt", {"01,101,05", "01,103,", "01,102", "01,102,07"});
        horaServidor = QTime(14, 7, 0);
        const int antes = d->respuestas();
        d->dialogo()->calcular();
        QVERIFY(d->esperarRespuestas(antes + 2));
        // Each award writes two lines, a heading with the time (14:07 becomes 2:07 pm) and the
        // draw's label from the draw list with its number.
        QCOMPARE(d->lineasInfo(), QStringList({"<2:07 pm> Premiando :", "Fauna-09:00 AM -> 07",
                                               "<2:07 pm> Premiando :", "Granja-08:30 AM -> 12"}));
        QCOMPARE(consultasPremio(), QStringList({"&j=01&s=102&a=07", "&j=02&s=201&a=12"}));
        QVERIFY(servidor->peticionesDe("autopremiar.php")
                    .at(0)
                    .ruta.endsWith("/Solvira/SolviraSU/autopremiar.php"));
        // Each file goes once it has been read, so the next pass cannot send its awards again.
        QVERIFY(!QFile::exists("fauna.txt"));
        QVERIFY(!QFile::exists("granja.txt"));

        // No listed game has code 07, so the label is empty, but the award is still sent with the
        // codes from the file.
        escribirResultados("fauna.txt", {"07,701,33"});
        d->dialogo()->calcular();
        QVERIFY(d->esperarRespuestas(antes + 3));
        // Skips the four lines of the first two awards.
        QCOMPARE(d->lineasInfo().mid(4), QStringList({"<2:07 pm> Premiando :", " -> 33"}));
        QCOMPARE(consultasPremio().last(), QStringLiteral("&j=07&s=701&a=33"));
    }

    // A result file as a script might leave it: only whole lines of three fields under
    // today's date are awarded, and the file goes whatever it held.
    void archivoHostil_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("premios");
        const QByteArray hoy = QDate::currentDate().toString("yyyy-MM-dd").toLatin1();
        // The last line stops after two fields, so only draw 102 is awarded.
        QTest::newRow("linea cortada")
            << hoy + "\n01,102,07\n01,10" << QStringList{"&j=01&s=102&a=07"};
        // The carriage returns must be dropped both from the date, or it would not match today,
        // and from the number, or the query would not end in "07".
        QTest::newRow("fin de linea CR LF") << hoy + "\r\n01,102,07\r\n"
                                            << QStringList{"&j=01&s=102&a=07"};
        // The fields are not checked for being numbers, only encoded: "y+y" travels as "y%2By" and
        // "z&z" as "z%26z".
        QTest::newRow("no son numeros") << hoy + "\nxx,y+y,z&z\n"
                                        << QStringList{"&j=xx&s=y%2By&a=z%26z"};
        QTest::newRow("50 MB") << cuerpoEnorme() << QStringList();
        QTest::newRow("solo salto") << QByteArray("\n") << QStringList();
        QTest::newRow("otro dia") << QByteArray("2001-01-01\n01,102,07\n") << QStringList();
    }

    void archivoHostil()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, premios);
        preparar();
        QVERIFY(d->abrir());
        QVERIFY(d->tic());
        QVERIFY(d->esperarScript());
        {
            // The inner block closes the file before the dialog reads it, so the whole content is
            // on disk.
            QFile archivo("fauna.txt");
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            QCOMPARE(archivo.write(contenido), qint64(contenido.size()));
        }
        const int antes = d->respuestas();
        d->dialogo()->calcular();
        QVERIFY(d->esperarRespuestas(antes + premios.size()));
        // sinPremios() stands on the left so that it runs in every row. Its extra request gives an
        // unwanted award time to show up; its result matters only where no award is expected.
        QVERIFY(sinPremios() || !premios.isEmpty());
        QCOMPARE(consultasPremio(), premios);
        QVERIFY(!QFile::exists("fauna.txt"));
    }

    // A result file that is there but cannot be opened (a dangling link: the tests run as
    // root, who opens anything else) is deleted all the same, and awards nothing.
    void archivoQueNoAbreSeBorra()
    {
        preparar();
        QVERIFY(d->abrir());
        QVERIFY(d->tic());
        QVERIFY(d->esperarScript());
        QVERIFY(QFile::link("no-existe.txt", "fauna.txt"));
        // Asks about the link itself, because QFile::exists() follows it and would say false for a
        // dangling link even while the link is there.
        QVERIFY(QFileInfo("fauna.txt").isSymLink());
        d->dialogo()->calcular();
        QVERIFY2(!QFileInfo("fauna.txt").isSymLink(), "the unreadable result file was kept");
        QCOMPARE(consultasPremio(), QStringList());
    }

    // Through the tick: the file the script wrote is read at the next tick.
    void premiarEnElTic()
    {
        preparar();
        QVERIFY(d->abrir());
        // The fake script copies this file to fauna.txt, as a real one would write its results.
        escribirResultados("fauna.fuente", {"01,102,07"});
        // Holds the script until fauna.seguir exists, so that it cannot write its results before
        // the first tick has made its pass over the files.
        escribirArchivo("fauna.esperar", "");
        QVERIFY(d->tic());
        // Released only after the first tick has finished without awards.
        escribirArchivo("fauna.seguir", "");
        QVERIFY(d->esperarScript());
        QVERIFY(QFile::exists("fauna.txt"));
        // Waits for two replies, the results and the one award read from the file.
        QVERIFY(d->tic(1));
        QVERIFY(!QFile::exists("fauna.txt"));
        QCOMPARE(consultasPremio(), QStringList({"&j=01&s=102&a=07"}));
    }

    void nombreDeScriptFuera_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("carpeta") << "sub/fauna";
        QTest::newRow("subir") << "../fauna";
        // A marker the test replaces with a real path, since the directory it works in is not
        // known when the rows are made.
        QTest::newRow("absoluto") << "<absoluto>";
        // A name with a leading dash would reach the interpreter as an option instead of a file.
        QTest::newRow("opcion") << "-c";
    }

    // A script name from the server that is not a bare file name gets no queue entry, and
    // no file of it is read or deleted.
    void nombreDeScriptFuera()
    {
        QFETCH(QString, script);
        // The test works two folders down, so "../fauna" still falls inside the test's own tree,
        // and the third folder gives "sub/fauna" a place to exist.
        QVERIFY(QDir().mkpath("sub/sub/sub"));
        QDir::setCurrent("sub/sub");
        // The working directory has changed, so the server file is written again for the dialog
        // opened from here.
        servidor->escribirArchivoServidor();
        if (script == "<absoluto>")
            script = QDir::currentPath() + "/sub/fauna";
        preparar({"cargarsorteos.php"});
        servidor->responder("cargarsorteos.php",
                            lineaSorteo("01", "Fauna", "102", "09:00 AM", "X", script));
        const QString archivo = script + ".txt";
        // Today's date and a pending draw: if the dialog did read this file, an award would be
        // sent.
        escribirResultados(archivo, {"01,102,07"});
        QVERIFY(d->abrir());
        // The game is still shown as automatic; only its place in the script queue is refused.
        QCOMPARE(d->columna("tableWidget_juegos", 1), QStringList({"X"}));
        QVERIFY(QFile::exists(archivo));
        QVERIFY(d->tic());
        QCOMPARE(d->proceso()->state(), QProcess::NotRunning);
        QVERIFY(InterpreteFalso::llamadas().isEmpty());
        d->dialogo()->calcular();
        QVERIFY(QFile::exists(archivo));
        QVERIFY(sinPremios());
    }

    void valoresCodificados()
    {
        preparar();
        QVERIFY(d->abrir());
        // The first line tries to add a second draw parameter to the query. Encoded, "01&s=999"
        // stays one value, "01%26s%3D999".
        escribirResultados("fauna.txt", {"01&s=999,1=1,05#x", "0+1,10%,07"});
        const int antes = d->respuestas();
        d->dialogo()->calcular();
        QVERIFY(d->esperarRespuestas(antes + 2));
        // In sorted order "0%2B1" comes before "01%26", because the percent sign sorts before the
        // digit 1.
        QCOMPARE(consultasPremio(),
                 QStringList({"&j=0%2B1&s=10%25&a=07", "&j=01%26s%3D999&s=1%3D1&a=05%23x"}));
    }

    // Game "1" draw "23" is not game "12" draw "3", which the server reports.
    void codigosComparadosAparte()
    {
        preparar({"cargarsorteos.php", "cargarresultados.php"});
        // Joined without a separator, both pairs of codes would read "123", so the report for game
        // 12 would hide the draw of game 1.
        servidor->responder("cargarsorteos.php", lineaSorteo("1", "Uno", "23", "X", "X", "uno"));
        servidor->responder("cargarresultados.php", "12,Doce,,3,Y,09,Nueve,10:00:00\n");
        QVERIFY(d->abrir());
        QVERIFY(d->tic());
        QVERIFY(d->esperarScript());
        QCOMPARE(d->columna("tableWidget_falta", 0), QStringList({"Uno-X"}));
        // The first line is a pending draw and is sent; the second is the one the server reports,
        // so one award reply is expected.
        escribirResultados("uno.txt", {"1,23,09", "12,3,09"});
        const int antes = d->respuestas();
        d->dialogo()->calcular();
        QVERIFY(d->esperarRespuestas(antes + 1));
        QCOMPARE(consultasPremio(), QStringList({"&j=1&s=23&a=09"}));
    }

    void interpretePython3()
    {
        // The old fake must go first, so that its destructor restores the real search path before
        // the new one saves it. Assigning directly would build the new one first and then let the
        // old one's destructor undo its path.
        interprete.reset();
        interprete = std::make_unique<InterpreteFalso>(QStringList{"python3"});
        preparar();
        QVERIFY(d->abrir());
        QVERIFY(d->tic());
        QVERIFY(d->esperarScript());
        // With no "python" on the search path the dialog falls back to "python3".
        QCOMPARE(d->proceso()->program(), QStringLiteral("python3"));
        QCOMPARE(InterpreteFalso::llamadas(), QStringList({"fauna.py"}));
    }

    void interpretePythonPrimero()
    {
        // Destroyed before its replacement is built, for the same reason as in
        // interpretePython3().
        interprete.reset();
        interprete = std::make_unique<InterpreteFalso>(QStringList{"python", "python3"});
        preparar();
        QVERIFY(d->abrir());
        QVERIFY(d->tic());
        // With both names available, "python" is preferred.
        QCOMPARE(d->proceso()->program(), QStringLiteral("python"));
        QVERIFY(d->esperarScript());
    }

    void respuestaDelPremio_data()
    {
        QTest::addColumn<bool>("servido");
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<bool>("premiado");
        // Only a body of "1" means the award was made; a "0", an empty body and a failed request
        // are all reported as not awarded.
        QTest::newRow("exito") << true << QByteArray("1") << true;
        QTest::newRow("rechazo") << true << QByteArray("0") << false;
        QTest::newRow("vacia") << true << QByteArray() << false;
        QTest::newRow("error HTTP") << false << QByteArray() << false;
    }

    void respuestaDelPremio()
    {
        QFETCH(bool, servido);
        QFETCH(QByteArray, respuesta);
        QFETCH(bool, premiado);
        preparar({"autopremiar.php"});
        if (servido)
            servidor->responder("autopremiar.php", respuesta);
        QVERIFY(d->abrir());
        // One draw the dialog knows and one it does not, to show both ways a failure names its
        // draw.
        escribirResultados("fauna.txt", {"01,102,07", "07,701,33"});
        horaServidor = QTime(9, 41, 0);
        const int antes = d->respuestas();
        d->dialogo()->calcular();
        QVERIFY(d->esperarRespuestas(antes + 2));
        QStringList esperado{"<9:41 am> Premiando :", "Fauna-09:00 AM -> 07",
                             "<9:41 am> Premiando :", " -> 33"};
        // The failure line uses the label of a listed draw, but for an unlisted one, which has no
        // label, it gives the codes "07-701".
        if (!premiado)
            esperado << "<9:41 am> No se premió : Fauna-09:00 AM -> 07"
                     << "<9:41 am> No se premió : 07-701 -> 33";
        QStringList vistas = d->lineasInfo();
        // Replies come in any order.
        std::sort(vistas.begin() + 4, vistas.end());
        // The first four lines are written as the awards are sent and have a fixed order; only the
        // lines after them, written on reply, are sorted on both sides.
        std::sort(esperado.begin() + 4, esperado.end());
        QCOMPARE(vistas, esperado);
    }

    void listaDeArchivos()
    {
        preparar();
        QVERIFY(d->abrir());
        escribirArchivo("suelto.txt", "x");
        escribirArchivo("OTRO.TXT", "x");
        escribirArchivo("guion.py", "x");
        // The list is refreshed by a timer, so the check is repeated until it catches up. The
        // extension counts in capitals too, and guion.py is left out.
        QTRY_COMPARE(d->tabla("tableWidget_txt")->rowCount(), 2);
        QStringList vistos = d->columna("tableWidget_txt", 0);
        vistos.sort();
        QCOMPARE(vistos, QStringList({"OTRO.TXT", "suelto.txt"}));
    }

    // "Salir" only hides: the timers go on.
    void salir()
    {
        preparar();
        QVERIFY(d->abrir());
        QTest::mouseClick(d->dialogo()->findChild<QPushButton*>("pushButton_salir"),
                          Qt::LeftButton);
        QVERIFY(!d->dialogo()->isVisible());
        // Created after the window was hidden, so it can appear in the table only if the refresh
        // is still running.
        escribirArchivo("nuevo.txt", "x");
        QTRY_COMPARE(d->columna("tableWidget_txt", 0), QStringList({"nuevo.txt"}));
    }

    // "Detener" ends the running script and stops every timer: no tick sends anything more.
    void detener()
    {
        QProcess* p = scriptDormido();
        QVERIFY2(p, "the first tick's script did not start");
        QCOMPARE(p->state(), QProcess::Running);
        // Both spies are set before the click, because the signals may be emitted while the click
        // is being handled.
        QSignalSpy terminado(p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        QSignalSpy detenido(d->dialogo(), &auto_calcular::cicloDetenido);
        auto* boton = d->dialogo()->findChild<QPushButton*>("pushButton_detener");
        QVERIFY(boton);
        QCOMPARE(boton->text(), QStringLiteral("Detener"));
        QVERIFY(d->dialogo()->cicloActivo());
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(detenido.count(), 1);
        // The count is looked at first: if the script has already ended, waiting for another
        // signal would only run out of time.
        QVERIFY2(terminado.count() == 1 || terminado.wait(10000), "the script did not end");
        QCOMPARE(p->state(), QProcess::NotRunning);
        QVERIFY(!d->dialogo()->cicloActivo());
        QVERIFY(!boton->isEnabled());
        QCOMPARE(d->mensaje()->text(), QStringLiteral("Ciclo detenido"));
        for (QTimer* t : d->dialogo()->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!t->isActive(), qPrintable(QString::number(t->interval())));
        // The tick itself starts nothing and asks nothing.
        ContadorRespuestas despues(d->dialogo());
        // Called directly, as the timer would, to show that the tick itself respects the stop. The
        // counter made just before sees only what is sent from here on.
        d->dialogo()->pyExe();
        QVERIFY(despues.enviadas().isEmpty());
        QCOMPARE(InterpreteFalso::llamadas(), QStringList({"fauna.py"}));
        // The window is still there to read; "Salir" hides it as before.
        QVERIFY(d->dialogo()->isVisible());
        // The button is disabled by now, so a second click must not announce the stop again.
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(detenido.count(), 1);
    }

    // The status bar shows how many cycles run, hidden windows included, and brings one back.
    void indicadorEnLaVentanaPrincipal()
    {
        preparar();
        respondedor.limpiar();
        // The dialogs of this test are opened by the main window; the fixture's own dialog is
        // never opened.
        auto ventana = abrirVentanaPrincipal(*servidor, respondedor);
        QVERIFY(respondedor.esperar());
        auto* indicador = ventana->findChild<QToolButton*>("toolButton_autoPremiacion");
        QVERIFY(indicador);
        QCOMPARE(indicador->parentWidget(), ventana->statusBar());
        QVERIFY(indicador->isHidden());
        auto* accion = ventana->findChild<QAction*>("actionAuto_premiaci_n");
        accion->trigger();
        QVERIFY(indicador->isVisible());
        QCOMPARE(indicador->text(), QStringLiteral("Auto-premiación activa (1)"));
        // Each trigger opens another dialog with its own cycle instead of showing the first again.
        accion->trigger();
        QCOMPARE(indicador->text(), QStringLiteral("Auto-premiación activa (2)"));
        // The children include hidden windows, so this list stays valid after the first dialog is
        // hidden.
        const auto dialogos = ventana->findChildren<auto_calcular*>();
        QCOMPARE(dialogos.size(), 2);

        // "Salir" hides the first; its cycle goes on and still counts.
        QTest::mouseClick(dialogos.at(0)->findChild<QPushButton*>("pushButton_salir"),
                          Qt::LeftButton);
        QVERIFY(!dialogos.at(0)->isVisible());
        QCOMPARE(indicador->text(), QStringLiteral("Auto-premiación activa (2)"));

        QTest::mouseClick(indicador, Qt::LeftButton);
        auto* menu = ventana->findChild<QMenu*>("menu_autoPremiacion");
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 5000);
        QStringList entradas;
        for (QAction* a : menu->actions())
            entradas << a->text();
        // The hidden window is marked as such in its entry, and the numbers follow the order of
        // opening.
        QCOMPARE(entradas, QStringList({"Auto-premiación 1 (oculta)", "Auto-premiación 2"}));
        menu->actions().at(0)->trigger();
        QVERIFY(dialogos.at(0)->isVisible());
        // Closed by hand so that the next click on the indicator opens it afresh with up-to-date
        // entries.
        menu->hide();

        // Stopping a cycle lowers the count even though its window stays open, while hiding one
        // did not.
        QTest::mouseClick(dialogos.at(1)->findChild<QPushButton*>("pushButton_detener"),
                          Qt::LeftButton);
        QCOMPARE(indicador->text(), QStringLiteral("Auto-premiación activa (1)"));
        QTest::mouseClick(indicador, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 5000);
        QCOMPARE(menu->actions().size(), 1);
        // The stopped dialog has lost its entry, and the first no longer carries the hidden mark
        // since its entry brought it back.
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Auto-premiación 1"));
        QTest::mouseClick(dialogos.at(0)->findChild<QPushButton*>("pushButton_detener"),
                          Qt::LeftButton);
        // With the last cycle stopped the indicator goes, and the menu that was still open closes
        // with it.
        QVERIFY(indicador->isHidden());
        QVERIFY(!menu->isVisible());
    }

    void desenfoque()
    {
        preparar();
        QVERIFY(d->abrir());
        d->dialogo()->wBlur(true);
        auto* efecto = qobject_cast<QGraphicsBlurEffect*>(d->dialogo()->graphicsEffect());
        QVERIFY(efecto);
        // The effect belongs to the dialog, so it cannot outlive it.
        QCOMPARE(efecto->parent(), d->dialogo());
        d->dialogo()->wBlur(false);
        QVERIFY(!d->dialogo()->graphicsEffect());
    }

    // The queue by the time rule: nothing outside 08:30 - 21:00, every automatic game inside.
    void colaPorHora()
    {
        preparar();
        QVERIFY(d->abrir());
        // An old date, so that today's date afterwards shows that ejecutarPython() sets it anew.
        fechaActual = QDate(2020, 1, 1);
        // Exactly 08:30:00 still counts as outside, so the queue is left empty and the tick starts
        // nothing. The call follows at once, before a timer can move the clock on.
        horaServidor = QTime(8, 30, 0);
        d->dialogo()->ejecutarPython();
        QCOMPARE(fechaActual, QDate::currentDate());
        QVERIFY(d->tic());
        QCOMPARE(d->proceso()->state(), QProcess::NotRunning);
        QVERIFY(InterpreteFalso::llamadas().isEmpty());
        // Noon is inside the hours, so the rebuilt queue starts again with Fauna.
        horaServidor = QTime(12, 0, 0);
        d->dialogo()->ejecutarPython();
        QVERIFY(d->tic());
        QVERIFY(d->esperarScript());
        QCOMPARE(InterpreteFalso::llamadas(), QStringList({"fauna.py"}));
    }

    void desdeLaVentanaPrincipal()
    {
        preparar();
        respondedor.limpiar();
        auto ventana = abrirVentanaPrincipal(*servidor, respondedor);
        QVERIFY(respondedor.esperar());
        auto* accion = ventana->findChild<QAction*>("actionAuto_premiaci_n");
        QVERIFY(accion->isEnabled());
        accion->trigger();
        accion->trigger();
        const auto dialogos = ventana->findChildren<auto_calcular*>();
        // Two triggers give two separate dialogs, both children of the main window, which
        // therefore deletes them with itself.
        QCOMPARE(dialogos.size(), 2);
        QVERIFY(dialogos.at(0)->isVisible());
        QCOMPARE(dialogos.at(0)->parent(), ventana.get());
    }
};

// Supplies a main() with a QApplication, which the widgets need, and runs each private slot
// between init() and cleanup().
QTEST_MAIN(tst_auto_calcular)
#include "tst_auto_calcular.moc"
