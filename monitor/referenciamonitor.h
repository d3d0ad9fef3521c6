#pragma once

// The sales monitor's reference data, read from its four replies without any widget:
// banks, agencies with their commission per game, draws with their payout factor and the
// games' animals, and the day's results. Lookups go through hash indexes built once per
// reply; where several rows match, the last one wins, as a scan to the end would.

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

struct BancaMonitor {
    QString codigo;
    QString nombre;
};

struct AgenciaMonitor {
    QString clave; // the four code parts glued together
    QString nombre;
    QString juego;
    QString comision; // percentage as the server wrote it
};

struct EntradaSorteo {
    QString juego;
    QString nombreJuego;
    double factor = 0.0; // prize paid per unit played
    QString sorteo;
    QString etiqueta; // the selector's text
};

struct AnimalJuego {
    QString juego;
    QString numero;
    QString nombre;
};

struct SorteosMonitor {
    QVector<EntradaSorteo> entradas;
    QVector<AnimalJuego> animales;
};

struct ResultadoDia {
    QString juego;
    QString sorteo;
    QString numero;
};

// "bancasactivas.php": "code,name" lines.
QVector<BancaMonitor> leerBancasActivas(const QString& texto);
// "monitoragencias.php": four code parts, name, game, commission.
QVector<AgenciaMonitor> leerAgenciasMonitor(const QString& texto);
// "monitorsorteos2.php": ";" fields; only active lines; a game's animals come from its
// first line only.
SorteosMonitor leerSorteosMonitor(const QString& texto);
// "monitorresultados.php": the first line is the server's; then "game,draw,number".
QVector<ResultadoDia> leerResultadosDia(const QString& texto);

// A commission text as a percentage; empty or unreadable is 0 %.
double leerReal(const QString& texto);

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
