/*
 * Turns the text of a sales reply into lists and sums, then answers lookups on them. Games are
 * read first, percentages second and sales last, because each sale line is checked against the
 * percentages already indexed. Counted lines refer to their bank and percentage entry by position,
 * so reordering bancasReporte or porcentajes would make them point at the wrong entries. One
 * formula derives the figures of a bank and of a line, so summary and detail agree.
 */
#include "reportes/lecturareportex.h"

#include "reportes/montos.h"

#include <algorithm>

namespace {

const QStringView marcaSeccion = u"_FIN_";

// Each line gives a code and a name. The index is filled only once the list is complete, and its
// keys borrow the characters of the stored codes, so those codes must not be edited afterwards.
void leerJuegos(QStringView seccion, ReporteVentas& r, QHash<QStringView, int>& indice)
{
    porCadaLinea(seccion, [&](QStringView linea) {
        QStringView c[2];
        cortarCampos(linea, QLatin1Char(','), c, 2);
        r.juegosReporte.append({c[0].toString(), c[1].toString()});
    });
    indice.reserve(r.juegosReporte.size());
    for (int i = 0; i < r.juegosReporte.size(); ++i)
        indice.insert(r.juegosReporte.at(i).codigoJuego, i); // the last one wins
}

} // namespace

// The derived columns are added like the others. As they are plain sums and differences, the total
// still satisfies net = gross - commission, up to rounding.
FigurasVenta& FigurasVenta::operator+=(const FigurasVenta& o)
{
    ventaBruta += o.ventaBruta;
    comision += o.comision;
    ventaNeta += o.ventaNeta;
    premios += o.premios;
    utilidad += o.utilidad;
    participacion += o.participacion;
    saldo += o.saldo;
    return *this;
}

// With gross 1000, commission 100, prizes 300 and participation 120: net 900, profit 600, balance
// 480. Prizes above the net make the profit negative.
FigurasVenta figurasVenta(double ventaBruta, double comision, double premios, double participacion)
{
    FigurasVenta f;
    f.ventaBruta = ventaBruta;
    f.comision = comision;
    f.ventaNeta = ventaBruta - comision;
    f.premios = premios;
    f.utilidad = f.ventaNeta - premios;
    f.participacion = participacion;
    f.saldo = f.utilidad - participacion;
    return f;
}

FigurasVenta figurasBanca(const BancaReporte& b)
{
    return figurasVenta(b.ventaBruta, b.comision, b.premios, b.participacion);
}

// A negative position means the line has no percentage entry and gives an empty code.
QString ReporteVentas::codigoBanca(const LineaVenta& linea) const
{
    return linea.porcentaje < 0 ? QString() : porcentajes.at(linea.porcentaje).codigoBanca;
}

QString ReporteVentas::codigoJuego(const LineaVenta& linea) const
{
    return linea.porcentaje < 0 ? QString() : porcentajes.at(linea.porcentaje).codigoJuego;
}

// Walks all the lines and keeps those whose bank position matches, so the result follows reply
// order.
QVector<int> ReporteVentas::lineasDeBanca(int banca) const
{
    QVector<int> r;
    for (int i = 0; i < lineasVenta.size(); ++i)
        if (lineasVenta.at(i).banca == banca)
            r.append(i);
    return r;
}

FigurasVenta figurasLinea(const LineaVenta& l)
{
    return figurasVenta(l.ventaBruta, l.comision, l.premios, l.participacion);
}

QString ReporteVentas::nombreJuego(QStringView codigoJuego) const
{
    const int i = indiceJuegos_.value(codigoJuego, -1);
    return i < 0 ? QString() : juegosReporte.at(i).nombreJuego;
}

// Finds the bank by hash, then walks its games one by one. The pointer leads into porcentajes and
// stops being valid when that list changes.
const PorcentajeBanca* ReporteVentas::porcentaje(QStringView banca, QStringView juego) const
{
    const auto e = indiceBancas_.constFind(banca);
    if (e == indiceBancas_.cend())
        return nullptr;
    for (const auto& j : e->juegos)
        if (j.first == juego)
            return &porcentajes.at(j.second);
    return nullptr;
}

void ReporteVentas::leerPorcentajes(QStringView seccion)
{
    porCadaLinea(seccion, [&](QStringView linea) {
        QStringView c[4];
        cortarCampos(linea, QLatin1Char(','), c, 4);
        porcentajes.append({c[0].toString(), c[1].toString(), montoCampo(c[2]), montoCampo(c[3])});
    });
    // Each bank keeps one position per game. A repeated pair stays in porcentajes, but lookups
    // reach only its latest entry.
    for (int i = 0; i < porcentajes.size(); ++i) {
        const PorcentajeBanca& p = porcentajes.at(i);
        auto& juegos = indiceBancas_[p.codigoBanca].juegos;
        auto igual = std::find_if(juegos.begin(), juegos.end(),
                                  [&](const auto& j) { return j.first == p.codigoJuego; });
        if (igual != juegos.end())
            igual->second = i; // the last one wins
        else
            juegos.append({p.codigoJuego, i});
    }
}

void ReporteVentas::leerVentas(QStringView seccion)
{
    porCadaLinea(seccion, [&](QStringView linea) {
        // Set before the filters below, so a reply whose lines are all skipped is still told apart
        // from one without sales.
        conVentas = true;
        QStringView c[5];
        cortarCampos(linea, QLatin1Char(','), c, 5);
        const auto e = indiceBancas_.find(c[0]);
        if (e == indiceBancas_.end())
            return;
        int ip = -1;
        for (const auto& j : e->juegos)
            if (j.first == c[2])
                ip = j.second;
        // A missing or unreadable commission was read as 0, so its sales are left out of both the
        // lines and the sums.
        if (ip < 0 || !(porcentajes.at(ip).porcComision > 0))
            return;
        const PorcentajeBanca& p = porcentajes.at(ip);
        const double venta = montoCampo(c[3]);
        const double premios = montoCampo(c[4]);
        // A sale of 1000 with prizes 300, commission 10 % and participation 20 % gives commission
        // 100, net 900, profit 600 and participation 120.
        const double comision = venta * p.porcComision / 100;
        const double neta = venta - comision;
        const double utilidad = neta - premios;
        const double participacion = utilidad * p.porcParticipacion / 100;

        // The first counted line creates the bank's row and notes its position; later ones add to
        // it.
        if (e->fila < 0) {
            e->fila = bancasReporte.size();
            bancasReporte.append(
                {p.codigoBanca, c[1].toString(), venta, comision, premios, participacion});
        } else {
            BancaReporte& b = bancasReporte[e->fila];
            b.ventaBruta += venta;
            b.comision += comision;
            b.premios += premios;
            b.participacion += participacion;
        }
        lineasVenta.append({e->fila, ip, venta, premios, comision, participacion});
    });
}

ReporteVentas leerReporteVentas(const QString& texto)
{
    ReporteVentas r;
    QStringView secciones[3];
    cortarCampos(QStringView(texto), marcaSeccion, secciones, 3);
    leerJuegos(secciones[0], r, r.indiceJuegos_);
    r.leerPorcentajes(secciones[1]);
    r.leerVentas(secciones[2]);
    return r;
}
