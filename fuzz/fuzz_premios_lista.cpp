// "sorteospremiar3.php" as the prize dialog reads it, for a root account, one limited to
// two games and one with none, then each game's animal names looked up as the dialog does.

#include "fuzz/comun.h"
#include "guiones/guionespremios.h"
#include "premios/reglaspremios.h"

namespace {

void recorrer(const ListaPremiar& lista)
{
    QVector<QString> codigos;
    QStringList numeros;
    QStringList nombres;
    for (const JuegoPremiar& j : lista.juegos) {
        codigos << j.codigo;
        numeros << j.numeros;
        nombres << j.nombres;
    }
    for (const JuegoPremiar& j : lista.juegos) {
        const QStringList suyos = j.numeros.split(QLatin1Char(','));
        const QString numero = suyos.value(suyos.size() / 2);
        const QString nombre = buscarNombreAnimal(codigos, numeros, nombres, j.codigo, numero);
        validarNumero(numeroConfirmado(numero), j.tipo, j.marca, nombre);
        resultadoEnTabla(numero, j.marca, j.tipo, nombre);
        resultadoCalculado(numero, j.marca, nombre);
        resultadoPublicado(numero, j.marca, nombre);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString texto = textoEntrada(datos, tamano);
    recorrer(leerListaPremiar(texto, {QStringLiteral("root")}));
    recorrer(leerListaPremiar(texto, {QStringLiteral("01"), QStringLiteral("3")}));
    recorrer(leerListaPremiar(texto, {}));
    return 0;
}
