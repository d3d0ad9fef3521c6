#include "reportes/lecturareportex.h"

#include "reportes/montos.h"

namespace {

const QStringView marcaSeccion = u"_FIN_";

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

void leerPorcentajes(QStringView seccion, ReporteVentas& r, QHash<ClaveBancaJuego, int>& indice)
{
    porCadaLinea(seccion, [&](QStringView linea) {
        QStringView c[4];
        cortarCampos(linea, QLatin1Char(','), c, 4);
        r.porcentajes.append(
            {c[0].toString(), c[1].toString(), montoCampo(c[2]), montoCampo(c[3])});
    });
    indice.reserve(r.porcentajes.size());
    for (int i = 0; i < r.porcentajes.size(); ++i) {
        const PorcentajeBanca& p = r.porcentajes.at(i);
        indice.insert({p.codigoBanca, p.codigoJuego}, i);
    }
}

} // namespace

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

FigurasVenta figurasLinea(const LineaVenta& l)
{
    return figurasVenta(l.ventaBruta, l.comision, l.premios, l.participacion);
}

uint qHash(const ClaveBancaJuego& clave, uint semilla) noexcept
{
    return qHash(clave.banca, semilla) ^ (qHash(clave.juego, semilla) * 31u + 0x9e3779b9u);
}

QString ReporteVentas::nombreJuego(QStringView codigoJuego) const
{
    const int i = indiceJuegos_.value(codigoJuego, -1);
    return i < 0 ? QString() : juegosReporte.at(i).nombreJuego;
}

const PorcentajeBanca* ReporteVentas::porcentaje(QStringView banca, QStringView juego) const
{
    const int i = indicePorcentajes_.value({banca, juego}, -1);
    return i < 0 ? nullptr : &porcentajes.at(i);
}

ReporteVentas leerReporteVentas(const QString& texto)
{
    ReporteVentas r;
    QStringView secciones[3];
    cortarCampos(QStringView(texto), marcaSeccion, secciones, 3);
    leerJuegos(secciones[0], r, r.indiceJuegos_);
    leerPorcentajes(secciones[1], r, r.indicePorcentajes_);

    QHash<QStringView, int> indiceBancas;
    porCadaLinea(secciones[2], [&](QStringView linea) {
        r.conVentas = true;
        QStringView c[5];
        cortarCampos(linea, QLatin1Char(','), c, 5);
        const PorcentajeBanca* p = r.porcentaje(c[0], c[2]);
        if (!p || !(p->porcComision > 0))
            return;
        LineaVenta l;
        l.ventaBruta = montoCampo(c[3]);
        l.premios = montoCampo(c[4]);
        l.comision = l.ventaBruta * p->porcComision / 100;
        const double neta = l.ventaBruta - l.comision;
        const double utilidad = neta - l.premios;
        l.participacion = utilidad * p->porcParticipacion / 100;
        // The codes are those of the percentage entry; sharing them saves a copy per line.
        l.codigoBanca = p->codigoBanca;
        l.codigoJuego = p->codigoJuego;

        int banca = indiceBancas.value(c[0], -1);
        if (banca < 0) {
            banca = r.bancasReporte.size();
            r.bancasReporte.append({l.codigoBanca, c[1].toString(), l.ventaBruta, l.comision,
                                    l.premios, l.participacion});
            r.lineasPorBanca_.append(QVector<int>());
            indiceBancas.insert(r.bancasReporte.at(banca).codigoBanca, banca);
        } else {
            BancaReporte& b = r.bancasReporte[banca];
            b.ventaBruta += l.ventaBruta;
            b.comision += l.comision;
            b.premios += l.premios;
            b.participacion += l.participacion;
        }
        const QString& nombre = r.bancasReporte.at(banca).nombreBanca;
        l.nombreBanca = c[1] == nombre ? nombre : c[1].toString();
        r.lineasPorBanca_[banca].append(r.lineasVenta.size());
        r.lineasVenta.append(l);
    });
    return r;
}
