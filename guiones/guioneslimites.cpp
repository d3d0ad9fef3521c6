/*
 * Lists and sets a game's limits and picks the one that governs a play. Amounts are whole cents
 * converted digit by digit, with no floating point in between. A list reply is taken whole or not
 * at all, so a broken one reaches the handler as no answer and not as a shorter list.
 */
#include "guiones/guioneslimites.h"

#include "core/peticion.h"
#include "core/respuesta.h"
#include "core/solicitud.h"

#include <QRegularExpression>

QUrl urlLimites(const QString& juego)
{
    return urlTexto(QStringLiteral("limites.php"),
                    QStringLiteral("?&j=") + componenteConsulta(juego));
}

QUrl urlFijarLimite(const QString& juego, const QString& sorteo, const QString& numero,
                    const QString& monto)
{
    // One arg() call fills all four places in a single pass. Chained calls would search the values
    // already put in, where an encoded comma, "%2C", would be taken for the place "%2".
    return urlTexto(QStringLiteral("fijarlimite.php"),
                    QStringLiteral("?&j=%1&s=%2&n=%3&l=%4")
                        .arg(componenteConsulta(juego), componenteConsulta(sorteo),
                             componenteConsulta(numero), componenteConsulta(monto)));
}

std::optional<qint64> centimosLimite(const QString& texto)
{
    // The pattern must cover the whole text, so signs, blanks, "1000." and ".5" are refused.
    // Twelve digits times 100 stay far inside qint64.
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,12})(?:\\.(\\d{1,2}))?")));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    // The decimals are padded on the right: "1000.5" gives 100000 + 50, "1000.05" gives 100000 +
    // 5, and "1000" pads an empty capture to "00".
    return m.captured(1).toLongLong() * 100 +
           m.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong();
}

QString textoLimite(qint64 centimos)
{
    // The remainder is padded to two digits, so 100005 gives "1000.05". This relies on amounts not
    // being negative, which holds for those from centimosLimite.
    return QStringLiteral("%1.%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

std::optional<QVector<LimiteNumero>> leerLimites(const QString& texto)
{
    QVector<LimiteNumero> lista;
    const QStringList lineas = lineasNoVacias(texto);
    // The mark must be the last non-empty line. A reply of the mark alone is valid and gives an
    // empty list, which is not the same as nullopt.
    if (lineas.isEmpty() || lineas.last() != QLatin1String("_FIN_")) {
        return std::nullopt;
    }
    for (int i = 0; i + 1 < lineas.size(); ++i) {
        const QStringList campos = camposLinea(lineas.at(i), QLatin1Char(','));
        const std::optional<qint64> centimos =
            campos.size() == 3 ? centimosLimite(campos.at(2)) : std::nullopt;
        if (!centimos) {
            return std::nullopt;
        }
        lista.append({campos.at(0), campos.at(1), *centimos});
    }
    return lista;
}

std::optional<qint64> limiteAplicable(const QVector<LimiteNumero>& limites, const QString& sorteo,
                                      const QString& numero)
{
    // The number weighs 2 and the draw 1, so a number limited in every draw (2) beats a whole draw
    // (1), and both together (3) beat either.
    const auto peso = [](const LimiteNumero& l) {
        return (l.numero.isEmpty() ? 0 : 2) + (l.sorteo.isEmpty() ? 0 : 1);
    };
    const LimiteNumero* mejor = nullptr;
    for (const LimiteNumero& l : limites) {
        // The comparison is strict, so of two limits with equal weight the earlier in the list
        // stays.
        if ((l.sorteo.isEmpty() || l.sorteo == sorteo) &&
            (l.numero.isEmpty() || l.numero == numero) && (!mejor || peso(l) > peso(*mejor))) {
            mejor = &l;
        }
    }
    return mejor ? std::optional<qint64>(mejor->centimos) : std::nullopt;
}

void pedirLimites(QNetworkAccessManager* gestor, const QString& juego, QObject* contexto,
                  std::function<void(const LecturaLimites&)> manejador)
{
    pedirServidor(gestor, urlLimites(juego), contexto,
                  [manejador, juego](const RespuestaServidor& r) {
                      LecturaLimites lectura;
                      lectura.juego = juego;
                      // A 404 is told apart before the body is read. Any reply that leerLimites
                      // refuses keeps the initial state, sinRespuesta.
                      if (r.estado == 404) {
                          lectura.estado = LecturaLimites::Estado::sinLimites;
                      } else if (const auto lista = leerLimites(r.contenido())) {
                          lectura.estado = LecturaLimites::Estado::leida;
                          lectura.limites = *lista;
                      }
                      manejador(lectura);
                  });
}

void pedirFijarLimite(QNetworkAccessManager* gestor, const QString& juego, const QString& sorteo,
                      const QString& numero, const QString& monto, QObject* contexto,
                      std::function<void(bool)> manejador)
{
    pedirServidor(gestor, urlFijarLimite(juego, sorteo, numero, monto), contexto,
                  [manejador](const RespuestaServidor& r) {
                      // Blanks and line breaks around the answer are tolerated here; any other
                      // text, an empty one included, gives false.
                      manejador(r.contenido().trimmed() == QLatin1String("1"));
                  });
}
