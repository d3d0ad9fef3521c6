// "cargarsorteos.php" and "cargarresultados.php" as the automatic awarding dialog reads
// them: the games with the script-name rule and their queue, the pending draws, the
// result rows' texts, and the pending draws once the results mark them.

#include "autopremio/reglasauto.h"
#include "fuzz/comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString texto = textoEntrada(datos, tamano);
    QVector<JuegoAuto> juegos;
    QVector<SorteoAuto> sorteos;
    for (const LineaSorteoAuto& l : leerSorteosAuto(texto)) {
        juegos.append(l.juego);
        if (juegoConScript(l.juego)) {
            archivoScript(l.juego);
            archivoResultados(l.juego);
        }
        sorteos.append(l.sorteo);
        etiquetaPendiente(l.sorteo);
    }
    const QStringList cola = colaDeScripts(juegos);
    int indice = 0;
    for (int i = 0; i <= cola.size(); ++i)
        pasoCola(cola, &indice, i % 2 == 1);

    const QVector<ResultadoAuto> resultados = leerResultadosAuto(texto);
    for (const ResultadoAuto& r : resultados) {
        textoSorteoResultado(r);
        textoResultado(r);
        textoHoraCalculo(r);
        yaPremiado(resultados, r.codigoJuego, r.codigoSorteo);
    }
    marcarPendientes(&sorteos, resultados);
    return 0;
}
