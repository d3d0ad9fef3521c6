/*
 * Fills the indexes that answer the monitor's lookups of names, commissions and results. Each
 * setter clears and rebuilds its own kind of data whole, so a key absent from the new list stops
 * being found, while the other kinds stay as they were.
 */
#include "monitor/referenciamonitor.h"

// Inserting in row order leaves the last match of every key in the index.

void ReferenciaMonitor::ponerBancas(const QVector<BancaMonitor>& bancas)
{
    listaBancas = bancas;
    nombresBanca.clear();
    filasBanca.clear();
    for (int i = 0; i < bancas.size(); ++i) {
        nombresBanca.insert(bancas.at(i).codigo, bancas.at(i).nombre);
        // A position in listaBancas, so list and index must be replaced together; a code in rows 0
        // and 3 ends up as 3.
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

// Scans the animals of every game, since the index is keyed by the pair; an unknown game gives an
// empty hash.
QHash<QString, QString> ReferenciaMonitor::animalesDe(const QString& juego) const
{
    QHash<QString, QString> deJuego;
    for (auto it = animales.cbegin(); it != animales.cend(); ++it)
        if (it.key().first == juego)
            deJuego.insert(it.key().second, it.value());
    return deJuego;
}
