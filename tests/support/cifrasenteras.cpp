/*
 * Finds text that does not fit by eliding it to the measured room and comparing the result with
 * the original; each difference becomes one report line, so an empty list means no cut was found.
 * The table, line edit and label checks differ in how they work out that room. The remaining
 * functions prepare the window: they apply a theme or a fixed size and process events, which must
 * happen before measuring so that the layout has settled.
 */
#include "tests/support/cifrasenteras.h"

#include "core/globales.h"
#include "core/temas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

namespace {

// All three texts go into one arg() call, so a percent sequence inside a cell's text is not taken
// for a placeholder.
QString informe(const QString& donde, const QString& texto, const QString& pintado)
{
    return QStringLiteral("%1 '%2' -> '%3'").arg(donde, texto, pintado);
}

} // namespace

// Walks column by column, so the reports are grouped by column. The table must have a model, and
// its column widths and scroll position must be final, since visualRect() depends on both.
QStringList cifrasCortadas(const QTableView* tabla, const QVector<int>& columnas, int desdeFila,
                           bool enPantalla)
{
    QStringList cortadas;
    const QAbstractItemModel* modelo = tabla->model();
    for (int c : columnas) {
        for (int f = desdeFila; f < modelo->rowCount(); ++f) {
            const QModelIndex i = modelo->index(f, c);
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (texto.isEmpty() || tabla->isRowHidden(f))
                continue;
            const QVariant v = i.data(Qt::FontRole);
            // A font from the model may set only some attributes, such as bold; resolve() takes
            // the rest from the table's font.
            const QFont fuente =
                v.isValid() ? v.value<QFont>().resolve(tabla->font()) : tabla->font();
            // The cell less the delegate's text margin each side, as it paints.
            const int margen =
                tabla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabla) + 1;
            // Only what lies inside the viewport's width is on screen.
            QRect r = tabla->visualRect(i);
            // In a viewport 300 pixels wide, a cell from 250 to 349 is clipped to 250 to 299,
            // which leaves 50 pixels instead of 100. A cell wholly past the right edge ends up
            // with a negative width, so it has no room at all.
            if (enPantalla) {
                r.setLeft(qMax(r.left(), 0));
                r.setRight(qMin(r.right(), tabla->viewport()->width() - 1));
            }
            r.adjust(margen, 0, -margen, 0);
            const QString pintado =
                QFontMetrics(fuente).elidedText(texto, Qt::ElideRight, r.width());
            if (pintado != texto)
                cortadas << informe(
                    QStringLiteral("%1[%2,%3]").arg(tabla->objectName()).arg(f).arg(c), texto,
                    pintado);
        }
    }
    return cortadas;
}

QStringList cifraCortada(const QLineEdit* campo)
{
    // The line edit's own initStyleOption() is protected, so the option is filled by hand. Frame
    // width and state must match the real field, because the style may use them to place the
    // contents rectangle.
    QStyleOptionFrame o;
    o.initFrom(campo);
    o.rect = campo->rect();
    o.lineWidth = campo->hasFrame()
                      ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, campo)
                      : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    if (campo->isReadOnly())
        o.state |= QStyle::State_ReadOnly;
    // The line edit's own painting: contents, less text margins, less two pixels a side.
    QRect r = campo->style()->subElementRect(QStyle::SE_LineEditContents, &o, campo);
    r = r.marginsRemoved(campo->textMargins());
    // Contents 80 pixels wide with no text margins leave 76 for the text.
    const int ancho = r.width() - 4;
    const QString pintado = campo->fontMetrics().elidedText(campo->text(), Qt::ElideRight, ancho);
    QStringList cortadas;
    if (pintado != campo->text())
        cortadas << informe(campo->objectName(), campo->text(), pintado);
    // Height is checked apart from width, so one field can give two reports.
    if (campo->fontMetrics().height() > r.height())
        cortadas << informe(campo->objectName(), campo->text(),
                            QStringLiteral("%1 px de alto en %2")
                                .arg(campo->fontMetrics().height())
                                .arg(r.height()));
    return cortadas;
}

QStringList cifraCortada(const QLabel* campo)
{
    const QRect r = campo->contentsRect().adjusted(campo->margin(), campo->margin(),
                                                   -campo->margin(), -campo->margin());
    // A negative indent tells the label to choose its own, and counts as 0 here. With contents 100
    // wide, a margin of 2 and an indent of 6, the text has 100 - 4 - 6 = 90 pixels.
    const int ancho = r.width() - qMax(campo->indent(), 0);
    const QString pintado = campo->fontMetrics().elidedText(campo->text(), Qt::ElideRight, ancho);
    QStringList cortadas;
    if (pintado != campo->text())
        cortadas << informe(campo->objectName(), campo->text(), pintado);
    // A figure taller than its room is cut at its top or bottom.
    if (campo->fontMetrics().height() > r.height())
        cortadas << informe(campo->objectName(), campo->text(),
                            QStringLiteral("%1 px de alto en %2")
                                .arg(campo->fontMetrics().height())
                                .arg(r.height()));
    return cortadas;
}

QStringList clavesTemas()
{
    QStringList claves;
    for (const Tema& t : tablaTemas())
        claves << t.clave;
    return claves;
}

void ponerTema(const QString& clave)
{
    // An empty key removes the style sheet, which brings back the platform look.
    qApp->setStyleSheet(clave.isEmpty() ? QString() : cargarEstilo(clave));
    QApplication::processEvents();
}

bool maximizar1366(QWidget* ventana)
{
    // The offscreen screen is larger; the work area of 1366x768 less a taskbar.
    ventana->setGeometry(0, 0, 1366, 728);
    // The layout applies its minimum size while events run, so the size is read only afterwards. A
    // window that cannot shrink enough stays larger than asked: 1366 by 740 fails on its height.
    QApplication::processEvents();
    if (ventana->width() > 1366 || ventana->height() > 728)
        qWarning("%s: %dx%d, minimum %dx%d", qPrintable(ventana->objectName()), ventana->width(),
                 ventana->height(), ventana->minimumSizeHint().width(),
                 ventana->minimumSizeHint().height());
    return ventana->width() <= 1366 && ventana->height() <= 728;
}
