#pragma once

// Reading a table's cells through its view's model, the way the view and a screen
// reader read them: works the same on a widget table and on a view over a model.

#include <QBrush>
#include <QString>

class QAbstractItemView;

int filasVista(const QAbstractItemView* vista);
// The shown text; "<sin celda>" outside the table.
QString textoCelda(const QAbstractItemView* vista, int fila, int columna);
// What a screen reader is told the cell says.
QString textoAccesible(const QAbstractItemView* vista, int fila, int columna);
int alineacionCelda(const QAbstractItemView* vista, int fila, int columna);
QBrush frenteCelda(const QAbstractItemView* vista, int fila, int columna);
bool celdaSeleccionada(const QAbstractItemView* vista, int fila, int columna);
