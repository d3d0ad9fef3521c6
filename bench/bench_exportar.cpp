// What leaves the console, at sizes past any day's:
//  - a table of 100,000 rows x 5 columns written out as CSV (read as seen, quoted, amounts
//    made plain), against reading its cell texts alone;
//  - the PDF of a report with 5,000 rows (136 pages at A4), painted into memory;
//  - the liability chart's figures of a 1,000-number draw.
//
//   QT_QPA_PLATFORM=offscreen bench_exportar

#include "core/globales.h"
#include "exportar/contenidotabla.h"
#include "exportar/documentoreporte.h"
#include "exportar/impresionventanas.h"
#include "exportar/textocsv.h"
#include "monitor/riesgomonitor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// The comma in each agency name and the line break in the last heading are there to make the CSV
// writer quote. The table owns its items and frees them with itself.
std::unique_ptr<QTableWidget> tablaGrande(int filas)
{
    auto t = std::make_unique<QTableWidget>(filas, 5);
    t->setHorizontalHeaderLabels(
        {"Banca", "Agencia", "Venta Bruta", "Comisión", "Hora ult.\nVenta"});
    for (int f = 0; f < filas; ++f) {
        t->setItem(f, 0, new QTableWidgetItem(QStringLiteral("Banca %1").arg(f % 30)));
        t->setItem(f, 1, new QTableWidgetItem(QStringLiteral("Agencia, %1").arg(f)));
        t->setItem(f, 2, new QTableWidgetItem(formatoNumero(f * 37.25, 2)));
        t->setItem(f, 3, new QTableWidgetItem(formatoNumero(f * 3.5, 2)));
        t->setItem(f, 4, new QTableWidgetItem(QStringLiteral("3:05 pm")));
    }
    return t;
}

// The table is built once, outside the timed loop. Reading it into a ContenidoTabla is inside, so
// the time covers both the reading and the text.
void csv(benchmark::State& estado)
{
    const auto t = tablaGrande(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        const ContenidoTabla c = contenidoTabla(t.get());
        benchmark::DoNotOptimize(textoCsv(c.encabezados, c.textos()));
    }
}

// The lower bound for csv: the same table, but each cell text is only fetched. Summing the lengths
// gives the loop a result that the compiler has to keep.
void textosCeldas(benchmark::State& estado)
{
    const auto t = tablaGrande(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        qint64 n = 0;
        for (int f = 0; f < t->rowCount(); ++f)
            for (int c = 0; c < t->columnCount(); ++c)
                n += t->item(f, c)->text().size();
        benchmark::DoNotOptimize(n);
    }
}

void pdf(benchmark::State& estado)
{
    DocumentoReporte d;
    d.titulo = QStringLiteral("Ventas Bancas");
    d.lineas << QStringLiteral("Desde: 08/06/2026   Hasta: 14/06/2026");
    const auto t = tablaGrande(static_cast<int>(estado.range(0)));
    // The table is read into the document here, before the loop, so only escribirPdf is timed.
    d.tablas.append({QStringLiteral("Ventas por agencia"), contenidoTabla(t.get()), {}});
    // The directory and the PDF in it are removed when the case returns.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("r.pdf"));
    int paginas = 0;
    for (auto _ : estado)
        paginas = escribirPdf(nullptr, d, ruta);
    estado.counters["paginas"] = paginas;
}

void riesgo(benchmark::State& estado)
{
    PasadaVentas p;
    for (int i = 0; i < 1000; ++i) {
        FilaNumero n;
        n.numero = QString::number(i).rightJustified(3, QLatin1Char('0'));
        // 7919 shares no factor with 1000, so the values are 0 to 999, each once and out of order:
        // 1 gets 919, 2 gets 838.
        n.valor = (i * 7919) % 1000;
        p.numeros << n;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(riesgoSorteo(p, 600));
}

} // namespace

BENCHMARK(csv)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(textosCeldas)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
// One iteration per repetition keeps this slow case short. Each repetition calls pdf again, so it
// also rebuilds the table, untimed.
BENCHMARK(pdf)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(riesgo)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    // The cases create widgets, which Qt allows only once a QApplication exists. It also takes its
    // own options out of argv before the benchmark library reads the rest.
    QApplication aplicacion(argc, argv);
    decimales = 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
