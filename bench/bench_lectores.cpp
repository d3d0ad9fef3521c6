// The readers of short replies against a body of 50 MB of line ends (what a broken
// server or proxy could send under the body cap), beside a real reply. Time per read;
// the resident peak is printed at the end.

#include "core/respuesta.h"
#include "guiones/guionespremios.h"
#include "guiones/guionessesion.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

const QString& saltos()
{
    static const QString texto = textoRespuesta(QByteArray(50 << 20, '\n'));
    return texto;
}

void reloj(benchmark::State& estado, const QString& texto)
{
    for (auto _ : estado) {
        QDate fecha;
        QTime hora;
        benchmark::DoNotOptimize(leerRelojServidor(texto, &fecha, &hora));
    }
}

void login(benchmark::State& estado, const QString& texto)
{
    for (auto _ : estado) {
        DatosSesion datos;
        benchmark::DoNotOptimize(leerRespuestaLogin(texto, &datos));
    }
}

void premios(benchmark::State& estado, const QString& texto)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerPremios(texto));
}

const QString relojReal = QStringLiteral("2026-12-18\nviernes\n18\n12\n15:00:00\n");
const QString loginReal = QStringLiteral("1\nSuper Banca\nX\nroot\nroot\n\nSB01\n01,02,03\n");
const QString premiosReal = QStringLiteral("3\nBanca Oriente,San Jose,3,0,5.00,150.00\n"
                                           "Banca Oriente,Santa Rosa,28,0,100.00,3000.00\n"
                                           "Banca Llanos,Santa Ana,26,0,2.00,60.00\n");

} // namespace

BENCHMARK_CAPTURE(reloj, real, relojReal);
BENCHMARK_CAPTURE(reloj, saltos_50MB, saltos())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(login, real, loginReal);
BENCHMARK_CAPTURE(login, saltos_50MB, saltos())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(premios, real, premiosReal);
BENCHMARK_CAPTURE(premios, saltos_50MB, saltos())->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("resident peak: %ld MB (the 50 MB text alone is 100 MB)\n", uso.ru_maxrss / 1024);
    return 0;
}
