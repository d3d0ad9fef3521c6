#pragma once

// Models of the monitor's big tables over the rows the sales pass made: no object per
// cell, and a sort moves an index of rows, never the rows.

#include "monitor/ventasmonitor.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>

// How a column sorts when the user clicks its header.
enum class OrdenColumna { texto, numero, rango };

struct ColumnaModelo {
    QString titulo;
    Qt::Alignment alineacion;
    OrdenColumna orden = OrdenColumna::texto;
};

class ModeloTablaMonitor : public QAbstractTableModel {
public:
    ModeloTablaMonitor(QVector<ColumnaModelo> columnas, int columnaInicial, QObject* padre);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    void sort(int columna, Qt::SortOrder orden) override;

    // The stored row shown at a table row.
    int dato(int fila) const { return indice_.at(fila); }

protected:
    virtual int cuantos() const = 0;
    virtual QString texto(int dato, int columna) const = 0;
    virtual double numero(int dato, int columna) const { return texto(dato, columna).toDouble(); }
    virtual int rango(int dato, int) const { return dato; }
    // New rows; `inicial` lists them in the order of the initial column, ascending
    // (empty: the stored order is that order).
    void rehacer(const QVector<int>& inicial = {});
    // The stored rows changed in place: `quitadas` are gone, those from `desde` on are
    // new, `inicial` lists every row left in the initial column's order. The user's
    // sort stays, and selections and the current cell follow their rows.
    void renovarFilas(const QVector<int>& quitadas, int desde, const QVector<int>& inicial);

private:
    // The rows of `indice` sorted stably by a column.
    void ordenarIndice(QVector<int>& indice, int columna, Qt::SortOrder orden) const;
    // Moves the rows to `nuevo`, an order of the same stored rows.
    void reordenar(const QVector<int>& nuevo);

    QVector<ColumnaModelo> columnas_;
    QVector<int> indice_;
    int columnaInicial_;
    int columnaOrden_ = -1;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
};

// The text a detail row shows in a column, as its model gives it.
const QString& textoDetalle(const FilaDetalle& fila, int columna);

// "Detallado": one row per play of the chosen draw.
class ModeloDetalle : public ModeloTablaMonitor {
public:
    explicit ModeloDetalle(QObject* padre);
    void poner(const QVector<FilaDetalle>& filas);
    // A live tick: rows rewritten and rows added, the order of every row, each row's rank.
    void renovar(const QVector<QPair<int, FilaDetalle>>& cambiadas,
                 const QVector<FilaDetalle>& nuevas, const QVector<int>& orden,
                 const QVector<int>& rangos);
    const FilaDetalle& fila(int f) const { return filas_.at(dato(f)); }
    const QVector<FilaDetalle>& filas() const { return filas_; }

protected:
    int cuantos() const override { return filas_.size(); }
    QString texto(int dato, int columna) const override;
    double numero(int dato, int columna) const override;
    int rango(int dato, int) const override { return filas_.at(dato).orden; }

private:
    QVector<FilaDetalle> filas_;
};

// The agency summary, in agency key order.
class ModeloAgencias : public ModeloTablaMonitor {
public:
    explicit ModeloAgencias(QObject* padre);
    void poner(const QVector<ResumenAgencia>& agencias, const QVector<int>& orden);
    // The same rows a live tick gives: each agency keeps its row, found by its key.
    void renovar(const QVector<ResumenAgencia>& agencias, const QVector<int>& orden);

protected:
    int cuantos() const override { return agencias_.size(); }
    QString texto(int dato, int columna) const override;
    double numero(int dato, int columna) const override;
    int rango(int dato, int columna) const override;

private:
    const ResumenAgencia& agencia(int dato) const { return agencias_.at(dato); }
    QVector<ResumenAgencia> agencias_;
    QHash<QString, int> filaDe_; // key -> stored row, for the rows shown
};

// The plays of one number: bank, agency and amount of detail rows (copied: the detail
// table's rows change in place).
class ModeloJugadasNumero : public ModeloTablaMonitor {
public:
    explicit ModeloJugadasNumero(QObject* padre);
    void poner(const QVector<FilaDetalle>& detalle, const QVector<int>& filas);

protected:
    int cuantos() const override { return detalle_.size(); }
    QString texto(int dato, int columna) const override;
    double numero(int dato, int columna) const override;

private:
    QVector<FilaDetalle> detalle_;
};
