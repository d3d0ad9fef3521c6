/*
 * Reads the automatic awarding's two lists and builds its three requests. Both readers go through
 * one splitter that drops short lines, so they can take fields by index without checking again.
 * Sending and reading stay apart: the request functions pass the reply to the caller's handler
 * unparsed.
 */
#include "guiones/guionesauto.h"

#include "core/peticion.h"
#include "core/respuesta.h"

namespace {

// The readers index up to field 7, and at() on a shorter list would be out of range.
constexpr int camposLista = 8;

QVector<QStringList> lineasDeCampos(const QString& texto)
{
    QVector<QStringList> r;
    for (const QString& linea : lineasNoVacias(texto)) {
        const QStringList campos = camposLinea(linea, QLatin1Char(','));
        if (campos.size() >= camposLista)
            r.append(campos);
    }
    return r;
}

} // namespace

QVector<LineaSorteoAuto> leerSorteosAuto(const QString& texto)
{
    QVector<LineaSorteoAuto> r;
    for (const QStringList& c : lineasDeCampos(texto)) {
        LineaSorteoAuto l;
        // Fields 0 and 1, the game's code and name, go into both halves of the record. Fields 4
        // and 5 are not read here.
        l.juego = {c.at(0), c.at(1), c.at(6), c.at(7)};
        l.sorteo = {c.at(0), c.at(1), c.at(2), c.at(3), QString()};
        r.append(l);
    }
    return r;
}

QVector<ResultadoAuto> leerResultadosAuto(const QString& texto)
{
    QVector<ResultadoAuto> r;
    for (const QStringList& c : lineasDeCampos(texto))
        r.append({c.at(0), c.at(1), c.at(2), c.at(3), c.at(4), c.at(5), c.at(6), c.at(7)});
    return r;
}

QString consultaAutopremiar(const Premiacion& p)
{
    // Each value is encoded on its own, so an "&" inside one cannot start a new parameter.
    return QStringLiteral("?&j=") + componenteConsulta(p.juego) + QStringLiteral("&s=") +
           componenteConsulta(p.sorteo) + QStringLiteral("&a=") + componenteConsulta(p.numero);
}

bool premioAceptado(const QString& texto)
{
    // The match is exact: "1" followed by a line break gives false, as does an empty text.
    return texto == QLatin1String("1");
}

QUrl urlSorteosAuto()
{
    return urlTexto(QStringLiteral("cargarsorteos.php"));
}

QUrl urlResultadosAuto()
{
    return urlTexto(QStringLiteral("cargarresultados.php"));
}

QUrl urlAutopremiar(const Premiacion& p)
{
    return urlTexto(QStringLiteral("autopremiar.php"), consultaAutopremiar(p));
}

QNetworkReply* pedirSorteosAuto(QNetworkAccessManager* gestor, QObject* contexto,
                                ManejadorRespuesta manejador)
{
    // The handler is moved on, so it must not be used after this call.
    return pedirServidor(gestor, urlSorteosAuto(), contexto, std::move(manejador));
}

QNetworkReply* pedirResultadosAuto(QNetworkAccessManager* gestor, QObject* contexto,
                                   ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlResultadosAuto(), contexto, std::move(manejador));
}

QNetworkReply* pedirAutopremiar(QNetworkAccessManager* gestor, const Premiacion& p,
                                QObject* contexto, ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlAutopremiar(p), contexto, std::move(manejador));
}
