/*
 * Logs a user in and reads the server's clock, with an address builder, a reply reader and a
 * request function for each. The readers work on plain text, cut off the leading lines they need
 * and write through the caller's pointers, which must not be null. Neither request passes a
 * deadline of its own.
 */
#include "guiones/guionessesion.h"

#include "core/peticion.h"
#include "core/respuesta.h"

QUrl urlLogin(const QString& usuario, const QString& clave)
{
    return urlTexto(QStringLiteral("validarUser.php"),
                    QStringLiteral("?u=") + componenteConsulta(usuario) + QStringLiteral("&p=") +
                        componenteConsulta(clave));
}

ResultadoLogin leerRespuestaLogin(const QString& texto, DatosSesion* datos)
{
    // Must come first: the code below takes the first line without checking that there is one.
    if (texto.isEmpty())
        return ResultadoLogin::SinRespuesta;
    const QStringList lineas = lineasIniciales(texto, 8);
    // A refusal may be a single line, so it is tested before the line count; otherwise it would
    // pass for no answer.
    if (lineas.first() == QLatin1String("0"))
        return ResultadoLogin::Rechazado;
    if (lineas.size() < 8)
        return ResultadoLogin::SinRespuesta;
    const QChar coma = QLatin1Char(',');
    // Nothing is written to datos before this point, so a refused or short reply leaves it
    // untouched.
    datos->nombre = lineas.at(1);
    datos->acceso = lineas.at(2) == QLatin1String("X");
    datos->permisos = camposLinea(lineas.at(3), coma);
    datos->juegos = camposLinea(lineas.at(4), coma);
    datos->reservada = camposLinea(lineas.at(5), coma);
    datos->codigoSuperBanca = lineas.at(6);
    datos->juegosSuperBanca = camposLinea(lineas.at(7), coma);
    return ResultadoLogin::Aceptado;
}

QNetworkReply* pedirLogin(QNetworkAccessManager* gestor, const QString& usuario,
                          const QString& clave, QObject* contexto, ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlLogin(usuario, clave), contexto, std::move(manejador));
}

QUrl urlHoraServidor()
{
    return urlTexto(QStringLiteral("datetime.php"));
}

bool leerRelojServidor(const QString& texto, QDate* fecha, QTime* hora)
{
    if (texto.isEmpty())
        return false;
    const QStringList lineas = lineasIniciales(texto, 5);
    if (lineas.size() < 5)
        return false;
    // A broken date would stop the windows' no-future-date rules: keep the last good one.
    const QDate leida = QDate::fromString(lineas.at(0), QStringLiteral("yyyy-MM-dd"));
    if (leida.isValid())
        *fecha = leida;
    *hora = QTime::fromString(lineas.at(4), QStringLiteral("hh:mm:ss"));
    // True means that five lines came, not that both values could be read: an unreadable time
    // leaves hora invalid.
    return true;
}

QNetworkReply* pedirHoraServidor(QNetworkAccessManager* gestor, QObject* contexto,
                                 ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlHoraServidor(), contexto, std::move(manejador));
}
