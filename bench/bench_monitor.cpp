// Sales monitor at a big day: a synthetic network of 3,000 agencies, 38 numbers and 12
// draws, with 10k, 100k and 200k plays of the game, a fifth in the chosen draw. Measures
// the whole refresh (reply text in, every table and figure shown and sorted), the floor
// (the same cells in bare tables, sorted by the same columns), and the drill-down on the
// busiest number. Prints a table of medians at the end.
//
//   QT_QPA_PLATFORM=offscreen bench_monitor [--benchmark_repetitions=N]

#include "core/globales.h"
#include "core/peticion.h"
#include "core/solicitud.h"
#include "monitor/monitor2.h"
#include "monitor/ventasmonitor.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/servidorprueba.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMap>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QTableWidget>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>

namespace {

// The 38 playable numbers, kept as text because "0" and "00" are different plays that would become
// equal as integers. The order is "0", "00", "01" to "36", so "01" is at index 2; ganador and the
// names in respuestaSorteos go by this index.
const QStringList numeros = [] {
    QStringList n{QStringLiteral("0"), QStringLiteral("00")};
    for (int i = 1; i <= 36; ++i)
        n << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return n;
}();

constexpr int bancas = 30;
// With 30 banks this makes the 3,000 agencies; respuestaVentas draws an agency as one index from 0
// to 2999 and splits it by this constant.
constexpr int agenciasPorBanca = 100;
constexpr int sorteos = 12;
constexpr int sorteoElegido = 6; // "107": open; 101 to 106 are drawn

QString codigoSorteo(int i)
{
    return QString::number(101 + i);
}

// Picks a winner by arithmetic instead of chance, so that the results reply and the prizes in the
// sales reply agree without sharing any state. Draw 0 gives index 3, "02"; draw 5 gives 38 % 38 =
// 0, "0".
QString ganador(int sorteo)
{
    return numeros.at((sorteo * 7 + 3) % numeros.size());
}

QByteArray respuestaBancas()
{
    QByteArray r;
    for (int b = 1; b <= bancas; ++b)
        r += QStringLiteral("%1,Banca %1\n").arg(b, 2, 10, QLatin1Char('0')).toLatin1();
    return r;
}

// One line per agency and game, 30 x 100 x 3 = 9,000 in all. The agency index is split into a
// two-digit part and a last digit, the same way respuestaVentas does it, so that sales find their
// agency. Bank 1, index 57, first game: "01,1,05,7,Agencia 01-057,01,12", the 12 coming from
// comisiones[(57 + 1) % 3].
QByteArray respuestaAgencias()
{
    QByteArray r;
    const int comisiones[] = {10, 12, 15};
    for (int b = 1; b <= bancas; ++b)
        for (int a = 0; a < agenciasPorBanca; ++a)
            for (const char* juego : {"01", "02", "03"})
                r += QStringLiteral("%1,1,%2,%3,Agencia %1-%2%3,%4,%5\n")
                         .arg(b, 2, 10, QLatin1Char('0'))
                         .arg(a / 10, 2, 10, QLatin1Char('0'))
                         .arg(a % 10)
                         .arg(QLatin1String(juego))
                         .arg(comisiones[(a + b) % 3])
                         .toLatin1();
    return r;
}

// Every draw line carries the complete lists of numbers and names, joined by commas, which is why
// the outer fields are separated by semicolons. Hours run from 8:00 for draw 101 to 19:00 for draw
// 112.
QByteArray respuestaSorteos()
{
    QStringList nombres;
    for (int i = 0; i < numeros.size(); ++i)
        nombres << QStringLiteral("Animal %1").arg(i);
    QByteArray r;
    for (int s = 0; s < sorteos; ++s)
        r += QStringLiteral("01;Fauna;1;1.00;30.00;%1;%2;%3;%4:00\n")
                 .arg(numeros.join(QLatin1Char(',')), nombres.join(QLatin1Char(',')),
                      codigoSorteo(s))
                 .arg(8 + s)
                 .toLatin1();
    return r;
}

QByteArray respuestaResultados()
{
    // The first line is the count of results that follow, 6 here. It equals the index of the
    // chosen draw because the draws before that one are the ones with a winner.
    QByteArray r = QByteArray::number(sorteoElegido) + '\n';
    for (int s = 0; s < sorteoElegido; ++s)
        r += QStringLiteral("01,%1,%2\n").arg(codigoSorteo(s), ganador(s)).toLatin1();
    return r;
}

// The plays of the day in time order, as the server sends them: Latin-1 bytes, made
// straight, so the process never holds the day as text (two bytes a character).
QByteArray respuestaVentas(int jugadas)
{
    std::mt19937 azar(1);
    std::uniform_int_distribution<int> agencia(0, bancas * agenciasPorBanca - 1);
    std::uniform_int_distribution<int> cien(0, 99);
    std::uniform_int_distribution<int> numero(0, numeros.size() - 1);
    std::uniform_int_distribution<int> otro(0, sorteos - 2);
    const int montos[] = {1, 2, 5, 10, 20, 50, 100};
    QByteArray r;
    r.reserve(jugadas * 48);
    for (int i = 0; i < jugadas; ++i) {
        int s = sorteoElegido;
        if (cien(azar) >= 20) {
            s = otro(azar);
            if (s >= sorteoElegido)
                ++s;
        }
        const int a = agencia(azar);
        const QString n = numeros.at(numero(azar));
        const double monto =
            montos[cien(azar) % 7] * (1 + cien(azar) % 3) + (cien(azar) % 4) * 0.25;
        const bool premiada = s < sorteoElegido && n == ganador(s);
        const int segundos = 7 * 3600 + i * (12 * 3600 / jugadas);
        r += QStringLiteral("%1,%2,1,%3,%4,%5,%6,%7,%8,%9,%10,%11\n")
                 .arg(a / agenciasPorBanca + 1, 2, 10, QLatin1Char('0'))
                 .arg(QTime(0, 0).addSecs(segundos).toString(QStringLiteral("hh:mm:ss")))
                 .arg(a % agenciasPorBanca / 10, 2, 10, QLatin1Char('0'))
                 .arg(a % 10)
                 .arg(i + 1)
                 .arg(codigoSorteo(s), n)
                 .arg(monto, 0, 'f', 2)
                 .arg(premiada ? monto * 30 : 0.0, 0, 'f', 2)
                 .arg(cien(azar) == 0 ? QStringLiteral("E") : QString())
                 .arg(premiada && cien(azar) < 70 ? QStringLiteral("X") : QString())
                 .toLatin1();
    }
    r.squeeze();
    return r;
}

// A memory line of /proc/self/status ("VmHWM:", "VmRSS:"), in MB.
double memoria(const QByteArray& clave)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(clave))
            return linea.mid(clave.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The process's peak resident memory since the last reset, in MB.
double picoMemoria()
{
    return memoria("VmHWM:");
}

void reiniciarPico()
{
    // Rows the monitor let go are freed in workers, and the heap keeps what was freed: the
    // peak counts from what the process really holds now.
    QThreadPool::globalInstance()->waitForDone();
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// One monitor against a local fixture serving the synthetic network, on draw 107.
struct Banco {
    // Declared first so that it is built before the server and the monitor and destroyed after
    // them.
    std::unique_ptr<EntornoPrueba> entorno = std::make_unique<EntornoPrueba>();
    ServidorPrueba servidor;
    std::unique_ptr<Monitor2> monitor;

    // The order matters: replies, server file and globals are in place before the monitor is
    // created and shown. The draw is then chosen between two waits on the reply counter, since the
    // combo box has to be filled before an index can be set in it.
    Banco()
    {
        servidor.responder(QStringLiteral("bancasactivas.php"), respuestaBancas());
        servidor.responder(QStringLiteral("monitoragencias.php"), respuestaAgencias());
        servidor.responder(QStringLiteral("monitorsorteos2.php"), respuestaSorteos());
        servidor.responder(QStringLiteral("monitorresultados.php"), respuestaResultados());
        servidor.escribirArchivoServidor();
        fechaActual = QDate(2026, 6, 15);
        decimales = 2;
        usuario = QStringLiteral("superusuario");
        monitor = std::make_unique<Monitor2>();
        monitor->resize(1024, 759);
        monitor->show();
        ContadorRespuestas contador(monitor.get());
        contador.esperar(6);
        monitor->findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(sorteoElegido);
        contador.esperar(7);
    }
};

// Built on first use, so after main has created the QApplication, and shared by the benchmarks
// from then on. The tables keep what the previous benchmark showed, which is why suelo and par
// empty them first.
Banco& banco()
{
    static Banco b;
    return b;
}

// Reply sizes in bytes, kept for the closing table.
std::map<int, int>& tamanosRespuesta()
{
    static std::map<int, int> t;
    return t;
}

// The sales reply of one size. The cases run size by size, so one size is kept at a
// time: the process holds the day once, shared with the fixture that serves it.
const QByteArray& bytesDe(int jugadas)
{
    static int tamano = -1;
    static QByteArray bytes;
    if (tamano != jugadas) {
        bytes = QByteArray();
        bytes = respuestaVentas(jugadas);
        tamano = jugadas;
        tamanosRespuesta()[jugadas] = bytes.size();
    }
    return bytes;
}

// The reply as text, for the cases that hand the monitor a text; let go after the case.
QString ventasDe(int jugadas)
{
    return QString::fromLatin1(bytesDe(jugadas));
}

void refresco(benchmark::State& estado)
{
    const QString texto = ventasDe(int(estado.range(0)));
    Monitor2* m = banco().monitor.get();
    reiniciarPico();
    for (auto _ : estado) {
        m->mostrarVentas(texto);
        m->repaint();
    }
    estado.counters["filas"] =
        m->findChild<QTableView*>(QStringLiteral("tableWidget"))->model()->rowCount();
    estado.counters["pico_MB"] = picoMemoria();
}

// Feeds the same replies the fixture serves through the readers, so pasarVentas can be run without
// a window against the data the monitor has.
ReferenciaMonitor referenciaSintetica()
{
    ReferenciaMonitor ref;
    ref.ponerBancas(leerBancasActivas(QString::fromLatin1(respuestaBancas())));
    ref.ponerAgencias(leerAgenciasMonitor(QString::fromLatin1(respuestaAgencias())));
    ref.ponerAnimales(leerSorteosMonitor(QString::fromLatin1(respuestaSorteos())).animales);
    ref.ponerResultados(leerResultadosDia(QString::fromLatin1(respuestaResultados())));
    return ref;
}

// The plain pass alone: reply bytes in, as the console reads them, rows and figures out.
void pasada(benchmark::State& estado)
{
    const QByteArray& texto = bytesDe(int(estado.range(0)));
    const ReferenciaMonitor ref = referenciaSintetica();
    for (auto _ : estado)
        benchmark::DoNotOptimize(
            pasarVentas(texto, ref, {"01", "Fauna", codigoSorteo(sorteoElegido)}));
}

// The same cells in bare tables: row count set once, then sorting on by the same columns.
struct Suelo {
    // Has to stay the first member. The layout makes the four tables children of this window, and
    // members are destroyed in reverse order, so the tables go first and take themselves off its
    // child list. Declared after them, the window would try to delete objects that are not on the
    // heap.
    QWidget ventana;
    // The column counts of these four tables match the lengths of the rows built in celdasDe: 10,
    // 4, 5 and 6.
    QTableWidget detalle{0, 10};
    QTableWidget numeros{0, 4};
    QTableWidget agencias{0, 5};
    QTableWidget bancas{0, 6};
    Suelo()
    {
        auto* capa = new QHBoxLayout(&ventana);
        for (QTableWidget* t : {&detalle, &numeros, &agencias, &bancas})
            capa->addWidget(t);
        ventana.resize(1024, 759);
        ventana.show();
    }
};

void llenar(QTableWidget& t, const QVector<QStringList>& filas)
{
    // Sorting has to be off while filling. With it on, setting a cell of the sorted column can
    // move its row at once, and the remaining cells of that row would land in another one.
    t.setSortingEnabled(false);
    // Going through zero rows deletes the items of the previous iteration, so each fill starts
    // from an empty table.
    t.setRowCount(0);
    t.setRowCount(filas.size());
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < filas.at(f).size(); ++c)
            t.setItem(f, c, new QTableWidgetItem(filas.at(f).at(c)));
}

void ordenar(QTableWidget& t, int columna)
{
    // The indicator is set while sorting is still off, because switching it on sorts right away by
    // the indicator's column. The other order could sort twice.
    t.horizontalHeader()->setSortIndicator(columna, Qt::AscendingOrder);
    t.setSortingEnabled(true);
}

// The cells the monitor shows, worked out once outside any loop.
struct CeldasSuelo {
    QVector<QStringList> detalle, numeros, agencias, bancas;
};

CeldasSuelo celdasDe(int jugadas)
{
    const ReferenciaMonitor ref = referenciaSintetica();
    const PasadaVentas p =
        pasarVentas(bytesDe(jugadas), ref, {"01", "Fauna", codigoSorteo(sorteoElegido)});
    CeldasSuelo c;
    for (const FilaDetalle& d : p.detalle)
        c.detalle.append({d.banca, d.agencia, d.ticket, d.hora, d.numero, d.nombre, d.monto,
                          d.estado, d.montoCrudo, d.clave});
    for (const FilaNumero& n : p.numeros)
        c.numeros.append({n.numero, n.nombre, n.monto, QString::number(n.jugadas)});
    for (int i : p.ordenAgencias) {
        const ResumenAgencia& a = p.agencias.at(i);
        c.agencias.append({a.nombre, QString::number(a.jugadas), formatoNumero(a.monto, 2),
                           a.nombreBanca, a.clave});
    }
    for (const AcumuladoBanca& b : p.acumulados)
        if (b.bruta > 0)
            c.bancas.append({ref.banca(b.codigo), formatoNumero(b.bruta, 2),
                             formatoNumero(b.comision, 2), formatoNumero(b.neta, 2),
                             formatoNumero(b.premios, 2), formatoNumero(b.utilidad, 2)});
    return c;
}

void llenarSuelo(Suelo& s, const CeldasSuelo& c)
{
    llenar(s.detalle, c.detalle);
    llenar(s.numeros, c.numeros);
    llenar(s.agencias, c.agencias);
    llenar(s.bancas, c.bancas);
    // Column 4 is the number in the detail table and the key in the agency table; column 0 is the
    // number in the summary. The bank table is left in the order it was filled.
    ordenar(s.detalle, 4);
    ordenar(s.numeros, 0);
    ordenar(s.agencias, 4);
    s.ventana.repaint();
}

void suelo(benchmark::State& estado)
{
    // The monitor's own tables would count in this run's peak.
    banco().monitor->mostrarVentas(QString());
    const CeldasSuelo c = celdasDe(int(estado.range(0)));
    Suelo s;
    // The cells and the empty tables exist by now, so they are part of the starting level and the
    // peak above it comes from filling.
    reiniciarPico();
    for (auto _ : estado)
        llenarSuelo(s, c);
    estado.counters["pico_MB"] = picoMemoria();
}

// Floor and refresh in turn, each iteration, so both meet the same load of a shared
// machine: their ratio is taken within each repetition.
void par(benchmark::State& estado)
{
    banco().monitor->mostrarVentas(QString());
    const int jugadas = int(estado.range(0));
    const QString texto = ventasDe(jugadas);
    const CeldasSuelo c = celdasDe(jugadas);
    Suelo s;
    Monitor2* m = banco().monitor.get();
    double refresco = 0, base = 0;
    QElapsedTimer reloj;
    for (auto _ : estado) {
        reloj.start();
        llenarSuelo(s, c);
        const double msSuelo = reloj.nsecsElapsed() / 1e6;
        reloj.restart();
        m->mostrarVentas(texto);
        m->repaint();
        const double msRefresco = reloj.nsecsElapsed() / 1e6;
        base += msSuelo;
        refresco += msRefresco;
        estado.SetIterationTime((msSuelo + msRefresco) / 1e3);
    }
    using benchmark::Counter;
    estado.counters["refresco_ms"] = Counter(refresco, Counter::kAvgIterations);
    estado.counters["suelo_ms"] = Counter(base, Counter::kAvgIterations);
    estado.counters["razon"] = base > 0 ? refresco / base : 0;
}

// click_numero on the number with most plays, its plays already chosen.
void eleccion(benchmark::State& estado)
{
    Monitor2* m = banco().monitor.get();
    m->mostrarVentas(ventasDe(int(estado.range(0))));
    auto* resumen = m->findChild<QTableWidget*>(QStringLiteral("tableWidget_resumen_numeros"));
    int fila = 0;
    for (int f = 1; f < resumen->rowCount(); ++f)
        if (resumen->item(f, 3)->text().toInt() > resumen->item(fila, 3)->text().toInt())
            fila = f;
    const QString numero = resumen->item(fila, 0)->text();
    auto* detalle = m->findChild<QTableView*>(QStringLiteral("tableWidget"));
    const QAbstractItemModel* modelo = detalle->model();
    for (int f = modelo->rowCount() - 1; f >= 0; --f)
        if (modelo->index(f, 4).data().toString() == numero) {
            detalle->selectionModel()->select(modelo->index(f, 4), QItemSelectionModel::Select);
            break;
        }
    for (auto _ : estado) {
        m->click_numero(numero);
        m->repaint();
    }
    estado.counters["jugadas"] = resumen->item(fila, 3)->text().toInt();
}

// ---- at a national size, through the network --------------------------------------

void servirVentas(int jugadas)
{
    // The reference server never compresses; the fixture would, and the curl floor
    // would then move other bytes.
    banco().servidor.sinComprimir(QStringLiteral("monitorventas.php"));
    banco().servidor.responder(QStringLiteral("monitorventas.php"), bytesDe(jugadas));
}

// "Actualizar" pressed to the reply handled: download, pass, tables and figures.
// The longest time the event loop went without turning while it lived: how long the
// window could not answer the user.
class Bloqueo {
public:
    Bloqueo()
    {
        reloj_.start();
        QObject::connect(&pulso_, &QTimer::timeout, [this] {
            maximo_ = qMax(maximo_, reloj_.restart());
        });
        pulso_.start(1);
    }
    double maximo() const { return double(qMax(maximo_, reloj_.elapsed())); }

private:
    QTimer pulso_;
    QElapsedTimer reloj_;
    qint64 maximo_ = 0;
};

void refrescoCompleto(benchmark::State& estado)
{
    const int jugadas = int(estado.range(0));
    servirVentas(jugadas);
    Monitor2* m = banco().monitor.get();
    auto* boton = m->findChild<QPushButton*>(QStringLiteral("pushButton_actualizar"));
    ContadorRespuestas contador(m);
    // A user presses again with the day on screen: its rows count in the peak, and letting
    // them go counts in the stall.
    contador.esperarLoQueEnvie([boton] { boton->click(); }, 600000);
    reiniciarPico();
    double bloqueo = 0;
    for (auto _ : estado) {
        Bloqueo b;
        // Every reply the press asks for (results, limits, sales), however many.
        contador.esperarLoQueEnvie([boton] { boton->click(); }, 600000);
        m->repaint();
        bloqueo = qMax(bloqueo, b.maximo());
    }
    const double pico = picoMemoria();
    const double respuesta = tamanosRespuesta()[jugadas] / 1048576.0;
    estado.counters["pico_MB"] = pico;
    // The bench's copy of the reply (shared with the fixture) and the one the fixture
    // makes for each request while it serves it are no part of the console.
    estado.counters["consola_MB"] = pico - 2 * respuesta;
    estado.counters["bloqueo_ms"] = bloqueo;
    estado.counters["MB"] = tamanosRespuesta()[jugadas] / 1e6;
    if (qEnvironmentVariableIntValue("SOLVIRA_BENCH_PICO") == 1)
        std::printf("pico %.1f %.1f\n", pico, pico - 2 * respuesta);
}

// The peak of a process that shows the day and refreshes it, and nothing else: the other
// cases leave the heap grown (the allocator keeps much of what they freed), which would
// count in a refresh measured after them.
void picoAparte(benchmark::State& estado)
{
    const int jugadas = int(estado.range(0));
    double pico = 0, consola = 0;
    for (auto _ : estado) {
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("SOLVIRA_BENCH_NACIONAL"), QStringLiteral("1"));
        entorno.insert(QStringLiteral("SOLVIRA_BENCH_PICO"), QStringLiteral("1"));
        hijo.setProcessEnvironment(entorno);
        hijo.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--benchmark_filter=^refresco_completo/%1/").arg(jugadas),
                    QStringLiteral("--benchmark_repetitions=1")});
        hijo.waitForFinished(600000);
        for (const QByteArray& linea : hijo.readAllStandardOutput().split('\n'))
            if (linea.startsWith("pico ")) {
                const QList<QByteArray> cifras = linea.split(' ');
                pico = cifras.value(1).toDouble();
                consola = cifras.value(2).toDouble();
            }
    }
    estado.counters["pico_MB"] = pico;
    estado.counters["consola_MB"] = consola;
}

// The sales download alone through the console's request code.
void descarga(benchmark::State& estado)
{
    servirVentas(int(estado.range(0)));
    QNetworkAccessManager gestor;
    QObject contexto;
    const QUrl url = QUrl(QStringLiteral("http://%1/Solvira/SolviraSU/monitorventas.php?&f="
                                         "2026-06-15&j=01")
                              .arg(banco().servidor.direccion()));
    for (auto _ : estado) {
        bool listo = false;
        qint64 bytes = 0;
        pedirServidor(
            &gestor, url, &contexto,
            [&](const RespuestaServidor& r) {
                listo = true;
                bytes = r.bytes.size();
            },
            plazoDescarga, limiteVentas, true);
        while (!listo)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(bytes);
    }
}

// curl of the same bytes on loopback.
void curl(benchmark::State& estado)
{
    servirVentas(int(estado.range(0)));
    const QString url = QStringLiteral("http://%1/Solvira/SolviraSU/monitorventas.php?&f="
                                       "2026-06-15&j=01")
                            .arg(banco().servidor.direccion());
    for (auto _ : estado) {
        QProcess p;
        p.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"),
                                         QStringLiteral("/dev/null"), url});
        p.waitForFinished(600000);
    }
}

// The day's plays with ids, as the changes script sends them, appended to `completa`; the
// first 1,000 again under new ids, appended to `nuevas`.
void conIds(int jugadas, QByteArray& completa, QByteArray& nuevas)
{
    const QByteArray& texto = bytesDe(jugadas);
    completa.reserve(completa.size() + texto.size() + jugadas * 8);
    int id = 0;
    for (int desde = 0; desde < texto.size();) {
        int fin = texto.indexOf('\n', desde);
        if (fin < 0)
            fin = texto.size();
        const QByteArray linea = QByteArray::fromRawData(texto.constData() + desde, fin - desde);
        desde = fin + 1;
        if (linea.isEmpty())
            continue;
        completa += QByteArray::number(++id) + ',' + linea + '\n';
        if (id <= 1000)
            nuevas += QByteArray::number(jugadas + id) + ',' + linea + '\n';
    }
}

// A live tick after 1,000 new plays: the results, then a changes reply of 1,000 plays
// applied to the N held, and the window shown again.
void vivo(benchmark::State& estado)
{
    const int jugadas = int(estado.range(0));
    QByteArray completa = "1\n";
    QByteArray nuevas = QByteArray::number(jugadas + 1000) + '\n';
    conIds(jugadas, completa, nuevas);
    banco().servidor.sinComprimir(QStringLiteral("monitorcambios.php"));
    banco().servidor.responderCon(QStringLiteral("monitorcambios.php"),
                                  [completa, nuevas](const PeticionRegistrada& p) {
                                      return p.consulta.endsWith(QLatin1String("desde=0"))
                                                 ? completa
                                                 : nuevas;
                                  });
    Monitor2* m = banco().monitor.get();
    m->ponerIntervaloVivo(24 * 3600 * 1000);
    auto* caja = m->findChild<QCheckBox*>(QStringLiteral("checkBox_vivo"));
    QSignalSpy atendidos(m, &Monitor2::vivoAtendido);
    caja->setChecked(false);
    caja->setChecked(true);
    atendidos.wait(600000);
    double bloqueo = 0;
    for (auto _ : estado) {
        const int antes = atendidos.count();
        Bloqueo b;
        m->refrescarEnVivo();
        while (atendidos.count() == antes)
            atendidos.wait(600000);
        m->repaint();
        bloqueo = qMax(bloqueo, b.maximo());
    }
    estado.counters["bloqueo_ms"] = bloqueo;
    estado.counters["filas"] =
        m->findChild<QTableView*>(QStringLiteral("tableWidget"))->model()->rowCount();
    estado.counters["sin_respuesta"] =
        !m->findChild<QLabel*>(QStringLiteral("label_vivo"))->text().isEmpty();
    caja->setChecked(false);
    // The fixture would hold the day with ids into the next size's cases.
    banco().servidor.responder(QStringLiteral("monitorcambios.php"), QByteArray());
}

// The least a refresh's screen needs besides the download: the pass over the reply's
// bytes, then a bare model over its detail rows reset under a view, and a repaint.
class ModeloDesnudo : public QAbstractTableModel {
public:
    QVector<FilaDetalle> filas;
    int rowCount(const QModelIndex& = QModelIndex()) const override { return filas.size(); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 10; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol != Qt::DisplayRole)
            return QVariant();
        const FilaDetalle& d = filas.at(i.row());
        const QString* c[] = {&d.banca, &d.agencia, &d.ticket, &d.hora,       &d.numero,
                              &d.nombre, &d.monto,  &d.estado, &d.montoCrudo, &d.clave};
        return *c[i.column()];
    }
    void poner(QVector<FilaDetalle> nuevas)
    {
        beginResetModel();
        filas = std::move(nuevas);
        endResetModel();
    }
};

void sueloVista(benchmark::State& estado)
{
    const QByteArray& bytes = bytesDe(int(estado.range(0)));
    const ReferenciaMonitor ref = referenciaSintetica();
    QTableView vista;
    ModeloDesnudo modelo;
    vista.setModel(&modelo);
    vista.resize(1024, 600);
    vista.show();
    for (auto _ : estado) {
        PasadaVentas p = pasarVentas(bytes, ref, {"01", "Fauna", codigoSorteo(sorteoElegido)});
        modelo.poner(std::move(p.detalle));
        vista.repaint();
    }
}

// The held day alone, without window or network: a changes reply of 1,000 plays read
// into it, then the update the tables would take in place.
void vivoSinVentana(benchmark::State& estado)
{
    const int jugadas = int(estado.range(0));
    QByteArray completa = "1\n";
    QByteArray nuevas;
    conIds(jugadas, completa, nuevas);
    const ReferenciaMonitor ref = referenciaSintetica();
    const SeleccionSorteo sel{"01", "Fauna", codigoSorteo(sorteoElegido)};
    VentasVivas vivas(ref, sel.juego, sel.decimales);
    // The window lets go of the reply once it is read: the day holds its bytes alone.
    vivas.aplicar(completa);
    completa.clear();
    QVector<int> filas;
    vivas.pasar(ref, sel, &filas);
    vivas.mostrada(sel, filas);
    qint64 cursor = 1;
    for (auto _ : estado) {
        vivas.aplicar(QByteArray::number(++cursor) + '\n' + nuevas);
        benchmark::DoNotOptimize(vivas.actualizar(ref, sel));
    }
}

const std::vector<int64_t> grandes = {100000, 300000, 1000000};

// The closing lines of main look up 100000 and 200000 by value, so those two have to stay in the
// list for the growth figures to be filled.
const std::vector<int64_t> tamanos = {10000, 100000, 200000};

// Keeps every median to print the closing table.
class Informe : public benchmark::ConsoleReporter {
public:
    struct Cifra {
        double ms = 0;
        double pico = 0;
        double consola = 0;
        double refresco = 0, suelo = 0, razon = 0;
        double bloqueo = 0;
    };
    std::map<std::string, Cifra> medianas;

    void ReportRuns(const std::vector<Run>& corridas) override
    {
        ConsoleReporter::ReportRuns(corridas);
        for (const Run& r : corridas) {
            if (r.aggregate_name != "median")
                continue;
            Cifra c;
            // Every benchmark here reports in milliseconds.
            c.ms = r.GetAdjustedRealTime();
            auto contador = [&r](const char* nombre) {
                auto it = r.counters.find(nombre);
                return it != r.counters.end() ? double(it->second) : 0.0;
            };
            c.pico = contador("pico_MB");
            c.consola = contador("consola_MB");
            c.refresco = contador("refresco_ms");
            c.suelo = contador("suelo_ms");
            c.razon = contador("razon");
            c.bloqueo = contador("bloqueo_ms");
            medianas[r.run_name.function_name + "/" + r.run_name.args] = c;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int64_t n : tamanos) {
        benchmark::RegisterBenchmark("refresco", refresco)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("suelo", suelo)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("pasada", pasada)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("par", par)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    benchmark::RegisterBenchmark("click_numero", eleccion)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    // SOLVIRA_BENCH_NACIONAL=1: the network sizes (100k, 300k, 1M) alone.
    const bool nacional = qEnvironmentVariableIntValue("SOLVIRA_BENCH_NACIONAL") == 1;
    if (nacional) {
        benchmark::ClearRegisteredBenchmarks();
        for (int64_t n : grandes) {
            for (auto [nombre, funcion] :
                 std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
                     {"refresco_completo", refrescoCompleto},
                     {"descarga", descarga},
                     {"curl", curl},
                     {"pasada", pasada},
                     {"click_numero", eleccion},
                     {"vivo", vivo},
                     {"vivo_sin_ventana", vivoSinVentana},
                     {"suelo_vista", sueloVista},
                     {"pico_aparte", picoAparte}})
                benchmark::RegisterBenchmark(nombre, funcion)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
        }
    }
    std::vector<char*> args(argv, argv + argc);
    std::string repeticiones = "--benchmark_repetitions=5";
    bool hayRepeticiones = false;
    for (char* a : args)
        hayRepeticiones |= std::string(a).rfind("--benchmark_repetitions", 0) == 0;
    if (!hayRepeticiones)
        args.push_back(repeticiones.data());
    int cuantos = int(args.size());
    benchmark::Initialize(&cuantos, args.data());
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);

    auto cifra = [&](const char* nombre, int64_t n) {
        return informe.medianas[std::string(nombre) + "/" + std::to_string(n)];
    };
    if (nacional) {
        std::printf("\n| plays | reply MB | full refresh (ms) | curl (ms) | refresh / curl | "
                    "floor: curl + pass + model reset (ms) | refresh / floor | download (ms) | "
                    "download / curl | pass (ms) | peak MB, refresh alone | less the bench's "
                    "copies | drill-down (ms) | live tick, 1,000 new (ms) | held day alone, "
                    "1,000 new (ms) | longest stall, refresh / live (ms) |\n");
        std::printf(
            "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        for (int64_t n : grandes) {
            const auto r = cifra("refresco_completo", n);
            const auto p = cifra("pico_aparte", n);
            const double c = cifra("curl", n).ms;
            const double d = cifra("descarga", n).ms;
            const double suelo = c + cifra("suelo_vista", n).ms;
            std::printf("| %lld | %.1f | %.0f | %.0f | %.1f | %.0f | %.1f | %.0f | %.1f | %.0f | "
                        "%.0f | %.0f | %.1f | %.0f | %.0f | %.0f / %.0f |\n",
                        static_cast<long long>(n), tamanosRespuesta()[int(n)] / 1e6, r.ms, c,
                        c > 0 ? r.ms / c : 0.0, suelo, suelo > 0 ? r.ms / suelo : 0.0, d,
                        c > 0 ? d / c : 0.0, cifra("pasada", n).ms, p.pico, p.consola,
                        cifra("click_numero", n).ms, cifra("vivo", n).ms,
                        cifra("vivo_sin_ventana", n).ms, r.bloqueo, cifra("vivo", n).bloqueo);
        }
        banco().monitor.reset();
        return 0;
    }
    std::printf("\n| plays | refresh (ms) | floor (ms) | refresh / floor | pass alone (ms) | peak "
                "MB, refresh | peak MB, floor |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int64_t n : tamanos) {
        const auto p = cifra("par", n);
        std::printf("| %lld | %.1f | %.1f | %.2f | %.1f | %.0f | %.0f |\n",
                    static_cast<long long>(n), p.refresco, p.suelo, p.razon, cifra("pasada", n).ms,
                    cifra("refresco", n).pico, cifra("suelo", n).pico);
    }
    const auto p100 = cifra("par", 100000), p200 = cifra("par", 200000);
    std::printf("\nGrowth 100k -> 200k: refresh %.2fx, floor %.2fx\n",
                p100.refresco > 0 ? p200.refresco / p100.refresco : 0.0,
                p100.suelo > 0 ? p200.suelo / p100.suelo : 0.0);
    std::printf("click_numero on the busiest number at 100k: %.1f ms\n",
                cifra("click_numero", 100000).ms);
    std::printf("Separate runs (refresh, floor): 100k %.1f / %.1f ms, 200k %.1f / %.1f ms\n",
                cifra("refresco", 100000).ms, cifra("suelo", 100000).ms,
                cifra("refresco", 200000).ms, cifra("suelo", 200000).ms);
    banco().monitor.reset();
    return 0;
}
