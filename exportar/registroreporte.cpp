/*
 * Reduces a stored table to the columns and rows its view names, and reads such a view off a live
 * table widget. The view holds only indices and widths: vistaTabla gathers them from the headers
 * in on-screen order, and contenidoRegistro uses them to pick titles and cells from the record.
 */
#include "exportar/registroreporte.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int anchoSinVista = 100;

} // namespace

ContenidoTabla contenidoRegistro(const TablaRegistro& tabla)
{
    const VistaTabla& vista = tabla.vista;
    QVector<int> columnas = vista.columnas;
    QVector<int> anchos = vista.anchos;
    if (columnas.isEmpty())
        for (int c = 0; c < tabla.encabezados.size(); ++c)
            columnas << c;
    // Widths pair with columns by position: two widths for four columns leave positions 2 and 3 at
    // 100, and surplus widths are cut off.
    anchos.resize(columnas.size());
    for (int i = vista.anchos.size(); i < anchos.size(); ++i)
        anchos[i] = anchoSinVista;

    ContenidoTabla c;
    for (int i = 0; i < columnas.size(); ++i) {
        const int col = columnas.at(i);
        c.encabezados << (col < tabla.encabezados.size() ? tabla.encabezados.at(col)
                                                         : QString::number(col + 1));
        c.anchos << anchos.at(i);
    }
    const int total = vista.filasElegidas ? vista.filas.size() : tabla.filas.size();
    c.filas.reserve(total);
    for (int v = 0; v < total; ++v) {
        const int fila = vista.filasElegidas ? vista.filas.at(v) : v;
        // Skips rows the record does not have, such as the -1 vistaTabla gives a row without a
        // stored number.
        if (fila < 0 || fila >= tabla.filas.size())
            continue;
        const QVector<CeldaVista>& guardada = tabla.filas.at(fila);
        QVector<CeldaVista> celdas;
        celdas.reserve(columnas.size());
        // A stored row that is too short yields default cells, keeping each output row as wide as
        // the header.
        for (int col : qAsConst(columnas))
            celdas << guardada.value(col);
        c.filas << celdas;
    }
    return c;
}

VistaTabla vistaTabla(const QTableWidget* tabla)
{
    VistaTabla v;
    const QHeaderView* horizontal = tabla->horizontalHeader();
    for (int i = 0; i < tabla->columnCount(); ++i) {
        const int col = horizontal->logicalIndex(i);
        if (tabla->isColumnHidden(col))
            continue;
        v.columnas << col;
        v.anchos << tabla->columnWidth(col);
    }
    // Set even if all rows are hidden, so the output is then empty rather than the whole record.
    v.filasElegidas = true;
    const QHeaderView* vertical = tabla->verticalHeader();
    for (int i = 0; i < tabla->rowCount(); ++i) {
        const int fila = vertical->logicalIndex(i);
        if (!tabla->isRowHidden(fila))
            v.filas << fila;
    }
    return v;
}

VistaTabla vistaTabla(const QTableWidget* tabla, int rolFila)
{
    VistaTabla v = vistaTabla(tabla);
    for (int& fila : v.filas) {
        const QTableWidgetItem* primera = tabla->item(fila, 0);
        const QVariant guardada = primera ? primera->data(rolFila) : QVariant();
        fila = guardada.isValid() ? guardada.toInt() : -1;
    }
    return v;
}
