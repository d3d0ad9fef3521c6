/*
 * Covers the awarding of a draw by hand: which games and draws may be awarded, the results, the
 * prizes of a number, and publishing or undoing them. The list of games and draws is filtered by
 * the user's permitted codes while it is read. Calculating, publishing and undoing start from the
 * same query, so they name a draw in the same way. The readers drop lines that are too short; an
 * action's reply is judged as a whole text.
 */
#include "guiones/guionespremios.h"

#include "core/peticion.h"
#include "core/respuesta.h"

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

// "?&f=…&j=…&s=…": the empty first pair is what the scripts have always received.
QString consultaSorteo(const QDate& fecha, const QString& juego, const QString& sorteo)
{
    // The three values name one draw of one game on one day. Callers that need a number append
    // "&a=" to the end, so this must stay an open query with no closing part.
    return QStringLiteral("?&f=") + fecha.toString(formatoFecha) + QStringLiteral("&j=") +
           componenteConsulta(juego) + QStringLiteral("&s=") + componenteConsulta(sorteo);
}

} // namespace

bool juegoPermitido(const QString& codigo, const QStringList& permitidos)
{
    // "root" opens every game only when it is the first entry; further down it is compared like
    // any other code. An empty list permits nothing.
    if (!permitidos.isEmpty() && permitidos.first() == QLatin1String("root"))
        return true;
    // The code must match exactly, letter case included.
    return permitidos.contains(codigo);
}

ListaPremiar leerListaPremiar(const QString& texto, const QStringList& permitidos)
{
    ListaPremiar lista;
    const QStringList secciones = seccionesRespuesta(texto);
    // value(0) gives an empty text when there is no section at all, so the loop does not run and
    // the list stays empty.
    for (const QString& linea : lineasNoVacias(secciones.value(0))) {
        const QStringList c = camposLinea(linea, QLatin1Char(';'));
        // The count comes first, so at(0) is not reached on a line without enough fields.
        if (c.size() < 6 || !juegoPermitido(c.at(0), permitidos))
            continue;
        lista.juegos.append({c.at(0), c.at(1), c.at(2), c.at(3), c.at(4), c.at(5)});
    }
    // A reply with games alone is accepted and leaves the draws empty.
    if (secciones.size() < 2)
        return lista;
    for (const QString& linea : lineasNoVacias(secciones.at(1))) {
        const QStringList c = camposLinea(linea, QLatin1Char(';'));
        // Draws pass the same permission check as games, or those of a hidden game would still be
        // listed. A draw is not checked against the games read above, so one may appear whose game
        // line was skipped as too short.
        if (c.size() < 3 || !juegoPermitido(c.at(0), permitidos))
            continue;
        lista.sorteos.append({c.at(0), c.at(1), c.at(2)});
    }
    return lista;
}

QVector<ResultadoSorteo> leerResultados(const QString& texto)
{
    QVector<ResultadoSorteo> resultados;
    for (const QString& linea : lineasNoVacias(texto)) {
        const QStringList c = camposLinea(linea, QLatin1Char(','));
        // Only the first two fields are used; longer lines are accepted.
        if (c.size() < 2)
            continue;
        resultados.append({c.at(0), c.at(1)});
    }
    return resultados;
}

QVector<PremioCalculado> leerPremios(const QString& texto)
{
    QVector<PremioCalculado> premios;
    // Empty lines are skipped without being split out, however many there are.
    const int primera = texto.indexOf(QLatin1Char('\n'));
    // The first line is not a prize, so a reply without any line break holds none. This also
    // covers the empty text.
    if (primera < 0)
        return premios;
    // The rest starts just after the first line break: in "x\na,b" the break is at 1 and reading
    // starts at 2.
    for (const QString& linea : lineasNoVacias(texto.mid(primera + 1))) {
        const QStringList c = camposLinea(linea, QLatin1Char(','));
        if (c.size() < 6)
            continue;
        // The last two fields are turned into numbers here, so totalPremios can add them up
        // without parsing.
        premios.append(
            {c.at(0), c.at(1), c.at(2), c.at(3), leerMonto(c.at(4)), leerMonto(c.at(5))});
    }
    return premios;
}

double totalPremios(const QVector<PremioCalculado>& premios)
{
    // Only `premio` is added, and an empty list gives 0.
    double total = 0.0;
    for (const PremioCalculado& p : premios)
        total += p.premio;
    return total;
}

RespuestaAccion leerRespuestaAccion(const QString& texto)
{
    // Empty text is tested first and kept apart from a refusal, because without an answer the
    // caller cannot know whether the action took place.
    if (texto.isEmpty())
        return RespuestaAccion::SinRespuesta;
    if (texto == QLatin1String("0"))
        return RespuestaAccion::Rechazo;
    // The test above is exact, so all text other than a bare "0" counts as success.
    return RespuestaAccion::Exito;
}

// The three lists run in parallel: entry i of the numbers and of the names belongs to the game at
// i. Inside an entry, number and name are paired by position, so with "01,02,03" the number "02"
// takes the second name.
QString buscarNombreAnimal(const QVector<QString>& codigos, const QStringList& listaNumeros,
                           const QStringList& listaNombres, const QString& juego,
                           const QString& numero)
{
    QString nombre;
    for (int i = 0; i < codigos.size(); ++i) {
        if (codigos.at(i) != juego)
            continue;
        // value() gives an empty text when a list is shorter than the codes, so uneven lists do
        // not fail.
        const QStringList numeros = listaNumeros.value(i).split(QLatin1Char(','));
        const QStringList nombres = listaNombres.value(i).split(QLatin1Char(','));
        for (int j = 0; j < numeros.size(); ++j)
            if (numeros.at(j) == numero)
                nombre = nombres.value(j);
    }
    return nombre;
}

QUrl urlSorteosPremiar()
{
    return urlTexto(QStringLiteral("sorteospremiar3.php"));
}

QUrl urlResultadosJuego(const QDate& fecha, const QString& juego)
{
    // The values are handed over as pairs and not encoded here, unlike in the other builders,
    // which join encoded text themselves.
    return urlConsulta(
        QStringLiteral("resultadosJuego.php"),
        {{QStringLiteral("f"), fecha.toString(formatoFecha)}, {QStringLiteral("j"), juego}});
}

QUrl urlCalcularPremios(const QDate& fecha, const QString& juego, const QString& sorteo,
                        const QString& numero)
{
    // The parameters are the same as in urlPublicarPremios and only the script differs, so a
    // change to one query must be made in both.
    return urlTexto(QStringLiteral("calcularpremios4.php"), consultaSorteo(fecha, juego, sorteo) +
                                                                QStringLiteral("&a=") +
                                                                componenteConsulta(numero));
}

QUrl urlPublicarPremios(const QDate& fecha, const QString& juego, const QString& sorteo,
                        const QString& numero)
{
    return urlTexto(QStringLiteral("publicarPremios2.php"), consultaSorteo(fecha, juego, sorteo) +
                                                                QStringLiteral("&a=") +
                                                                componenteConsulta(numero));
}

QUrl urlDeshacerPremios(const QDate& fecha, const QString& juego, const QString& sorteo)
{
    // No number is sent: day, game and draw are enough to say what to undo.
    return urlTexto(QStringLiteral("deshacerpremios.php"), consultaSorteo(fecha, juego, sorteo));
}

QNetworkReply* pedirSorteosPremiar(QNetworkAccessManager* gestor, QObject* contexto,
                                   ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlSorteosPremiar(), contexto, std::move(manejador));
}

QNetworkReply* pedirResultadosJuego(QNetworkAccessManager* gestor, const QDate& fecha,
                                    const QString& juego, QObject* contexto,
                                    ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlResultadosJuego(fecha, juego), contexto, std::move(manejador));
}

QNetworkReply* pedirCalcularPremios(QNetworkAccessManager* gestor, const QDate& fecha,
                                    const QString& juego, const QString& sorteo,
                                    const QString& numero, QObject* contexto,
                                    ManejadorRespuesta manejador)
{
    // The URL takes date, game, draw and number in this order. The last three are all QString, so
    // swapping two of them would still compile.
    return pedirServidor(gestor, urlCalcularPremios(fecha, juego, sorteo, numero), contexto,
                         std::move(manejador));
}

QNetworkReply* pedirPublicarPremios(QNetworkAccessManager* gestor, const QDate& fecha,
                                    const QString& juego, const QString& sorteo,
                                    const QString& numero, QObject* contexto,
                                    ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlPublicarPremios(fecha, juego, sorteo, numero), contexto,
                         std::move(manejador));
}

QNetworkReply* pedirDeshacerPremios(QNetworkAccessManager* gestor, const QDate& fecha,
                                    const QString& juego, const QString& sorteo, QObject* contexto,
                                    ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlDeshacerPremios(fecha, juego, sorteo), contexto,
                         std::move(manejador));
}
