// The monitor's four reference replies ("bancasactivas.php", "monitoragencias.php",
// "monitorsorteos2.php", "monitorresultados.php"), each read from the input as the window
// reads it, put into the reference data, then looked up as the sales pass and the
// drill-down look them up.

#include "fuzz/comun.h"
#include "monitor/referenciamonitor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString texto = textoEntrada(datos, tamano);
    ReferenciaMonitor referencia;
    referencia.ponerBancas(leerBancasActivas(texto));
    const QVector<AgenciaMonitor> agencias = leerAgenciasMonitor(texto);
    referencia.ponerAgencias(agencias);
    const SorteosMonitor sorteos = leerSorteosMonitor(texto);
    referencia.ponerAnimales(sorteos.animales);
    const QVector<ResultadoDia> resultados = leerResultadosDia(texto);
    referencia.ponerResultados(resultados);

    for (const BancaMonitor& b : referencia.bancas())
        referencia.indiceBanca(b.codigo) < 0 ? void() : void(referencia.banca(b.codigo).size());
    for (const AgenciaMonitor& a : agencias) {
        referencia.agencia(a.clave);
        leerMonto(referencia.comisionAgencia(a.clave, a.juego));
    }
    for (const EntradaSorteo& e : sorteos.entradas) {
        const QHash<QString, QString> animales = referencia.animalesDe(e.juego);
        for (auto it = animales.cbegin(); it != animales.cend(); ++it)
            referencia.animal(e.juego, it.key());
        if (referencia.hayResultado(e.juego, e.sorteo))
            referencia.animal(e.juego, referencia.resultado(e.juego, e.sorteo));
    }
    for (const ResultadoDia& r : resultados)
        referencia.animal(r.juego, referencia.resultado(r.juego, r.sorteo));
    return 0;
}
