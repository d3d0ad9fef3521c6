#pragma once

// Setting up a window's table: headers, column widths and hidden columns in one call.

#include <QStringList>
#include <QVector>

class QTableWidget;

void ponerColumnas(QTableWidget* tabla, const QStringList& titulos, const QVector<int>& anchos,
                   const QVector<int>& ocultas = {});
