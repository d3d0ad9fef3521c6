/*
 * Reads a sales report into lists and derives its figures. The text is cut into game names,
 * percentages and sale lines, in that order, and the percentages must be indexed before the sales,
 * since a sale line finds its rates and its bank's row through them. Counted lines are kept one by
 * one and also summed per bank. The lookups afterwards use the same indexes, so the lists must not
 * be changed from outside.
 */
#include "guiones/lecturareportex.h"

#include "core/respuesta.h"

namespace {

const QStringView marcaSeccion = u"_FIN_";

} // namespace

FigurasVenta& FigurasVenta::operator+=(const FigurasVenta& o)
{
    // The derived columns are added too. They are plain differences of the others, so a total row
    // still obeys the same formulas, apart from rounding.
    ventaBruta += o.ventaBruta;
    comision += o.comision;
    ventaNeta += o.ventaNeta;
    premios += o.premios;
    utilidad += o.utilidad;
    participacion += o.participacion;
    saldo += o.saldo;
    return *this;
}

FigurasVenta figurasVenta(double ventaBruta, double comision, double premios, double participacion)
{
    // For example, gross 1000, commission 100, prizes 400 and participation 100 give net 900,
    // profit 500 and balance 400.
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

QString ReporteVentas::codigoBanca(const LineaVenta& linea) const
{
    // A default LineaVenta holds -1 and yields an empty code. Other lines must come from this same
    // report, as the index is not checked against the list.
    return linea.porcentaje < 0 ? QString() : porcentajes.at(linea.porcentaje).codigoBanca;
}

QString ReporteVentas::codigoJuego(const LineaVenta& linea) const
{
    return linea.porcentaje < 0 ? QString() : porcentajes.at(linea.porcentaje).codigoJuego;
}

QVector<int> ReporteVentas::lineasDeBanca(int banca) const
{
    // Scans the whole list of lines on each call.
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
    const int i = indiceJuegos_.valor(codigoJuego);
    return i < 0 ? QString() : juegosReporte.at(i).nombreJuego;
}

const PorcentajeBanca* ReporteVentas::porcentaje(QStringView banca, QStringView juego) const
{
    const int i = indicePorcentajes_.valor(banca, juego);
    // The pointer leads into the list, so it must not be kept across another read into this
    // report.
    return i < 0 ? nullptr : &porcentajes.at(i);
}

void ReporteVentas::vaciar()
{
    // clear() keeps the lists' memory: the next reply of a similar size allocates nothing.
    juegosReporte.clear();
    porcentajes.clear();
    lineasVenta.clear();
    bancasReporte.clear();
    conVentas = false;
    // The indexes have to be emptied along with the lists, because their keys point into the
    // strings just released.
    indiceJuegos_.vaciar();
    indicePorcentajes_.vaciar();
    bancaDePorcentaje_.clear();
    filaDeBanca_.clear();
}

void ReporteVentas::leerPorcentajes(QStringView seccion)
{
    porCadaLinea(seccion, [&](QStringView linea) {
        QStringView c[4];
        cortarCampos(linea, QLatin1Char(','), c, 4);
        porcentajes.append({c[0].toString(), c[1].toString(), leerMonto(c[2]), leerMonto(c[3])});
    });
    // Numbers the distinct banks in order of appearance. Entries for banks B1, B2, B1 give
    // bancaDePorcentaje_ 0, 1, 0 and two slots in filaDeBanca_, both -1 until a sale of that bank
    // counts.
    IndiceVistas bancas;
    bancaDePorcentaje_.resize(porcentajes.size());
    for (int i = 0; i < porcentajes.size(); ++i) {
        const PorcentajeBanca& p = porcentajes.at(i);
        int banca = bancas.valor(p.codigoBanca);
        if (banca < 0) {
            banca = filaDeBanca_.size();
            bancas.poner(p.codigoBanca, {}, banca);
            filaDeBanca_.append(-1);
        }
        bancaDePorcentaje_[i] = banca;
        indicePorcentajes_.poner(p.codigoBanca, p.codigoJuego, i); // the last one wins
    }
}

void ReporteVentas::leerVentas(QStringView resto)
{
    // Section 2 ends at the next marker, if any: found while its lines are read.
    porCadaLineaHasta(resto, marcaSeccion, [&](QStringView linea) {
        // Set before the filter below, so a report whose lines are all skipped can be told from
        // one without sales.
        conVentas = true;
        QStringView c[5];
        cortarCampos(linea, QLatin1Char(','), c, 5);
        const int ip = indicePorcentajes_.valor(c[0], c[2]);
        // Written as a negated test so that a NaN rate is skipped as well.
        if (ip < 0 || !(porcentajes.at(ip).porcComision > 0))
            return;
        const PorcentajeBanca& p = porcentajes.at(ip);
        const double venta = leerMonto(c[3]);
        const double premios = leerMonto(c[4]);
        const double comision = venta * p.porcComision / 100;
        const double neta = venta - comision;
        const double utilidad = neta - premios;
        // Participation is worked out per line at the rate of its game, so a bank's sum can't be
        // recomputed from its totals. It goes negative with the profit: sale 100, commission 10,
        // prizes 190 and a 20% rate give -20.
        const double participacion = utilidad * p.porcParticipacion / 100;

        // A reference, so that the new row number set below is remembered for the bank's later
        // lines. The list isn't resized during this loop.
        int& fila = filaDeBanca_[bancaDePorcentaje_.at(ip)];
        if (fila < 0) {
            fila = bancasReporte.size();
            bancasReporte.append(
                {p.codigoBanca, c[1].toString(), venta, comision, premios, participacion});
        } else {
            BancaReporte& b = bancasReporte[fila];
            b.ventaBruta += venta;
            b.comision += comision;
            b.premios += premios;
            b.participacion += participacion;
        }
        lineasVenta.append({fila, ip, venta, premios, comision, participacion});
    });
}

void leerReporteVentas(const QString& texto, ReporteVentas& r)
{
    r.vaciar();
    QStringView secciones[2];
    const QStringView ventas = cortarPrimeros(QStringView(texto), marcaSeccion, secciones, 2);
    porCadaLinea(secciones[0], [&](QStringView linea) {
        QStringView c[2];
        cortarCampos(linea, QLatin1Char(','), c, 2);
        r.juegosReporte.append({c[0].toString(), c[1].toString()});
    });
    for (int i = 0; i < r.juegosReporte.size(); ++i)
        r.indiceJuegos_.poner(r.juegosReporte.at(i).codigoJuego, {}, i); // the last one wins
    // Has to run before leerVentas, which relies on the index and bank numbers made here.
    r.leerPorcentajes(secciones[1]);
    r.leerVentas(ventas);
}

ReporteVentas leerReporteVentas(const QString& texto)
{
    ReporteVentas r;
    leerReporteVentas(texto, r);
    return r;
}
