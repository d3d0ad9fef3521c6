// "monitorventas.php" as the monitor reads it: the whole sales pass of every draw of the
// reference data's entries (and of one it does not know), then the drill-down on each
// number of the summary, as the window computes it. The reference data are the four
// replies of the demo network; of each game, draws with and without a result.

#include "core/globales.h"
#include "fuzz/comun.h"
#include "fuzz/redmonitor.h"
#include "monitor/eleccionnumero.h"
#include "monitor/ventasmonitor.h"

namespace {

struct Red {
    ReferenciaMonitor referencia;
    SorteosMonitor sorteos;
};

const Red& red()
{
    static const Red r = [] {
        Red n;
        auto leer = [](const char* t) { return textoRespuesta(QByteArray(t)); };
        n.referencia.ponerBancas(leerBancasActivas(leer(bancasDemo)));
        n.referencia.ponerAgencias(leerAgenciasMonitor(leer(agenciasDemo)));
        const SorteosMonitor todos = leerSorteosMonitor(leer(sorteosDemo));
        n.referencia.ponerAnimales(todos.animales);
        n.referencia.ponerResultados(leerResultadosDia(leer(resultadosDemo)));
        for (const EntradaSorteo& e : todos.entradas)
            if (QStringList{"01", "06", "07", "12"}.contains(e.sorteo))
                n.sorteos.entradas.append(e);
        n.sorteos.entradas.append({QStringLiteral("01"), QStringLiteral("Fauna"), 30.0,
                                   QStringLiteral("999"), QStringLiteral("?")});
        return n;
    }();
    return r;
}

void pasada(const QString& texto, const Red& n, const EntradaSorteo& e)
{
    const PasadaVentas p = pasarVentas(texto, n.referencia, {e.juego, e.nombreJuego, e.sorteo});
    for (const FilaDetalle& f : p.detalle) {
        formatoNumero(f.valor, 2);
    }
    for (int i : p.ordenAgencias)
        formatoNumero(p.agencias.value(i).monto, 2);
    for (const AcumuladoBanca& a : p.acumulados)
        formatoNumero(a.utilidad, 2);
    const CifrasGuardadas guardadas{p.ventaNetaSorteo, p.premiosGeneral, p.utilidadGeneral};
    for (const FilaNumero& f : p.numeros) {
        formatoNumero(f.valor, 2);
        for (bool elegido : {true, false}) {
            const CifrasEleccion c =
                cifrasEleccion(p.conResultado, elegido, e.factor, f.valor, guardadas, 2);
            formatoNumero(c.premio, 2);
            formatoNumero(c.utilidadSorteo, 2);
            formatoNumero(c.utilidadGeneral, 2);
        }
    }
    formatoNumero(p.utilidadGeneral, 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString texto = textoEntrada(datos, tamano);
    if (texto.isEmpty())
        return 0; // the window shows nothing for it
    const Red& n = red();
    for (const EntradaSorteo& e : n.sorteos.entradas)
        pasada(texto, n, e);
    return 0;
}
