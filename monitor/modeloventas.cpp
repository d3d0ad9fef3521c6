/*
 * Shows stored rows through an index: table row f displays stored row indice_[f], so sorting and
 * removing touch only that list of integers. The base class handles the view's calls and the
 * sorting, and asks its subclasses for the text, figure or rank of a stored row. A subclass
 * changes its own storage first and then calls rehacer, which resets the view, or renovarFilas,
 * which removes, refreshes, adds and reorders rows step by step so that selections survive. The
 * index must hold only positions below cuantos(), each at most once.
 */
#include "monitor/modeloventas.h"

#include "core/globales.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

ModeloTablaMonitor::ModeloTablaMonitor(QVector<ColumnaModelo> columnas, int columnaInicial,
                                       QObject* padre)
    : QAbstractTableModel(padre), columnas_(std::move(columnas)), columnaInicial_(columnaInicial)
{
}

int ModeloTablaMonitor::rowCount(const QModelIndex& padre) const
{
    // The index is counted, not cuantos(): a stored row that left the table keeps its place in
    // storage. A valid parent gets 0 because the table is flat.
    return padre.isValid() ? 0 : indice_.size();
}

int ModeloTablaMonitor::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : columnas_.size();
}

QVariant ModeloTablaMonitor::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= indice_.size())
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return texto(indice_.at(indice.row()), indice.column());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = columnas_.at(indice.column()).alineacion;
        // A column without an alignment answers with an empty value, which leaves the choice to
        // the view.
        return a ? QVariant(int(a)) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant ModeloTablaMonitor::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 &&
        seccion < columnas_.size())
        return columnas_.at(seccion).titulo;
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

void ModeloTablaMonitor::rehacer(const QVector<int>& inicial)
{
    beginResetModel();
    if (inicial.isEmpty()) {
        indice_.resize(cuantos());
        std::iota(indice_.begin(), indice_.end(), 0);
    } else {
        indice_ = inicial;
    }
    // The rows now stand in the initial column's order, so a sort by that column, ascending,
    // returns at once. With an initial column of -1 no header matches, and the first click on one
    // does sort.
    columnaOrden_ = columnaInicial_;
    orden_ = Qt::AscendingOrder;
    endResetModel();
}

void ModeloTablaMonitor::ordenarIndice(QVector<int>& indice, int columna,
                                       Qt::SortOrder orden) const
{
    const bool subir = orden == Qt::AscendingOrder;
    // Stable both ways, as a widget table sorts: equal rows keep their order.
    auto ordenar = [&](auto menor) {
        std::stable_sort(indice.begin(), indice.end(), [&](int a, int b) {
            // Descending swaps the arguments instead of negating the result: a negated comparison
            // would say true for equal rows, which std::stable_sort does not accept.
            return subir ? menor(a, b) : menor(b, a);
        });
    };
    switch (columnas_.at(columna).orden) {
    case OrdenColumna::numero: {
        // The keys are read once per row, into a vector addressed by stored row, so the
        // comparisons do not call the virtual methods again. Only rows in the index are read; the
        // other places stay at zero.
        QVector<double> v(cuantos());
        for (int i : qAsConst(indice))
            v[i] = numero(i, columna);
        ordenar([&v](int a, int b) { return v.at(a) < v.at(b); });
        break;
    }
    case OrdenColumna::rango:
        ordenar([&](int a, int b) { return rango(a, columna) < rango(b, columna); });
        break;
    case OrdenColumna::texto: {
        QVector<QString> t(cuantos());
        for (int i : qAsConst(indice))
            t[i] = texto(i, columna);
        ordenar([&t](int a, int b) { return t.at(a).localeAwareCompare(t.at(b)) < 0; });
        break;
    }
    }
}

void ModeloTablaMonitor::reordenar(const QVector<int>& nuevo)
{
    if (nuevo == indice_)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QVector<int> antes = indice_;
    indice_ = nuevo;
    // Selections and current cells follow their rows.
    QVector<int> filaDe(cuantos(), -1);
    // From the order 0, 1, 2 to 2, 0, 1, filaDe becomes 1, 2, 0: a selected cell at table row 1
    // held stored row 1 and moves to table row 2. The old order is kept in `antes` because the
    // persistent indexes still speak of it.
    for (int f = 0; f < indice_.size(); ++f)
        filaDe[indice_.at(f)] = f;
    const QModelIndexList viejos = persistentIndexList();
    QModelIndexList nuevos;
    nuevos.reserve(viejos.size());
    for (const QModelIndex& i : viejos)
        nuevos << index(filaDe.at(antes.at(i.row())), i.column());
    changePersistentIndexList(viejos, nuevos);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeloTablaMonitor::sort(int columna, Qt::SortOrder orden)
{
    if (columna < 0 || columna >= columnas_.size())
        return;
    // The rows come in the order asked for: re-sorting them would only spend time.
    if (columna == columnaOrden_ && orden == orden_)
        return;
    // Sorting starts from the order on screen, so the previous sort decides between equal rows: by
    // hour and then by bank leaves each bank's rows by hour.
    QVector<int> nuevo = indice_;
    ordenarIndice(nuevo, columna, orden);
    columnaOrden_ = columna;
    orden_ = orden;
    reordenar(nuevo);
}

void ModeloTablaMonitor::renovarFilas(const QVector<int>& quitadas, int desde,
                                      const QVector<int>& inicial)
{
    if (!quitadas.isEmpty()) {
        QVector<int> filaDe(cuantos(), -1);
        for (int f = 0; f < indice_.size(); ++f)
            filaDe[indice_.at(f)] = f;
        QVector<int> filas;
        for (int q : quitadas)
            if (q >= 0 && q < filaDe.size() && filaDe.at(q) >= 0)
                filas.append(filaDe.at(q));
        // Highest table row first, so that removing a block does not shift the ones still to go.
        // Rows 7, 6 and 3 leave as the block 6 to 7 and then as row 3 alone.
        std::sort(filas.begin(), filas.end(), std::greater<int>());
        for (int i = 0; i < filas.size();) {
            int hasta = i;
            while (hasta + 1 < filas.size() && filas.at(hasta + 1) == filas.at(hasta) - 1)
                ++hasta;
            beginRemoveRows(QModelIndex(), filas.at(hasta), filas.at(i));
            indice_.remove(filas.at(hasta), filas.at(i) - filas.at(hasta) + 1);
            endRemoveRows();
            i = hasta + 1;
        }
    }
    // The rows that stayed may have been rewritten in place, and the view is told to read them
    // again before the new ones come in.
    if (!indice_.isEmpty())
        emit dataChanged(index(0, 0), index(indice_.size() - 1, columnas_.size() - 1));
    const int total = cuantos();
    // New rows go in at the end and reordenar places them later. With 5 rows shown and stored rows
    // 5 and 6 new, table rows 5 to 6 are announced; with nothing new the range would be backwards,
    // hence the test.
    if (desde < total) {
        beginInsertRows(QModelIndex(), indice_.size(), indice_.size() + total - desde - 1);
        for (int i = desde; i < total; ++i)
            indice_.append(i);
        endInsertRows();
    }
    QVector<int> nuevo;
    // The caller's order serves only while the table is sorted by its initial column, ascending,
    // and only if it covers the rows now shown. Otherwise the user's column is sorted again, over
    // rows whose values may have changed.
    if (columnaOrden_ == columnaInicial_ && orden_ == Qt::AscendingOrder &&
        inicial.size() == indice_.size()) {
        nuevo = inicial;
    } else {
        nuevo = indice_;
        if (columnaOrden_ >= 0)
            ordenarIndice(nuevo, columnaOrden_, orden_);
    }
    reordenar(nuevo);
}

// ---- detail -----------------------------------------------------------------------

ModeloDetalle::ModeloDetalle(QObject* padre)
    : ModeloTablaMonitor({{QStringLiteral("Banca"), {}},
                          {QStringLiteral("Agencia"), {}},
                          {QStringLiteral("Ticket"), {}},
                          {QStringLiteral("Hora"), derecha},
                          {QStringLiteral("#"), {}, OrdenColumna::rango},
                          {QStringLiteral("Nombre"), {}},
                          {QStringLiteral("Monto"), derecha, OrdenColumna::numero},
                          {QStringLiteral("Estado"), {}},
                          {QStringLiteral("monto"), {}, OrdenColumna::numero},
                          {QStringLiteral("codAgencia"), {}}},
                         4, padre)
{
}

void ModeloDetalle::poner(const QVector<FilaDetalle>& filas)
{
    filas_ = filas;
    rehacer();
}

void ModeloDetalle::renovar(const QVector<QPair<int, FilaDetalle>>& cambiadas,
                            const QVector<FilaDetalle>& nuevas, const QVector<int>& orden,
                            const QVector<int>& rangos)
{
    // The size before appending marks where the new rows start. Each pair in `cambiadas` names a
    // stored row, not a table row, and the ranks are written before renovarFilas because a sort by
    // "#" reads them.
    const int desde = filas_.size();
    for (const auto& c : cambiadas)
        filas_[c.first] = c.second;
    filas_ += nuevas;
    if (rangos.size() == filas_.size())
        for (int i = 0; i < filas_.size(); ++i)
            filas_[i].orden = rangos.at(i);
    renovarFilas({}, desde, orden);
}

// Returns a reference into the row, so the text lives only as long as the row does. The column
// numbers must match the titles in ModeloDetalle's constructor.
const QString& textoDetalle(const FilaDetalle& d, int columna)
{
    switch (columna) {
    case 0: return d.banca;
    case 1: return d.agencia;
    case 2: return d.ticket;
    case 3: return d.hora;
    case 4: return d.numero;
    case 5: return d.nombre;
    case 6: return d.monto;
    case 7: return d.estado;
    case 8: return d.montoCrudo;
    default: return d.clave;
    }
}

QString ModeloDetalle::texto(int dato, int columna) const
{
    return textoDetalle(filas_.at(dato), columna);
}

double ModeloDetalle::numero(int dato, int columna) const
{
    const FilaDetalle& d = filas_.at(dato);
    // Columns 6 and 8 are the ones sorted as numbers: the shown amount and the raw one.
    return columna == 6 ? d.valor : d.valorCrudo;
}

// ---- agencies ---------------------------------------------------------------------

ModeloAgencias::ModeloAgencias(QObject* padre)
    : ModeloTablaMonitor({{QStringLiteral("Agencia"), {}},
                          {QStringLiteral("#\nJug"), Qt::AlignCenter, OrdenColumna::numero},
                          {QStringLiteral("Monto"), derecha, OrdenColumna::numero},
                          {QStringLiteral("Banca"), {}},
                          {QStringLiteral("cAgencia"), {}, OrdenColumna::rango}},
                         4, padre)
{
}

void ModeloAgencias::poner(const QVector<ResumenAgencia>& agencias, const QVector<int>& orden)
{
    agencias_ = agencias;
    filaDe_.clear();
    for (int i = 0; i < agencias_.size(); ++i)
        filaDe_.insert(agencias_.at(i).clave, i);
    rehacer(orden);
}

void ModeloAgencias::renovar(const QVector<ResumenAgencia>& agencias, const QVector<int>& orden)
{
    const int desde = agencias_.size();
    QVector<int> guardadaDe(agencias.size());
    // A copy of the key table from which each agency found is struck out; what is left at the end
    // has gone. With A at 0 and B at 1 stored, receiving B and C rewrites row 1, appends C as row
    // 2 and leaves A to be removed.
    QHash<QString, int> antes = filaDe_;
    for (int i = 0; i < agencias.size(); ++i) {
        const ResumenAgencia& a = agencias.at(i);
        const auto it = antes.find(a.clave);
        if (it != antes.end()) {
            agencias_[*it] = a;
            guardadaDe[i] = *it;
            antes.erase(it);
        } else {
            guardadaDe[i] = agencias_.size();
            filaDe_.insert(a.clave, agencias_.size());
            agencias_.append(a);
        }
    }
    // Agencies left without a counted play leave the table.
    QVector<int> quitadas;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        quitadas.append(it.value());
        // The stored row itself stays in agencias_, since erasing it would shift the others. An
        // agency that comes back later is appended as a new row.
        filaDe_.remove(it.key());
    }
    QVector<int> inicial;
    inicial.reserve(orden.size());
    // `orden` counts positions in the received list, and the index needs stored rows: in the
    // example above, 0, 1 becomes 1, 2.
    for (int r : orden)
        inicial.append(guardadaDe.at(r));
    renovarFilas(quitadas, desde, inicial);
}

QString ModeloAgencias::texto(int dato, int columna) const
{
    const ResumenAgencia& a = agencia(dato);
    switch (columna) {
    case 0: return a.nombre;
    case 1: return QString::number(a.jugadas);
    case 2: return formatoNumero(a.monto, decimales);
    case 3: return a.nombreBanca;
    default: return a.clave;
    }
}

double ModeloAgencias::numero(int dato, int columna) const
{
    const ResumenAgencia& a = agencia(dato);
    return columna == 1 ? a.jugadas : a.monto;
}

int ModeloAgencias::rango(int dato, int) const
{
    return agencia(dato).orden;
}

// ---- plays of one number ------------------------------------------------------------

ModeloJugadasNumero::ModeloJugadasNumero(QObject* padre)
    : ModeloTablaMonitor({{QStringLiteral("Banca"), {}},
                          {QStringLiteral("Nombre Agencia"), {}},
                          {QStringLiteral("Monto"), derecha, OrdenColumna::numero}},
                         -1, padre)
{
}

void ModeloJugadasNumero::poner(const QVector<FilaDetalle>& detalle, const QVector<int>& filas)
{
    detalle_.clear();
    detalle_.reserve(filas.size());
    // `filas` holds stored rows of the detail, not table rows, and their order is the one first
    // shown.
    for (int f : filas)
        detalle_.append(detalle.at(f));
    rehacer();
}

QString ModeloJugadasNumero::texto(int dato, int columna) const
{
    const FilaDetalle& d = detalle_.at(dato);
    return columna == 0 ? d.banca : columna == 1 ? d.agencia : d.monto;
}

double ModeloJugadasNumero::numero(int dato, int) const
{
    // Only the amount column sorts as a number, so the column is not looked at.
    return detalle_.at(dato).valor;
}
