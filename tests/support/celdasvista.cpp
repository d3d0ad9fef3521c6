/*
 * Reads single cells of a table view for test checks. Text, alignment, brush and selection come
 * from the view's model through one shared index lookup, while the accessible text comes from Qt's
 * accessibility interfaces. A view without a model counts as zero rows and gives invalid indexes,
 * which the readers turn into a marker text or a default value.
 */
#include "tests/support/celdasvista.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QItemSelectionModel>

namespace {

QModelIndex celda(const QAbstractItemView* vista, int fila, int columna)
{
    return vista->model() ? vista->model()->index(fila, columna) : QModelIndex();
}

} // namespace

int filasVista(const QAbstractItemView* vista)
{
    return vista->model() ? vista->model()->rowCount() : 0;
}

QString textoCelda(const QAbstractItemView* vista, int fila, int columna)
{
    const QModelIndex i = celda(vista, fila, columna);
    return i.isValid() ? i.data(Qt::DisplayRole).toString() : QStringLiteral("<sin celda>");
}

QString textoAccesible(const QAbstractItemView* vista, int fila, int columna)
{
    // The cast is needed because the query takes a non-const object. Each step from here may give
    // null, and a null anywhere ends in the marker text.
    QAccessibleInterface* tabla =
        QAccessible::queryAccessibleInterface(const_cast<QAbstractItemView*>(vista));
    QAccessibleTableInterface* t = tabla ? tabla->tableInterface() : nullptr;
    QAccessibleInterface* c = t ? t->cellAt(fila, columna) : nullptr;
    return c ? c->text(QAccessible::Name) : QStringLiteral("<sin celda accesible>");
}

int alineacionCelda(const QAbstractItemView* vista, int fila, int columna)
{
    // An invalid index yields an empty variant, so a cell outside the table reads as 0, like a
    // cell with no alignment set.
    return celda(vista, fila, columna).data(Qt::TextAlignmentRole).toInt();
}

QBrush frenteCelda(const QAbstractItemView* vista, int fila, int columna)
{
    return celda(vista, fila, columna).data(Qt::ForegroundRole).value<QBrush>();
}

bool celdaSeleccionada(const QAbstractItemView* vista, int fila, int columna)
{
    const QModelIndex i = celda(vista, fila, columna);
    // Validity is tested first because a view without a model may have no selection model to ask.
    return i.isValid() && vista->selectionModel()->isSelected(i);
}
