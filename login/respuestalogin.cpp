/*
 * Turns the login reply into a verdict plus session data, and builds the request that asks for it.
 * The verdict is settled before a field is written, so after a refusal or a short reply datos is
 * unchanged.
 */
#include "login/respuestalogin.h"

#include "core/peticion.h"
#include "core/respuesta.h"

ResultadoLogin leerRespuestaLogin(const QString& texto, DatosSesion* datos)
{
    if (texto.isEmpty())
        return ResultadoLogin::SinRespuesta;
    const QStringList lineas = lineasIniciales(texto, 8);
    // A refusal may be this single line, so it is tested before the line count.
    if (lineas.first() == QLatin1String("0"))
        return ResultadoLogin::Rechazado;
    if (lineas.size() < 8)
        return ResultadoLogin::SinRespuesta;
    const QChar coma = QLatin1Char(',');
    datos->nombre = lineas.at(1);
    datos->acceso = lineas.at(2) == QLatin1String("X");
    datos->permisos = camposLinea(lineas.at(3), coma);
    datos->juegos = camposLinea(lineas.at(4), coma);
    datos->reservada = camposLinea(lineas.at(5), coma);
    datos->codigoSuperBanca = lineas.at(6);
    datos->juegosSuperBanca = camposLinea(lineas.at(7), coma);
    return ResultadoLogin::Aceptado;
}

QUrl urlLogin(const QString& usuario, const QString& clave)
{
    return urlTexto(QStringLiteral("validarUser.php"),
                    QStringLiteral("?u=") + componenteConsulta(usuario) + QStringLiteral("&p=") +
                        componenteConsulta(clave));
}
