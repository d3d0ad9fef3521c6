/*
 * Puts entries in the tables' context menus and carries out the CSV export. agregarAccion and
 * agregarAccionVentana both build with crearAccion and attach through ponerEnMenu, but differ in
 * owner and shortcut scope. The entry from instalarExportacion leads to exportarCsv, which asks
 * for a path, gets the content and passes it to escribirCsv, where textoCsv makes what
 * guardarArchivo writes.
 */
#include "exportar/menutablas.h"

#include "exportar/contenidotabla.h"
#include "exportar/guardararchivo.h"
#include "exportar/textocsv.h"

#include <QAction>
#include <QTableView>

namespace {

QAction* crearAccion(QWidget* dueno, const QString& nombre, const QString& texto,
                     const QKeySequence& atajo, Qt::ShortcutContext contexto,
                     std::function<void()> accion)
{
    auto* a = new QAction(texto, dueno);
    a->setObjectName(nombre);
    a->setShortcut(atajo);
    a->setShortcutContext(contexto);
    // `dueno` is both the action's parent and the connection's context, so `accion` cannot run
    // once that widget is destroyed.
    QObject::connect(a, &QAction::triggered, dueno, std::move(accion));
    return a;
}

void ponerEnMenu(QTableView* tabla, QAction* a)
{
    tabla->setContextMenuPolicy(Qt::ActionsContextMenu);
    tabla->addAction(a);
}

} // namespace

QAction* agregarAccion(QTableView* tabla, const QString& nombre, const QString& texto,
                       const QKeySequence& atajo, std::function<void()> accion)
{
    // WidgetShortcut lets several tables of one window use the same keys, such as Ctrl+E, without
    // a clash: the focused one responds.
    QAction* a = crearAccion(tabla, nombre, texto, atajo, Qt::WidgetShortcut, std::move(accion));
    ponerEnMenu(tabla, a);
    return a;
}

QAction* agregarAccionVentana(QWidget* ventana, const QList<QTableView*>& tablas,
                              const QString& nombre, const QString& texto,
                              const QKeySequence& atajo, std::function<void()> accion)
{
    QAction* a = crearAccion(ventana, nombre, texto, atajo, Qt::WindowShortcut, std::move(accion));
    // Added to the window too, so the shortcut needs no table in focus.
    ventana->addAction(a);
    for (QTableView* t : tablas)
        ponerEnMenu(t, a);
    return a;
}

void instalarExportacion(QWidget* ventana, ContenidoDeTabla contenido)
{
    if (!contenido)
        contenido = contenidoTabla;
    // Only tables that exist at this call get the entry. QTableWidget ones are found too, since
    // that class derives from QTableView.
    for (QTableView* t : ventana->findChildren<QTableView*>()) {
        // Qt's own views, such as a calendar's, are not tables of the window.
        if (t->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The action keeps `contenido` by copy because it runs after this function has returned;
        // the inner lambda can take references, as exportarCsv calls it before returning.
        agregarAccion(t, QStringLiteral("accionExportarCsv"), QStringLiteral("Exportar a CSV..."),
                      QKeySequence(Qt::CTRL | Qt::Key_E),
                      [t, contenido] { exportarCsv(t->window(), [&] { return contenido(t); }); });
    }
}

bool escribirCsv(QWidget* padre, const ContenidoTabla& c, const QString& ruta)
{
    return guardarArchivo(padre, ruta, textoCsv(c.encabezados, c.textos()));
}

bool escribirCsv(QWidget* padre, const QTableView* tabla, const QString& ruta)
{
    return escribirCsv(padre, contenidoTabla(tabla), ruta);
}

void exportarCsv(QWidget* padre, const std::function<ContenidoTabla()>& contenido)
{
    QString ruta = elegirArchivo(padre, QStringLiteral("Exportar a CSV"),
                                 QStringLiteral("Archivos CSV (*.csv)"));
    if (ruta.isEmpty())
        return;
    if (!ruta.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".csv");
    // The content is asked for only now, so a cancelled choice builds nothing and the file holds
    // what the table gives after the dialog.
    escribirCsv(padre, contenido(), ruta);
}

void exportarTablaCsv(QTableView* tabla)
{
    exportarCsv(tabla->window(), [tabla] { return contenidoTabla(tabla); });
}
