/*
 * Decides how a typed number is confirmed, checked and joined with its animal name, using only its
 * arguments and keeping nothing between calls. The joined text can later be split back into its
 * number, and a late reply is matched against the table by game, day, row and draw together.
 */
#include "premios/reglaspremios.h"

#include "core/globales.h"

QString numeroConfirmado(const QString& texto)
{
    // toInt gives 0 for text that is not a number or overflows int, so such text skips the padding
    // and returns as typed.
    if (texto.toInt(nullptr, 10) > 0)
        return rellenarCeros(texto, 2);
    return texto;
}

ValidezNumero validarNumero(const QString& numero, const QString& tipo, const QString& marca,
                            const QString& nombreAnimal)
{
    if (tipo != QLatin1String("A"))
        return numero.size() > 2 ? ValidezNumero::Valido : ValidezNumero::FaltanDigitos;
    if (nombreAnimal.isEmpty() && marca.isEmpty())
        return ValidezNumero::SinAnimal;
    return ValidezNumero::Valido;
}

QString resultadoEnTabla(const QString& numero, const QString& marca, const QString& tipo,
                         const QString& nombreAnimal)
{
    if (marca != QLatin1String("X") && tipo != QLatin1String("T"))
        return numero + QLatin1Char('-') + nombreAnimal;
    return numero;
}

QString resultadoCalculado(const QString& numero, const QString& marca, const QString& nombreAnimal)
{
    return marca.isEmpty() ? numero + QLatin1Char('-') + nombreAnimal : numero;
}

QString resultadoPublicado(const QString& numero, const QString& marca, const QString& nombreAnimal)
{
    return marca != QLatin1String("X") ? numero + QLatin1Char('-') + nombreAnimal : numero;
}

bool puedeDeshacer(const QStringList& permisos)
{
    return esRoot(permisos) || permisos.contains(QStringLiteral("23"));
}

QString numeroDeResultado(const QString& resultado)
{
    return resultado.section(QLatin1Char('-'), 0, 0);
}

int filaDestino(const DestinoSorteo& destino, const VistaSorteos& vista)
{
    if (destino.juego != vista.juego || destino.fecha != vista.fecha)
        return -1;
    // The bounds check has to come before at(), which requires an index inside the list.
    if (destino.fila < 0 || destino.fila >= vista.sorteos.size())
        return -1;
    return vista.sorteos.at(destino.fila) == destino.sorteo ? destino.fila : -1;
}
