/*
 * Sums one day and game into the figures the dashboard shows, straight from the database.
 * calcular() reads the game, its draws and the active banks first, then walks the plays once and
 * adds each to its draw and, when that draw has a result, to the day and to its bank. Hashes from
 * code to row index link a play to those vectors, so they must be filled before the plays are
 * read. Stakes on the chosen draw are also gathered by number and become the risk list. cursor()
 * builds a short text from the sales version and the results, which a caller can compare without
 * summing anything.
 */
#include "tablero/cifras.h"

#include "basedatos.h"
#include "consulta.h"

#include <QHash>

#include <algorithm>

namespace tablero {

namespace {

// The form in which dates are bound to the queries below, so it has to match the text stored in
// the fecha columns.
const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

// Adds one play to a running total. A stake of 100 with commission 10 and prize 30 adds 90 to neta
// and 60 to utilidad.
void sumar(Cifras& c, double monto, double comision, double premio)
{
    c.jugadas += 1;
    c.bruta += monto;
    c.comision += comision;
    c.neta += monto - comision;
    c.premios += premio;
    c.utilidad += (monto - comision) - premio;
}

// numeros and nombres stay as the raw column texts; nombreAnimal() gets both to find the name of a
// number.
struct Juego3 {
    QString nombre, numeros, nombres;
    double factor = 0.0;
};

// An inactive game is treated like an unknown one, and a failed query gives nullopt as well.
std::optional<Juego3> leerJuego(const QString& juego)
{
    QSqlQuery q = basedatos::preparar(
        QStringLiteral("SELECT nombre, numeros, nombres, monto_base, premio_base FROM juegos "
                       "WHERE codigo = ? AND activo = 1"),
        {juego});
    if (!basedatos::ejecutar(q) || !q.next()) {
        return std::nullopt;
    }
    Juego3 j{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    const double base = q.value(3).toDouble();
    // What one unit staked pays: monto_base 100 and premio_base 3000 give 30. A base of zero or
    // null gives 0 instead of a division by zero, and every risk of that game is then 0.
    j.factor = base > 0 ? q.value(4).toDouble() / base : 0.0;
    return j;
}

} // namespace

// A failed query gives an empty list, the same as having no active games.
QVector<Juego> juegosActivos()
{
    QVector<Juego> v;
    QSqlQuery q = basedatos::preparar(QStringLiteral(
        "SELECT codigo, nombre FROM juegos WHERE activo = 1 ORDER BY orden, codigo"));
    if (basedatos::ejecutar(q)) {
        while (q.next()) {
            v.push_back({q.value(0).toString(), q.value(1).toString()});
        }
    }
    return v;
}

std::optional<double> limiteNumero(const QVector<limites::Limite>& lista, const QString& sorteo,
                                   const QString& numero)
{
    // The limit comes in hundredths: 12345 becomes 123.45.
    const std::optional<qint64> centimos = limites::aplicable(lista, sorteo, numero);
    if (!centimos) {
        return std::nullopt;
    }
    return double(*centimos) / 100.0;
}

// Joins the sales version, the count of results and the greatest "draw:number" pair. Version 7
// with the single result "A:05" gives "7-1-413a3035".
std::optional<QString> cursor(const QDate& fecha, const QString& juego)
{
    const QString f = fecha.toString(formatoFecha);
    QSqlQuery v = basedatos::preparar(
        QStringLiteral("SELECT version FROM versiones_ventas WHERE fecha = ? AND juego = ?"),
        {f, juego});
    if (!basedatos::ejecutar(v)) {
        return std::nullopt;
    }
    // A day and game with no row yet count as version 0, which is not a failure.
    const qint64 version = v.next() ? v.value(0).toLongLong() : 0;
    v.finish();
    // A result published or undone changes prizes and the drawn scope.
    QSqlQuery r = basedatos::preparar(
        QStringLiteral(
            "SELECT count(*), COALESCE(max(sorteo || ':' || numero), '') FROM resultados "
            "WHERE fecha = ? AND juego = ?"),
        {f, juego});
    if (!basedatos::ejecutar(r) || !r.next()) {
        return std::nullopt;
    }
    // Hex keeps the last part to digits and the letters a to f, whatever the draw codes contain,
    // so the dashes remain the only separators.
    return QStringLiteral("%1-%2-%3")
        .arg(version)
        .arg(r.value(0).toLongLong())
        .arg(QString::fromLatin1(r.value(1).toString().toUtf8().toHex()));
}

std::optional<CifrasDia> calcular(const QDate& fecha, const QString& juego, const QString& sorteo)
{
    const auto j = leerJuego(juego);
    if (!j) {
        return std::nullopt;
    }
    const QString f = fecha.toString(formatoFecha);
    Transaccion t(Transaccion::lectura);
    CifrasDia d;
    d.fecha = fecha;
    d.juego = juego;
    d.nombreJuego = j->nombre;

    // Holds positions rather than pointers, because d.sorteos may move its elements while it
    // grows.
    QHash<QString, int> filaSorteo;
    {
        QSqlQuery q = basedatos::preparar(
            QStringLiteral(
                "SELECT s.codigo, s.nombre, r.numero FROM sorteos s LEFT JOIN resultados r "
                "ON r.juego = s.juego AND r.sorteo = s.codigo AND r.fecha = ? "
                "WHERE s.juego = ? ORDER BY s.hora, s.codigo"),
            {f, juego});
        if (!basedatos::ejecutar(q)) {
            return std::nullopt;
        }
        while (q.next()) {
            CifrasSorteo s;
            s.codigo = q.value(0).toString();
            s.cifras.nombre = q.value(1).toString();
            // The LEFT JOIN keeps draws without a result, and their null number is what marks them
            // as not drawn.
            s.conResultado = !q.value(2).isNull();
            if (s.conResultado) {
                s.ganador = q.value(2).toString();
                s.animal = nombreAnimal(j->numeros, j->nombres, s.ganador);
            }
            filaSorteo.insert(s.codigo, d.sorteos.size());
            d.sorteos.push_back(s);
        }
    }
    // A game without draws is a valid, empty answer. Returning here also guarantees a last draw
    // for the choice below.
    if (d.sorteos.isEmpty()) {
        return d;
    }
    d.sorteo = sorteo;
    // A code that is not among the game's draws is handled like an empty one. With draws at 10, 11
    // and 12 and a result only for 10, the one at 11 is chosen.
    if (!filaSorteo.contains(d.sorteo)) {
        d.sorteo = d.sorteos.last().codigo;
        for (const CifrasSorteo& s : d.sorteos) {
            if (!s.conResultado) {
                d.sorteo = s.codigo;
                break;
            }
        }
    }

    // The bank list in its order: a bank not on it gets nothing, as in the console.
    QHash<QString, int> filaBanca;
    QVector<Cifras> bancas;
    {
        QSqlQuery q = basedatos::preparar(
            QStringLiteral("SELECT codigo, nombre FROM bancas WHERE activa = 1 ORDER BY codigo"));
        if (!basedatos::ejecutar(q)) {
            return std::nullopt;
        }
        while (q.next()) {
            filaBanca.insert(q.value(0).toString(), bancas.size());
            Cifras c;
            c.nombre = q.value(1).toString();
            bancas.push_back(c);
        }
    }

    Cifras jugados; // drawn draws
    QHash<QString, double> porNumero;
    // The LEFT JOIN keeps plays whose bank and parts have no commission row for the game; their
    // percentage is null and counts as 0.
    QSqlQuery q = basedatos::preparar(
        QStringLiteral(
            "SELECT j.sorteo, j.banca, j.numero, j.monto, j.premio, c.porcentaje "
            "FROM jugadas j LEFT JOIN comisiones c ON c.banca = j.banca "
            "AND c.parte2 = j.parte2 AND c.parte3 = j.parte3 AND c.parte4 = j.parte4 "
            "AND c.juego = j.juego WHERE j.fecha = ? AND j.juego = ? AND j.eliminada = 0 "
            "ORDER BY j.hora, j.id"),
        {f, juego});
    // The rows are read once in order, so Qt need not cache them. It must be set before the query
    // runs.
    q.setForwardOnly(true);
    if (!basedatos::ejecutar(q)) {
        return std::nullopt;
    }
    while (q.next()) {
        const auto fila = filaSorteo.constFind(q.value(0).toString());
        if (fila == filaSorteo.constEnd()) {
            continue;
        }
        CifrasSorteo& s = d.sorteos[*fila];
        // Amounts are stored in hundredths: 1250 is 12.50, and at 10 percent its commission is
        // 1.25, left unrounded.
        const double monto = q.value(3).toLongLong() / 100.0;
        // A prize counts only once its draw has a result.
        const double premio = s.conResultado ? q.value(4).toLongLong() / 100.0 : 0.0;
        const double porcentaje = q.value(5).isNull() ? 0.0 : q.value(5).toDouble();
        const double comision = monto * porcentaje / 100;
        sumar(s.cifras, monto, comision, premio);
        if (s.codigo == d.sorteo) {
            porNumero[q.value(2).toString()] += monto;
        }
        // The day total takes plays of banks outside the active list too, so it can exceed the sum
        // of the bank rows.
        if (s.conResultado) {
            sumar(jugados, monto, comision, premio);
            const auto b = filaBanca.constFind(q.value(1).toString());
            if (b != filaBanca.constEnd()) {
                sumar(bancas[*b], monto, comision, premio);
            }
        }
    }
    // The draw's figures as the monitor's tab "Sorteo": net and profit from the sums.
    for (CifrasSorteo& s : d.sorteos) {
        // Replaces the values sumar() accumulated play by play; subtracting the totals can differ
        // from them in the last floating-point digits.
        s.cifras.neta = s.cifras.bruta - s.cifras.comision;
        s.cifras.utilidad = s.cifras.neta - s.cifras.premios;
    }
    for (const Cifras& b : bancas) {
        if (b.bruta > 0) {
            d.bancas.push_back(b);
        }
    }

    const CifrasSorteo& elegido = d.sorteos[filaSorteo.value(d.sorteo)];
    d.general.nombre = d.nombreJuego;
    // A drawn choice is already inside jugados, so only an undrawn one is added. With 500 sold in
    // drawn draws and 80 in the chosen undrawn one, the gross is 580.
    d.general.bruta = jugados.bruta + (elegido.conResultado ? 0.0 : elegido.cifras.bruta);
    d.general.comision = jugados.comision + (elegido.conResultado ? 0.0 : elegido.cifras.comision);
    d.general.jugadas = jugados.jugadas + (elegido.conResultado ? 0 : elegido.cifras.jugadas);
    d.general.neta = d.general.bruta - d.general.comision;
    d.general.premios = jugados.premios;
    d.general.utilidad = d.general.neta - d.general.premios;

    // Read once for the draw: a three-digit game has a thousand numbers.
    const QVector<limites::Limite> limitesJuego =
        limites::deJuego(juego).value_or(QVector<limites::Limite>{});
    for (auto it = porNumero.cbegin(); it != porNumero.cend(); ++it) {
        RiesgoNumero r;
        r.numero = it.key();
        r.animal = nombreAnimal(j->numeros, j->nombres, r.numero);
        r.monto = it.value();
        r.riesgo = j->factor * r.monto;
        r.limite = limiteNumero(limitesJuego, d.sorteo, r.numero);
        d.riesgo.push_back(r);
    }
    // QHash has no fixed order, so equal risks are ordered by number to keep the list the same
    // between calls. Cutting to ten must come after the sort.
    std::sort(d.riesgo.begin(), d.riesgo.end(), [](const RiesgoNumero& a, const RiesgoNumero& b) {
        return a.riesgo != b.riesgo ? a.riesgo > b.riesgo : a.numero < b.numero;
    });
    if (d.riesgo.size() > 10) {
        d.riesgo.resize(10);
    }
    return d;
}

} // namespace tablero
