/*
 * Reads the sales monitor's reference lists and builds its requests, including the two for a day's
 * plays. Each reader skips lines with too few fields and keeps the server's order, so a damaged
 * line costs only itself. The plays have no reader here: their replies go to the caller's handler
 * as they come.
 */
#include "guiones/guionesmonitor.h"

#include "core/peticion.h"
#include "core/respuesta.h"

#include <cmath>

QVector<BancaMonitor> leerBancasActivas(const QString& texto)
{
    QVector<BancaMonitor> bancas;
    for (const QString& linea : lineasNoVacias(texto)) {
        const QStringList c = camposLinea(linea, QLatin1Char(','));
        // Two fields are enough; a third and later ones are ignored.
        if (c.size() < 2)
            continue;
        bancas.append({c.at(0), c.at(1)});
    }
    return bancas;
}

QVector<AgenciaMonitor> leerAgenciasMonitor(const QString& texto)
{
    QVector<AgenciaMonitor> agencias;
    for (const QString& linea : lineasNoVacias(texto)) {
        const QStringList c = camposLinea(linea, QLatin1Char(','));
        if (c.size() < 7)
            continue;
        // The parts are joined in order with no separator: "01", "02", "003" and "1" give
        // "01020031". A key built elsewhere must be glued the same way to match, and it cannot be
        // split back.
        agencias.append({c.at(0) + c.at(1) + c.at(2) + c.at(3), c.at(4), c.at(5), c.at(6)});
    }
    return agencias;
}

SorteosMonitor leerSorteosMonitor(const QString& texto)
{
    SorteosMonitor sorteos;
    // Codes of the games whose animals are already taken.
    QStringList juegosVistos;
    for (const QString& linea : lineasNoVacias(texto)) {
        const QStringList c = camposLinea(linea, QLatin1Char(';'));
        // The count is tested first because field 2 does not exist on a very short line. Nine
        // fields are needed, as the label uses field 8.
        if (c.size() < 9 || c.at(2) != QLatin1String("1"))
            continue;
        const bool nuevo = !juegosVistos.contains(c.at(0));
        // The factor is field 4 over field 3: a prize of 90 on a base of 3 gives 30 per unit.
        double factor = leerMonto(c.at(4)) / leerMonto(c.at(3));
        // A base of 0 or a field that is no number would put "inf" or "nan" in the
        // money fields.
        if (!std::isfinite(factor))
            factor = 0.0;
        // The entry is added before the check for a known game, so each active draw gets one while
        // the animals are added once per game.
        sorteos.entradas.append(
            {c.at(0), c.at(1), factor, c.at(7), c.at(1) + QLatin1Char(' ') + c.at(8)});
        if (!nuevo)
            continue;
        // The game counts as seen even when this line's lists are empty; later lines do not fill
        // them in.
        juegosVistos.append(c.at(0));
        const QStringList numeros = c.at(5).split(QLatin1Char(','));
        const QStringList nombres = c.at(6).split(QLatin1Char(','));
        // Numbers and names are comma lists inside one ";" field, paired by position. With fewer
        // names than numbers, value() gives the rest an empty name instead of failing. An empty
        // number field still splits into one empty entry.
        for (int k = 0; k < numeros.size(); ++k)
            sorteos.animales.append({c.at(0), numeros.at(k), nombres.value(k)});
    }
    return sorteos;
}

QVector<ResultadoDia> leerResultadosDia(const QString& texto)
{
    QVector<ResultadoDia> resultados;
    // The first line is dropped by its position, so empty lines are filtered inside the loop. If
    // they were removed beforehand and the first line was empty, the first result would be dropped
    // in its place.
    const QStringList lineas = lineasRespuesta(texto);
    for (int i = 1; i < lineas.size(); ++i) {
        if (lineas.at(i).isEmpty())
            continue;
        const QStringList c = camposLinea(lineas.at(i), QLatin1Char(','));
        if (c.size() < 3)
            continue;
        resultados.append({c.at(0), c.at(1), c.at(2)});
    }
    return resultados;
}

namespace {

// This is built at program start, so the URL functions must not be called from another file's
// static initialisers.
const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

} // namespace

QUrl urlBancasActivas()
{
    return urlTexto(QStringLiteral("bancasactivas.php"));
}

QUrl urlAgenciasMonitor()
{
    return urlTexto(QStringLiteral("monitoragencias.php"));
}

QUrl urlSorteosMonitor(const QString& usuario)
{
    // The user's name is encoded because it may hold characters that have a meaning in a query.
    return urlTexto(QStringLiteral("monitorsorteos2.php"),
                    QStringLiteral("?&u=") + componenteConsulta(usuario));
}

QUrl urlResultadosDia(const QDate& fecha)
{
    // The date needs no encoding, being digits and hyphens; an invalid one leaves "f" empty.
    return urlTexto(QStringLiteral("monitorresultados.php"),
                    QStringLiteral("?&f=") + fecha.toString(formatoFecha));
}

QUrl urlVentasMonitor(const QDate& fecha, const QString& juego)
{
    return urlTexto(QStringLiteral("monitorventas.php"),
                    QStringLiteral("?&f=") + fecha.toString(formatoFecha) + QStringLiteral("&j=") +
                        componenteConsulta(juego));
}

QNetworkReply* pedirBancasActivas(QNetworkAccessManager* gestor, QObject* contexto,
                                  ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlBancasActivas(), contexto, std::move(manejador));
}

QNetworkReply* pedirAgenciasMonitor(QNetworkAccessManager* gestor, QObject* contexto,
                                    ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlAgenciasMonitor(), contexto, std::move(manejador));
}

QNetworkReply* pedirSorteosMonitor(QNetworkAccessManager* gestor, const QString& usuario,
                                   QObject* contexto, ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlSorteosMonitor(usuario), contexto, std::move(manejador));
}

QNetworkReply* pedirResultadosDia(QNetworkAccessManager* gestor, const QDate& fecha,
                                  QObject* contexto, ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlResultadosDia(fecha), contexto, std::move(manejador));
}

QNetworkReply* pedirVentasMonitor(QNetworkAccessManager* gestor, const QDate& fecha,
                                  const QString& juego, QObject* contexto,
                                  ManejadorRespuesta manejador)
{
    // The deadline, cap and flag match those of pedirCambiosMonitor, which can also bring the
    // whole day; keep the two calls alike.
    return pedirServidor(gestor, urlVentasMonitor(fecha, juego), contexto, std::move(manejador),
                         plazoDescarga, limiteVentas, true);
}

QUrl urlCambiosMonitor(const QDate& fecha, const QString& juego, qint64 desde)
{
    // The starting point goes as plain decimal digits: the whole day of game "A" is
    // "?&f=2024-05-01&j=A&desde=0".
    return urlTexto(QStringLiteral("monitorcambios.php"),
                    QStringLiteral("?&f=") + fecha.toString(formatoFecha) + QStringLiteral("&j=") +
                        componenteConsulta(juego) + QStringLiteral("&desde=") +
                        QString::number(desde));
}

QNetworkReply* pedirCambiosMonitor(QNetworkAccessManager* gestor, const QDate& fecha,
                                   const QString& juego, qint64 desde, QObject* contexto,
                                   ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlCambiosMonitor(fecha, juego, desde), contexto,
                         std::move(manejador), plazoDescarga, limiteVentas, true);
}
