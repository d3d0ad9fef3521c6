/*
 * Finds a monitor window's widgets by object name, clicks them as an operator would and waits
 * until the replies this sets off are handled. A window has to be built or adopted before anything
 * else, since each widget lookup goes through it and the reply counter starts following it there.
 * The static table readers need no monitor and work on whatever view they are given.
 */
#include "tests/monitor/monitorprueba.h"

#include "tests/support/celdasvista.h"

#include <QHeaderView>
#include <QTest>

void MonitorPrueba::crear()
{
    propio_ = std::make_unique<Monitor2>(nullptr);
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
    // Qt signals no change when the index is set to itself, so there would be no request to wait
    // for.
    if (selector()->currentIndex() == indice)
        return true;
    return esperarLoQueEnvie([&] { selector()->setCurrentIndex(indice); });
}

bool MonitorPrueba::pulsarActualizar()
{
    return esperarLoQueEnvie([&] { QTest::mouseClick(actualizar(), Qt::LeftButton); });
}

void MonitorPrueba::pulsarCelda(QTableView* tabla, int fila, int columna)
{
    const QModelIndex indice = tabla->model()->index(fila, columna);
    // visualRect gives viewport coordinates, so a cell scrolled out of sight has to be brought in
    // before a click can land on it.
    tabla->scrollTo(indice);
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, tabla->visualRect(indice).center());
}

QStringList MonitorPrueba::columna(QTableView* tabla, int c)
{
    QStringList r;
    for (int i = 0; i < filasVista(tabla); ++i)
        r << textoCelda(tabla, i, c);
    return r;
}

QStringList MonitorPrueba::encabezados(QTableView* tabla)
{
    QStringList r;
    for (int i = 0; i < tabla->model()->columnCount(); ++i)
        r << tabla->model()->headerData(i, Qt::Horizontal).toString();
    return r;
}

QVector<int> MonitorPrueba::anchos(QTableView* tabla, int cuantas)
{
    QVector<int> r;
    for (int i = 0; i < cuantas; ++i)
        r << tabla->columnWidth(i);
    return r;
}

QString MonitorPrueba::elegidas(QTableView* tabla, int fila)
{
    QString r;
    // Columns 0 and 2 selected give "02"; from column 10 on, a column adds two digits.
    for (int c = 0; c < tabla->model()->columnCount(); ++c)
        if (!tabla->isColumnHidden(c) && celdaSeleccionada(tabla, fila, c))
            r += QString::number(c);
    return r;
}
