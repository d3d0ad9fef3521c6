#pragma once

// A table as the user sees it: its visible columns with their header texts, and its
// shown rows in the order on screen.

#include <QString>
#include <QStringList>
#include <QVector>

class QTableView;
class QModelIndex;
class QTableWidgetItem;

struct CeldaVista {
    QString texto;
    bool rojo = false;
    bool derecha = false;
};

struct ContenidoTabla {
    QStringList encabezados;
    QVector<int> anchos; // on-screen widths of the visible columns
    QVector<QVector<CeldaVista>> filas;

    QVector<QStringList> textos() const;
};

ContenidoTabla contenidoTabla(const QTableView* tabla);

// A cell as it shows: its text, red or not, to the right or not; empty without a cell.
CeldaVista celdaVista(const QTableWidgetItem* celda);
CeldaVista celdaVista(const QModelIndex& celda);
