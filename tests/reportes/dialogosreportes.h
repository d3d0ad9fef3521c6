#pragma once

// What the report windows' tests share: reading a table as text, and the fixture's day.

#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorprueba.h"

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

QDate diaDeReporte();

QStringList encabezados(const QTableWidget* tabla);
QVector<int> anchos(const QTableWidget* tabla);
// Cell texts of one row; "<sin celda>" where there is no item.
QStringList filaTabla(const QTableWidget* tabla, int fila);
QStringList columnaTabla(const QTableWidget* tabla, int columna);
// The text alignment of every cell of a row.
QVector<int> alineacionesFila(const QTableWidget* tabla, int fila);
// Which cells of a row have a red foreground, as "0"/"1" per column.
QString rojosFila(const QTableWidget* tabla, int fila);
// Which rows have their first cell selected, as "0"/"1" per row.
QString seleccionadas(const QTableWidget* tabla);
