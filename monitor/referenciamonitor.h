#pragma once

// The sales monitor's reference data, indexed once per reply: lookups go through hash
// indexes; where several rows match, the last one wins, as a scan to the end would.

#include "guiones/guionesmonitor.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

class ReferenciaMonitor {
public:
    void ponerBancas(const QVector<BancaMonitor>& bancas);
    void ponerAgencias(const QVector<AgenciaMonitor>& agencias);
    void ponerAnimales(const QVector<AnimalJuego>& animales);
    void ponerResultados(const QVector<ResultadoDia>& resultados);

    QString banca(const QString& codigo) const { return nombresBanca.value(codigo); }
    QString agencia(const QString& clave) const { return nombresAgencia.value(clave); }
    QString comisionAgencia(const QString& clave, const QString& juego) const
    {
        return comisiones.value(qMakePair(clave, juego));
    }
    // Game and number compare as two values: "1"+"23" is not "12"+"3".
    QString animal(const QString& juego, const QString& numero) const
    {
        return animales.value(qMakePair(juego, numero));
    }
    bool hayResultado(const QString& juego, const QString& sorteo) const
    {
        return resultados.contains(qMakePair(juego, sorteo));
    }
    QString resultado(const QString& juego, const QString& sorteo) const
    {
        return resultados.value(qMakePair(juego, sorteo));
    }
    int indiceBanca(const QString& codigo) const { return filasBanca.value(codigo, -1); }

    const QVector<BancaMonitor>& bancas() const { return listaBancas; }
    // The animals of one game, by number.
    QHash<QString, QString> animalesDe(const QString& juego) const;

private:
    using Par = QPair<QString, QString>;
    QVector<BancaMonitor> listaBancas;
    QHash<QString, QString> nombresBanca;
    QHash<QString, int> filasBanca;
    QHash<QString, QString> nombresAgencia;
    QHash<Par, QString> comisiones;
    QHash<Par, QString> animales;
    QHash<Par, QString> resultados;
};
