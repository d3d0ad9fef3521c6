/*
 * Reads a table view into plain cells that can be exported without the widget. contenidoTabla
 * walks both headers in visual order and skips what is hidden; celdaVista takes text, redness and
 * alignment from each cell's roles, with a second form for a QTableWidgetItem. textos then keeps
 * the texts alone, in the same order.
 */
#include "exportar/contenidotabla.h"

#include <QHeaderView>
#include <QTableWidget>

QVector<QStringList> ContenidoTabla::textos() const
{
    QVector<QStringList> r;
    r.reserve(filas.size());
    for (const QVector<CeldaVista>& f : filas) {
        QStringList t;
        t.reserve(f.size());
        for (const CeldaVista& c : f)
            t << c.texto;
        r << t;
    }
    return r;
}

CeldaVista celdaVista(const QModelIndex& i)
{
    CeldaVista celda;
    celda.texto = i.data(Qt::DisplayRole).toString();
    const QVariant color = i.data(Qt::ForegroundRole);
    celda.rojo = color.isValid() && color.value<QBrush>().color() == QColor(Qt::red);
    // Vertical flags are masked out: AlignRight with AlignVCenter is 0x82, and 0x82 & 0x2 is
    // nonzero, so true.
    celda.derecha = i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
    return celda;
}

CeldaVista celdaVista(const QTableWidgetItem* i)
{
    CeldaVista celda;
    if (i) {
        celda.texto = i->text();
        const QVariant color = i->data(Qt::ForegroundRole);
        celda.rojo = color.isValid() && color.value<QBrush>().color() == QColor(Qt::red);
        celda.derecha = i->textAlignment() & Qt::AlignRight;
    }
    return celda;
}

ContenidoTabla contenidoTabla(const QTableView* tabla)
{
    ContenidoTabla c;
    const QAbstractItemModel* modelo = tabla->model();
    if (!modelo)
        return c;
    const QHeaderView* horizontal = tabla->horizontalHeader();
    const QHeaderView* vertical = tabla->verticalHeader();
    // Columns and rows in their on-screen order, which the user may have moved.
    QVector<int> columnas;
    for (int v = 0; v < modelo->columnCount(); ++v) {
        // v is a place on screen and col the model's column: with the third column dragged to the
        // front, v = 0 gives col = 2. Hidden sections keep a place too, hence the check.
        const int col = horizontal->logicalIndex(v);
        if (tabla->isColumnHidden(col))
            continue;
        columnas << col;
        c.encabezados << modelo->headerData(col, Qt::Horizontal).toString();
        c.anchos << tabla->columnWidth(col);
    }
    const int filas = modelo->rowCount();
    c.filas.reserve(filas);
    for (int v = 0; v < filas; ++v) {
        const int fila = vertical->logicalIndex(v);
        if (tabla->isRowHidden(fila))
            continue;
        QVector<CeldaVista> celdas;
        celdas.reserve(columnas.size());
        // One column list serves every row, so cell k of a row sits under encabezados[k].
        for (int col : columnas)
            celdas << celdaVista(modelo->index(fila, col));
        c.filas << celdas;
    }
    return c;
}
