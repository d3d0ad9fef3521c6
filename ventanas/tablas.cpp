#include "ventanas/tablas.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

#include <functional>

namespace {

const char* const propiedadBase = "anchosBase";
// Rounding between the metrics used here and the ones a painter uses.
constexpr int holgura = 2;

// Runs a fit again when the style sheet or the font of the watched widget changes.
class Reajuste : public QObject {
public:
    Reajuste(QWidget* vigilado, std::function<void()> ajuste)
        : QObject(vigilado), ajuste(std::move(ajuste))
    {
        vigilado->installEventFilter(this);
    }
    std::function<void()> ajuste;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::StyleChange || evento->type() == QEvent::FontChange)
            ajuste();
        return QObject::eventFilter(objeto, evento);
    }
};

void vigilar(QWidget* w, std::function<void()> ajuste)
{
    // Found by name: without a meta-object of its own, a cast would take any child.
    const QString nombre = QStringLiteral("reajusteCifras");
    if (QObject* r = w->findChild<QObject*>(nombre, Qt::FindDirectChildrenOnly))
        static_cast<Reajuste*>(r)->ajuste = std::move(ajuste);
    else
        (new Reajuste(w, std::move(ajuste)))->setObjectName(nombre);
}

QFont fuenteCelda(const QTableView* tabla, const QModelIndex& celda)
{
    const QVariant f = celda.data(Qt::FontRole);
    return f.isValid() ? f.value<QFont>().resolve(tabla->font()) : tabla->font();
}

// What a cell keeps of its width besides the text: the delegate's text margin each side
// (the style's focus frame margin and one pixel) and the grid line.
int margenCelda(const QTableView* tabla)
{
    const int texto = tabla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabla) + 1;
    return 2 * texto + (tabla->showGrid() ? 1 : 0);
}

QVector<int> anchosBase(QTableView* tabla)
{
    const QVariant v = tabla->property(propiedadBase);
    if (v.isValid())
        return v.value<QVector<int>>();
    QVector<int> base;
    for (int c = 0; c < tabla->model()->columnCount(); ++c)
        base << tabla->columnWidth(c);
    tabla->setProperty(propiedadBase, QVariant::fromValue(base));
    return base;
}

// The table asks its layout for room for every column, so no figure is left past the edge
// of the viewport at the window's own size.
void anchoParaColumnas(QTableView* tabla)
{
    int ancho = 2 * tabla->frameWidth();
    if (!tabla->verticalHeader()->isHidden())
        ancho += tabla->verticalHeader()->sizeHint().width();
    if (tabla->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        ancho += tabla->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tabla);
    for (int c = 0; c < tabla->model()->columnCount(); ++c)
        if (!tabla->isColumnHidden(c))
            ancho += tabla->columnWidth(c);
    tabla->setMinimumWidth(ancho);
}

// The advance of the widest text the fit measures in a column, read through the model;
// -1 when there is none. Figures are digits and separators of one width or near: only the
// longest texts, each measured once, can be the widest.
int anchoLeido(const QTableView* tabla, int c)
{
    const QAbstractItemModel* modelo = tabla->model();
    const int filas = modelo->rowCount();
    int largo = 0;
    for (int f = 0; f < filas; ++f)
        largo = qMax(largo, modelo->index(f, c).data().toString().size());
    int ancho = -1;
    QSet<QString> medidos;
    for (int f = 0; f < filas && largo > 0; ++f) {
        const QModelIndex celda = modelo->index(f, c);
        const QString texto = celda.data().toString();
        if (texto.size() < largo - 1 ||
            (!celda.data(Qt::FontRole).isValid() && medidos.contains(texto)))
            continue;
        medidos.insert(texto);
        const QFontMetrics medida(fuenteCelda(tabla, celda));
        ancho = qMax(ancho, medida.horizontalAdvance(texto));
    }
    return ancho;
}

void ajustarAhora(QTableView* tabla, const QVector<int>& cifras, const QVector<int>& nombres,
                  bool pedirEspacio, const MedidaCifras* medida = nullptr)
{
    const QAbstractItemModel* modelo = tabla->model();
    const int filas = modelo->rowCount();
    const QVector<int> base = anchosBase(tabla);
    const int margen = margenCelda(tabla);
    const bool medidaVale = medida && medida->fuente == tabla->font();
    for (int c : cifras) {
        int ancho = c < base.size() ? base.at(c) : tabla->columnWidth(c);
        ancho = qMax(ancho, tabla->horizontalHeader()->sectionSizeHint(c));
        const auto hecha =
            medidaVale ? medida->anchos.constFind(c) : QHash<int, int>::const_iterator();
        const int texto =
            medidaVale && hecha != medida->anchos.constEnd() ? *hecha : anchoLeido(tabla, c);
        if (texto >= 0)
            ancho = qMax(ancho, texto + margen + holgura);
        tabla->setColumnWidth(c, ancho);
    }
    if (pedirEspacio)
        anchoParaColumnas(tabla);
    auto* widget = qobject_cast<QTableWidget*>(tabla);
    for (int c : nombres) {
        const int libre = tabla->columnWidth(c) - margen;
        for (int f = 0; widget && f < filas; ++f) {
            QTableWidgetItem* celda = widget->item(f, c);
            if (!celda)
                continue;
            const bool cabe = QFontMetrics(fuenteCelda(tabla, modelo->index(f, c)))
                                  .horizontalAdvance(celda->text()) <= libre;
            celda->setToolTip(cabe ? QString() : celda->text());
        }
    }
}

// A later style change measures through the model again: the widths given were for the
// font of now.
void ajustarVista(QTableView* tabla, const QVector<int>& cifras, bool pedirEspacio,
                  const MedidaCifras* medida)
{
    tabla->setTextElideMode(Qt::ElideRight);
    ajustarAhora(tabla, cifras, {}, pedirEspacio, medida);
    QPointer<QTableView> t(tabla);
    vigilar(tabla, [t, cifras, pedirEspacio] {
        if (t)
            ajustarAhora(t, cifras, {}, pedirEspacio);
    });
}

} // namespace

int anchoTextos(const QFont& fuente, int filas, const std::function<const QString&(int)>& texto)
{
    int largo = 0;
    for (int f = 0; f < filas; ++f)
        largo = qMax(largo, texto(f).size());
    if (largo == 0)
        return -1;
    QSet<QString> vistos;
    QVector<QString> candidatos;
    for (int f = 0; f < filas; ++f) {
        const QString& t = texto(f);
        if (t.size() < largo - 1 || vistos.contains(t))
            continue;
        vistos.insert(t);
        candidatos.append(t);
    }
    // A font keeps the engine of the thread that last used it: a copy of its own here, or
    // this thread and the window's would take each other's engines.
    QFont propia(fuente);
    propia.setStyleStrategy(fuente.styleStrategy());
    const QFontMetrics medida(propia);
    int ancho = -1;
    for (const QString& t : candidatos)
        ancho = qMax(ancho, medida.horizontalAdvance(t));
    return ancho;
}

QStringList titulosColumnas(const QTableWidget* tabla)
{
    QStringList r;
    for (int c = 0; c < tabla->columnCount(); ++c)
        r << tabla->horizontalHeaderItem(c)->text();
    return r;
}

void ponerColumnas(QTableWidget* tabla, const QStringList& titulos, const QVector<int>& anchos,
                   const QVector<int>& ocultas)
{
    tabla->setColumnCount(titulos.size());
    tabla->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < anchos.size(); ++i)
        tabla->setColumnWidth(i, anchos.at(i));
    for (int c : ocultas)
        tabla->setColumnHidden(c, true);
    tabla->setProperty(propiedadBase, QVariant::fromValue(anchos));
}

void ajustarCifras(QTableWidget* tabla, const QVector<int>& cifras, const QVector<int>& nombres,
                   bool pedirEspacio)
{
    tabla->setTextElideMode(Qt::ElideRight);
    ajustarAhora(tabla, cifras, nombres, pedirEspacio);
    QPointer<QTableWidget> t(tabla);
    vigilar(tabla, [t, cifras, nombres, pedirEspacio] {
        if (t)
            ajustarAhora(t, cifras, nombres, pedirEspacio);
    });
}

void ajustarCifrasVista(QTableView* tabla, const QVector<int>& cifras, bool pedirEspacio)
{
    ajustarVista(tabla, cifras, pedirEspacio, nullptr);
}

void ajustarCifrasVista(QTableView* tabla, const QVector<int>& cifras, bool pedirEspacio,
                        const MedidaCifras& medida)
{
    ajustarVista(tabla, cifras, pedirEspacio, &medida);
}

void ponerAnchos(QTableView* tabla, const QVector<int>& anchos, const QVector<int>& ocultas)
{
    for (int i = 0; i < anchos.size(); ++i)
        tabla->setColumnWidth(i, anchos.at(i));
    for (int c : ocultas)
        tabla->setColumnHidden(c, true);
    tabla->setProperty(propiedadBase, QVariant::fromValue(anchos));
}

void ajustarCampo(QLineEdit* campo)
{
    auto ajuste = [campo] {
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
        const QMargins tm = campo->textMargins();
        const QMargins cm = campo->contentsMargins();
        // The line edit keeps two pixels each side of its text.
        const int texto = campo->fontMetrics().horizontalAdvance(campo->text()) + 4 + tm.left() +
                          tm.right() + cm.left() + cm.right() + holgura;
        // One pixel above and below the text, as the line edit keeps.
        const int alto =
            campo->fontMetrics().height() + 2 + tm.top() + tm.bottom() + cm.top() + cm.bottom();
        const QSize s =
            campo->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(texto, alto), campo);
        campo->setMinimumSize(campo->minimumSize().expandedTo(QSize(s.width(), s.height())));
        campo->setMaximumSize(campo->maximumSize().expandedTo(campo->minimumSize()));
    };
    ajuste();
    vigilar(campo, ajuste);
}

void ajustarCampo(QLabel* campo)
{
    auto ajuste = [campo] {
        const QMargins cm = campo->contentsMargins();
        const int sangria = qMax(campo->indent(), 0);
        campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(campo->text()) + cm.left() +
                               cm.right() + 2 * campo->margin() + sangria + holgura);
    };
    ajuste();
    vigilar(campo, ajuste);
}

void ensancharCifrasVista(QTableView* tabla, int columna, const QStringList& textos)
{
    const int texto = anchoTextos(tabla->font(), textos.size(),
                                  [&textos](int i) -> const QString& { return textos.at(i); });
    const int ancho = qMax(tabla->columnWidth(columna), texto + margenCelda(tabla) + holgura);
    if (texto >= 0 && ancho != tabla->columnWidth(columna))
        tabla->setColumnWidth(columna, ancho);
}
