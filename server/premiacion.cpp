#include "premiacion.h"

#include "basedatos.h"
#include "consulta.h"
#include "motor.h"
#include "reglas.h"
#include "reloj.h"
#include "sentencias.h"

#include <QByteArray>
#include <QSqlError>

namespace premiacion {

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

bool esClaveRepetida(const QSqlQuery& q)
{
    return motor::esClaveRepetida(q.lastError().nativeErrorCode(), q.lastError().databaseText());
}

} // namespace

Desenlace publicar(const QDate& fecha, const QString& juego, const QString& sorteo,
                   const QString& numero)
{
    Transaccion t;
    if (!t.iniciada()) {
        return Desenlace::fallo;
    }
    QSqlQuery datos = basedatos::preparar(
        QStringLiteral("SELECT g.tipo, g.marca, g.numeros, g.premio_base, g.monto_base, s.hora "
                       "FROM juegos g JOIN sorteos s "
                       "ON s.juego = g.codigo WHERE g.codigo = ? AND s.codigo = ?") +
            motor::bloquearFilas(QStringLiteral("s")),
        {juego, sorteo});
    if (!basedatos::ejecutar(datos)) {
        return Desenlace::fallo;
    }
    if (!datos.next()) {
        return Desenlace::rechazado;
    }
    if (!numeroValidoParaJuego(datos.value(0).toString(), datos.value(1).toString(),
                               datos.value(2).toString(), numero)) {
        return Desenlace::rechazado;
    }
    // The console refuses later draws too, but the server must not rely on it: a result
    // out before its draw would also close the draw's sales.
    if (!reglas::publicacionATiempo(
            fecha, QTime::fromString(datos.value(5).toString(), QStringLiteral("HH:mm:ss")),
            reloj::ahora())) {
        return Desenlace::rechazado;
    }
    const QVariant premioBase = datos.value(3).toLongLong();
    const QVariant montoBase = datos.value(4).toLongLong();
    datos.finish();

    QSqlQuery alta = basedatos::preparar(
        QStringLiteral("INSERT INTO resultados (fecha, juego, sorteo, numero, hora_calculo) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {fecha.toString(formatoFecha), juego, sorteo, numero,
         reloj::horaActual().toString(QStringLiteral("HH:mm:ss"))});
    if (!alta.exec()) {
        if (esClaveRepetida(alta)) {
            return Desenlace::rechazado;
        }
        basedatos::revisarConexion();
        return Desenlace::fallo;
    }
    // The same expression as calcularpremios4.php: the stored prize is the one the
    // operator was shown, to the cent.
    QSqlQuery premios = basedatos::preparar(
        sentencias::premiosPublicados(),
        {premioBase, montoBase, montoBase, fecha.toString(formatoFecha), juego, sorteo, numero});
    if (!basedatos::ejecutar(premios)) {
        return Desenlace::fallo;
    }
    return t.confirmar() ? Desenlace::hecho : Desenlace::fallo;
}

Desenlace deshacer(const QDate& fecha, const QString& juego, const QString& sorteo)
{
    Transaccion t;
    if (!t.iniciada()) {
        return Desenlace::fallo;
    }
    const QString dia = fecha.toString(formatoFecha);
    // The draw's row is the lock that publications and undos of one draw queue on,
    // across server processes too.
    QSqlQuery sorteoBloqueado = basedatos::preparar(
        QStringLiteral("SELECT s.codigo FROM sorteos s WHERE s.juego = ? AND s.codigo = ?") +
            motor::bloquearFilas(QStringLiteral("s")),
        {juego, sorteo});
    if (!basedatos::ejecutar(sorteoBloqueado)) {
        return Desenlace::fallo;
    }
    sorteoBloqueado.finish();
    QSqlQuery existe = basedatos::preparar(
        QStringLiteral(
            "SELECT numero FROM resultados WHERE fecha = ? AND juego = ? AND sorteo = ?"),
        {dia, juego, sorteo});
    if (!basedatos::ejecutar(existe)) {
        return Desenlace::fallo;
    }
    if (!existe.next()) {
        return Desenlace::rechazado;
    }
    existe.finish();
    QSqlQuery pagados = basedatos::preparar(sentencias::premiosPagados(), {dia, juego, sorteo});
    if (!basedatos::ejecutar(pagados) || !pagados.next()) {
        return Desenlace::fallo;
    }
    if (pagados.value(0).toInt() > 0) {
        return Desenlace::rechazado;
    }
    pagados.finish();
    QSqlQuery baja = basedatos::preparar(
        QStringLiteral("DELETE FROM resultados WHERE fecha = ? AND juego = ? AND sorteo = ?"),
        {dia, juego, sorteo});
    QSqlQuery ceros = basedatos::preparar(sentencias::premiosACero(), {dia, juego, sorteo});
    if (!basedatos::ejecutar(baja) || !basedatos::ejecutar(ceros)) {
        return Desenlace::fallo;
    }
    return t.confirmar() ? Desenlace::hecho : Desenlace::fallo;
}

QByteArray respuesta(Desenlace d)
{
    switch (d) {
    case Desenlace::hecho:
        return QByteArrayLiteral("1");
    case Desenlace::rechazado:
        return QByteArrayLiteral("0");
    case Desenlace::fallo:
        break;
    }
    return QByteArray();
}

} // namespace premiacion
