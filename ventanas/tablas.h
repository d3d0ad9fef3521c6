#pragma once

// Setting up a window's table: headers, column widths and hidden columns in one call.

#include <QStringList>
#include <QVector>

class QTableWidget;

void ponerColumnas(QTableWidget* tabla, const QStringList& titulos, const QVector<int>& anchos,
                   const QVector<int>& ocultas = {});

class QTableView;

// The same for a view whose model already gives the headers.
void ponerAnchos(QTableView* tabla, const QVector<int>& anchos, const QVector<int>& ocultas = {});
