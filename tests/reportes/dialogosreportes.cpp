/*
 * Reads the visible state of a QTableWidget into plain lists and strings, so a test can compare a
 * whole row, column or table at once. The functions change nothing and keep no state between
 * calls. A cell with no item gets a value of its own where text or alignment is read, and counts
 * as not red and not selected elsewhere.
 */
#include "tests/reportes/dialogosreportes.h"

#include <QHeaderView>

QDate diaDeReporte()
{
    return QDate(2026, 3, 5);
}

QStringList encabezados(const QTableWidget* tabla)
{
    QStringList r;
    // Each column must have a header item, since Qt returns null for one never set.
    for (int i = 0; i < tabla->columnCount(); ++i)
        r << tabla->horizontalHeaderItem(i)->text();
    return r;
}

QVector<int> anchos(const QTableWidget* tabla)
{
    QVector<int> r;
    for (int i = 0; i < tabla->columnCount(); ++i)
        r << tabla->columnWidth(i);
    return r;
}

QStringList filaTabla(const QTableWidget* tabla, int fila)
{
    QStringList r;
    for (int c = 0; c < tabla->columnCount(); ++c) {
        const QTableWidgetItem* celda = tabla->item(fila, c);
        // The marker tells a missing cell from one with empty text.
        r << (celda ? celda->text() : QStringLiteral("<sin celda>"));
    }
    return r;
}

QStringList columnaTabla(const QTableWidget* tabla, int columna)
{
    QStringList r;
    for (int f = 0; f < tabla->rowCount(); ++f) {
        const QTableWidgetItem* celda = tabla->item(f, columna);
        r << (celda ? celda->text() : QStringLiteral("<sin celda>"));
    }
    return r;
}

QVector<int> alineacionesFila(const QTableWidget* tabla, int fila)
{
    QVector<int> r;
    for (int c = 0; c < tabla->columnCount(); ++c) {
        const QTableWidgetItem* celda = tabla->item(fila, c);
        // -1 stands for a missing cell, since 0 can be a real alignment value.
        r << (celda ? celda->textAlignment() : -1);
    }
    return r;
}

QString rojosFila(const QTableWidget* tabla, int fila)
{
    QString r;
    for (int c = 0; c < tabla->columnCount(); ++c) {
        const QTableWidgetItem* celda = tabla->item(fila, c);
        // Only a colour set on the cell itself counts, and only pure red: "0010" means the third
        // of four.
        const bool rojo = celda && celda->data(Qt::ForegroundRole).isValid() &&
                          celda->foreground().color() == QColor(Qt::red);
        r += rojo ? QLatin1Char('1') : QLatin1Char('0');
    }
    return r;
}

QString seleccionadas(const QTableWidget* tabla)
{
    QString r;
    for (int f = 0; f < tabla->rowCount(); ++f) {
        bool todas = true;
        bool alguna = false;
        for (int c = 0; c < tabla->columnCount(); ++c) {
            const QTableWidgetItem* celda = tabla->item(f, c);
            // A missing cell counts as unselected, so a highlighted row with a gap gives "?" and
            // not "1".
            const bool s = celda && celda->isSelected();
            todas = todas && s;
            alguna = alguna || s;
        }
        // "?" flags a row only partly highlighted.
        r += todas ? QLatin1Char('1') : (alguna ? QLatin1Char('?') : QLatin1Char('0'));
    }
    return r;
}
