#pragma once

// One pass over the monitor's sales reply, without any widget: the plays of the chosen
// draw, the summaries per number and agency, the totals per bank and the figures of the
// draw and of the game's day. Rows come out in the order the tables show them.

#include "monitor/referenciamonitor.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

struct SeleccionSorteo {
    QString juego;
    QString nombreJuego;
    QString sorteo;
    int decimales = 2; // of the money texts; the window passes the session's
};

// One play of the chosen draw, as its detail row shows it.
struct FilaDetalle {
    QString banca;
    QString agencia;
    QString ticket;
    QString hora; // "h:mm ap", empty when the sale time does not parse
    QString numero;
    QString nombre;
    QString monto;           // money format
    QString estado;          // "Eliminado", "Pagado" or empty
    QString montoCrudo;      // at most 6 significant digits, read back by the drill-down
    QString clave;           // agency key
    double valor = 0.0;      // the amount
    double valorCrudo = 0.0; // montoCrudo read back
    int orden = 0;           // rank of the number among this reply's, in text order
};

struct FilaNumero {
    QString numero;
    QString nombre;
    QString monto; // two decimals, rounded at every addition
    int jugadas = 0;
    double valor = 0.0; // monto read back
    int orden = 0;      // rank of the number in text order
};

// A row of the agency summary: one per agency key with plays in the chosen draw.
struct ResumenAgencia {
    QString banca;
    QString parte2;
    QString parte3;
    QString parte4;
    int jugadas = 0;
    double monto = 0.0;
    QString nombre;
    QString nombreBanca;
    QString clave;
    int orden = 0; // rank of the key in text order
};

struct AcumuladoBanca {
    QString codigo;
    double bruta = 0.0;
    double comision = 0.0;
    double neta = 0.0;
    double premios = 0.0;
    double utilidad = 0.0;
};

// Rows move as bytes when their vectors grow: a live tick appends to 200,000 of them.
Q_DECLARE_TYPEINFO(FilaDetalle, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(FilaNumero, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(ResumenAgencia, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(AcumuladoBanca, Q_MOVABLE_TYPE);

struct PasadaVentas {
    QVector<FilaDetalle> detalle;       // sorted by number (as text), reply order within one
    QVector<FilaNumero> numeros;        // sorted by number
    QVector<ResumenAgencia> agencias;   // first-play order
    QVector<int> ordenAgencias;         // rows of `agencias` sorted by agency key
    QHash<QString, int> filaAgencia;    // agency key -> row of `agencias`
    QVector<AcumuladoBanca> acumulados; // one per bank of the bank list, in its order

    int jugadasSorteo = 0;
    double brutaSorteo = 0.0;
    double comisionSorteo = 0.0;
    double brutaJugados = 0.0;
    double comisionJugados = 0.0;
    double premiosJugados = 0.0;

    double ventaNetaSorteo = 0.0;
    double brutaGeneral = 0.0;
    double comisionGeneral = 0.0;
    double netaGeneral = 0.0;
    double premiosGeneral = 0.0;
    double utilidadGeneral = 0.0;

    int decimales = 2;         // the money texts were made with these
    bool conResultado = false; // the chosen draw has a result
    QString ganador;
    QString animalGanador;
};

// Over the reply's bytes, read as Latin-1 without a text copy of the body.
PasadaVentas pasarVentas(const QByteArray& bytes, const ReferenciaMonitor& referencia,
                         const SeleccionSorteo& seleccion);
PasadaVentas pasarVentas(const QString& texto, const ReferenciaMonitor& referencia,
                         const SeleccionSorteo& seleccion);
inline PasadaVentas pasarVentas(const char* bytes, const ReferenciaMonitor& referencia,
                                const SeleccionSorteo& seleccion)
{
    return pasarVentas(QByteArray(bytes), referencia, seleccion);
}

// "hh:mm:ss" as "h:mm ap"; empty when it does not parse.
QString horaVenta(const QString& texto);

// A sum rounded as a two-decimal text holds it: the summary adds each play to the figure
// its cell shows.
double sumarRedondeado(double anterior, double monto);
