// The server program itself: its options, its schema versioning, and the demo network.

#include "diapequeno.h"

#include <httplib.h>

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The result of one finished run; -1 stands for a run that gave no exit code of its own.
struct Salida {
    int codigo = -1;
    QString salida, errores;
};

// Runs the server program and blocks until it ends, keeping its two output streams apart. Meant
// for runs that finish by themselves, such as --help or --solo-esquema; a run that serves requests
// has to be driven through its own QProcess, as registroSinConsultas does.
Salida correr(const QStringList& args)
{
    QProcess p;
    p.start(ServidorReferencia::binario(), args);
    p.waitForFinished(60000);
    // After a crash the exit code has no meaning, so -1 replaces it and cannot match the 0, 1 or 2
    // the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Counts non-empty lines, so the final newline adds nothing: "a\nb\n" splits into "a", "b" and ""
// and gives 2.
int lineas(const QByteArray& cuerpo)
{
    int n = 0;
    for (const QByteArray& l : cuerpo.split('\n')) {
        n += !l.isEmpty();
    }
    return n;
}

} // namespace

// Tests of the executable from outside: exit codes, messages, files and replies. Across them, 2 is
// the code for options that are refused and 1 for a start that fails later, as with missing demo
// passwords or an unusable database. The temporary directory is shared by all tests, so each one
// uses its own file names.
class tst_servidor_arranque : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Gives a path without creating anything; the program under test makes the file.
    QString base(const QString& nombre) { return dir.filePath(nombre); }

private slots:
    void ayudaListaLasOpciones()
    {
        const Salida s = correr({QStringLiteral("--help")});
        QCOMPARE(s.codigo, 0);
        // The option name is passed as the failure message, so a failing run says which one is
        // absent from the help.
        for (const char* opcion : {"--direccion", "--puerto", "--base", "--permitir-remoto",
                                   "--reloj", "--demo", "--clave-root", "--clave-limitada"}) {
            QVERIFY2(s.salida.contains(QLatin1String(opcion)), opcion);
        }
    }

    void direccionNoLocalPideOpcionYAvisa()
    {
        const Salida sin = correr({QStringLiteral("--direccion"), QStringLiteral("0.0.0.0"),
                                   QStringLiteral("--base"), base(QStringLiteral("r.db")),
                                   QStringLiteral("--solo-esquema")});
        QCOMPARE(sin.codigo, 2);
        QVERIFY(sin.errores.contains(QLatin1String("--permitir-remoto")));
        const Salida con = correr({QStringLiteral("--direccion"), QStringLiteral("0.0.0.0"),
                                   QStringLiteral("--permitir-remoto"), QStringLiteral("--base"),
                                   base(QStringLiteral("r.db")), QStringLiteral("--solo-esquema")});
        QCOMPARE(con.codigo, 0);
        // Even when allowed, the remote address must leave a warning on the error stream, and the
        // exit code stays 0.
        QVERIFY(con.errores.contains(QLatin1String("AVISO")));
        QVERIFY(con.errores.contains(QStringLiteral("sesión")));
    }

    void valoresInvalidos_data()
    {
        // Each row breaks one option: a clock without its time of day, a port above 65535, and
        // zero threads.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("reloj") << QStringList{QStringLiteral("--reloj"),
                                              QStringLiteral("2026-03-10")};
        QTest::newRow("puerto") << QStringList{QStringLiteral("--puerto"), QStringLiteral("70000")};
        QTest::newRow("hilos") << QStringList{QStringLiteral("--hilos"), QStringLiteral("0")};
    }

    void valoresInvalidos()
    {
        QFETCH(QStringList, args);
        // The common options are appended to the row's own, so the bad value is the one reason
        // left for the run to fail.
        const Salida s = correr(args << QStringLiteral("--base") << base(QStringLiteral("v.db"))
                                     << QStringLiteral("--solo-esquema"));
        QCOMPARE(s.codigo, 2);
    }

    // A password belongs in PGPASSWORD or ~/.pgpass: one written in the URI is refused,
    // and no message shows it, nor the one from the environment.
    void clavesDePostgresNuncaSeMuestran_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<int>("codigo");
        // The first two rows carry the password in the URI, before the @ and as a query parameter,
        // and must be refused with 2. The third has none there, so it gets as far as connecting
        // and ends with 1: a host that begins with a slash is a socket directory to PostgreSQL's
        // client library, and nothing listens in that one.
        QTest::newRow("en la autoridad")
            << QStringLiteral("postgresql://jefe:secreto-99@/solvira?host=/nada") << 2;
        QTest::newRow("en la consulta")
            << QStringLiteral("postgresql://jefe@/solvira?host=/nada&password=secreto-99") << 2;
        QTest::newRow("servidor que no responde")
            << QStringLiteral("postgresql://jefe@/solvira?host=/nada") << 1;
    }

    void clavesDePostgresNuncaSeMuestran()
    {
        QFETCH(QString, uri);
        QFETCH(int, codigo);
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // The environment holds the same text as the URIs, so one search of the output covers both
        // sources.
        entorno.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("secreto-99"));
        p.setProcessEnvironment(entorno);
        p.start(ServidorReferencia::binario(),
                {QStringLiteral("--base"), uri, QStringLiteral("--solo-esquema")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), codigo);
        const QByteArray todo = p.readAllStandardOutput() + p.readAllStandardError();
        // Some message must have been printed; with empty output the next check would pass without
        // proving anything.
        QVERIFY(!todo.isEmpty());
        QVERIFY2(!todo.contains("secreto-99"), todo.constData());
    }

    void demoSinClavesNoArranca()
    {
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // Both variables are removed because the shell running the tests may define them, and the
        // demo would then find its passwords there.
        entorno.remove(QStringLiteral("SOLVIRA_CLAVE_ROOT"));
        entorno.remove(QStringLiteral("SOLVIRA_CLAVE_LIMITADA"));
        p.setProcessEnvironment(entorno);
        p.start(ServidorReferencia::binario(),
                {QStringLiteral("--demo"), QStringLiteral("--base"),
                 base(QStringLiteral("sinclave.db")), QStringLiteral("--solo-esquema")});
        QVERIFY(p.waitForFinished(30000));
        // Fails with 1, and the message has to name the option that supplies what is lacking.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(p.readAllStandardError())
                    .contains(QLatin1String("--clave-root")));
    }

    // The request log names the script, never its query: a password must not end up there.
    void registroSinConsultas()
    {
        // Started by hand instead of through correr, since this run keeps serving until it is told
        // to stop.
        QProcess p;
        p.start(ServidorReferencia::binario(),
                {QStringLiteral("--base"), base(QStringLiteral("registro.db")),
                 QStringLiteral("--puerto"), QStringLiteral("0"), QStringLiteral("--registro")});
        QVERIFY(p.waitForStarted());
        QByteArray salida;
        // Output can arrive in pieces, so each retry appends what is new and searches the whole
        // text so far.
        QTRY_VERIFY_WITH_TIMEOUT((salida += p.readAllStandardOutput()).contains("Escuchando en"),
                                 30000);
        const int puerto = salida.mid(salida.lastIndexOf(':') + 1).trimmed().toInt();
        httplib::Client cliente("127.0.0.1", puerto);
        // The check on the result asks whether a reply came, not what status it had, so the same
        // form also serves the requests below that end in 404.
        QVERIFY(cliente.Get("/Solvira/SolviraSU/validarUser.php?u=jefe&p=clave-secreta-77"));
        QVERIFY(cliente.Get("/Solvira/SolviraSU/monitorventas.php?&f=2026-03-10&j=A1"));
        // A "?" sent encoded, and a path that would forge a log line of its own.
        cliente.set_url_encode(false);
        QVERIFY(cliente.Get("/Solvira/SolviraSU/validarUser.php%3Fu=jefe&p=clave-secreta-78"));
        // Decoded, %0A is a line break and the rest reads "GET /falso -> 200", which would look
        // like an entry of its own.
        QVERIFY(cliente.Get("/Solvira/SolviraSU/datetime.php%0AGET%20/falso%20-%3E%20200"));
        // Decoded, this is the terminal sequence ESC [2J, which clears the screen of whoever
        // prints the log.
        QVERIFY(cliente.Get("/Solvira/SolviraSU/%1B%5B2J"));
        // Owner only: the file holds password hashes.
        for (const QString& sufijo : {QString(), QStringLiteral("-wal")}) {
            // "-wal" is SQLite's write-ahead log. SQLite normally deletes it when the last
            // connection closes, so these checks must come before the server is stopped.
            const QString archivo = base(QStringLiteral("registro.db")) + sufijo;
            QVERIFY2(QFile::exists(archivo), qPrintable(archivo));
            // Masks out the owner's bits and wants nothing left: mode 0600 passes, 0640 fails.
            QCOMPARE(QFile::permissions(archivo) &
                         (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
        }
        // Asks the server to stop with a termination signal; the 0 checked below shows it handled
        // the signal and ended by its own path.
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        // Read after the process has ended, so the lines of the last replies are included.
        const QByteArray registro = p.readAllStandardError();
        QVERIFY(registro.contains("GET /Solvira/SolviraSU/validarUser.php -> 200"));
        QVERIFY(registro.contains("monitorventas.php"));
        QVERIFY(!registro.contains("clave-secreta-77"));
        QVERIFY(!registro.contains("jefe"));
        QVERIFY(!registro.contains("2026-03-10"));
        QVERIFY(!registro.contains("clave-secreta-78"));
        QVERIFY(!registro.contains("falso"));
        QVERIFY(!registro.contains('\x1b'));
        // Each line is written once its reply has gone, so their order may differ from the
        // requests'.
        const QList<QByteArray> lineas = registro.trimmed().split('\n');
        // Five requests, five lines: an extra one would mean a path had managed to break the log.
        QCOMPARE(lineas.size(), 5);
        // The encoded "?", the line break and the escape sequence all end up under the same fixed
        // text, so nothing of an unknown path is repeated.
        QCOMPARE(lineas.count(QByteArray("GET (otra-ruta) -> 404 (14 bytes)")), 3);
    }

    // Takes one file through three runs: created, reused with a row added in between, and refused
    // once its version number is higher than the program knows.
    void esquemaVersionadoYReutilizable()
    {
        const QString archivo = base(QStringLiteral("esquema.db"));
        QCOMPARE(
            correr({QStringLiteral("--base"), archivo, QStringLiteral("--solo-esquema")}).codigo,
            0);
        // A second run finds the schema in place and keeps what is stored.
        {
            // A named connection, so it can be picked up again below by that name. The braces
            // matter too: Qt wants every QSqlDatabase and QSqlQuery that uses a connection gone
            // before removeDatabase is called.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("esquema"));
            db.setDatabaseName(archivo);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO bancas VALUES ('B9', 'Nueva', 1)")));
            // Closed before the program runs again, so the two processes do not hold the file at
            // once.
            db.close();
        }
        QCOMPARE(
            correr({QStringLiteral("--base"), archivo, QStringLiteral("--solo-esquema")}).codigo,
            0);
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("esquema"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM bancas")) && q.next());
            // Exactly one row: the inserted one survived the second run, and preparing the schema
            // adds none of its own.
            QCOMPARE(q.value(0).toInt(), 1);
            // A file from a newer program is refused rather than misread.
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 99")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("esquema"));
        const Salida s =
            correr({QStringLiteral("--base"), archivo, QStringLiteral("--solo-esquema")});
        // The refusal is a failed start, code 1, and the message must show the version found in
        // the file.
        QCOMPARE(s.codigo, 1);
        QVERIFY(s.errores.contains(QLatin1String("99")));
    }

    // Fixes what the demo promises for a clock stopped at 12:10 on 2026-06-15: accounts, games,
    // draws, a full past week and a half-played today. The counts follow from three games with
    // twelve draws each.
    void demoDaLasCuentasYUnaSemanaDeJuego()
    {
        OpcionesReferencia o;
        o.reloj = QStringLiteral("2026-06-15 12:10:00");
        ServidorReferencia s(o);
        QVERIFY2(s.iniciado(), qPrintable(s.error()));
        auto login = [&](const QString& u, const QString& p) {
            return s.pedir(QStringLiteral("validarUser.php?u=%1&p=%2").arg(u, p)).split('\n');
        };
        const auto root = login(ServidorReferencia::loginRoot(), o.claveRoot);
        QCOMPARE(root.value(2), QByteArray("X"));
        QCOMPARE(root.value(3), QByteArray("root"));
        QCOMPARE(root.value(4), QByteArray("root"));
        const auto limitada = login(ServidorReferencia::loginLimitado(), o.claveLimitada);
        QCOMPARE(limitada.value(2), QByteArray("X"));
        QVERIFY(limitada.value(3) != "root");
        // The right user with the other account's password must be refused.
        QCOMPARE(login(ServidorReferencia::loginRoot(), o.claveLimitada).value(0), QByteArray("0"));

        // Three games, one of them "T" with flag "X"; twelve draws each.
        const QByteArray juegos =
            s.pedir(QStringLiteral("sorteospremiar3.php")).split('_').value(0);
        QCOMPARE(lineas(juegos), 3);
        QVERIFY(juegos.contains(";X;;;T\n"));
        QVERIFY(juegos.contains(";0,00,01,02,"));
        // 3 games x 12 draws = 36.
        QCOMPARE(lineas(s.pedir(QStringLiteral("cargarsorteos.php"))), 36);
        QCOMPARE(lineas(s.pedir(QStringLiteral("bancasactivas.php"))), 3);
        QCOMPARE(lineas(s.pedir(QStringLiteral("monitoragencias.php"))),
                 90); // 30 agencies x 3 games

        // Every draw of the past week has its result; today's have none yet.
        for (const char* dia : {"2026-06-08", "2026-06-14"}) {
            // 36 results, one for each draw of the three games, plus one more line. The first and
            // last day of the week stand for the days between.
            QCOMPARE(lineas(s.pedir(
                         QStringLiteral("monitorresultados.php?&f=%1").arg(QLatin1String(dia)))),
                     37);
            QVERIFY(lineas(s.pedir(
                        QStringLiteral("monitorventas.php?&f=%1&j=01").arg(QLatin1String(dia)))) >
                    200);
        }
        // No results gives a lone "0" line, even though some of today's draws are already past at
        // 12:10.
        QCOMPARE(s.pedir(QStringLiteral("monitorresultados.php?&f=2026-06-15")), QByteArray("0\n"));
        // Sales for today exist but cover part of the day, hence a lower bound than for the
        // finished days.
        QVERIFY(lineas(s.pedir(QStringLiteral("monitorventas.php?&f=2026-06-15&j=01"))) > 50);
        QVERIFY(s.pedir(QStringLiteral("reportex.php?bx=SB01&j=01,02,03&d=2026-06-08&h=2026-06-14"))
                    .split('_')
                    .size() == 5);
        // Paid prizes exist, so some of last week's results cannot be undone.
        QVERIFY(diapequeno::filas(s, QStringLiteral("jugadas"),
                                  QStringLiteral("pagada = 1 AND premio > 0")) > 0);

        // Yesterday's even draws are not paid: each can be undone; the odd ones keep their
        // paid prizes.
        QCOMPARE(diapequeno::filas(s, QStringLiteral("jugadas"),
                                   QStringLiteral("fecha = '2026-06-14' AND pagada = 1 AND "
                                                  "CAST(sorteo AS INTEGER) % 2 = 0")),
                 0);
        // Draw codes are stored as text, so the cast turns "03" into 3 before its parity is taken.
        QVERIFY(diapequeno::filas(
                    s, QStringLiteral("jugadas"),
                    QStringLiteral("fecha = '2026-06-14' AND pagada = 1 AND "
                                   "premio > 0 AND CAST(sorteo AS INTEGER) % 2 = 1")) > 0);
        // The even draws do have winners; without this check, "none paid" above would also hold
        // for a day without prizes.
        QVERIFY(diapequeno::filas(s, QStringLiteral("jugadas"),
                                  QStringLiteral("fecha = '2026-06-14' AND premio > 0 AND "
                                                 "CAST(sorteo AS INTEGER) % 2 = 0")) > 0);
        for (const char* juego : {"01", "02", "03"}) {
            // Draw 02 is even, so nothing paid blocks it and the server answers 1 for each game.
            // This changes the data of 2026-06-14 in s.
            QCOMPARE(s.pedir(QStringLiteral("deshacerpremios.php?&f=2026-06-14&j=%1&s=02")
                                 .arg(QLatin1String(juego))),
                     QByteArray("1"));
        }

        // The same seed and clock give the same network, play for play.
        ServidorReferencia otro(o);
        QVERIFY(otro.iniciado());
        // Compares 2026-06-13, a day the undoing above did not touch; 2026-06-14 could now differ
        // between the two servers.
        QCOMPARE(otro.pedir(QStringLiteral("monitorventas.php?&f=2026-06-13&j=02")),
                 s.pedir(QStringLiteral("monitorventas.php?&f=2026-06-13&j=02")));
    }

    // The demo's result scripts write, beside the console, what the results source says.
    void guionesDeResultadosEscribenSuArchivo_data()
    {
        QTest::addColumn<QString>("guion");
        QTest::addColumn<QString>("juego");
        QTest::newRow("fauna") << QStringLiteral("resultados_fauna") << QStringLiteral("01");
        QTest::newRow("granja") << QStringLiteral("resultados_granja") << QStringLiteral("02");
    }

    // Rebuilds the layout the script expects in a directory of its own: server file, script and
    // helper module side by side, with the working directory set there so the text file lands in
    // it.
    void guionesDeResultadosEscribenSuArchivo()
    {
        QFETCH(QString, guion);
        QFETCH(QString, juego);
        OpcionesReferencia o;
        o.reloj = QStringLiteral("2026-06-15 12:10:00");
        ServidorReferencia s(o);
        QVERIFY2(s.iniciado(), qPrintable(s.error()));
        QTemporaryDir trabajo;
        s.escribirArchivoServidor(trabajo.path());
        // SOLVIRA_FUENTES is a string literal from the build, joined to the path at compile time.
        const QString origen =
            QStringLiteral(SOLVIRA_FUENTES "/demo/") + guion + QStringLiteral(".py");
        QVERIFY(QFile::copy(origen, trabajo.filePath(guion + QStringLiteral(".py"))));
        // Python looks for modules first in the directory of the script it runs, so the helper has
        // to be copied next to it.
        QVERIFY(QFile::copy(QStringLiteral(SOLVIRA_FUENTES "/demo/fuente_resultados.py"),
                            trabajo.filePath(QStringLiteral("fuente_resultados.py"))));
        QProcess python;
        python.setWorkingDirectory(trabajo.path());
        python.start(QStringLiteral("python3"), {guion + QStringLiteral(".py")});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        QFile archivo(trabajo.filePath(guion + QStringLiteral(".txt")));
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QByteArray texto = archivo.readAll();
        // Byte for byte the same as asking the source directly; the two reads happen at different
        // moments and agree because the server's clock stands still.
        QCOMPARE(texto, s.pedir(QStringLiteral("/fuente/resultados.txt?j=") + juego));
        // 12:10: the draws up to noon (8:00 or 8:30 onwards) are in, each with a number.
        QVERIFY(texto.startsWith("2026-06-15\n" + juego.toLatin1() + ",01,"));
        // One date line plus the draws so far. Game 01 plays on the hour: 8, 9, 10, 11 and 12 make
        // 5. Game 02 plays at half past: 8:30, 9:30, 10:30 and 11:30 make 4.
        QCOMPARE(lineas(texto), juego == QLatin1String("01") ? 1 + 5 : 1 + 4);
    }

    // Lets the simulator sell against a running clock and checks that it respects closed draws.
    // Times are stored as HH:MM:SS text, so comparing them as strings in the queries puts them in
    // order of time.
    void simuladorVendeMientrasCorre()
    {
        OpcionesReferencia o;
        o.reloj = QStringLiteral("2026-06-15 10:00:00");
        // The clock runs on from 10:00:00 here, unlike the other tests, so new plays get later
        // times than the result published below.
        o.relojFijo = false;
        o.simulador = true;
        o.argumentos = QStringList{QStringLiteral("--intervalo-simulador"), QStringLiteral("100")};
        ServidorReferencia s(o);
        QVERIFY2(s.iniciado(), qPrintable(s.error()));
        // Fauna's 11:00 draw cannot be published before its time; the 10:00 one can.
        QCOMPARE(s.pedir(QStringLiteral("publicarPremios2.php?&f=2026-06-15&j=01&s=04&a=05")),
                 QByteArray("0"));
        // The winning number 05 comes back in the check on unpaid winners further down, so the two
        // must be changed together.
        QCOMPARE(s.pedir(QStringLiteral("publicarPremios2.php?&f=2026-06-15&j=01&s=03&a=05")),
                 QByteArray("1"));
        // Every game sells, not only the first one.
        for (const QString& juego :
             {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}) {
            const QString donde =
                QStringLiteral("fecha = '2026-06-15' AND juego = '%1'").arg(juego);
            // Counted afresh for each game, so sales made while waiting for the previous one do
            // not count as progress for this one.
            const int antes = diapequeno::filas(s, QStringLiteral("jugadas"), donde);
            QTRY_VERIFY2_WITH_TIMEOUT(diapequeno::filas(s, QStringLiteral("jugadas"), donde) >
                                          antes,
                                      qPrintable(juego), 20000);
        }
        // A published draw is closed: nothing sold after its result, so no winner without
        // its prize.
        QCOMPARE(diapequeno::filas(
                     s, QStringLiteral("jugadas"),
                     QStringLiteral("fecha = '2026-06-15' AND juego = '01' AND sorteo = '03' AND "
                                    "hora > (SELECT hora_calculo FROM resultados WHERE "
                                    "fecha = '2026-06-15' AND juego = '01' AND sorteo = '03')")),
                 0);
        // Looks for plays on the published number that are not deleted and have no prize: a sale
        // slipping in after the calculation would show up here.
        QCOMPARE(diapequeno::filas(s, QStringLiteral("jugadas"),
                                   QStringLiteral("fecha = '2026-06-15' AND juego = '01' AND "
                                                  "sorteo = '03' AND numero = '05' AND "
                                                  "eliminada = 0 AND premio = 0")),
                 0);
        // Only draws still open are sold.
        QCOMPARE(diapequeno::filas(
                     s, QStringLiteral("jugadas j"),
                     QStringLiteral("fecha = '2026-06-15' AND hora >= '10:00:00' AND "
                                    "(SELECT hora FROM sorteos s WHERE s.juego = j.juego AND "
                                    "s.codigo = j.sorteo) <= j.hora")),
                 0);
    }
};

// The tests need an event loop for their timed waits but no widgets, so this main creates just a
// QCoreApplication and runs without a display.
QTEST_GUILESS_MAIN(tst_servidor_arranque)
#include "tst_servidor_arranque.moc"
