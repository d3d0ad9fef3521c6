#pragma once

// Whether a window shows its figures whole: for each figure cell or field, the text the
// style would paint in the room it has, in the font the style sheet gives it.

#include <QStringList>
#include <QVector>

class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

// "tabla[fila,columna] 'texto' -> 'pintado'" for each cell of the columns that is cut.
// With `enPantalla`, only the part of a cell inside the viewport's width counts; without it,
// the cell's own rectangle (a table that scrolls sideways).
QStringList cifrasCortadas(const QTableView* tabla, const QVector<int>& columnas, int desdeFila = 0,
                           bool enPantalla = true);
QStringList cifraCortada(const QLineEdit* campo);
QStringList cifraCortada(const QLabel* campo);

// Each theme's key, the platform look first; the window is laid out again in each.
QStringList clavesTemas();
void ponerTema(const QString& clave);

// Gives the window a 1366x768 screen's work area, as maximising does there; false when the
// window will not fit in it.
bool maximizar1366(QWidget* ventana);
