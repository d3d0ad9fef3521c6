#pragma once

// The context menu of the console's tables: entries added to a table show on a right
// click, and their shortcuts work while it has the focus.

#include "exportar/contenidotabla.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QTableView;
class QWidget;

// What a table's CSV holds; a report window gives its record's, others the table as seen.
using ContenidoDeTabla = std::function<ContenidoTabla(const QTableView* tabla)>;

// "Exportar a CSV..." (Ctrl+E) on every table of the window; without `contenido`, each
// table is written as it is on screen.
void instalarExportacion(QWidget* ventana, ContenidoDeTabla contenido = {});

// Adds an entry to a table's menu; its shortcut works while the table has the focus.
QAction* agregarAccion(QTableView* tabla, const QString& nombre, const QString& texto,
                       const QKeySequence& atajo, std::function<void()> accion);

// One entry of the window shown in the menu of several tables; its shortcut works
// anywhere in the window.
QAction* agregarAccionVentana(QWidget* ventana, const QList<QTableView*>& tablas,
                              const QString& nombre, const QString& texto,
                              const QKeySequence& atajo, std::function<void()> accion);

// Asks for a file and writes the table there as CSV.
void exportarTablaCsv(QTableView* tabla);
// Asks for a file and writes there what `contenido` gives then.
void exportarCsv(QWidget* padre, const std::function<ContenidoTabla()>& contenido);
// The table as it is seen, written to `ruta`; a failure shows a box.
bool escribirCsv(QWidget* padre, const QTableView* tabla, const QString& ruta);
bool escribirCsv(QWidget* padre, const ContenidoTabla& contenido, const QString& ruta);
