/*
 * Parses the server's comma or semicolon separated replies into rows, and indexes those rows by
 * code or by pair of codes for lookup. The reading functions keep no state and silently drop a
 * line that has too few fields. The "poner" methods each clear and rebuild their own indexes from
 * a full list, so nothing of an earlier reply survives, and they can run in any order.
 */
#include "monitor/referenciamonitor.h"

#include "core/respuesta.h"

#include <cmath>

double leerReal(const QString& texto)
{
    // Qt also converts the words "nan" and "inf" successfully, so the flag alone is not enough:
    // one such value would spoil every sum it enters.
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

QVector<BancaMonitor> leerBancasActivas(const QString& texto)
{
    QVector<BancaMonitor> bancas;
    for (const QString& linea : lineasNoVacias(texto)) {
        const QStringList c = camposLinea(linea, QLatin1Char(','));
        if (c.size() < 2)
            continue;
        bancas.append({c.at(0), c.at(1)});
    }
    return bancas;
}

QVector<AgenciaMonitor> leerAgenciasMonitor(const QString& texto)
{
    QVector<AgenciaMonitor> agencias;
    for (const QString& linea : lineasNoVacias(texto)) {
        const QStringList c = camposLinea(linea, QLatin1Char(','));
        if (c.size() < 7)
            continue;
        // The four parts are joined without a separator, so different parts can give one key:
        // "1"+"23" and "12"+"3" both become "123".
        agencias.append({c.at(0) + c.at(1) + c.at(2) + c.at(3), c.at(4), c.at(5), c.at(6)});
    }
    return agencias;
}

SorteosMonitor leerSorteosMonitor(const QString& texto)
{
    SorteosMonitor sorteos;
    QStringList juegosVistos;
    for (const QString& linea : lineasNoVacias(texto)) {
        const QStringList c = camposLinea(linea, QLatin1Char(';'));
        if (c.size() < 9 || c.at(2) != QLatin1String("1"))
            continue;
        // Decided before the game is marked as seen below. Every active line adds a draw entry,
        // but only a game's first active line goes on to add animals.
        const bool nuevo = !juegosVistos.contains(c.at(0));
        // With 2 in field 3 and 60 in field 4 the factor is 30.
        double factor = c.at(4).toDouble() / c.at(3).toDouble();
        // A base of 0 or a field that is no number would put "inf" or "nan" in the
        // money fields.
        if (!std::isfinite(factor))
            factor = 0.0;
        sorteos.entradas.append(
            {c.at(0), c.at(1), factor, c.at(7), c.at(1) + QLatin1Char(' ') + c.at(8)});
        if (!nuevo)
            continue;
        juegosVistos.append(c.at(0));
        const QStringList numeros = c.at(5).split(QLatin1Char(','));
        const QStringList nombres = c.at(6).split(QLatin1Char(','));
        // Numbers and names pair up by position; value() gives an empty name when the list of
        // names is the shorter one.
        for (int k = 0; k < numeros.size(); ++k)
            sorteos.animales.append({c.at(0), numeros.at(k), nombres.value(k)});
    }
    return sorteos;
}

QVector<ResultadoDia> leerResultadosDia(const QString& texto)
{
    QVector<ResultadoDia> resultados;
    const QStringList lineas = lineasRespuesta(texto);
    for (int i = 1; i < lineas.size(); ++i) {
        if (lineas.at(i).isEmpty())
            continue;
        const QStringList c = camposLinea(lineas.at(i), QLatin1Char(','));
        if (c.size() < 3)
            continue;
        resultados.append({c.at(0), c.at(1), c.at(2)});
    }
    return resultados;
}

// Inserting in row order leaves the last match of every key in the index.

void ReferenciaMonitor::ponerBancas(const QVector<BancaMonitor>& bancas)
{
    listaBancas = bancas;
    nombresBanca.clear();
    filasBanca.clear();
    // The row numbers follow the order of listaBancas, and the sales pass uses them as positions
    // in its list of bank totals, which it fills in that same order.
    for (int i = 0; i < bancas.size(); ++i) {
        nombresBanca.insert(bancas.at(i).codigo, bancas.at(i).nombre);
        filasBanca.insert(bancas.at(i).codigo, i);
    }
}

void ReferenciaMonitor::ponerAgencias(const QVector<AgenciaMonitor>& agencias)
{
    nombresAgencia.clear();
    comisiones.clear();
    for (const AgenciaMonitor& a : agencias) {
        nombresAgencia.insert(a.clave, a.nombre);
        comisiones.insert(qMakePair(a.clave, a.juego), a.comision);
    }
}

void ReferenciaMonitor::ponerAnimales(const QVector<AnimalJuego>& lista)
{
    animales.clear();
    for (const AnimalJuego& a : lista)
        animales.insert(qMakePair(a.juego, a.numero), a.nombre);
}

void ReferenciaMonitor::ponerResultados(const QVector<ResultadoDia>& lista)
{
    resultados.clear();
    for (const ResultadoDia& r : lista)
        resultados.insert(qMakePair(r.juego, r.sorteo), r.numero);
}

// Walks the animals of all games, so it suits one call per pass and not one per play.
QHash<QString, QString> ReferenciaMonitor::animalesDe(const QString& juego) const
{
    QHash<QString, QString> deJuego;
    for (auto it = animales.cbegin(); it != animales.cend(); ++it)
        if (it.key().first == juego)
            deJuego.insert(it.key().second, it.value());
    return deJuego;
}
