#include "sentencias.h"

#include "consulta.h"

namespace sentencias {

QString calculoPremios()
{
    return QStringLiteral("SELECT b.nombre, a.nombre, j.ticket, j.numero, j.monto, %1 "
                          "FROM jugadas AS j INDEXED BY jugadas_por_sorteo "
                          "JOIN juegos g ON g.codigo = j.juego "
                          "LEFT JOIN bancas b ON b.codigo = j.banca "
                          "LEFT JOIN agencias a ON a.banca = j.banca AND a.parte2 = j.parte2 "
                          "AND a.parte3 = j.parte3 AND a.parte4 = j.parte4 "
                          "WHERE j.fecha = ? AND j.juego = ? AND j.sorteo = ? AND j.numero = ? "
                          "AND j.eliminada = 0 "
                          "ORDER BY j.banca, j.parte2, j.parte3, j.parte4, j.ticket, j.id")
        .arg(expresionPremio(QStringLiteral("j.monto"), QStringLiteral("g.premio_base"),
                             QStringLiteral("g.monto_base")));
}

QString premiosPublicados()
{
    return QStringLiteral("UPDATE jugadas INDEXED BY jugadas_por_sorteo SET premio = %1 "
                          "WHERE fecha = ? AND juego = ? AND sorteo = ? AND numero = ? "
                          "AND eliminada = 0")
        .arg(expresionPremio(QStringLiteral("monto"), QStringLiteral("?"), QStringLiteral("?")));
}

QString premiosPagados()
{
    return QStringLiteral("SELECT COUNT(*) FROM jugadas INDEXED BY jugadas_por_sorteo "
                          "WHERE fecha = ? AND juego = ? AND sorteo = ? AND premio > 0 "
                          "AND pagada = 1");
}

QString premiosACero()
{
    return QStringLiteral("UPDATE jugadas INDEXED BY jugadas_por_sorteo SET premio = 0 "
                          "WHERE fecha = ? AND juego = ? AND sorteo = ? AND premio <> 0");
}

QString ventasDelJuego()
{
    return QStringLiteral(
        "SELECT linea_venta FROM jugadas WHERE fecha = ? AND juego = ? ORDER BY hora, id");
}

QStringList nombres()
{
    return {QStringLiteral("calculoPremios"), QStringLiteral("premiosPublicados"),
            QStringLiteral("premiosPagados"), QStringLiteral("premiosACero"),
            QStringLiteral("ventasDelJuego")};
}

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
