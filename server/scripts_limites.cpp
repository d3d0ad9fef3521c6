// Limits of a number's prize liability: read by the monitor, set by root.

#include "limites.h"
#include "scripts.h"

// A game with no limits still answers with the `_FIN_` line, so it differs from the empty body of
// a bad code or a failed read.
QByteArray limitesScript(const Consulta& c)
{
    const auto juego = c.codigo(QStringLiteral("j"));
    if (!juego) {
        return QByteArray();
    }
    const auto lista = limites::deJuego(*juego);
    if (!lista) {
        return QByteArray();
    }
    QStringList lineas;
    for (const limites::Limite& l : *lista) {
        lineas << l.sorteo + QLatin1Char(',') + l.numero + QLatin1Char(',') +
                      textoCentimos(l.centimos);
    }
    lineas << QStringLiteral("_FIN_");
    return cuerpo(lineas);
}

QByteArray fijarlimite(const Consulta& c)
{
    const auto juego = c.codigo(QStringLiteral("j"));
    if (!juego) {
        return QByteArray();
    }
    const QString monto = c.valor(QStringLiteral("l"));
    // An empty `l` goes on as nullopt, which is not the same as a limit of zero cents; text that
    // is no amount is refused before anything is set.
    std::optional<qint64> centimos;
    if (!monto.isEmpty()) {
        centimos = limites::centimosDeTexto(monto);
        if (!centimos) {
            return QByteArrayLiteral("0");
        }
    }
    switch (limites::fijar(*juego, c.valor(QStringLiteral("s")), c.valor(QStringLiteral("n")),
                           centimos)) {
    case limites::Cambio::hecho:
        return QByteArrayLiteral("1");
    case limites::Cambio::rechazado:
        return QByteArrayLiteral("0");
    // A failure leaves the switch for the empty body, so it is not mistaken for a refusal.
    case limites::Cambio::fallo:
        break;
    }
    return QByteArray();
}
