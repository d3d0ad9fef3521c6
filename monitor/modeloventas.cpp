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

void ModeloTablaMonitor::rehacer()
{
    beginResetModel();
    indice_.resize(cuantos());
    std::iota(indice_.begin(), indice_.end(), 0);
    columnaOrden_ = columnaInicial_;
    orden_ = Qt::AscendingOrder;
    endResetModel();
}

void ModeloTablaMonitor::sort(int columna, Qt::SortOrder orden)
{
    if (columna < 0 || columna >= columnas_.size())
        return;
    // The rows come in the order asked for: re-sorting them would only spend time.
    if (columna == columnaOrden_ && orden == orden_)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QVector<int> antes = indice_;
    const bool subir = orden == Qt::AscendingOrder;
    // Stable both ways, as a widget table sorts: equal rows keep their order.
    auto ordenar = [&](auto menor) {
        std::stable_sort(indice_.begin(), indice_.end(), [&](int a, int b) {
            return subir ? menor(a, b) : menor(b, a);
        });
    };
    switch (columnas_.at(columna).orden) {
    case OrdenColumna::numero: {
        QVector<double> v(cuantos());
        for (int i = 0; i < v.size(); ++i)
            v[i] = numero(i, columna);
        ordenar([&v](int a, int b) { return v.at(a) < v.at(b); });
        break;
    }
    case OrdenColumna::rango:
        ordenar([&](int a, int b) { return rango(a, columna) < rango(b, columna); });
        break;
    case OrdenColumna::texto: {
        QVector<QString> t(cuantos());
        for (int i = 0; i < t.size(); ++i)
            t[i] = texto(i, columna);
        ordenar([&t](int a, int b) { return t.at(a).localeAwareCompare(t.at(b)) < 0; });
        break;
    }
    }
    columnaOrden_ = columna;
    orden_ = orden;
    // Selections and current cells follow their rows.
    QVector<int> filaDe(indice_.size());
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

QString ModeloDetalle::texto(int dato, int columna) const
{
    const FilaDetalle& d = filas_.at(dato);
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

double ModeloDetalle::numero(int dato, int columna) const
{
    const FilaDetalle& d = filas_.at(dato);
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
    orden_ = orden;
    rehacer();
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
    detalle_ = detalle;
    filas_ = filas;
    rehacer();
}

QString ModeloJugadasNumero::texto(int dato, int columna) const
{
    const FilaDetalle& d = detalle_.at(filas_.at(dato));
    return columna == 0 ? d.banca : columna == 1 ? d.agencia : d.monto;
}

double ModeloJugadasNumero::numero(int dato, int) const
{
    return detalle_.at(filas_.at(dato)).valor;
}
