#pragma once

// The day a live monitor holds for one day and game, kept up to date from
// "monitorcambios.php" replies: a first line with the server's cursor, then one line per
// play changed after the cursor asked for, the play's id first and its sales line after.
// Each play is kept read, in the server's order (time, then id), over the reply bytes
// themselves; a tick puts a changed play's new line in place of its old one and sums the
// held plays again, in that order and without reading any text, so its figures are those
// a whole download would give.

#include "monitor/lectorventas.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QVector>

// What a tick changes in the tables shown since the last pass shown.
struct ActualizacionVivo {
    PasadaVentas pasada;                        // every sum and summary, no detail rows
    QVector<QPair<int, FilaDetalle>> cambiadas; // detail row shown -> its new content
    QVector<FilaDetalle> nuevas;                // detail rows after the ones shown
    QVector<int> ordenDetalle;                  // every detail row, in the table's order
    QVector<int> rangosDetalle;                 // detail row -> rank of its number; empty
                                                // when no rank moved
};

class VentasVivas {
public:
    enum class Lectura {
        aplicada,      // the cursor moved to the reply's, its plays replaced the old ones
        resincronizar, // "RESYNC": only the whole day (cursor 0) brings it up to date
        ilegible,      // no cursor on the first line: no answer
    };

    VentasVivas(const ReferenciaMonitor& referencia, const QString& juego, int decimales);

    // Applies one reply to a request made with cursor() (0 asks for the whole day,
    // which replaces everything held). `cambios` gets how many plays it brought.
    Lectura aplicar(const QByteArray& respuesta, int* cambios = nullptr);
    qint64 cursor() const { return cursor_; }
    int cuantas() const { return orden_.size(); }
    int decimales() const { return lector_.decimales(); }

    // Every held play in one pass, as the sales pass gives it. Reads only: it may run
    // on another thread while nothing applies a reply. `filas` gets each play's detail
    // row (-1 for none), for mostrada().
    PasadaVentas pasar(const ReferenciaMonitor& resultados, const SeleccionSorteo& seleccion,
                       QVector<int>* filas) const;
    // The tables now show that pass.
    void mostrada(const SeleccionSorteo& seleccion, const QVector<int>& filas);
    // The tables no longer show a pass of this day.
    void olvidarMostrada() { mostrada_ = false; }
    // Whether the plays changed since the pass shown can update its tables in place.
    bool enSitio(const SeleccionSorteo& seleccion) const;
    // The changes since the pass shown; call only when enSitio().
    ActualizacionVivo actualizar(const ReferenciaMonitor& resultados,
                                 const SeleccionSorteo& seleccion);

    // One held play (public for its type traits only).
    struct Guardada {
        lecturaventas::JugadaLeida j;
        qint64 id = 0;
        quint64 hora = 0; // the time field's first eight bytes, in text order
        int inicio = 0;   // of the sales line in texto_
        int largo = 0;
        int detalle = -1; // row of the detail table shown
        bool nula = true; // a line short of the layout: no play
    };

private:
    using Clave = QPair<quint64, qint64>;
    static Clave clave(const Guardada& g) { return {g.hora, g.id}; }

    void vaciar();
    bool leerLinea(const char* linea, const char* fin, Guardada* g);
    // The fields of a held play's line, for reading it again.
    int campos(const Guardada& g, lecturaventas::Campo* f) const;
    void ordenarCambiadas(const QVector<QPair<int, Clave>>& movidas, const QVector<int>& nuevas);
    void compactar();

    lecturaventas::LectorVentas lector_;
    qint64 cursor_ = 0;
    QByteArray texto_;
    qint64 muertos_ = 0; // bytes of texto_ no play refers to
    QVector<Guardada> guardadas_;
    QHash<qint64, int> indice_; // id -> slot in guardadas_
    QVector<int> orden_;        // slots in the server's order
    QVector<int> pendientes_;   // slots changed since the pass shown
    bool mostrada_ = false;
    QVector<int> rangosMostrados_; // by number slot, as the rows shown carry them
    SeleccionSorteo seleccionMostrada_;
    int filasMostradas_ = 0;
};

// Held plays move as bytes when the day grows.
Q_DECLARE_TYPEINFO(VentasVivas::Guardada, Q_MOVABLE_TYPE);
