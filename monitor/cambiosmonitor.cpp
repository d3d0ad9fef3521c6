/*
 * Keeps one day's plays in memory and brings them up to date from server replies. A reply read at
 * cursor 0 rebuilds everything; later ones append their lines to texto_, replace the changed plays
 * in their slots and repair orden_. A slot never changes its play until the next rebuild, so
 * orden_, indice_ and pendientes_ can all refer to plays by slot. For the tables, pasar then
 * mostrada set the baseline, and while enSitio holds, actualizar gives only the differences and
 * makes them the new baseline.
 */
#include "monitor/cambiosmonitor.h"

#include <QSet>

#include <algorithm>
#include <cstring>

using namespace lecturaventas;

namespace {

// The time field's first eight bytes, big-endian: numbers in the texts' order.
quint64 claveHora(Campo hora)
{
    quint64 clave = 0;
    // A short field is padded with zeros, so it sorts before a longer one that starts the same; an
    // empty field gives 0 and sorts first.
    for (int i = 0; i < 8; ++i)
        clave = (clave << 8) | (i < hora.size() ? quint8(hora.at(i).toLatin1()) : 0);
    return clave;
}

// Gives `fin` when the last line has no newline, so callers step on with corte + 1 and stop on
// `linea < fin`.
const char* siguienteLinea(const char* linea, const char* fin)
{
    const char* salto = static_cast<const char*>(std::memchr(linea, '\n', size_t(fin - linea)));
    return salto ? salto : fin;
}

} // namespace

VentasVivas::VentasVivas(const ReferenciaMonitor& referencia, const QString& juego,
                         int decimales)
    : lector_(referencia, juego, decimales)
{
}

void VentasVivas::vaciar()
{
    // Cursor 0 is also the mark that makes aplicar take the next reply as a whole day. lector_ is
    // not reset, so its slots and cached texts outlive the day held.
    cursor_ = 0;
    texto_.clear();
    muertos_ = 0;
    guardadas_.clear();
    indice_.clear();
    orden_.clear();
    pendientes_.clear();
    mostrada_ = false;
    filasMostradas_ = 0;
}

// The views point into texto_: they are good only until it is appended to or compacted.
int VentasVivas::campos(const Guardada& g, Campo* f) const
{
    const char* linea = texto_.constData() + g.inicio;
    return cortarLinea(linea, linea + g.largo, f, camposVenta);
}

// `linea` lies in texto_ from g->inicio on: "id,sales line".
bool VentasVivas::leerLinea(const char* linea, const char* fin, Guardada* g)
{
    const char* coma = static_cast<const char*>(std::memchr(linea, ',', size_t(fin - linea)));
    if (!coma)
        return false;
    bool conId = false;
    g->id = QByteArray::fromRawData(linea, int(coma - linea)).toLongLong(&conId);
    if (!conId)
        return false;
    // From here the play covers its sales line alone. With "57,abc" at offset 100, inicio becomes
    // 103 and largo 3.
    g->inicio += int(coma + 1 - linea);
    g->largo = int(fin - coma - 1);
    Campo f[camposVenta];
    const int partes = cortarLinea(coma + 1, fin, f, camposVenta);
    g->hora = claveHora(f[1]);
    // A line with too few fields is still held under its id, so it can replace an earlier good
    // version of the play; the sums then skip it.
    g->nula = partes < camposVenta;
    if (!g->nula)
        g->j = lector_.leer(f, true);
    return true;
}

VentasVivas::Lectura VentasVivas::aplicar(const QByteArray& respuesta, int* cambios)
{
    if (cambios)
        *cambios = 0;
    const char* inicio = respuesta.constData();
    const char* fin = inicio + respuesta.size();
    const char* finPrimera = siguienteLinea(inicio, fin);
    const QByteArray primera = QByteArray::fromRawData(inicio, int(finPrimera - inicio));
    // This and the unreadable case return before anything held is touched, so the old day and
    // cursor stay usable.
    if (primera == "RESYNC")
        return Lectura::resincronizar;
    bool numero = false;
    const qint64 nuevo = primera.toLongLong(&numero);
    if (!numero || nuevo < 0)
        return Lectura::ilegible;

    if (cursor_ == 0) {
        // The whole day: the plays are read over the reply's own bytes.
        vaciar();
        texto_ = respuesta;
        // Changes go after the day's bytes: room for them now, while the whole day is
        // read off the interface thread, not at the first tick.
        texto_.reserve(texto_.size() + texto_.size() / 8 + 4096);
        // Taken after the reserve, which may move the bytes. Plays keep offsets, not pointers, for
        // the same reason.
        const char* base = texto_.constData();
        for (const char* linea = base + (finPrimera - inicio) + 1; linea < base + texto_.size();) {
            const char* corte = siguienteLinea(linea, base + texto_.size());
            Guardada g;
            g.inicio = int(linea - base);
            if (corte > linea && leerLinea(linea, corte, &g)) {
                const auto viejo = indice_.constFind(g.id);
                if (viejo != indice_.constEnd()) {
                    // A repeated id takes over the slot it already has, so orden_ lists each play
                    // once.
                    guardadas_[*viejo] = g;
                } else {
                    indice_.insert(g.id, guardadas_.size());
                    orden_.append(guardadas_.size());
                    guardadas_.append(g);
                }
            }
            linea = corte + 1;
        }
        // Room for the day's next plays too.
        guardadas_.reserve(guardadas_.size() + guardadas_.size() / 8 + 64);
        indice_.reserve(guardadas_.capacity());
        auto antes = [this](int a, int b) {
            return clave(guardadas_.at(a)) < clave(guardadas_.at(b));
        };
        // The sort is skipped when the reply already comes in time and id order.
        if (!std::is_sorted(orden_.begin(), orden_.end(), antes))
            std::stable_sort(orden_.begin(), orden_.end(), antes);
        cursor_ = nuevo;
        if (cambios)
            *cambios = orden_.size();
        return Lectura::aplicada;
    }

    // Changes: each play's new line goes after the held text; the last line of a play wins.
    QHash<qint64, Guardada> leidas;
    // Ids in order of first appearance, since a QHash has no order of its own and new plays take
    // their slots in this one.
    QVector<qint64> ids;
    for (const char* linea = finPrimera + 1; linea < fin;) {
        const char* corte = siguienteLinea(linea, fin);
        if (corte > linea) {
            const int desde = texto_.size();
            texto_.append(linea, int(corte - linea)).append('\n');
            // Taken after the append, which may have moved texto_.
            const char* base = texto_.constData() + desde;
            Guardada g;
            g.inicio = desde;
            if (leerLinea(base, base + (corte - linea), &g)) {
                if (!leidas.contains(g.id))
                    ids.append(g.id);
                else
                    muertos_ += leidas.value(g.id).largo + 1;
                // An earlier line of the same play in this reply has just been counted as dead
                // bytes; only this one will be applied.
                leidas.insert(g.id, g);
            } else {
                muertos_ += corte - linea + 1;
            }
        }
        linea = corte + 1;
    }
    QVector<QPair<int, Clave>> movidas;
    QVector<int> nuevas;
    for (qint64 id : qAsConst(ids)) {
        Guardada g = leidas.value(id);
        const auto viejo = indice_.constFind(id);
        if (viejo == indice_.constEnd()) {
            indice_.insert(id, guardadas_.size());
            nuevas.append(guardadas_.size());
            pendientes_.append(guardadas_.size());
            guardadas_.append(g);
            continue;
        }
        Guardada& antes = guardadas_[*viejo];
        muertos_ += antes.largo + 1;
        // The play keeps its row in the table shown, so actualizar rewrites that row instead of
        // adding another.
        g.detalle = antes.detalle;
        if (clave(g) != clave(antes))
            movidas.append(qMakePair(*viejo, clave(antes)));
        // A play changed by several replies between two updates is listed more than once here;
        // actualizar removes the repeats.
        pendientes_.append(*viejo);
        antes = g;
    }
    ordenarCambiadas(movidas, nuevas);
    cursor_ = nuevo;
    if (cambios)
        *cambios = ids.size();
    // Both limits must be passed: 5,000 dead bytes of 9,000 compact the text, 5,000 of 12,000 or
    // 4,000 of 6,000 do not.
    if (muertos_ > 4096 && muertos_ > texto_.size() / 2)
        compactar();
    return Lectura::aplicada;
}

// Plays whose time changed leave their place (found by the key they had); they and the
// new ones go in where their keys fall, in one merge.
void VentasVivas::ordenarCambiadas(const QVector<QPair<int, Clave>>& movidas,
                                   const QVector<int>& nuevas)
{
    if (movidas.isEmpty() && nuevas.isEmpty())
        return;
    QSet<int> fuera;
    QVector<int> entran = nuevas;
    for (const auto& m : movidas) {
        fuera.insert(m.first);
        entran.append(m.first);
    }
    auto antes = [this](int a, int b) {
        return clave(guardadas_.at(a)) < clave(guardadas_.at(b));
    };
    std::sort(entran.begin(), entran.end(), antes);
    QVector<int> orden;
    orden.reserve(orden_.size() + nuevas.size());
    int e = 0;
    for (int s : qAsConst(orden_)) {
        if (!fuera.isEmpty() && fuera.contains(s))
            continue;
        // Example: slots 0, 1, 2 at 10:00, 11:00, 12:00; slot 0 moves to 11:30 and new slot 3 is
        // at 10:30. `entran` is 3, 0 and the result 3, 1, 0, 2.
        while (e < entran.size() && antes(entran.at(e), s))
            orden.append(entran.at(e++));
        orden.append(s);
    }
    while (e < entran.size())
        orden.append(entran.at(e++));
    orden_ = std::move(orden);
}

// Copies only the live sales lines, in server order, and points each play at its new offset.
// orden_ must already hold every slot, or a play left out would keep an offset into the old text.
void VentasVivas::compactar()
{
    QByteArray texto;
    texto.reserve(int(texto_.size() - muertos_ + 1024));
    for (int s : qAsConst(orden_)) {
        Guardada& g = guardadas_[s];
        const int desde = texto.size();
        texto.append(texto_.constData() + g.inicio, g.largo).append('\n');
        g.inicio = desde;
    }
    texto_ = std::move(texto);
    muertos_ = 0;
}

PasadaVentas VentasVivas::pasar(const ReferenciaMonitor& resultados,
                                const SeleccionSorteo& seleccion, QVector<int>* filas) const
{
    // The caches of the texts grow in a copy: the held day stays untouched.
    LectorVentas lector = lector_;
    CuentaVentas cuenta(lector, resultados, seleccion);
    QVector<int> conDetalle;
    Campo f[camposVenta];
    for (int s : orden_) {
        const Guardada& g = guardadas_.at(s);
        if (g.nula)
            continue;
        bool cortada = false;
        if (cuenta.delSorteo(g.j.sorteo)) {
            campos(g, f);
            // The line is cut at most once per play: the callback below reuses these fields.
            cortada = true;
            cuenta.detalle(lector.detalle(f, g.j), g.j.numero);
            conDetalle.append(s);
        }
        cuenta.contar(g.j, [&]() -> const Campo* {
            if (!cortada)
                campos(g, f);
            return f;
        });
    }
    QVector<int> filaDe;
    PasadaVentas p = cuenta.terminar(&filaDe);
    if (filas) {
        // terminar gives the rows in the order detalle was called; this turns them into rows by
        // slot, with -1 for plays outside the draw.
        filas->fill(-1, guardadas_.size());
        for (int k = 0; k < conDetalle.size(); ++k)
            (*filas)[conDetalle.at(k)] = filaDe.at(k);
    }
    return p;
}

void VentasVivas::mostrada(const SeleccionSorteo& seleccion, const QVector<int>& filas)
{
    filasMostradas_ = 0;
    for (int s = 0; s < guardadas_.size(); ++s) {
        // A slot beyond `filas` gets -1: no row shown.
        guardadas_[s].detalle = filas.value(s, -1);
        if (guardadas_.at(s).detalle >= 0)
            ++filasMostradas_;
    }
    pendientes_.clear();
    seleccionMostrada_ = seleccion;
    mostrada_ = true;
    rangosMostrados_ = rangos(lector_.numeros());
}

// True only if the tables show this same game, draw and decimals and no shown row has to be
// removed, because actualizar can change and add rows but not take them out.
bool VentasVivas::enSitio(const SeleccionSorteo& seleccion) const
{
    if (!mostrada_ || seleccion.juego != seleccionMostrada_.juego ||
        seleccion.sorteo != seleccionMostrada_.sorteo || seleccion.decimales != decimales())
        return false;
    // A detail row shown whose play left the draw would have to go: a whole pass does it.
    for (int s : pendientes_) {
        const Guardada& g = guardadas_.at(s);
        if (g.detalle >= 0 && (g.nula || lector_.codigoSorteo(g.j.sorteo) != seleccion.sorteo))
            return false;
    }
    return true;
}

ActualizacionVivo VentasVivas::actualizar(const ReferenciaMonitor& resultados,
                                          const SeleccionSorteo& seleccion)
{
    ActualizacionVivo a;
    CuentaVentas cuenta(lector_, resultados, seleccion);
    Campo f[camposVenta];
    // A number new to the day moves the ranks of those after it: only then every row
    // gets its rank again.
    const QVector<int> rango = cuenta.rangosNumeros();
    // The size test comes first so that std::equal never reads past `rango`. With "05" and "20"
    // shown (ranks 0, 1), a new "10" gives 0, 2, 1 and moves ranks; a new "30" gives 0, 1, 2 and
    // moves none.
    const bool rangosMovidos =
        rangosMostrados_.size() > rango.size() ||
        !std::equal(rangosMostrados_.cbegin(), rangosMostrados_.cend(), rango.cbegin());
    rangosMostrados_ = rango;
    std::sort(pendientes_.begin(), pendientes_.end());
    // One entry per play, or a row would be reported twice.
    pendientes_.erase(std::unique(pendientes_.begin(), pendientes_.end()), pendientes_.end());
    for (int s : qAsConst(pendientes_)) {
        Guardada& g = guardadas_[s];
        if (g.nula || !cuenta.delSorteo(g.j.sorteo))
            continue;
        campos(g, f);
        FilaDetalle d = lector_.detalle(f, g.j);
        d.orden = rango.at(g.j.numero);
        if (g.detalle >= 0) {
            a.cambiadas.append({g.detalle, std::move(d)});
        } else {
            // The row number is taken in the same step as the append, so `nuevas` follows the
            // shown rows without gaps.
            g.detalle = filasMostradas_++;
            a.nuevas.append(std::move(d));
        }
    }
    pendientes_.clear();

    // The day summed again in the server's order: the same additions as a whole pass.
    QVector<int> numeroDe(filasMostradas_, 0);
    QVector<int> filasEnOrden;
    filasEnOrden.reserve(filasMostradas_);
    for (int s : qAsConst(orden_)) {
        const Guardada& g = guardadas_.at(s);
        if (g.nula)
            continue;
        if (g.detalle >= 0) {
            filasEnOrden.append(g.detalle);
            numeroDe[g.detalle] = g.j.numero;
        }
        cuenta.contar(g.j, [&]() -> const Campo* {
            campos(g, f);
            return f;
        });
    }
    a.pasada = cuenta.terminar();
    // Detail rows by their number's rank, in the server's order within one number.
    QVector<int> inicio(rango.size() + 1, 0);
    // A counting sort. Rows 2, 0, 1 with ranks 1, 0, 1 make `inicio` 0, 1, 3 after the running
    // sum, and the rows land as 0, 2, 1. It is stable, which keeps the server's order within a
    // number.
    for (int fila : qAsConst(filasEnOrden))
        ++inicio[rango.at(numeroDe.at(fila)) + 1];
    for (int i = 1; i < inicio.size(); ++i)
        inicio[i] += inicio[i - 1];
    a.ordenDetalle.resize(filasEnOrden.size());
    for (int fila : qAsConst(filasEnOrden))
        a.ordenDetalle[inicio[rango.at(numeroDe.at(fila))]++] = fila;
    if (rangosMovidos) {
        a.rangosDetalle.resize(filasMostradas_);
        for (int fila : qAsConst(filasEnOrden))
            a.rangosDetalle[fila] = rango.at(numeroDe.at(fila));
    }
    return a;
}
