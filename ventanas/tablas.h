#pragma once

// Setting up a window's table: headers, column widths and hidden columns in one call; and
// keeping every figure whole once the table or a total field is filled.

#include <QFont>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <functional>

class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;

void ponerColumnas(QTableWidget* tabla, const QStringList& titulos, const QVector<int>& anchos,
                   const QVector<int>& ocultas = {});
// The column titles as the table shows them, in their order.
QStringList titulosColumnas(const QTableWidget* tabla);

// After a fill: each figure column grows to its widest text (never below the width it was set
// up with); texts of the name columns that do not fit are elided and carry the whole text as a
// tool tip. The table asks its layout for room for all its columns unless it may scroll
// sideways (a window with more tables than a screen holds side by side). Done again by
// itself when the style sheet changes the table's look.
void ajustarCifras(QTableWidget* tabla, const QVector<int>& cifras,
                   const QVector<int>& nombres = {}, bool pedirEspacio = true);
// The same for a view over a model; its name columns are elided without tool tips.
void ajustarCifrasVista(QTableView* tabla, const QVector<int>& cifras, bool pedirEspacio = true);

// What a fit measures in a figure column of `filas` rows whose cells have no font of their
// own: the advance in `fuente` of its widest text among the longest ones and those one
// character shorter, each measured once; -1 when there is no text. Fonts may be measured
// off the interface thread, so a big table's texts can be measured beside the work that
// makes its rows.
int anchoTextos(const QFont& fuente, int filas, const std::function<const QString&(int)>& texto);

// Figure columns measured beforehand: column -> anchoTextos in `fuente`.
struct MedidaCifras {
    QFont fuente;
    QHash<int, int> anchos;
};
// ajustarCifrasVista with the texts already measured: a column measured in the table's own
// font is not read again; a later fit (a style change) reads the model.
void ajustarCifrasVista(QTableView* tabla, const QVector<int>& cifras, bool pedirEspacio,
                        const MedidaCifras& medida);

// Widths and hidden columns of a view whose model already gives the headers.
void ponerAnchos(QTableView* tabla, const QVector<int>& anchos, const QVector<int>& ocultas = {});

// A field showing a figure is at least as wide as its text; again on a style change.
void ajustarCampo(QLineEdit* campo);
void ajustarCampo(QLabel* campo);

// Rows added to a fitted view: the column widens to their figures if they need it (plain
// cells, in the table's font, measured by the fit's rule), never narrows.
void ensancharCifrasVista(QTableView* tabla, int columna, const QStringList& textos);
