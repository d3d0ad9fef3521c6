// The audit trail through the real server: one record per action with the right fields,
// nothing left by a publication killed inside its transaction, one unbroken chain from
// two processes, tampering found by --verificar-bitacora, the hold after an undo by hand,
// and bitacora.php for root only.

#include "clientecrudo.h"
#include "diapequeno.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/basesprueba.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// toPercentEncoding() writes UTF-8 bytes as %XX and its output is pure ASCII, so reading it back
// as Latin-1 loses nothing. "Nadie Ñ" becomes "Nadie%20%C3%91".
QString pct(const QString& v)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// Builds the request for a publication by hand. The values go in as they are, so callers pass only
// dates, codes and digits that need no encoding in a URL.
QString publicar(const QString& f, const QString& j, const QString& s, const QString& a)
{
    return QStringLiteral("publicarPremios2.php?&f=%1&j=%2&s=%3&a=%4").arg(f, j, s, a);
}

QString deshacer(const QString& f, const QString& j, const QString& s)
{
    return QStringLiteral("deshacerpremios.php?&f=%1&j=%2&s=%3").arg(f, j, s);
}

// Takes no date, unlike the two requests above: the record's draw date has to come from the
// server's clock.
QString autopremiar(const QString& j, const QString& s, const QString& a)
{
    return QStringLiteral("autopremiar.php?&j=%1&s=%2&a=%3").arg(j, s, a);
}

QString login(const QString& u, const QString& p)
{
    // Both values must go in through one arg() call. With chained calls the "%01" in the encoded
    // name "a%01" would itself be taken for a place marker and be replaced by the password.
    return QStringLiteral("validarUser.php?&u=%1&p=%2").arg(pct(u), pct(p));
}

// This order fixes the field positions in the expected strings of the tests below. premios is in
// hundredths: the 90000 expected for a publication is served by bitacora.php as 900.00.
const QString columnas = QStringLiteral(
    "accion, cuenta, juego, fecha, sorteo, antes, despues, desenlace, premios");

// The records of a base as "accion|cuenta|juego|fecha|sorteo|antes|despues|desenlace|premios".
QStringList registros(const QString& base, qint64 desde = 0)
{
    // `desde` is exclusive, so the id returned by ultimoId() before an action selects just what
    // that action added. A NULL and an empty text both come out as an empty field.
    AlmacenServidor almacen(base);
    QStringList salida;
    for (const QVariantList& fila :
         almacen.filas(QStringLiteral("SELECT %1 FROM bitacora WHERE id > ? ORDER BY id")
                           .arg(columnas),
                       {desde})) {
        QStringList campos;
        for (const QVariant& v : fila) {
            campos << v.toString();
        }
        salida << campos.join(QLatin1Char('|'));
    }
    return salida;
}

// COALESCE turns the NULL maximum of an empty table into 0, which registros() takes as "from the
// beginning".
qint64 ultimoId(const QString& base)
{
    return AlmacenServidor(base).valor(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM bitacora"))
        .toLongLong();
}

// solvira-servidor --verificar-bitacora on `base`; its exit status, and what it printed.
int verificar(const QString& base, const QString& ancla, QString* salida)
{
    // Returns 0 for an intact chain and 1 for a broken one, as the tests below expect. -1 stands
    // for a run that did not start, hung or crashed, so it cannot be mistaken for a verdict.
    QProcess p;
    // Both channels are joined because the tests compare the message, wherever it was printed.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ServidorReferencia::binario(),
            {QStringLiteral("--base"), base, QStringLiteral("--ancla"), ancla,
             QStringLiteral("--verificar-bitacora")});
    if (!p.waitForFinished(60000)) {
        p.kill();
        // The second wait lets the killed process end before the QProcess object is destroyed.
        p.waitForFinished(5000);
        *salida = QStringLiteral("the verification did not finish within 60 s");
        return -1;
    }
    *salida = QString::fromUtf8(p.readAll()).trimmed();
    // After a crash the exit code means nothing, so the exit status is looked at first.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Runs one statement outside any explicit transaction, so a refused one does not block those that
// follow on the same connection. `error` is written only on failure and keeps its old text
// otherwise.
bool ejecutarSql(QSqlDatabase& db, const QString& sql, QString* error = nullptr)
{
    QSqlQuery q(db);
    const bool bien = q.exec(sql);
    if (!bien && error) {
        *error = q.lastError().text();
    }
    return bien;
}

} // namespace

// Each test starts its own servers with a new anchor and counts its records from id 1. Totals such
// as "2 registros verificados" therefore depend on no other test, and tests can be run singly.
class PruebaBitacora : public QObject {
    Q_OBJECT

private:
    // Holds the anchors, the signal file of the killed publication and the archive. It is deleted
    // with the test object, after the last test.
    QTemporaryDir dir;
    // Gives each chain its own anchor file. The anchor remembers how many records a chain had, so
    // one shared by two bases would report records missing from the shorter.
    int anclas = 0;

    // Returns only a path and moves on at each call. Servers meant to share a chain, and the
    // verification after them, must be given the same stored string.
    QString nuevaAncla() { return dir.filePath(QStringLiteral("ancla-%1").arg(++anclas)); }

    // The server returned may have failed to start, so callers check iniciado() before the first
    // request. `extra` is taken by value and can be extended without touching the caller's list.
    std::unique_ptr<ServidorReferencia> iniciar(const QString& ancla, QStringList extra = {})
    {
        extra << QStringLiteral("--ancla") << ancla;
        auto s = diapequeno::iniciar(extra);
        return s;
    }

private slots:
    void acciones_data();
    void acciones();
    void cuentaLigadaConDerechos();
    void loginsFallidosLimitados();
    void muerteDentroDeLaPublicacion();
    void dosProcesosUnaCadena();
    void alteracionesYCortes();
    void retencionDeExtremoAExtremo();
    void soloRootLeeLaBitacora();
    void propietarioAparteEnPostgres();
    void archivoDeUnPeriodoCerrado();
};

void PruebaBitacora::acciones_data()
{
    // `antes` holds requests that prepare the draw, each of which must answer "1". An empty
    // `respuesta` has two meanings: with expected records it stands for a login's long reply,
    // without them for a body that is really empty.
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QString>("peticion");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<QStringList>("esperados");

    const QString hoy = diapequeno::hoy;
    const QString ayer = diapequeno::ayer;
    // Prizes by hand from the small day: A1 pays 30x, T3 500x the base of 2.00.
    QTest::newRow("publicar") << QStringList() << publicar(hoy, "A1", "S1", "01") << QByteArray("1")
                              << QStringList{"publicar||A1|2026-03-10|S1||01|1|90000"};
    // A refused publication is recorded too, with the number that stands (01) and the one asked
    // for (02). Its prize total is 0 because nothing was awarded.
    QTest::newRow("publicar ya publicado")
        << QStringList{publicar(hoy, "A1", "S1", "01")} << publicar(hoy, "A1", "S1", "02")
        << QByteArray("0") << QStringList{"publicar||A1|2026-03-10|S1|01|02|0|0"};
    // One undo leaves two records: the undo with the prizes it took back, then the hold on the
    // draw with 0.
    QTest::newRow("deshacer") << QStringList() << deshacer(ayer, "A1", "S2") << QByteArray("1")
                              << QStringList{"deshacer||A1|2026-03-09|S2|00||1|12000",
                                             "retener||A1|2026-03-09|S2|00||1|0"};
    // The refusal still states the prizes at stake, 30000, and brings no "retener" record, since
    // the result stays.
    QTest::newRow("deshacer pagado") << QStringList() << deshacer(ayer, "A1", "S1")
                                     << QByteArray("0")
                                     << QStringList{"deshacer||A1|2026-03-09|S1|03||0|30000"};
    // The draw exists but has no number yet, so the refusal is recorded with both numbers empty. A
    // draw that does not exist, further down, leaves no record.
    QTest::newRow("deshacer sin resultado") << QStringList() << deshacer(hoy, "A1", "S3")
                                            << QByteArray("0")
                                            << QStringList{"deshacer||A1|2026-03-10|S3|||0|0"};
    QTest::newRow("autopremiar") << QStringList() << autopremiar("T3", "M1", "123")
                                 << QByteArray("1")
                                 << QStringList{"autopremiar||T3|2026-03-10|M1||123|1|250000"};
    // Refused automatic publications leave no record, here and in the next row. Those made by the
    // preparing requests fall before the starting id and are not counted.
    QTest::newRow("autopremiar retenido")
        << QStringList{publicar(hoy, "A1", "S1", "01"), deshacer(hoy, "A1", "S1")}
        << autopremiar("A1", "S1", "01") << QByteArray("0") << QStringList();
    QTest::newRow("autopremiar ya publicado") << QStringList{publicar(hoy, "A1", "S1", "01")}
                                              << autopremiar("A1", "S1", "01") << QByteArray("0")
                                              << QStringList();
    // Publishing by hand after an undo succeeds and ends the hold, so "liberar" follows "publicar"
    // and carries the same new number.
    QTest::newRow("publicar a mano libera")
        << QStringList{publicar(hoy, "A1", "S1", "01"), deshacer(hoy, "A1", "S1")}
        << publicar(hoy, "A1", "S1", "02") << QByteArray("1")
        << QStringList{"publicar||A1|2026-03-10|S1||02|1|15000",
                       "liberar||A1|2026-03-10|S1||02|1|0"};
    QTest::newRow("login") << QStringList() << login("jefe", diapequeno::claveJefe)
                           << QByteArray() << QStringList{"login|jefe||||||1|0"};
    QTest::newRow("login con clave mala") << QStringList() << login("jefe", "no-es-la-clave")
                                          << QByteArray("0")
                                          << QStringList{"login_fallido|jefe||||||0|0"};
    // A failed login keeps the name as typed, decoded from the URL, even when no such account
    // exists.
    QTest::newRow("login de cuenta que no existe")
        << QStringList() << login("Nadie Ñ", "x") << QByteArray("0")
        << QStringList{QString::fromUtf8("login_fallido|Nadie Ñ||||||0|0")};
    // Names are cut at 64 characters, so the 300 sent here cannot swell the table.
    QTest::newRow("login de nombre enorme")
        << QStringList() << login(QString(300, QLatin1Char('x')), "x") << QByteArray("0")
        << QStringList{QStringLiteral("login_fallido|%1||||||0|0").arg(QString(64, 'x'))};
    // Input rules and unknown draws stay in the server's own log.
    QTest::newRow("número ilegible") << QStringList() << publicar(hoy, "A1", "S1", "1x")
                                     << QByteArray() << QStringList();
    // "77" is readable but not in play and gets "0", while the unreadable "1x" above gets an empty
    // body. Neither is recorded.
    QTest::newRow("número que no juega") << QStringList() << publicar(hoy, "A1", "S1", "77")
                                         << QByteArray("0") << QStringList();
    QTest::newRow("sorteo que no existe") << QStringList() << publicar(hoy, "A1", "S9", "01")
                                          << QByteArray("0") << QStringList();
    // pct() sends the control character as %01, so it reaches the server's own check instead of
    // breaking the request line.
    QTest::newRow("nombre con control") << QStringList() << login("a\x01", "x") << QByteArray()
                                        << QStringList();
}

void PruebaBitacora::acciones()
{
    QFETCH(QStringList, antes);
    QFETCH(QString, peticion);
    QFETCH(QByteArray, respuesta);
    QFETCH(QStringList, esperados);

    // Kept in a variable because the verification at the end must read the same anchor that the
    // server wrote.
    const QString ancla = nuevaAncla();
    auto s = iniciar(ancla);
    QVERIFY2(s->iniciado(), qPrintable(s->error()));
    for (const QString& previa : antes) {
        QCOMPARE(s->pedir(previa), QByteArray("1"));
    }
    // Read after the preparing requests, so their records stay out of the comparison.
    const qint64 desde = ultimoId(s->rutaBase());
    // The stored time has whole seconds: a record made at 12:00:00.9 reads 12:00:00 and would seem
    // older than the request. Two seconds on each side absorb that.
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-2);
    const QByteArray cuerpo = s->pedir(peticion);
    const QDateTime fin = QDateTime::currentDateTime().addSecs(2);
    // The text of a login's reply is not fixed here, so only its first line is checked.
    if (respuesta.isEmpty() && !esperados.isEmpty()) {
        QVERIFY2(cuerpo.startsWith("1\n"), cuerpo.constData()); // a login's reply
    } else {
        QCOMPARE(cuerpo, respuesta);
    }
    QCOMPARE(registros(s->rutaBase(), desde), esperados);

    AlmacenServidor almacen(s->rutaBase());
    // These fields are left out of registros(). For rows that expect no record the loop body does
    // not run.
    for (const QVariantList& fila : almacen.filas(
             QStringLiteral("SELECT direccion, fecha_negocio, momento FROM bitacora WHERE id > ?"),
             {desde})) {
        QCOMPARE(fila.at(0).toString(), QStringLiteral("127.0.0.1"));
        // The business day is the server's, also when the draw is older: undoing a draw of the 9th
        // is filed under the 10th.
        QCOMPARE(fila.at(1).toString(), diapequeno::hoy);
        // The machine's clock, not the server's fixed business clock.
        const QDateTime momento =
            QDateTime::fromString(fila.at(2).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(momento >= inicio && momento <= fin, qPrintable(fila.at(2).toString()));
    }
    // No password ever reaches the table.
    for (const QVariantList& fila : almacen.filas(QStringLiteral("SELECT * FROM bitacora"))) {
        // SELECT * also takes in the columns that registros() leaves out, and a column added later
        // would be covered without a change here.
        for (const QVariant& v : fila) {
            QVERIFY(!v.toString().contains(diapequeno::claveJefe));
            QVERIFY(!v.toString().contains(QLatin1String("no-es-la-clave")));
        }
    }
    s->detener();
    QString salida;
    QCOMPARE(verificar(s->rutaBase(), ancla, &salida), 0);
    // The verification counts the preparing records as well. The highest id can serve as the count
    // only because ids run from 1 without gaps.
    QCOMPARE(salida, QStringLiteral("%1 registros verificados").arg(ultimoId(s->rutaBase())));
}

void PruebaBitacora::cuentaLigadaConDerechos()
{
    // The publication request carries no account. With this option the server takes it from the
    // earlier login of the same address, so the login has to come first.
    auto s = iniciar(nuevaAncla(), {QStringLiteral("--derechos-por-direccion")});
    QVERIFY2(s->iniciado(), qPrintable(s->error()));
    QVERIFY(s->pedir(login("jefe", diapequeno::claveJefe)).startsWith("1\n"));
    QCOMPARE(s->pedir(publicar(diapequeno::hoy, "A1", "S1", "01")), QByteArray("1"));
    QCOMPARE(registros(s->rutaBase()),
             (QStringList{"login|jefe||||||1|0", "publicar|jefe|A1|2026-03-10|S1||01|1|90000"}));
}

void PruebaBitacora::loginsFallidosLimitados()
{
    // The server clock stands still: all six fall in one minute of it.
    auto s = iniciar(nuevaAncla());
    QVERIFY2(s->iniciado(), qPrintable(s->error()));
    // The limit acts on the records and not on the replies: six attempts are answered "0", but
    // only intento0 to intento2 are written.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(s->pedir(login(QStringLiteral("intento%1").arg(i), "x")), QByteArray("0"));
    }
    QCOMPARE(registros(s->rutaBase()),
             (QStringList{"login_fallido|intento0||||||0|0", "login_fallido|intento1||||||0|0",
                          "login_fallido|intento2||||||0|0"}));
    // Another address has its own share.
    int estado = 0;
    QCOMPARE(clientecrudo::pedirDesde("127.0.0.2", s->puerto(), login("otra", "x"), &estado),
             QByteArray("0"));
    // The three records above hold ids 1 to 3, so starting after 3 leaves just the new one.
    QCOMPARE(registros(s->rutaBase(), 3), QStringList{"login_fallido|otra||||||0|0"});
}

// A server with a hook signals through a file that it is inside the publication, and is killed
// there. The base must then look as if the request had never come, and an ordinary server must be
// able to carry on.
void PruebaBitacora::muerteDentroDeLaPublicacion()
{
    const QString ancla = nuevaAncla();
    auto duenio = iniciar(ancla);
    QVERIFY2(duenio->iniciado(), qPrintable(duenio->error()));
    // One record beforehand gives the chain a head, so a half-written publication would have
    // something to damage.
    QVERIFY(duenio->pedir(login("jefe", diapequeno::claveJefe)).startsWith("1\n"));
    duenio->detener();

    const QString senal = dir.filePath(QStringLiteral("dentro"));
    // A child process takes its environment when it starts, so the variable is set before the
    // server is built and removed right after. The servers started later must not see it.
    qputenv("SOLVIRA_GANCHO_ARCHIVO", senal.toLocal8Bit());
    OpcionesReferencia o;
    // No demo data: this server works on the base that the first one prepared. The clock must be
    // fixed as well, or the draw of the 10th would not be today's.
    o.demo = false;
    o.reloj = diapequeno::reloj;
    o.baseCompartida = duenio->rutaBase();
    o.binario = QStringLiteral(SOLVIRA_SERVIDOR_GANCHO);
    o.argumentos = QStringList{QStringLiteral("--ancla"), ancla};
    ServidorReferencia gancho(o);
    qunsetenv("SOLVIRA_GANCHO_ARCHIVO");
    QVERIFY2(gancho.iniciado(), qPrintable(gancho.error()));

    // Starts with a text so that the empty value checked later must have come from pedir(). The
    // thread writes it and it is read only after join(), so it needs no lock.
    QByteArray respuesta("sin terminar");
    // The request blocks while the server is held inside the transaction, so it needs its own
    // thread and leaves this one free to kill the server.
    std::thread cliente(
        [&] { respuesta = gancho.pedir(publicar(diapequeno::hoy, "A1", "S1", "01")); });
    QDeadlineTimer plazo(60000);
    while (!QFile::exists(senal) && !plazo.hasExpired()) {
        QThread::msleep(20);
    }
    // Noted before the kill but checked only after join(). A failing QVERIFY2 returns from the
    // function, and destroying a thread that is still joinable would end the whole test program.
    const bool llego = QFile::exists(senal);
    gancho.matar();
    cliente.join();
    QVERIFY2(llego, "the publication never reached the point before COMMIT");
    QCOMPARE(respuesta, QByteArray());

    // Results, prizes and records are written in one transaction, so the three checks must agree:
    // no number, no prize on a play, and only the login in the log.
    AlmacenServidor almacen(duenio->rutaBase());
    QCOMPARE(almacen.cuantas(QStringLiteral("resultados"), QStringLiteral("fecha = '2026-03-10'")), 0);
    QCOMPARE(almacen.cuantas(QStringLiteral("jugadas"),
                             QStringLiteral("fecha = '2026-03-10' AND premio <> 0")),
             0);
    QCOMPARE(registros(duenio->rutaBase()), QStringList{"login|jefe||||||1|0"});
    QString salida;
    QCOMPARE(verificar(duenio->rutaBase(), ancla, &salida), 0);
    QCOMPARE(salida, QStringLiteral("1 registros verificados"));

    // The chain goes on from where it was.
    OpcionesReferencia n = o;
    // With no program named, the ordinary server is started, as in the other tests. Base, clock
    // and anchor stay those of the killed one.
    n.binario.clear();
    ServidorReferencia otra(n);
    QVERIFY2(otra.iniciado(), qPrintable(otra.error()));
    QCOMPARE(otra.pedir(publicar(diapequeno::hoy, "A1", "S1", "01")), QByteArray("1"));
    otra.detener();
    QCOMPARE(verificar(duenio->rutaBase(), ancla, &salida), 0);
    QCOMPARE(salida, QStringLiteral("2 registros verificados"));
}

// Two processes append to the same chain at once. The exact mix of replies varies from run to run,
// so the test counts them and checks that records and results add up to those counts.
void PruebaBitacora::dosProcesosUnaCadena()
{
    const QString ancla = nuevaAncla();
    auto a = iniciar(ancla);
    QVERIFY2(a->iniciado(), qPrintable(a->error()));
    OpcionesReferencia o;
    o.demo = false;
    o.reloj = diapequeno::reloj;
    o.baseCompartida = a->rutaBase();
    // Both processes share the anchor as well as the base. With separate anchors neither would
    // know the full length of the chain.
    o.argumentos = QStringList{QStringLiteral("--ancla"), ancla};
    ServidorReferencia b(o);
    QVERIFY2(b.iniciado(), qPrintable(b.error()));

    // 50 calls from 10 clients, publications and undos of one draw, alternating servers.
    constexpr int clientes = 10;
    constexpr int porCliente = 5;
    std::mutex mutex;
    int publicados[2] = {0, 0}; // "0", "1"
    int deshechos[2] = {0, 0};
    int otras = 0;
    std::vector<std::thread> hilos;
    for (int c = 0; c < clientes; ++c) {
        // `c` is copied because the loop changes it while the threads run. The rest is shared by
        // reference and outlives them, as they are joined below.
        hilos.emplace_back([&, c] {
            for (int k = 0; k < porCliente; ++k) {
                // c + k modulo 4 picks action and server: 0 publishes on a, 1 undoes on a, 2
                // publishes on b, 3 undoes on b. Client 1 thus starts with an undo on a and then
                // publishes on b. In total 25 calls publish and 25 undo.
                const bool esPublicar = (c + k) % 2 == 0;
                const ServidorReferencia& s = (c + k) % 4 < 2 ? *a : b;
                const QByteArray r =
                    s.pedir(esPublicar ? publicar(diapequeno::hoy, "A1", "S1", "01")
                                       : deshacer(diapequeno::hoy, "A1", "S1"));
                // Locked only after the reply has arrived. Taking the lock before the request
                // would send the calls one by one and there would be no contention to test.
                std::lock_guard<std::mutex> bloqueo(mutex);
                // Anything else, such as the empty body of a broken connection, is only counted
                // here and judged on the main thread.
                if (r != "0" && r != "1") {
                    ++otras;
                } else {
                    (esPublicar ? publicados : deshechos)[r == "1"]++;
                }
            }
        });
    }
    for (std::thread& h : hilos) {
        h.join();
    }
    QCOMPARE(otras, 0);
    // The first publication to arrive finds the draw empty and must succeed. The sums below also
    // subtract 1 from this count and need it to be at least 1.
    QVERIFY(publicados[1] >= 1);
    a->detener();
    b.detener();

    AlmacenServidor almacen(a->rutaBase());
    const auto cuantos = [&](const char* accion, const char* desenlace) {
        return almacen.cuantas(QStringLiteral("bitacora"),
                               QStringLiteral("accion = '%1' AND desenlace = '%2'")
                                   .arg(QLatin1String(accion), QLatin1String(desenlace)));
    };
    // One record for each reply, refusals included: a record lost or written twice between the
    // processes would show here.
    QCOMPARE(cuantos("publicar", "1"), publicados[1]);
    QCOMPARE(cuantos("publicar", "0"), publicados[0]);
    QCOMPARE(cuantos("deshacer", "1"), deshechos[1]);
    QCOMPARE(cuantos("deshacer", "0"), deshechos[0]);
    QCOMPARE(cuantos("retener", "1"), deshechos[1]);
    // Only the first publication found the draw free of a hold.
    QCOMPARE(cuantos("liberar", "1"), publicados[1] - 1);
    const int total = almacen.cuantas(QStringLiteral("bitacora"));
    // One record per call, one hold per successful undo and one release per successful publication
    // after the first. With 8 publications and 7 undos that gives 50 + 7 + 8 - 1 = 64.
    QCOMPARE(total, 50 + deshechos[1] + publicados[1] - 1);
    // Successes alternate and begin with a publication, so the difference is 1 if the draw ends
    // with a number and 0 if it does not.
    QCOMPARE(almacen.cuantas(QStringLiteral("resultados"), QStringLiteral("fecha = '2026-03-10'")),
             publicados[1] - deshechos[1]);
    QString salida;
    QCOMPARE(verificar(a->rutaBase(), ancla, &salida), 0);
    QCOMPARE(salida, QStringLiteral("%1 registros verificados").arg(total));
}

// Changes the log by hand in several ways and checks what the verification reports. The steps
// build on one another: each starts from the rows and dropped triggers that the one before left.
void PruebaBitacora::alteracionesYCortes()
{
    const QString ancla = nuevaAncla();
    auto s = iniciar(ancla);
    QVERIFY2(s->iniciado(), qPrintable(s->error()));
    QVERIFY(s->pedir(login("jefe", diapequeno::claveJefe)).startsWith("1\n"));
    QCOMPARE(s->pedir(publicar(diapequeno::hoy, "A1", "S1", "01")), QByteArray("1"));
    QCOMPARE(s->pedir(deshacer(diapequeno::hoy, "A1", "S1")), QByteArray("1"));
    QCOMPARE(s->pedir(publicar(diapequeno::hoy, "A1", "S1", "02")), QByteArray("1"));
    s->detener();
    // The six are login, publicar, deshacer, retener, publicar and liberar, in that order. The ids
    // used below rely on it.
    QCOMPARE(ultimoId(s->rutaBase()), qint64(6));
    const QString ruta = s->rutaBase();
    const bool pg = basesprueba::enPostgres();

    QString error;
    {
        // The inner block makes `db` go out of scope before removeDatabase(). Qt warns, and the
        // connection becomes unusable, if a copy is still alive at that point.
        QSqlDatabase db = basesprueba::abrir(ruta, QStringLiteral("manos"));
        QVERIFY(db.isOpen());
        // Through the database as it stands, whoever asks: no change, no removal.
        QVERIFY(!ejecutarSql(db, QStringLiteral("UPDATE bitacora SET cuenta = 'x' WHERE id = 2")));
        QVERIFY(!ejecutarSql(db, QStringLiteral("DELETE FROM bitacora WHERE id = 6")));
        QVERIFY(!ejecutarSql(db, QStringLiteral("DELETE FROM bitacora")));
        // SQLite has no TRUNCATE and would refuse it as a syntax error, which would prove nothing
        // about the guards.
        if (pg) {
            QVERIFY(!ejecutarSql(db, QStringLiteral("TRUNCATE bitacora")));
        }
        QCOMPARE(AlmacenServidor(ruta).cuantas(QStringLiteral("bitacora")), 6);
        // The owner (or whoever holds the file) drops the guards and edits an old row.
        QVERIFY2(ejecutarSql(db, QStringLiteral("DROP TRIGGER bitacora_sin_cambios") +
                                     (pg ? QStringLiteral(" ON bitacora") : QString()),
                             &error),
                 qPrintable(error));
        // The edit changes only the amount and leaves the stored hash as it was, so the two no
        // longer match.
        QVERIFY2(ejecutarSql(db, QStringLiteral("UPDATE bitacora SET premios = 0 WHERE id = 2"),
                             &error),
                 qPrintable(error));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("manos"));
    QString salida;
    QCOMPARE(verificar(ruta, ancla, &salida), 1);
    QVERIFY2(salida.startsWith(QLatin1String("Registro 2 alterado")), qPrintable(salida));

    {
        QSqlDatabase db = basesprueba::abrir(ruta, QStringLiteral("manos"));
        QVERIFY2(ejecutarSql(db, QStringLiteral("UPDATE bitacora SET premios = 90000 WHERE id = 2"),
                             &error),
                 qPrintable(error));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("manos"));
    // With the old amount back the hash matches again. The verification judges the contents of the
    // rows and does not report that the trigger is gone.
    QCOMPARE(verificar(ruta, ancla, &salida), 0);

    // The newest rows cut off, the head put back: only the anchor tells.
    {
        QSqlDatabase db = basesprueba::abrir(ruta, QStringLiteral("manos"));
        // A failure here is accepted on PostgreSQL. What counts is that the DELETE after it goes
        // through.
        QVERIFY2(ejecutarSql(db, QStringLiteral("DROP TRIGGER bitacora_sin_bajas") +
                                     (pg ? QStringLiteral(" ON bitacora") : QString()),
                             &error) ||
                     pg,
                 qPrintable(error));
        QVERIFY2(ejecutarSql(db, QStringLiteral("DELETE FROM bitacora WHERE id > 4"), &error),
                 qPrintable(error));
        // Rows 1 to 4 are a valid chain in themselves, and with count and hash of row 4 the head
        // agrees with them. Nothing inside the base gives the cut away.
        QVERIFY(ejecutarSql(db, QStringLiteral("UPDATE bitacora_cabeza SET cuenta = 4, hash = "
                                               "(SELECT hash FROM bitacora WHERE id = 4)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("manos"));
    QCOMPARE(verificar(ruta, ancla, &salida), 1);
    // The range runs from the first id after the shortened chain to the count in the anchor: 4 + 1
    // = 5 up to 6.
    QCOMPARE(salida, QStringLiteral("Faltan los registros 5 a 6: el ancla tiene 6"));
    // A row missing in the middle is named as well.
    {
        QSqlDatabase db = basesprueba::abrir(ruta, QStringLiteral("manos"));
        // Rows 1, 2 and 4 remain. The end is still missing too, but the gap is what gets reported.
        QVERIFY(ejecutarSql(db, QStringLiteral("DELETE FROM bitacora WHERE id = 3")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("manos"));
    QCOMPARE(verificar(ruta, ancla, &salida), 1);
    QCOMPARE(salida, QStringLiteral("Falta el registro 3 (sigue el 4)"));
}

// Plays the hold through with the demo data and its real result script: automatic publication,
// undo by hand, refused repeats and a publication by hand that ends the hold.
void PruebaBitacora::retencionDeExtremoAExtremo()
{
    OpcionesReferencia o;
    o.reloj = QStringLiteral("2026-06-14 12:10:00");
    o.argumentos = QStringList{QStringLiteral("--ancla"), nuevaAncla()};
    ServidorReferencia s(o);
    QVERIFY2(s.iniciado(), qPrintable(s.error()));
    QTemporaryDir trabajo;
    s.escribirArchivoServidor(trabajo.path());
    // The copies run in a temporary folder, so the file they write does not land in the source
    // tree.
    for (const char* guion : {"fuente_resultados.py", "resultados_fauna.py"}) {
        QVERIFY(QFile::copy(QStringLiteral(SOLVIRA_FUENTES "/demo/") + QLatin1String(guion),
                            trabajo.filePath(QLatin1String(guion))));
    }
    // What the automatic cycle does: run the game's result script, read its file.
    const auto numeroDelGuion = [&]() -> QString {
        // Without this, a script that wrote nothing would seem to succeed with the file of the
        // pass before.
        QFile::remove(trabajo.filePath(QStringLiteral("resultados_fauna.txt")));
        QProcess p;
        p.setWorkingDirectory(trabajo.path());
        p.start(QStringLiteral("python3"), {QStringLiteral("resultados_fauna.py")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished(5000);
            return QString();
        }
        QFile f(trabajo.filePath(QStringLiteral("resultados_fauna.txt")));
        if (!f.open(QIODevice::ReadOnly)) {
            return QString();
        }
        for (const QByteArray& linea : f.readAll().split('\n')) {
            const QList<QByteArray> campos = linea.trimmed().split(',');
            // A line holds game, draw and number, so "01,01,07" would give "07". Lines with
            // another count of fields are skipped.
            if (campos.size() == 3 && campos.at(0) == "01" && campos.at(1) == "01") {
                return QString::fromLatin1(campos.at(2));
            }
        }
        return QString();
    };
    const QString numero = numeroDelGuion();
    QVERIFY2(!numero.isEmpty(), "the demo's Fauna script gave no number for draw 01");
    const qint64 desde = ultimoId(s.rutaBase());
    QCOMPARE(s.pedir(autopremiar("01", "01", numero)), QByteArray("1"));
    QCOMPARE(s.pedir(deshacer("2026-06-14", "01", "01")), QByteArray("1"));
    // The next passes of the cycle find the same number and are refused, unrecorded.
    for (int pasada = 0; pasada < 2; ++pasada) {
        // The number must be the same again. Only then is the refusal about the hold and not about
        // a different result.
        QCOMPARE(numeroDelGuion(), numero);
        QCOMPARE(s.pedir(autopremiar("01", "01", numero)), QByteArray("0"));
    }
    const QString d = QStringLiteral("|01|2026-06-14|01|");
    // The first two end before the prize total, which depends on the demo's plays, and are
    // compared as beginnings. The hold has a fixed total of 0.
    QStringList esperados{"autopremiar||01|2026-06-14|01||" + numero + "|1|",
                          "deshacer||01|2026-06-14|01|" + numero + "||1|",
                          "retener||01|2026-06-14|01|" + numero + "||1|0"};
    QStringList vistos = registros(s.rutaBase(), desde);
    // Exactly three also shows that the two refused passes wrote nothing, and it must hold before
    // the list is indexed.
    QCOMPARE(vistos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(vistos.at(i).startsWith(esperados.at(i)), qPrintable(vistos.at(i)));
    }
    QCOMPARE(AlmacenServidor(s.rutaBase()).cuantas(QStringLiteral("retenciones")), 1);
    // A person publishes it again: the hold ends.
    QCOMPARE(s.pedir(publicar("2026-06-14", "01", "01", numero)), QByteArray("1"));
    // Skips the three records already checked.
    vistos = registros(s.rutaBase(), desde + 3);
    QCOMPARE(vistos.size(), 2);
    QVERIFY2(vistos.at(0).startsWith("publicar||01|2026-06-14|01||" + numero + "|1|"),
             qPrintable(vistos.at(0)));
    QCOMPARE(vistos.at(1), "liberar||01|2026-06-14|01||" + numero + "|1|0");
    QCOMPARE(AlmacenServidor(s.rutaBase()).cuantas(QStringLiteral("retenciones")), 0);
    Q_UNUSED(d);
}

// Rights follow the last login from the address, so the same client is first "limitado" and then
// "jefe". The order of the logins decides what each request may do.
void PruebaBitacora::soloRootLeeLaBitacora()
{
    auto s = iniciar(nuevaAncla(), {QStringLiteral("--derechos-por-direccion")});
    QVERIFY2(s->iniciado(), qPrintable(s->error()));
    const QString todo = QStringLiteral("bitacora.php?&d=&h=&j=&u=");
    QVERIFY(s->pedir(login("limitado", diapequeno::claveLimitado)).startsWith("1\n"));
    // Shows that the account does have rights of its own: it may publish T3, and is refused only
    // the log.
    QCOMPARE(s->pedir(publicar(diapequeno::hoy, "T3", "M1", "123")), QByteArray("1"));
    int estado = 0;
    QCOMPARE(s->pedir(todo, &estado), QByteArray());
    // Filtering down to the account's own records does not open the log to it.
    QCOMPARE(s->pedir(QStringLiteral("bitacora.php?&d=2026-03-10&h=2026-03-10&j=T3&u=limitado")),
             QByteArray());

    QVERIFY(s->pedir(login("jefe", diapequeno::claveJefe)).startsWith("1\n"));
    QCOMPARE(s->pedir(publicar(diapequeno::hoy, "A1", "S1", "01")), QByteArray("1"));
    const QList<QByteArray> lineas = s->pedir(todo).split('\n');
    // Newest first, 14 fields, "_FIN_" last.
    QCOMPARE(lineas.size(), 6);
    QCOMPARE(lineas.at(4), QByteArray("_FIN_"));
    QCOMPARE(lineas.at(5), QByteArray());
    QStringList ids;
    for (int i = 0; i < 4; ++i) {
        const QList<QByteArray> campos = lineas.at(i).split(',');
        QCOMPARE(campos.size(), 14);
        // Puts together id, action and account, fields 0, 5 and 3. The ids 1 to 4 without a gap
        // also show that the refused readings left no record.
        ids << QString::fromLatin1(campos.at(0)) + QLatin1Char(':') +
                   QString::fromLatin1(campos.at(5)) + QLatin1Char(':') +
                   QString::fromLatin1(campos.at(3));
    }
    QCOMPARE(ids, (QStringList{"4:publicar:jefe", "3:login:jefe", "2:publicar:limitado",
                               "1:login:limitado"}));
    const QList<QByteArray> primera = lineas.at(0).split(',');
    // The time comes from the machine's clock and cannot be predicted, so only its length is
    // checked.
    QCOMPARE(primera.mid(1, 1).first().size(), 19); // "yyyy-MM-dd HH:mm:ss"
    // Fields 2 to 13: business day, account, address, action, game, draw date, draw, number
    // before, number after, outcome, prizes and hash. The hash is compared with itself here, so
    // only its length is tested, on the next line.
    QCOMPARE(primera.mid(2), (QList<QByteArray>{"2026-03-10", "jefe", "127.0.0.1", "publicar",
                                                "A1", "2026-03-10", "S1", "", "01", "1",
                                                "900.00", primera.at(13)}));
    QCOMPARE(primera.at(13).size(), 64);
    // Each filter, and the empty answer of a day without records.
    const auto cuantas = [&](const QString& consulta) {
        // Takes off "_FIN_" and the empty last piece. An empty body splits into one piece and
        // gives -1, so a refused request cannot pass for an answer without records.
        return s->pedir(QStringLiteral("bitacora.php?") + consulta).split('\n').size() - 2;
    };
    QCOMPARE(cuantas(QStringLiteral("&d=&h=&j=T3&u=")), 1);
    // The account's login and its one publication.
    QCOMPARE(cuantas(QStringLiteral("&d=&h=&j=&u=limitado")), 2);
    // The logins count too, although they have no draw date: the filter goes by the business day
    // of the record.
    QCOMPARE(cuantas(QStringLiteral("&d=2026-03-10&h=2026-03-10&j=&u=")), 4);
    QCOMPARE(cuantas(QStringLiteral("&d=2026-03-09&h=2026-03-09&j=&u=")), 0);
    QCOMPARE(cuantas(QStringLiteral("&d=2026-03-11&h=&j=&u=")), 0);
    // A date that cannot be read gets an empty body, without even "_FIN_", unlike a day that has
    // no records.
    QCOMPARE(s->pedir(QStringLiteral("bitacora.php?&d=ayer&h=&j=&u=")), QByteArray());
}

// With the table owned by another role, the server can still append to the chain but can neither
// change it nor remove its guards. It writes one record as the usual user and the rest as the
// restricted role.
void PruebaBitacora::propietarioAparteEnPostgres()
{
    if (!basesprueba::enPostgres()) {
        QSKIP("roles are PostgreSQL's");
    }
    const QString ancla = nuevaAncla();
    auto s = iniciar(ancla);
    QVERIFY2(s->iniciado(), qPrintable(s->error()));
    QCOMPARE(s->pedir(publicar(diapequeno::hoy, "A1", "S1", "01")), QByteArray("1"));
    s->detener();
    // Roles belong to the whole PostgreSQL cluster and not to one database, so the process id
    // keeps simultaneous runs from clashing.
    const QString servidor = QStringLiteral("solvira_srv_%1").arg(QCoreApplication::applicationPid());
    const QString duenio = QStringLiteral("solvira_bit_%1").arg(QCoreApplication::applicationPid());
    // The deployment steps of the server docs, as the cluster's superuser.
    {
        QSqlDatabase db = basesprueba::abrir(s->rutaBase(), QStringLiteral("admin"));
        QVERIFY(db.isOpen());
        QString error;
        // The order matters: the grant on all tables includes bitacora, so its rights are
        // withdrawn afterwards and only SELECT and INSERT given back. The trigger's function
        // changes owner too, or the server's role might replace it with one that lets changes
        // through.
        for (const QString& paso : QStringList{
                 QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(duenio),
                 QStringLiteral("CREATE ROLE %1 LOGIN").arg(servidor),
                 QStringLiteral("GRANT USAGE, CREATE ON SCHEMA public TO %1").arg(servidor),
                 QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA "
                                "public TO %1")
                     .arg(servidor),
                 QStringLiteral("ALTER TABLE bitacora OWNER TO %1").arg(duenio),
                 QStringLiteral("ALTER FUNCTION bitacora_inmutable() OWNER TO %1").arg(duenio),
                 QStringLiteral("REVOKE ALL ON bitacora FROM %1").arg(servidor),
                 QStringLiteral("GRANT SELECT, INSERT ON bitacora TO %1").arg(servidor)}) {
            QVERIFY2(ejecutarSql(db, paso, &error), qPrintable(paso + QStringLiteral(": ") + error));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    QString uri = s->rutaBase();
    uri.replace(QLatin1String("postgresql://test@"), QStringLiteral("postgresql://%1@").arg(servidor));
    // If the prefix were not found, the address would stay the same and the server would run as
    // the superuser, with nothing restricted.
    QVERIFY(uri != s->rutaBase());

    OpcionesReferencia o;
    o.demo = false;
    o.reloj = diapequeno::reloj;
    o.baseCompartida = uri;
    o.argumentos = QStringList{QStringLiteral("--ancla"), ancla};
    ServidorReferencia limitado(o);
    QVERIFY2(limitado.iniciado(), qPrintable(limitado.error()));
    // Undoing and publishing must work with only SELECT and INSERT on the log, so the chain can be
    // extended without touching older rows.
    QCOMPARE(limitado.pedir(deshacer(diapequeno::hoy, "A1", "S1")), QByteArray("1"));
    QCOMPARE(limitado.pedir(publicar(diapequeno::hoy, "A1", "S1", "02")), QByteArray("1"));
    limitado.detener();
    {
        // As the role the server connects as.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("servidor"));
        db.setHostName(qEnvironmentVariable("SOLVIRA_PRUEBA_POSTGRES"));
        db.setUserName(servidor);
        db.setDatabaseName(uri.section(QLatin1Char('/'), 3).section(QLatin1Char('?'), 0, 0));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QString error;
        for (const QString& intento :
             {QStringLiteral("UPDATE bitacora SET cuenta = 'x' WHERE id = 1"),
              QStringLiteral("DELETE FROM bitacora WHERE id = 1"), QStringLiteral("TRUNCATE bitacora"),
              QStringLiteral("DROP TRIGGER bitacora_sin_cambios ON bitacora"),
              QStringLiteral("ALTER TABLE bitacora DISABLE TRIGGER ALL")}) {
            QVERIFY2(!ejecutarSql(db, intento, &error), qPrintable(intento));
            // The refusal must come from missing rights. An error raised by the trigger would also
            // stop the first attempts, but would not show that the roles are separated. The
            // wording is that of PostgreSQL's English messages.
            QVERIFY2(error.contains(QLatin1String("permission denied")) ||
                         error.contains(QLatin1String("must be owner")),
                     qPrintable(error));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("servidor"));
    // The first record was written by the usual user and the other four by the restricted role, in
    // one chain.
    QCOMPARE(registros(s->rutaBase()),
             (QStringList{"publicar||A1|2026-03-10|S1||01|1|90000",
                          "deshacer||A1|2026-03-10|S1|01||1|90000",
                          "retener||A1|2026-03-10|S1|01||1|0",
                          "publicar||A1|2026-03-10|S1||02|1|15000",
                          "liberar||A1|2026-03-10|S1||02|1|0"}));
    QString salida;
    QCOMPARE(verificar(s->rutaBase(), ancla, &salida), 0);
    QCOMPARE(salida, QStringLiteral("5 registros verificados"));
}

// Archiving copies the records up to a closed day into a file and adds a record of having done so.
// The chain itself loses nothing.
void PruebaBitacora::archivoDeUnPeriodoCerrado()
{
    const QString ancla = nuevaAncla();
    auto duenio = iniciar(ancla);
    QVERIFY2(duenio->iniciado(), qPrintable(duenio->error()));
    duenio->detener();
    // A login on the 9th and one on the 10th of the server's clock.
    for (const char* reloj : {"2026-03-09 12:00:00", "2026-03-10 12:00:00"}) {
        OpcionesReferencia o;
        o.demo = false;
        o.reloj = QLatin1String(reloj);
        o.baseCompartida = duenio->rutaBase();
        o.argumentos = QStringList{QStringLiteral("--ancla"), ancla};
        ServidorReferencia s(o);
        QVERIFY2(s.iniciado(), qPrintable(s.error()));
        QVERIFY(s.pedir(login("jefe", diapequeno::claveJefe)).startsWith("1\n"));
    }
    // Fixes the clock at the 10th so that "today" does not depend on the machine. Returns the exit
    // code, or -1 if the program did not finish.
    const auto archivar = [&](const QString& hasta, const QString& archivo) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(ServidorReferencia::binario(),
                {QStringLiteral("--base"), duenio->rutaBase(), QStringLiteral("--ancla"), ancla,
                 QStringLiteral("--reloj"), diapequeno::reloj,
                 QStringLiteral("--archivar-bitacora"), hasta, archivo});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            return -1;
        }
        return p.exitCode();
    };
    const QString archivo = dir.filePath(QStringLiteral("bitacora-marzo.txt"));
    // Today's day is not closed yet.
    QCOMPARE(archivar(diapequeno::hoy, archivo), 1);
    // A refused archiving must not leave a file behind that could be taken for a complete one.
    QVERIFY(!QFile::exists(archivo));
    // The last day is included: asking up to the 9th takes the record of the 9th.
    QCOMPARE(archivar(diapequeno::ayer, archivo), 0);
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    // One record and the empty piece after its line break: the login of the 10th stays out, and
    // there is no "_FIN_" line.
    QCOMPARE(lineas.size(), 2);
    QCOMPARE(lineas.at(1), QByteArray());
    const QList<QByteArray> campos = lineas.at(0).split(',');
    QCOMPARE(campos.size(), 14);
    // The lines have the 14 fields of bitacora.php. The time is compared with itself because it
    // comes from the machine's clock.
    QCOMPARE(campos.mid(0, 6), (QList<QByteArray>{"1", campos.at(1), "2026-03-09", "jefe",
                                                  "127.0.0.1", "login"}));
    AlmacenServidor almacen(duenio->rutaBase());
    // The archived line carries the hash stored in the base, so it can be matched with its place
    // in the chain.
    QCOMPARE(QString::fromLatin1(campos.at(13)),
             almacen.valor(QStringLiteral("SELECT hash FROM bitacora WHERE id = 1")).toString());
    // Nothing went; the archiving is the chain's newest record.
    QCOMPARE(registros(duenio->rutaBase()),
             (QStringList{"login|jefe||||||1|0", "login|jefe||||||1|0",
                          "archivar|||2026-03-09||||1 registros en bitacora-marzo.txt|0"}));
    QString salida;
    QCOMPARE(verificar(duenio->rutaBase(), ancla, &salida), 0);
    QCOMPARE(salida, QStringLiteral("3 registros verificados"));
}

// Needs no display, as it creates only a QCoreApplication. The .moc below has to be included by
// hand because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PruebaBitacora)
#include "tst_servidor_bitacora.moc"
