#pragma once

// The sales pass's working parts, shared by the one-shot pass over a reply and by the
// day a live monitor holds between ticks: what a sales line is read into, with the
// lookups it caches, and the sums fed play by play in the server's order. Both paths
// add the same values in the same order, so their figures agree to the last bit.

#include "monitor/ventasmonitor.h"

#include <QLatin1String>

namespace lecturaventas {

constexpr int camposVenta = 12;

// A field of the reply, a view on its Latin-1 bytes.
using Campo = QLatin1String;

// Cuts a line on commas into at most `n` views; missing ones stay empty. Returns how
// many parts there were.
int cortarLinea(const char* linea, const char* fin, Campo* campos, int n);

// The rank of each text in the order a table's own sort gives them.
QVector<int> rangos(const QVector<QString>& textos);

struct InfoAgencia {
    QString clave;
    QString nombre;
    double comision = 0.0; // fraction, percentage / 100
    QString banca;         // the bank code of the first play read
    QString nombreBanca;
    int indiceBanca = -1;
};

// One play as its sums need it.
struct JugadaLeida {
    double monto = 0.0;
    double premio = 0.0;
    int agencia = -1; // slot of its agency key
    int banca = -1;   // its own bank code in the bank list, -1 when not listed
    int sorteo = -1;  // slot of its draw code
    int numero = -1;  // slot of its number, -1 when not read
    bool eliminada = false;
};

// Reads sales lines of one game; every lookup is made once per key.
class LectorVentas {
public:
    LectorVentas(const ReferenciaMonitor& referencia, const QString& juego, int decimales);

    int sorteo(Campo codigo);
    JugadaLeida leer(const Campo* f, bool conNumero);
    JugadaLeida leer(const Campo* f, int slotSorteo, bool conNumero);
    // The detail row of a play of the chosen draw; `j` was read with its number.
    FilaDetalle detalle(const Campo* f, const JugadaLeida& j);

    const InfoAgencia& agencia(int slot) const { return agencias_.at(slot); }
    const QString& numero(int slot) const { return numeros_.at(slot); }
    const QVector<QString>& numeros() const { return numeros_; }
    const QString& codigoSorteo(int slot) const { return sorteos_.at(slot); }
    int cuantosSorteos() const { return sorteos_.size(); }
    QString animal(int slotNumero) const { return animales_.value(numeros_.at(slotNumero)); }
    const ReferenciaMonitor& referencia() const { return ref_; }
    const QString& juego() const { return juego_; }
    int decimales() const { return decimales_; }

private:
    int numeroDe(Campo campo);
    int agenciaDe(const Campo* f);
    const QString& dinero(double monto);
    const QPair<QString, double>& crudo(double monto);

    ReferenciaMonitor ref_;
    QString juego_;
    int decimales_ = 2;
    QHash<QString, QString> animales_;
    QHash<QString, int> indiceAgencia_;
    QVector<InfoAgencia> agencias_;
    QHash<QString, int> indiceNumero_;
    QVector<QString> numeros_;
    QVector<QString> sorteos_;
    QHash<double, QString> textosDinero_;
    QHash<double, QPair<QString, double>> textosCrudos_;
    QString clave_;
    QString buffer_;
};

// The sums of one pass over the plays of a day, in the server's order.
class CuentaVentas {
public:
    CuentaVentas(const LectorVentas& lector, const ReferenciaMonitor& resultados,
                 const SeleccionSorteo& seleccion);

    bool delSorteo(int sorteo)
    {
        return sorteo < delSorteo_.size() && delSorteo_.at(sorteo) != 0
                   ? delSorteo_.at(sorteo) > 0
                   : conocerSorteo(sorteo, delSorteo_, true);
    }
    // Drawn by the results the pass reads.
    bool jugado(int sorteo)
    {
        return sorteo < jugado_.size() && jugado_.at(sorteo) != 0
                   ? jugado_.at(sorteo) > 0
                   : conocerSorteo(sorteo, jugado_, false);
    }
    // A play of the chosen draw gets its detail row before it is counted.
    void detalle(FilaDetalle fila, int numero);
    // `partes` gives the play's fields; they are read only for an agency's first play.
    template <class Partes>
    void contar(const JugadaLeida& j, Partes partes);

    // The rows sorted as the tables show them, and the figures.
    PasadaVentas terminar(QVector<int>* filaDetalleDe = nullptr);
    // The ranks of the numbers' texts, by number slot.
    QVector<int> rangosNumeros() const;

private:
    // Looks a draw up once: the chosen one (`elegido`) or drawn.
    bool conocerSorteo(int sorteo, QVector<signed char>& marcas, bool elegido);
    void resumen(const JugadaLeida& j, const InfoAgencia& a, double comision, const Campo* f);
    void ordenar(QVector<int>* filaDetalleDe);
    void cifras();

    const LectorVentas& lector_;
    const ReferenciaMonitor& resultados_;
    const SeleccionSorteo& sel_;
    PasadaVentas r_;
    QVector<signed char> delSorteo_; // by draw slot: -1 not known yet
    QVector<signed char> jugado_;
    QVector<int> filaNumero_;        // by number slot: row of r_.numeros, or -1
    QVector<int> filaAgencia_;       // by agency slot: row of r_.agencias, or -1
    QVector<int> numeroDetalle_;     // detail row -> number slot
};

template <class Partes>
void CuentaVentas::contar(const JugadaLeida& j, Partes partes)
{
    const bool del = delSorteo(j.sorteo);
    const bool jug = !j.eliminada && jugado(j.sorteo);
    if (!del && !jug)
        return;
    const InfoAgencia& a = lector_.agencia(j.agencia);
    const double comision = j.monto * a.comision;
    if (del && !j.eliminada)
        resumen(j, a, comision, filaAgencia_.value(j.agencia, -1) < 0 ? partes() : nullptr);
    if (!jug)
        return;
    r_.brutaJugados += j.monto;
    r_.comisionJugados += comision;
    r_.premiosJugados += j.premio;
    if (j.banca < 0)
        return;
    AcumuladoBanca& b = r_.acumulados[j.banca];
    const double neta = j.monto - comision;
    b.bruta += j.monto;
    b.comision += comision;
    b.neta += neta;
    b.premios += j.premio;
    b.utilidad += neta - j.premio;
}

} // namespace lecturaventas
