/*
 * Derives a winning number from a hash of the seed, date, game and draw. The seed is the only
 * state kept, so a run that is to be repeated needs the same fijarSemilla call before its first
 * draw.
 */
#include "numeroganador.h"

#include <QStringList>

namespace numeroganador {

namespace {
std::uint64_t semillaActual = 1;
}

void fijarSemilla(std::uint64_t s)
{
    semillaActual = s;
}

std::uint64_t semilla()
{
    return semillaActual;
}

std::uint64_t mezcla(const QString& texto)
{
    // FNV-1a over the UTF-8 bytes, then a splitmix64 finaliser.
    std::uint64_t h = 1469598103934665603ULL ^ semillaActual;
    for (const char c : texto.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    h += 0x9e3779b97f4a7c15ULL;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

QString numeroGanador(const QDate& fecha, const QString& juego, const QString& sorteo,
                      const QString& tipo, const QString& numeros)
{
    const std::uint64_t h = mezcla(fecha.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('|') +
                                   juego + QLatin1Char('|') + sorteo);
    // Empty entries are dropped, so "5,,12" has two to choose from, and h = 7 picks index 7 % 2 =
    // 1, "12".
    const QStringList lista = numeros.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (tipo == QLatin1String("A") && !lista.isEmpty()) {
        return lista.at(static_cast<int>(h % static_cast<std::uint64_t>(lista.size())));
    }
    // Type A with an empty list ends here too. Padded to three digits: h = 4007 gives "007".
    return QStringLiteral("%1").arg(static_cast<int>(h % 1000), 3, 10, QLatin1Char('0'));
}

} // namespace numeroganador
