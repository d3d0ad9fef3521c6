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

ContenidoTabla contenidoTabla(const QTableWidget* tabla)
{
    ContenidoTabla c;
    const QHeaderView* horizontal = tabla->horizontalHeader();
    const QHeaderView* vertical = tabla->verticalHeader();
    // Columns and rows in their on-screen order, which the user may have moved.
    QVector<int> columnas;
    for (int v = 0; v < tabla->columnCount(); ++v) {
        const int col = horizontal->logicalIndex(v);
        if (tabla->isColumnHidden(col))
            continue;
        columnas << col;
        const QTableWidgetItem* h = tabla->horizontalHeaderItem(col);
        c.encabezados << (h ? h->text() : QString::number(col + 1));
        c.anchos << tabla->columnWidth(col);
    }
    c.filas.reserve(tabla->rowCount());
    for (int v = 0; v < tabla->rowCount(); ++v) {
        const int fila = vertical->logicalIndex(v);
        if (tabla->isRowHidden(fila))
            continue;
        QVector<CeldaVista> celdas;
        celdas.reserve(columnas.size());
        for (int col : columnas) {
            celdas << celdaVista(tabla->item(fila, col));
        }
        c.filas << celdas;
    }
    return c;
}
