// The prize dialog's scripts and the automatic awarding's publication.

#include "basedatos.h"
#include "premiacion.h"
#include "reloj.h"
#include "scripts.h"
#include "sentencias.h"

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

} // namespace

// Two blocks in one body: the games, the `_FIN_` line, then their draws with no mark after them.
// Both queries run before any text is built, so a failure of either gives an empty body and not
// half a reply.
QByteArray sorteospremiar3(const Consulta&)
{
    QSqlQuery juegos = basedatos::preparar(sentencias::juegosActivos());
    QSqlQuery sorteos = basedatos::preparar(sentencias::sorteosDeJuegosActivos());
    if (!basedatos::ejecutar(juegos) || !basedatos::ejecutar(sorteos)) {
        return QByteArray();
    }
    QString texto;
    while (juegos.next()) {
        texto += QStringList{juegos.value(0).toString(), campoTexto(juegos.value(1).toString()),
                             juegos.value(2).toString(), juegos.value(3).toString(),
                             juegos.value(4).toString(), juegos.value(5).toString()}
                     .join(QLatin1Char(';')) +
                 QLatin1Char('\n');
    }
    // Written even with no active games: it is what tells where the draws begin.
    texto += QLatin1String("_FIN_\n");
    while (sorteos.next()) {
        texto += QStringList{sorteos.value(0).toString(), sorteos.value(1).toString(),
                             campoTexto(sorteos.value(2).toString())}
                     .join(QLatin1Char(';')) +
                 QLatin1Char('\n');
    }
    return latin1(texto);
}

QByteArray resultadosJuego(const Consulta& c)
{
    const auto fecha = c.fecha(QStringLiteral("f"));
    const auto juego = c.codigo(QStringLiteral("j"));
    if (!fecha || !juego) {
        return QByteArray();
    }
    QSqlQuery q = basedatos::preparar(sentencias::resultadosDelJuego(),
                                      {fecha->toString(formatoFecha), *juego});
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        lineas << q.value(0).toString() + QLatin1Char(',') + q.value(1).toString();
    }
    return cuerpo(lineas);
}

// Only a reading: the SELECT works out each prize from the stake and the game's bases, and no play
// is changed. Publishing is left to publicarPremios2.
QByteArray calcularpremios4(const Consulta& c)
{
    const auto fecha = c.fecha(QStringLiteral("f"));
    const auto juego = c.codigo(QStringLiteral("j"));
    const auto sorteo = c.codigo(QStringLiteral("s"));
    const auto numero = c.numero(QStringLiteral("a"));
    if (!fecha || !juego || !sorteo || !numero) {
        return QByteArray();
    }
    // Values are bound in the order of the `?` marks in sentencias::calculoPremios: date, game,
    // draw, number.
    QSqlQuery q = basedatos::preparar(sentencias::calculoPremios(),
                                      {fecha->toString(formatoFecha), *juego, *sorteo, *numero});
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        lineas << QStringList{campoTexto(q.value(0).toString()),
                              campoTexto(q.value(1).toString()),
                              campoTexto(q.value(2).toString()),
                              q.value(3).toString(),
                              textoCentimos(q.value(4).toLongLong()),
                              textoCentimos(q.value(5).toLongLong())}
                      .join(QLatin1Char(','));
    }
    // The count is known only after the loop, so it goes in front at the end: three plays give `3`
    // and three lines, none gives just `0`.
    lineas.prepend(QString::number(lineas.size()));
    return cuerpo(lineas);
}

// The date is the caller's, unlike autopremiar's; each of the four values has to be readable or
// publicar is not called.
QByteArray publicarPremios2(const Consulta& c)
{
    const auto fecha = c.fecha(QStringLiteral("f"));
    const auto juego = c.codigo(QStringLiteral("j"));
    const auto sorteo = c.codigo(QStringLiteral("s"));
    const auto numero = c.numero(QStringLiteral("a"));
    if (!fecha || !juego || !sorteo || !numero) {
        return QByteArray();
    }
    return premiacion::respuesta(premiacion::publicar(*fecha, *juego, *sorteo, *numero));
}

// No number is asked for: date, game and draw are enough to name the prizes to undo.
QByteArray deshacerpremios(const Consulta& c)
{
    const auto fecha = c.fecha(QStringLiteral("f"));
    const auto juego = c.codigo(QStringLiteral("j"));
    const auto sorteo = c.codigo(QStringLiteral("s"));
    if (!fecha || !juego || !sorteo) {
        return QByteArray();
    }
    return premiacion::respuesta(premiacion::deshacer(*fecha, *juego, *sorteo));
}

QByteArray autopremiar(const Consulta& c)
{
    const auto juego = c.codigo(QStringLiteral("j"));
    const auto sorteo = c.codigo(QStringLiteral("s"));
    const auto numero = c.numero(QStringLiteral("a"));
    if (!juego || !sorteo || !numero) {
        return QByteArray();
    }
    // The request carries no date: the prizes go to the server's current day. One sent just before
    // midnight and handled after it counts for the new day.
    return premiacion::respuesta(premiacion::publicar(reloj::hoy(), *juego, *sorteo, *numero,
                                                        premiacion::Origen::automatico));
}
