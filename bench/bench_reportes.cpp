// The two sales reports, from reply text to tables and totals on screen:
//  - the super-bank report for 100,000 and 200,000 sale lines over 50 banks and 3 games,
//    against its floor, reading the reply alone (sections, lines and fields cut as views,
//    the numbers read);
//  - sales by bank for 3,000 agencies, against the bare fill of the same cells.
// Every figure is the median of 9 repetitions run in random order; the ratios are
// printed at the end.
//
//   QT_QPA_PLATFORM=offscreen bench_reportes

#include "core/globales.h"
#include "core/respuesta.h"
#include "guiones/lecturaventasbancas.h"
#include "reportes/reporteventasx.h"
#include "reportes/ventasbancas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMap>
#include <QTableWidget>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int bancas = 50;
const char* const juegos[] = {"01", "02", "03"};

// Builds the reply in the order leerSolamente cuts it: games, a marker, one line per bank and
// game, a marker, then the sales with no marker after them. The fixed seed gives the floor and the
// refresh the same text for the same line count; without that their ratio would compare different
// work.
QString textoReporte(int lineas)
{
    std::mt19937 azar(11);
    std::uniform_int_distribution<int> banca(1, bancas);
    std::uniform_int_distribution<int> juego(0, 2);
    std::uniform_int_distribution<int> centimos(100, 5000000);
    QString t = QStringLiteral("01,Fauna\n02,Granja\n03,Triple\n_FIN_\n");
    // Bank 1 gets 5 + 1 % 11 = 6 and 20 + 1 % 31 = 21, so its first line is 01,01,6,21.
    for (int b = 1; b <= bancas; ++b)
        for (const char* j : juegos)
            t += QStringLiteral("%1,%2,%3,%4\n")
                     .arg(b, 2, 10, QLatin1Char('0'))
                     .arg(QLatin1String(j))
                     .arg(5 + b % 11)
                     .arg(20 + b % 31);
    t += QLatin1String("_FIN_\n");
    // A sale line takes at most 33 characters, as both amounts stay below 100,000.00, so 40 a line
    // spares the string from growing again in the loop.
    t.reserve(t.size() + lineas * 40);
    for (int i = 0; i < lineas; ++i) {
        const int b = banca(azar);
        const double venta = centimos(azar) / 100.0;
        // An arg call fills every place with the lowest number left, so the bank goes into both
        // %1. The last amount is 0 to 199 % of the sale: 80.00 with a remainder of 150 gives
        // 120.00.
        t += QStringLiteral("%1,Banca %1,%2,%3,%4\n")
                 .arg(b, 2, 10, QLatin1Char('0'))
                 .arg(QLatin1String(juegos[juego(azar)]))
                 .arg(venta, 0, 'f', 2)
                 .arg(venta * (centimos(azar) % 200) / 100.0, 0, 'f', 2);
    }
    return t;
}

QString textoVentasBancas(int agencias)
{
    std::mt19937 azar(5);
    std::uniform_int_distribution<int> centimos(100, 90000000);
    QString t;
    for (int i = 0; i < agencias; ++i) {
        // Integer division deals the agencies to 30 banks in consecutive blocks: of 3,000,
        // agencies 0 to 99 go to bank 1 and 2,900 to 2,999 to bank 30.
        const int b = 1 + i * 30 / agencias;
        const double venta = centimos(azar) / 100.0;
        // The third field joins bank and agency: agency 100 of 3,000 is in bank 02 and reads
        // 020100, with the time 09:40:40.
        t += QStringLiteral("%1,Banca %1,%1%2,Agencia %2,%3,%4,%5,%6,%7:%8:%9\n")
                 .arg(b, 2, 10, QLatin1Char('0'))
                 .arg(i, 4, 10, QLatin1Char('0'))
                 .arg(i % 700)
                 .arg(venta, 0, 'f', 2)
                 .arg(venta * 0.4, 0, 'f', 2)
                 .arg(venta * 0.12, 0, 'f', 2)
                 .arg(8 + i % 11, 2, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                 .arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
    }
    return t;
}

// Reading the reply and nothing else: what any refresh has to pay.
double leerSolamente(const QString& texto)
{
    const QStringView marca(u"_FIN_");
    QStringView secciones[2];
    // The sales stay in resto. These are all views into texto, which has to outlive them.
    const QStringView resto = cortarPrimeros(QStringView(texto), marca, secciones, 2);
    // Amounts and field lengths go into one sum, so the reading has a result for pisoReporte to
    // hand to DoNotOptimize, which keeps the compiler from dropping the work.
    double suma = 0;
    porCadaLinea(secciones[0], [&](QStringView linea) {
        QStringView c[2];
        cortarCampos(linea, QLatin1Char(','), c, 2);
        suma += c[1].size();
    });
    porCadaLinea(secciones[1], [&](QStringView linea) {
        QStringView c[4];
        cortarCampos(linea, QLatin1Char(','), c, 4);
        suma += leerMonto(c[2]) + leerMonto(c[3]);
    });
    porCadaLineaHasta(resto, marca, [&](QStringView linea) {
        QStringView c[5];
        cortarCampos(linea, QLatin1Char(','), c, 5);
        suma += leerMonto(c[3]) + leerMonto(c[4]) + c[0].size() + c[1].size() + c[2].size();
    });
    return suma;
}

void pisoReporte(benchmark::State& state)
{
    const QString texto = textoReporte(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(leerSolamente(texto));
}

void refrescoReporte(benchmark::State& state)
{
    const QString texto = textoReporte(int(state.range(0)));
    // Built and shown once, outside the timed loop. From the second pass on, mostrarReporte runs
    // on a window that already shows the same report.
    reporteVentasX ventana;
    ventana.show();
    for (auto _ : state)
        ventana.mostrarReporte(texto);
    // Checked after the loop, so it costs no measured time. A wrong row count marks the case as
    // failed instead of letting a quick but incomplete refresh give a figure.
    const auto* tabla = ventana.findChild<QTableWidget*>(QStringLiteral("tableWidget_ventas"));
    if (tabla->rowCount() != bancas)
        state.SkipWithError("the summary does not show 50 banks");
}

void refrescoVentasBancas(benchmark::State& state)
{
    const QString texto = textoVentasBancas(int(state.range(0)));
    VentasBancas ventana;
    ventana.show();
    for (auto _ : state) {
        // An empty reply empties both tables and the report's record, as the window does
        // before it shows a reply.
        state.PauseTiming();
        ventana.mostrarVentas(QString());
        state.ResumeTiming();
        ventana.mostrarVentas(texto);
    }
}

// Holds values rather than item pointers, because the table deletes its items when its rows are
// removed.
struct Celda {
    QString texto;
    Qt::Alignment alineacion;
};

// The same cells the refresh shows, made beforehand, only put into the tables.
void llenadoVentasBancas(benchmark::State& state)
{
    const QString texto = textoVentasBancas(int(state.range(0)));
    VentasBancas ventana;
    ventana.show();
    // The real route fills the tables first, so the cells copied below are the ones the refresh
    // produces. It must leave an item in every cell, since copiar reads them all.
    ventana.mostrarVentas(texto);
    auto* agencias = ventana.findChild<QTableWidget*>(QStringLiteral("tableWidget_agencias"));
    auto* bancasT = ventana.findChild<QTableWidget*>(QStringLiteral("tableWidget_bancas"));
    auto copiar = [](const QTableWidget* t) {
        QVector<QVector<Celda>> celdas(t->rowCount());
        for (int f = 0; f < t->rowCount(); ++f)
            for (int c = 0; c < t->columnCount(); ++c)
                celdas[f].append(
                    {t->item(f, c)->text(), Qt::Alignment(t->item(f, c)->textAlignment())});
        return celdas;
    };
    const auto celdasAgencias = copiar(agencias);
    const auto celdasBancas = copiar(bancasT);
    auto llenar = [](QTableWidget* t, const QVector<QVector<Celda>>& celdas) {
        // Rows come first, because setItem needs an existing row. The table then owns the items
        // and deletes them when setRowCount(0) empties it before the next pass.
        t->setRowCount(celdas.size());
        for (int f = 0; f < celdas.size(); ++f)
            for (int c = 0; c < celdas.at(f).size(); ++c) {
                auto* item = new QTableWidgetItem(celdas.at(f).at(c).texto);
                item->setTextAlignment(celdas.at(f).at(c).alineacion);
                t->setItem(f, c, item);
            }
    };
    for (auto _ : state) {
        state.PauseTiming();
        agencias->setRowCount(0);
        bancasT->setRowCount(0);
        state.ResumeTiming();
        llenar(agencias, celdasAgencias);
        llenar(bancasT, celdasBancas);
    }
}

// Keeps the medians so that the ratios can be printed after the run.
class Medianas : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Keys look like refrescoReporte/100000, without the suffixes of the printed name. The
        // adjusted time is in the run's unit; dividing by the multiplier gives seconds, and 1e3
        // makes them milliseconds: 12.5 with a multiplier of 1000 is 0.0125 s, again 12.5 ms.
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                ms[QString::fromStdString(r.run_name.function_name + '/' + r.run_name.args)] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

void medir(benchmark::internal::Benchmark* b)
{
    b->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Function name and argument form the key Medianas stores, and main looks it up by that text, so a
// renamed case or another size must change there too.
BENCHMARK(pisoReporte)->Arg(100000)->Arg(200000)->Apply(medir);
BENCHMARK(refrescoReporte)->Arg(100000)->Arg(200000)->Apply(medir);
BENCHMARK(refrescoVentasBancas)->Arg(3000)->Apply(medir);
BENCHMARK(llenadoVentasBancas)->Arg(3000)->Apply(medir);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    decimales = 2;
    nombreSuperBanca = QStringLiteral("Super Banca");
    // Repetitions of all cases are run in random order, so a load that comes and goes on
    // the machine falls on the floors and on the refreshes alike.
    std::vector<char*> argumentos(argv, argv + argc);
    // Goes in at index 1, after the program name and ahead of the caller's own flags.
    char mezclar[] = "--benchmark_enable_random_interleaving=true";
    argumentos.insert(argumentos.begin() + 1, mezclar);
    int cuantos = int(argumentos.size());
    benchmark::Initialize(&cuantos, argumentos.data());
    Medianas medianas;
    benchmark::RunSpecifiedBenchmarks(&medianas);
    // A case without a recorded median, such as one filtered out on the command line, reads as 0.
    auto m = [&](const char* n) { return medianas.ms.value(QString::fromLatin1(n)); };
    std::printf("\n| case | median ms | against | ratio | goal |\n|---|---|---|---|---|\n");
    std::printf("| super-bank report, 100,000 lines | %.1f | floor %.1f | %.2fx | <= 1.5x |\n",
                m("refrescoReporte/100000"), m("pisoReporte/100000"),
                m("refrescoReporte/100000") / m("pisoReporte/100000"));
    std::printf("| super-bank report, 200,000 lines | %.1f | floor %.1f | %.2fx | <= 1.5x |\n",
                m("refrescoReporte/200000"), m("pisoReporte/200000"),
                m("refrescoReporte/200000") / m("pisoReporte/200000"));
    // Linear growth would give 2.0: 50 ms and then 104 ms print 2.08x. The goals are printed text;
    // nothing here compares them with the ratios.
    std::printf("| growth 100k -> 200k | | | %.2fx | <= 2.1x |\n",
                m("refrescoReporte/200000") / m("refrescoReporte/100000"));
    std::printf("| sales by bank, 3,000 agencies | %.1f | bare fill %.1f | %.2fx | <= 1.5x |\n",
                m("refrescoVentasBancas/3000"), m("llenadoVentasBancas/3000"),
                m("refrescoVentasBancas/3000") / m("llenadoVentasBancas/3000"));
    benchmark::Shutdown();
    return 0;
}
