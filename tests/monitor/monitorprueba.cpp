/*
 * Finds the monitor's widgets by object name, reads their contents as plain lists that tests can
 * compare, and drives the window with real mouse clicks. A monitor is either built and owned here
 * or adopted from outside; both ways pass through adoptar, which ties the reply counter to it. One
 * of the two must come before any other call that needs the window.
 */
#include "tests/monitor/monitorprueba.h"

#include <QHeaderView>
#include <QTest>

void MonitorPrueba::crear()
{
    propio_ = std::make_unique<Monitor2>(nullptr);
    // Counting starts before the window is shown, so the replies to its opening are included.
    adoptar(propio_.get());
    monitor_->show();
}

void MonitorPrueba::adoptar(Monitor2* monitor)
{
    monitor_ = monitor;
    contador_.seguir(monitor);
}

QString MonitorPrueba::texto(const char* nombre) const
{
    if (auto* l = hijo<QLabel>(nombre))
        return l->text();
    if (auto* e = hijo<QLineEdit>(nombre))
        return e->text();
    // A missing widget gives a text no label holds, so a comparison fails with the name in view.
    return QStringLiteral("<sin widget %1>").arg(QString::fromLatin1(nombre));
}

QString MonitorPrueba::estilo(const char* nombre) const
{
    if (auto* w = hijo<QWidget>(nombre))
        return w->styleSheet();
    return QStringLiteral("<sin widget>");
}

bool MonitorPrueba::elegirSorteo(int indice)
{
    // Setting the current index again emits no change signal, so waiting for a request would run
    // into the time limit.
    if (selector()->currentIndex() == indice)
        return true;
    return esperarLoQueEnvie([&] { selector()->setCurrentIndex(indice); });
}

bool MonitorPrueba::pulsarActualizar()
{
    return esperarLoQueEnvie([&] { QTest::mouseClick(actualizar(), Qt::LeftButton); });
}

void MonitorPrueba::pulsarCelda(QTableWidget* tabla, int fila, int columna)
{
    const QModelIndex indice = tabla->model()->index(fila, columna);
    // The cell must be in view, or its centre would lie outside the viewport that gets the click.
    tabla->scrollTo(indice);
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, tabla->visualRect(indice).center());
}

QStringList MonitorPrueba::columna(QTableWidget* tabla, int c)
{
    QStringList r;
    for (int i = 0; i < tabla->rowCount(); ++i)
        r << (tabla->item(i, c) ? tabla->item(i, c)->text() : QStringLiteral("<sin celda>"));
    return r;
}

QStringList MonitorPrueba::encabezados(QTableWidget* tabla)
{
    QStringList r;
    for (int i = 0; i < tabla->columnCount(); ++i)
        r << tabla->horizontalHeaderItem(i)->text();
    return r;
}

QVector<int> MonitorPrueba::anchos(QTableWidget* tabla, int cuantas)
{
    QVector<int> r;
    for (int i = 0; i < cuantas; ++i)
        r << tabla->columnWidth(i);
    return r;
}

QString MonitorPrueba::elegidas(QTableWidget* tabla, int fila)
{
    QString r;
    for (int c = 0; c < tabla->columnCount(); ++c)
        if (!tabla->isColumnHidden(c) && tabla->item(fila, c) && tabla->item(fila, c)->isSelected())
            r += QString::number(c);
    return r;
}
