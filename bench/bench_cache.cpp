// The monitor's kept sales replies on the server's library: the cost of a kept reply
// (hit) and of a day not kept (miss, read and stored, the oldest dropped) with N tiny
// replies already kept.

#include "basedatos.h"
#include "cacheventas.h"
#include "esquema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QDate primerDia(1940, 1, 1);
const QString juego = QStringLiteral("T3");

// N distinct days kept, at most N (and one more for the day asked).
void llenar(qint64 n)
{
    cacheventas::fijarLimites({1, 1 << 30});
    cacheventas::fijarLimites({n + 1, 1 << 30});
    for (qint64 i = 0; i < n; ++i) {
        cacheventas::ventas(primerDia.addDays(i), juego);
    }
}

void acierto(benchmark::State& estado)
{
    llenar(estado.range(0));
    const QDate dia = primerDia.addDays(estado.range(0) / 2);
    for (auto _ : estado) {
        benchmark::DoNotOptimize(cacheventas::ventas(dia, juego));
    }
}

void fallo(benchmark::State& estado)
{
    llenar(estado.range(0));
    qint64 siguiente = 100000;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(cacheventas::ventas(primerDia.addDays(siguiente++), juego));
    }
}

} // namespace

BENCHMARK(acierto)->Arg(1)->Arg(4096)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(fallo)->Arg(1)->Arg(4096)->Arg(20000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    basedatos::fijarRuta(dir.filePath(QStringLiteral("cache.db")));
    QString error;
    if (!esquema::actualizar(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
