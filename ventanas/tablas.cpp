#include "ventanas/tablas.h"

#include <QTableWidget>

void ponerColumnas(QTableWidget* tabla, const QStringList& titulos, const QVector<int>& anchos,
                   const QVector<int>& ocultas)
{
    tabla->setColumnCount(titulos.size());
    tabla->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < anchos.size(); ++i)
        tabla->setColumnWidth(i, anchos.at(i));
    for (int c : ocultas)
        tabla->setColumnHidden(c, true);
}

void ponerAnchos(QTableView* tabla, const QVector<int>& anchos, const QVector<int>& ocultas)
{
    for (int i = 0; i < anchos.size(); ++i)
        tabla->setColumnWidth(i, anchos.at(i));
    for (int c : ocultas)
        tabla->setColumnHidden(c, true);
}
