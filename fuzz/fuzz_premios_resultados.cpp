// "resultadosJuego.php" as the prize dialog reads it into the draw table's cells.

#include "fuzz/comun.h"
#include "guiones/guionespremios.h"
#include "premios/reglaspremios.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    // One game, with four numbers and four names as comma lists, stands in for the lists the
    // dialog would have loaded.
    const QVector<QString> codigos = {QStringLiteral("01")};
    const QStringList numeros = {QStringLiteral("0,00,01,36")};
    const QStringList nombres = {QStringLiteral("Delfin,Ballena,Carnero,Culebra")};
    for (const ResultadoSorteo& r : leerResultados(textoEntrada(datos, tamano))) {
        const QString nombre =
            buscarNombreAnimal(codigos, numeros, nombres, QStringLiteral("01"), r.numero);
        // The cell text just built is read back into a number; the return values are dropped, as
        // only running the code matters.
        numeroDeResultado(resultadoEnTabla(r.numero, QString(), QStringLiteral("A"), nombre));
        resultadoEnTabla(r.numero, QStringLiteral("X"), QStringLiteral("T"), nombre);
    }
    return 0;
}
