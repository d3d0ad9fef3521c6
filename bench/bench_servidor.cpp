// Reference server under load: a week of 100,000 plays a day on the demo network, then
// the time to answer the heaviest scripts and the request rate of datetime.php.
//
//   bench_servidor [plays-per-day] [datetime-clients] [days]
//
// The busiest game gets 60 % of each day: 500000 plays a day give it 300,000. Then 32
// monitor downloads of that game at once, and the server's memory. SOLVIRA_BENCH_SERVIDOR
// names another server binary (an older build, for before/after figures).
// SOLVIRA_BENCH_BASE may be a postgresql://user@/db?host=/socket/dir URI (an empty
// database); SOLVIRA_BENCH_PROCESOS=2 starts a second server on the same base and
// spreads the shared load over both; SOLVIRA_BENCH_YA_SEMBRADA keeps the plays already there.

#include <httplib.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

// Last day seeded and the day queried below. reloj must stay on this date and after 18:59:59, the
// latest time sembrar gives a play, or the server's clock would stand before some of its sales.
const QDate dia(2026, 6, 15);
const QString reloj = QStringLiteral("2026-06-15 21:00:00");

struct Agencia {
    QString b, p2, p3, p4;
};

bool enPostgres(const QString& base)
{
    return base.startsWith(QLatin1String("postgresql://"));
}

// Returns the handle whether or not the connection opened; sembrar and tocar test isOpen. Callers
// remove the name from Qt's registry when done, so it can be used again.
QSqlDatabase abrir(const QString& base, const QString& nombre)
{
    if (!enPostgres(base)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(base);
        db.open();
        return db;
    }
    const QUrl url(base);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    db.setUserName(url.userName());
    // The path comes as /db and the name goes without the slash. The host is read from the query
    // part, where it can be a socket directory, and is decoded so that %2F becomes a slash again.
    db.setDatabaseName(url.path().mid(1));
    db.setHostName(QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded));
    if (url.port() > 0) {
        db.setPort(url.port());
    }
    db.open();
    return db;
}

// Replaces all plays and results with dias days of porDia plays each, ending on dia. The schema
// and at least one row in agencias must already be there, since agencies are picked modulo their
// number. False means the base did not open or an insert failed.
bool sembrar(const QString& base, int porDia, int dias)
{
    QSqlDatabase db = abrir(base, QStringLiteral("bench"));
    if (!db.isOpen()) {
        return false;
    }
    QSqlQuery q(db);
    QVector<Agencia> agencias;
    q.exec(QStringLiteral("SELECT banca, parte2, parte3, parte4 FROM agencias"));
    while (q.next()) {
        agencias.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString()});
    }
    // Amounts in cents from schema version 3 on.
    q.exec(enPostgres(base) ? QStringLiteral("SELECT max(version) FROM version_esquema")
                            : QStringLiteral("PRAGMA user_version"));
    // With version 3 a play of 5 is stored as 500, with version 2 as 5, so an older server binary
    // with its older schema can be measured on the same sales.
    const int escala = q.next() && q.value(0).toInt() >= 3 ? 100 : 1;
    q.exec(QStringLiteral("DELETE FROM jugadas"));
    q.exec(QStringLiteral("DELETE FROM resultados"));
    // One transaction for all the days, so that each insert does not pay for a commit of its own.
    q.exec(QStringLiteral("BEGIN"));
    QSqlQuery alta(db);
    // Numbering from the current maximum makes ids follow insertion order; COALESCE starts an
    // empty table at 1.
    alta.prepare(QStringLiteral(
        "INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, "
        "sorteo, numero, monto) "
        "VALUES ((SELECT COALESCE(MAX(id), 0) + 1 FROM jugadas), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    // With a fixed seed and plain modulo, the same arguments and the same agency list give the
    // same plays in each run.
    std::mt19937 azar(7);
    const int montos[] = {1, 2, 5, 10, 20, 50, 100};
    struct Jugada {
        int segundos;
        QString juego, numero;
        int sorteo, agencia, monto;
    };
    // Oldest day first, so ids rise with the date: 7 days run from 2026-06-09 to 2026-06-15.
    for (int d = dias - 1; d >= 0; --d) {
        const QString fecha = dia.addDays(-d).toString(QStringLiteral("yyyy-MM-dd"));
        std::vector<Jugada> jugadas;
        jugadas.reserve(static_cast<size_t>(porDia));
        for (int i = 0; i < porDia; ++i) {
            // Busiest game first: 60 % of the day, then 25 % and 15 %.
            const int r = static_cast<int>(azar() % 100);
            Jugada j;
            j.juego = r < 60   ? QStringLiteral("01")
                      : r < 85 ? QStringLiteral("02")
                               : QStringLiteral("03");
            j.sorteo = static_cast<int>(azar() % 12) + 1;
            j.agencia = static_cast<int>(azar() % static_cast<unsigned>(agencias.size()));
            if (j.juego == QLatin1String("01")) {
                // Of the 38 values, 0 gives "0", 1 gives "00", and 2 to 37 give "01" to "36". The
                // two zeros differ only as text, so numero cannot be a number.
                const int n = static_cast<int>(azar() % 38);
                j.numero = n == 0   ? QStringLiteral("0")
                           : n == 1 ? QStringLiteral("00")
                                    : QStringLiteral("%1").arg(n - 1, 2, 10, QLatin1Char('0'));
            } else if (j.juego == QLatin1String("02")) {
                j.numero = QStringLiteral("%1").arg(static_cast<int>(azar() % 30) + 1, 2, 10,
                                                    QLatin1Char('0'));
            } else {
                j.numero = QStringLiteral("%1").arg(static_cast<int>(azar() % 1000), 3, 10,
                                                    QLatin1Char('0'));
            }
            // From 07:00:00 to 18:59:59.
            j.segundos = 7 * 3600 + static_cast<int>(azar() % (12 * 3600));
            j.monto = montos[azar() % 7];
            jugadas.push_back(j);
        }
        // Sales reach the server in the order they are made.
        std::stable_sort(jugadas.begin(), jugadas.end(),
                         [](const Jugada& a, const Jugada& b) { return a.segundos < b.segundos; });
        // Starts again each day, so a ticket number is unique only together with its date.
        int ticket = 0;
        for (const Jugada& j : jugadas) {
            const Agencia& a = agencias.at(j.agencia);
            // The values must follow the order of the question marks in alta; id has none. exec
            // starts the positions over for the next play. A time of 45,296 seconds is bound as
            // 12:34:56.
            alta.addBindValue(fecha);
            alta.addBindValue(QStringLiteral("%1:%2:%3")
                                  .arg(j.segundos / 3600, 2, 10, QLatin1Char('0'))
                                  .arg(j.segundos / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(j.segundos % 60, 2, 10, QLatin1Char('0')));
            alta.addBindValue(a.b);
            alta.addBindValue(a.p2);
            alta.addBindValue(a.p3);
            alta.addBindValue(a.p4);
            alta.addBindValue(QString::number(++ticket));
            alta.addBindValue(j.juego);
            alta.addBindValue(QStringLiteral("%1").arg(j.sorteo, 2, 10, QLatin1Char('0')));
            alta.addBindValue(j.numero);
            alta.addBindValue(j.monto * escala);
            if (!alta.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(alta.lastError().text()));
                return false;
            }
        }
    }
    q.exec(QStringLiteral("COMMIT"));
    // Gives the query planner statistics on the rows just loaded, so that it does not choose plans
    // for the table as it was before.
    q.exec(QStringLiteral("ANALYZE"));
    db.close();
    // The handle is dropped first, because Qt expects no live QSqlDatabase for a name being
    // removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return true;
}

// A change to the day's sales as far as a kept reply is concerned, so that the next
// download reads the plays again (a no-op on a server that keeps none).
void tocar(const QString& base)
{
    {
        // The block ends the handle's life before removeDatabase. The result of the UPDATE is
        // ignored, so a schema without versiones_ventas passes through unchanged.
        QSqlDatabase db = abrir(base, QStringLiteral("toque"));
        if (db.isOpen()) {
            QSqlQuery(db).exec(QStringLiteral("UPDATE versiones_ventas SET version = version + 1"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("toque"));
}

// Reads one figure, in kB, from Linux's /proc. campo carries its colon: in "VmRSS: 204800 kB" the
// label is cut off, the rest trimmed and split at the space, and 204800 is returned. A process
// that has gone or a missing field gives -1.
long memoria(qint64 pid, const char* campo)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (linea.startsWith(campo)) {
            return linea.mid(static_cast<int>(std::strlen(campo)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLong();
        }
    }
    return -1;
}

// Times in milliseconds; bytes is the body size of the last reply, 0 if that request got none.
struct Medida {
    double primera, mediana, maxima;
    size_t bytes;
};

// Sends the requests one after another; veces must be at least 1. A request that fails counts in
// the times as well.
Medida medir(int puerto, const std::string& ruta, int veces)
{
    httplib::Client cliente("127.0.0.1", puerto);
    cliente.set_read_timeout(60, 0);
    cliente.set_url_encode(false);
    std::vector<double> ms;
    size_t bytes = 0;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer t;
        t.start();
        const auto res = cliente.Get(ruta.c_str());
        ms.push_back(t.nsecsElapsed() / 1e6);
        bytes = res ? res->body.size() : 0;
    }
    // Taken before the sort, which loses the order of the requests. Of 15 sorted times, 15 / 2 = 7
    // picks the eighth, the middle one; with a single request all three figures are the same.
    const double primera = ms.front();
    std::sort(ms.begin(), ms.end());
    return {primera, ms[ms.size() / 2], ms.back(), bytes};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int porDia = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int clientes = argc > 2 ? std::atoi(argv[2]) : 8;
    const int dias = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    QTemporaryDir dir;
    // SOLVIRA_BENCH_BASE keeps the seeded file for a look afterwards.
    const QString base = qEnvironmentVariableIsSet("SOLVIRA_BENCH_BASE")
                             ? qEnvironmentVariable("SOLVIRA_BENCH_BASE")
                             : dir.filePath(QStringLiteral("bench.db"));
    const QString bin = qEnvironmentVariableIsSet("SOLVIRA_BENCH_SERVIDOR")
                            ? qEnvironmentVariable("SOLVIRA_BENCH_SERVIDOR")
                            : QStringLiteral(SOLVIRA_SERVIDOR_BIN);

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("SOLVIRA_CLAVE_ROOT"), QStringLiteral("bench-root"));
    entorno.insert(QStringLiteral("SOLVIRA_CLAVE_LIMITADA"), QStringLiteral("bench-limitada"));
    QProcess semilla;
    semilla.setProcessEnvironment(entorno);
    // This run must be over before sembrar opens the base, because sembrar needs the schema and
    // the agencies. The timer starts after it, so the printed seconds leave it out.
    semilla.start(bin, {QStringLiteral("--base"), base, QStringLiteral("--demo"),
                        QStringLiteral("--solo-esquema"), QStringLiteral("--reloj"), reloj});
    semilla.waitForFinished(120000);
    QElapsedTimer t;
    t.start();
    // SOLVIRA_BENCH_YA_SEMBRADA reuses a base seeded by an earlier run (seeding a
    // PostgreSQL base in one transaction takes minutes).
    if (semilla.exitCode() != 0 ||
        (!qEnvironmentVariableIsSet("SOLVIRA_BENCH_YA_SEMBRADA") && !sembrar(base, porDia, dias))) {
        std::fprintf(stderr, "no se pudo sembrar la base\n");
        return 1;
    }
    // The total is the product of the arguments, 7 x 100,000 = 700,000 by default, not a count
    // read from the base.
    std::printf("sembradas %d jugadas (%d dias x %d) en %.1f s\n", dias * porDia, dias, porDia,
                t.elapsed() / 1000.0);
    if (qEnvironmentVariableIsSet("SOLVIRA_BENCH_SOLO_SEMBRAR")) {
        return 0;
    }

    const int procesos = qEnvironmentVariableIntValue("SOLVIRA_BENCH_PROCESOS") == 2 ? 2 : 1;
    QProcess servidor, otro;
    std::vector<int> puertos;
    // Stops once enough ports are known, so with one process otro is never started.
    for (QProcess* p : {&servidor, &otro}) {
        if (static_cast<int>(puertos.size()) == procesos) {
            break;
        }
        // Port 0 lets the system choose a free one, which is read back from the output below. At
        // least 32 threads are asked for, to match the 32 simultaneous downloads further down.
        p->start(bin,
                 {QStringLiteral("--base"), base, QStringLiteral("--puerto"), QStringLiteral("0"),
                  QStringLiteral("--reloj"), reloj, QStringLiteral("--reloj-fijo"),
                  QStringLiteral("--hilos"), QString::number(std::max(clientes, 32))});
        // The first output must already carry the port: the pattern takes the first colon followed
        // by digits, so text with :40123 gives 40123.
        p->waitForReadyRead(30000);
        const auto m = QRegularExpression(QStringLiteral(":(\\d+)"))
                           .match(QString::fromLatin1(p->readAllStandardOutput()));
        if (!m.hasMatch()) {
            std::fprintf(stderr, "el servidor no arranco\n");
            return 1;
        }
        puertos.push_back(m.captured(1).toInt());
    }
    const int puerto = puertos.front();
    const std::string f = dia.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    // Six days back makes seven with both ends, whatever dias says; with fewer days seeded, the
    // week includes days without plays.
    const std::string desde = dia.addDays(-6).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    const std::string base_ = "/Solvira/SolviraSU/";

    // Publish every draw of the day so prizes exist, and time one publication.
    httplib::Client cliente("127.0.0.1", puerto);
    QElapsedTimer tp;
    tp.start();
    cliente.Get((base_ + "publicarPremios2.php?&f=" + f + "&j=01&s=01&a=05").c_str());
    const double publicar = tp.nsecsElapsed() / 1e6;
    // The other draws of game 01, to complete the twelve that sembrar deals, each with 05 as its
    // result. Games 02 and 03 get no result here.
    for (int s = 2; s <= 12; ++s) {
        char sorteo[3];
        std::snprintf(sorteo, sizeof sorteo, "%02d", s);
        cliente.Get(
            (base_ + "publicarPremios2.php?&f=" + f + "&j=01&s=" + sorteo + "&a=05").c_str());
    }

    struct Caso {
        const char* nombre;
        std::string ruta;
    };
    // The shared load further down picks entries 0 and 2 by position, so inserting or reordering
    // here changes what it measures.
    const std::vector<Caso> casos = {
        {"monitorventas.php (juego 01, ~60% del dia)",
         base_ + "monitorventas.php?&f=" + f + "&j=01"},
        {"monitorventas.php (juego 03, ~15% del dia)",
         base_ + "monitorventas.php?&f=" + f + "&j=03"},
        {"calcularpremios4.php (01, sorteo 01, '05')",
         base_ + "calcularpremios4.php?&f=" + f + "&j=01&s=01&a=05"},
        {"reportex.php (una semana, 3 juegos)",
         base_ + "reportex.php?bx=SB01&j=01,02,03&d=" + desde + "&h=" + f},
        {"ventabancas2.php (una semana)", base_ + "ventabancas2.php?d=" + desde + "&h=" + f},
        {"ventabancas2.php (un dia)", base_ + "ventabancas2.php?d=" + f + "&h=" + f},
        {"monitorsorteos2.php", base_ + "monitorsorteos2.php?&u=superusuario"},
    };
    std::printf("publicarPremios2.php (01, sorteo 01): %.1f ms\n", publicar);
    // The first request of each reads the plays; later ones of monitorventas.php may be
    // served from the reply kept while the plays do not change.
    std::printf("%-46s %9s %9s %9s %10s\n", "script", "1a (ms)", "mediana", "maxima", "bytes");
    for (const Caso& c : casos) {
        const Medida md = medir(puerto, c.ruta, 15);
        std::printf("%-46s %9.1f %9.1f %9.1f %10zu\n", c.nombre, md.primera, md.mediana, md.maxima,
                    md.bytes);
    }

    // The live monitor's changes: the whole day with ids, then five rounds of 1,000 new
    // plays (plain SQL) and the changes after the cursor taken before them.
    {
        const std::string cambios = base_ + "monitorcambios.php?&f=" + f + "&j=01&desde=";
        const Medida completa = medir(puerto, cambios + "0", 5);
        httplib::Client c("127.0.0.1", puerto);
        c.set_read_timeout(120, 0);
        c.set_url_encode(false);
        auto cursorDe = [](const std::string& cuerpo) {
            // The first line of a reply is the cursor for the next request. Without a line break,
            // find gives npos and the whole body is taken.
            return cuerpo.substr(0, cuerpo.find('\n'));
        };
        // Taken before any insert, so that the first round's plays lie after this cursor.
        const auto primera = c.Get((cambios + "0").c_str());
        std::string cursor = primera ? cursorDe(primera->body) : "0";
        std::vector<double> ms;
        size_t bytes = 0;
        for (int r = 1; r <= 5; ++r) {
            {
                QSqlDatabase db = abrir(base, QStringLiteral("nuevas"));
                // Copies the day's 1,000 lowest ids of game 01, shifted by 100,000,000 per round:
                // id 600,001 becomes 100,600,001 in round 1 and 500,600,001 in round 5. The copies
                // sort after the originals, so with at least 1,000 of those each round copies the
                // same plays, and the ranges do not meet while seeded ids stay under 100,000,000.
                QSqlQuery(db).exec(
                    QStringLiteral("INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, "
                                   "parte4, ticket, juego, sorteo, numero, monto) SELECT id + %1, "
                                   "fecha, hora, banca, parte2, parte3, parte4, ticket, juego, "
                                   "sorteo, numero, monto FROM jugadas WHERE fecha = '%2' AND "
                                   "juego = '01' ORDER BY id LIMIT 1000")
                        .arg(r * 100000000LL)
                        .arg(QString::fromStdString(f)));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("nuevas"));
            QElapsedTimer t;
            t.start();
            const auto res = c.Get((cambios + cursor).c_str());
            ms.push_back(t.nsecsElapsed() / 1e6);
            bytes = res ? res->body.size() : 0;
            // Moving to the new cursor leaves the next round just its own plays; after a failed
            // request the old one is kept.
            if (res) {
                cursor = cursorDe(res->body);
            }
        }
        std::sort(ms.begin(), ms.end());
        std::printf("monitorcambios.php desde=0 (el dia con ids): mediana %.1f ms, %zu bytes\n",
                    completa.mediana, completa.bytes);
        std::printf("monitorcambios.php tras 1000 jugadas nuevas: mediana %.1f ms, max %.1f ms, "
                    "%zu bytes\n",
                    ms[ms.size() / 2], ms.back(), bytes);
    }

    // 32 downloads of the busiest game's sales at once, each on its own connection.
    {
        const long antes = memoria(servidor.processId(), "VmRSS:");
        const std::string ruta = base_ + "monitorventas.php?&f=" + f + "&j=01";
        // Both calls matter: this one makes the single download read the plays, and the second
        // keeps the 32 from finding the reply that download left behind.
        tocar(base);
        const Medida sola = medir(puerto, ruta, 1);
        tocar(base);
        // Sized before the threads start, and each thread writes just its own index, so no lock is
        // needed. The results are read after the joins.
        std::vector<double> ms(32);
        std::vector<size_t> bytes(32);
        std::vector<std::thread> descargas;
        QElapsedTimer total;
        total.start();
        for (size_t i = 0; i < ms.size(); ++i) {
            descargas.emplace_back([&, i] {
                httplib::Client c("127.0.0.1", puerto);
                c.set_read_timeout(120, 0);
                c.set_url_encode(false);
                QElapsedTimer t;
                t.start();
                const auto res = c.Get(ruta.c_str());
                ms[i] = t.nsecsElapsed() / 1e6;
                // A reply other than 200 counts as 0 bytes and so fails the comparison with
                // sola.bytes below.
                bytes[i] = res && res->status == 200 ? res->body.size() : 0;
            });
        }
        for (auto& h : descargas) {
            h.join();
        }
        // Set against one download: 400 ms alone and 2,000 ms for all 32 print 5.0 times, where
        // serving them strictly one by one would give about 32.
        const double todas = total.nsecsElapsed() / 1e6;
        std::sort(ms.begin(), ms.end());
        const bool enteras =
            std::all_of(bytes.begin(), bytes.end(), [&](size_t b) { return b == sola.bytes; });
        std::printf("monitorventas.php x32 a la vez (tras un cambio): una sola %.0f ms; cada una "
                    "min %.0f, mediana "
                    "%.0f, max %.0f ms; las 32 en %.0f ms (%.1f veces una sola); %s\n",
                    sola.mediana, ms.front(), ms[ms.size() / 2], ms.back(), todas,
                    todas / sola.mediana, enteras ? "todas enteras" : "ALGUNA INCOMPLETA");
        // The figures come in kB, hence the division. VmHWM is the peak since the process started,
        // so it covers the earlier scripts too.
        std::printf("memoria del servidor: %ld MB antes, %ld MB despues, pico %ld MB\n",
                    antes / 1024, memoria(servidor.processId(), "VmRSS:") / 1024,
                    memoria(servidor.processId(), "VmHWM:") / 1024);
    }

    // The same load spread over the server processes: 16 keep-alive clients for three
    // seconds per script, client i on process i % processes.
    for (const Caso& c : {casos[0], casos[2]}) {
        std::atomic<bool> fin{false};
        std::atomic<long> hechas{0}, fallidas{0};
        std::vector<std::thread> carga;
        for (int i = 0; i < 16; ++i) {
            // The threads hold c and the counters by reference, so they must be joined before this
            // pass of the loop ends. i is copied, because the loop goes on changing it.
            carga.emplace_back([&, i] {
                // With two servers, even clients go to the first and odd ones to the second, eight
                // each.
                httplib::Client cl("127.0.0.1", puertos[static_cast<size_t>(i) % puertos.size()]);
                cl.set_keep_alive(true);
                cl.set_read_timeout(60, 0);
                cl.set_url_encode(false);
                while (!fin.load()) {
                    const auto res = cl.Get(c.ruta.c_str());
                    ++(res && res->status == 200 ? hechas : fallidas);
                }
            });
        }
        QElapsedTimer tc;
        tc.start();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        // Clients look at the flag between requests, so those under way still finish and count. tc
        // is read after the joins, so their extra time is in the divisor too.
        fin = true;
        for (auto& h : carga) {
            h.join();
        }
        std::printf("carga %s, 16 clientes en %d proceso(s): %.0f peticiones/s, %ld fallidas\n",
                    c.nombre, procesos, hechas.load() / (tc.elapsed() / 1000.0), fallidas.load());
    }

    // Requests per second on datetime.php: several keep-alive clients for three seconds.
    std::atomic<bool> parar{false};
    std::atomic<long> hechas{0};
    std::vector<std::thread> hilos;
    // These clients all go to the first server, even when two are running.
    for (int i = 0; i < clientes; ++i) {
        hilos.emplace_back([&] {
            httplib::Client c("127.0.0.1", puerto);
            c.set_keep_alive(true);
            while (!parar.load()) {
                if (c.Get((base_ + "datetime.php").c_str())) {
                    ++hechas;
                }
            }
        });
    }
    QElapsedTimer tr;
    tr.start();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    parar = true;
    for (auto& h : hilos) {
        h.join();
    }
    std::printf("datetime.php: %.0f peticiones/s con %d clientes\n",
                hechas.load() / (tr.elapsed() / 1000.0), clientes);

    // Done before main returns, because destroying a running QProcess kills it, and before dir is
    // removed along with a base inside it. otro was not started when one server was asked for, so
    // it is passed over.
    for (QProcess* p : {&servidor, &otro}) {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            p->waitForFinished(10000);
        }
    }
    return 0;
}
