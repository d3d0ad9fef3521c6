/*
 * Builds the SQL that the server's scripts run; nothing is executed here. Callers prepare the
 * text, bind one value per `?` in the order of the marks and read the columns by position, so
 * moving a mark or a column means changing the caller as well. The prize statements take their
 * formula and index text from helpers, and a few others leave a `%1` in the text, to be filled
 * with a list of game codes before preparing.
 */
#include "sentencias.h"

#include "consulta.h"
#include "motor.h"

namespace sentencias {

// The bases come from the game's own row, so a play without a game is left out, while one without
// a bank or agency stays with no name.
QString calculoPremios()
{
    // The index text follows the alias with no space between, so motor::indice has to bring its
    // own or return nothing.
    return QStringLiteral("SELECT b.nombre, a.nombre, j.ticket, j.numero, j.monto, %1 "
                          "FROM jugadas AS j%2 "
                          "JOIN juegos g ON g.codigo = j.juego "
                          "LEFT JOIN bancas b ON b.codigo = j.banca "
                          "LEFT JOIN agencias a ON a.banca = j.banca AND a.parte2 = j.parte2 "
                          "AND a.parte3 = j.parte3 AND a.parte4 = j.parte4 "
                          "WHERE j.fecha = ? AND j.juego = ? AND j.sorteo = ? AND j.numero = ? "
                          "AND j.eliminada = 0 "
                          "ORDER BY j.banca, j.parte2, j.parte3, j.parte4, j.ticket, j.id")
        .arg(expresionPremio(QStringLiteral("j.monto"), QStringLiteral("g.premio_base"),
                             QStringLiteral("g.monto_base")),
             motor::indice(QStringLiteral("jugadas_por_sorteo")));
}

// The bases are bound here, and SET stands before WHERE, so their values go ahead of date, game,
// draw and number. Plays of other numbers keep their prize: publishing 12 and then 34 needs
// premiosACero in between, or both stay awarded.
QString premiosPublicados()
{
    return QStringLiteral("UPDATE jugadas%2 SET premio = %1 "
                          "WHERE fecha = ? AND juego = ? AND sorteo = ? AND numero = ? "
                          "AND eliminada = 0")
        .arg(expresionPremio(QStringLiteral("monto"), QStringLiteral("?"), QStringLiteral("?")),
             motor::indice(QStringLiteral("jugadas_por_sorteo")));
}

// Deleted plays count too, as `eliminada` is not looked at.
QString premiosPagados()
{
    return QStringLiteral("SELECT COUNT(*) FROM jugadas%1 "
                          "WHERE fecha = ? AND juego = ? AND sorteo = ? AND premio > 0 "
                          "AND pagada = 1")
        .arg(motor::indice(QStringLiteral("jugadas_por_sorteo")));
}

// Clears the draw whatever number was published, deleted plays included; `premio <> 0` leaves rows
// already at zero unwritten.
QString premiosACero()
{
    return QStringLiteral("UPDATE jugadas%1 SET premio = 0 "
                          "WHERE fecha = ? AND juego = ? AND sorteo = ? AND premio <> 0")
        .arg(motor::indice(QStringLiteral("jugadas_por_sorteo")));
}

QString ventasDelJuego()
{
    return QStringLiteral(
        "SELECT linea_venta FROM jugadas WHERE fecha = ? AND juego = ? ORDER BY hora, id");
}

// A day may have no row; monitorcambios then takes both values as 0.
QString cursorDelDia()
{
    return QStringLiteral("SELECT ultimo, minimo FROM cambios_dia WHERE fecha = ? AND juego = ?");
}

QString ventasConId()
{
    return QStringLiteral(
        "SELECT id, linea_venta FROM jugadas WHERE fecha = ? AND juego = ? ORDER BY hora, id");
}

// Strictly after the cursor: from 40, changes 40, 41 and 43 give the last two. The line is the
// play's current one, and a play gone from jugadas gives no row, so its removal cannot be seen
// here.
QString cambiosDesde()
{
    return QStringLiteral("SELECT j.id, j.linea_venta FROM cambios_jugadas c "
                          "JOIN jugadas j ON j.id = c.id "
                          "WHERE c.fecha = ? AND c.juego = ? AND c.cambio > ? ORDER BY c.cambio");
}

QString sorteosDelDia()
{
    return QStringLiteral(
        "SELECT g.codigo, g.nombre, s.codigo, s.nombre, s.hora, g.tipo, g.automatico, g.script "
        "FROM juegos g JOIN sorteos s ON s.juego = g.codigo WHERE g.activo = 1 "
        "ORDER BY g.orden, g.codigo, s.hora, s.codigo");
}

QString resultadosDelDia()
{
    return QStringLiteral("SELECT r.juego, g.nombre, g.marca, r.sorteo, s.nombre, r.numero, "
                          "g.numeros, g.nombres, r.hora_calculo FROM resultados r "
                          "JOIN juegos g ON g.codigo = r.juego "
                          "JOIN sorteos s ON s.juego = r.juego AND s.codigo = r.sorteo "
                          "WHERE r.fecha = ? ORDER BY g.orden, g.codigo, s.hora, s.codigo");
}

QString bancasActivas()
{
    return QStringLiteral("SELECT codigo, nombre FROM bancas WHERE activa = 1 ORDER BY codigo");
}

QString agenciasYComisiones()
{
    return QStringLiteral(
        "SELECT a.banca, a.parte2, a.parte3, a.parte4, a.nombre, c.juego, c.porcentaje "
        "FROM agencias a JOIN comisiones c ON c.banca = a.banca AND c.parte2 = a.parte2 "
        "AND c.parte3 = a.parte3 AND c.parte4 = a.parte4 "
        "ORDER BY a.banca, a.parte2, a.parte3, a.parte4, c.juego");
}

QString juegosDelUsuario()
{
    return QStringLiteral("SELECT juegos FROM usuarios WHERE login = ?");
}

QString sorteosActivos()
{
    return QStringLiteral(
        "SELECT g.codigo, g.nombre, g.activo, g.monto_base, g.premio_base, g.numeros, g.nombres, "
        "s.codigo, s.nombre FROM juegos g JOIN sorteos s ON s.juego = g.codigo "
        "WHERE g.activo = 1 ORDER BY g.orden, g.codigo, s.hora, s.codigo");
}

// The LEFT JOIN serves only to sort by time, so a result whose draw has no row is still listed.
QString resultadosDeLaFecha()
{
    return QStringLiteral("SELECT r.juego, r.sorteo, r.numero FROM resultados r "
                          "LEFT JOIN sorteos s ON s.juego = r.juego AND s.codigo = r.sorteo "
                          "WHERE r.fecha = ? ORDER BY r.juego, s.hora, r.sorteo");
}

QString juegosActivos()
{
    return QStringLiteral(
        "SELECT codigo, nombre, marca, numeros, nombres, tipo FROM juegos WHERE activo = 1 "
        "ORDER BY orden, codigo");
}

QString sorteosDeJuegosActivos()
{
    return QStringLiteral(
        "SELECT s.juego, s.codigo, s.nombre FROM sorteos s JOIN juegos g ON g.codigo = s.juego "
        "WHERE g.activo = 1 ORDER BY g.orden, g.codigo, s.hora, s.codigo");
}

QString resultadosDelJuego()
{
    return QStringLiteral("SELECT r.sorteo, r.numero FROM resultados r "
                          "LEFT JOIN sorteos s ON s.juego = r.juego AND s.codigo = r.sorteo "
                          "WHERE r.fecha = ? AND r.juego = ? ORDER BY s.hora, r.sorteo");
}

// The commission is rounded on each daily row and then summed: at 1 %, two rows of 130 cents give
// 1 + 1 = 2, where rounding on their total of 260 would give 3. COALESCE keeps an agency with no
// commission at 0 rather than null.
QString ventasPorAgencia()
{
    // The last sale is the latest date's, not the latest hour's: date, space and time are joined
    // for MAX, and the time starts at character 12. Between 20:15:00 on one day and 09:30:00 on
    // the next, it gives 09:30:00.
    return QStringLiteral("SELECT v.banca, b.nombre, v.parte2, v.parte3, v.parte4, a.nombre, "
                          "CAST(SUM(v.jugadas) AS BIGINT), CAST(SUM(v.monto) AS BIGINT), "
                          "CAST(SUM(v.premio) AS BIGINT), CAST(SUM(%1) AS BIGINT), "
                          "substr(MAX(v.fecha || ' ' || v.ultima_hora), 12, 8) "
                          "FROM ventas_diarias v "
                          "LEFT JOIN bancas b ON b.codigo = v.banca "
                          "LEFT JOIN agencias a ON a.banca = v.banca AND a.parte2 = v.parte2 "
                          "AND a.parte3 = v.parte3 AND a.parte4 = v.parte4 "
                          "LEFT JOIN comisiones c ON c.banca = v.banca AND c.parte2 = v.parte2 "
                          "AND c.parte3 = v.parte3 AND c.parte4 = v.parte4 AND c.juego = v.juego "
                          "WHERE v.fecha BETWEEN ? AND ? AND v.jugadas > 0 "
                          "GROUP BY v.banca, v.parte2, v.parte3, v.parte4, b.nombre, a.nombre "
                          "ORDER BY v.banca, v.parte2, v.parte3, v.parte4")
        .arg(motor::redondear(QStringLiteral("v.monto * COALESCE(c.porcentaje, 0) / 100.0")));
}

QString nombresDeJuegos()
{
    return QStringLiteral(
        "SELECT codigo, nombre FROM juegos WHERE codigo IN (%1) ORDER BY orden, codigo");
}

QString porcentajesSuperBanca()
{
    return QStringLiteral(
        "SELECT banca, juego, comision, participacion FROM porcentajes_superbanca "
        "WHERE superbanca = ? AND juego IN (%1) ORDER BY banca, juego");
}

// The banks are picked by a subquery and not by a join, as a bank's several rows in
// porcentajes_superbanca, one per game, would multiply the sums.
QString ventasSuperBanca()
{
    return QStringLiteral(
        "SELECT v.banca, b.nombre, v.juego, CAST(SUM(v.monto) AS BIGINT), "
        "CAST(SUM(v.premio) AS BIGINT) "
        "FROM ventas_diarias v JOIN bancas b ON b.codigo = v.banca "
        "WHERE v.fecha BETWEEN ? AND ? AND v.jugadas > 0 AND v.juego IN (%1) "
        "AND v.banca IN (SELECT banca FROM porcentajes_superbanca WHERE superbanca = ?) "
        "GROUP BY v.banca, v.juego, b.nombre ORDER BY v.banca, v.juego");
}

// comprobarLogin takes column 0 as the hash and sends 1 to 7 in this order.
QString cuentaPorLogin()
{
    return QStringLiteral("SELECT clave_hash, nombre, acceso, permisos, juegos, lista, superbanca, "
                          "juegos_superbanca FROM usuarios WHERE login = ?");
}

// The game's code is bound twice, once per mark. A draw at exactly the given time counts as past.
QString sorteosPasados()
{
    return QStringLiteral("SELECT g.codigo, s.codigo, g.tipo, g.numeros FROM juegos g "
                          "JOIN sorteos s ON s.juego = g.codigo "
                          "WHERE g.activo = 1 AND s.hora <= ? AND (? = '' OR g.codigo = ?) "
                          "ORDER BY g.orden, g.codigo, s.hora, s.codigo");
}

QStringList nombres()
{
    return {QStringLiteral("calculoPremios"), QStringLiteral("premiosPublicados"),
            QStringLiteral("premiosPagados"), QStringLiteral("premiosACero"),
            QStringLiteral("ventasDelJuego")};
}

// Knows just the names listed in nombres; another gives a null string. A statement added to one
// has to be added to the other.
QString porNombre(const QString& nombre)
{
    if (nombre == QLatin1String("calculoPremios")) {
        return calculoPremios();
    }
    if (nombre == QLatin1String("premiosPublicados")) {
        return premiosPublicados();
    }
    if (nombre == QLatin1String("premiosPagados")) {
        return premiosPagados();
    }
    if (nombre == QLatin1String("premiosACero")) {
        return premiosACero();
    }
    if (nombre == QLatin1String("ventasDelJuego")) {
        return ventasDelJuego();
    }
    return QString();
}

} // namespace sentencias
