/*
 * Reads one agency per line, with its sales, commission and last sale time, and sums them per bank
 * and overall. Banks keep the order of their first line, and the overall totals are added from the
 * bank sums.
 */
#include "reportes/lecturaventasbancas.h"

#include "reportes/montos.h"

#include <QHash>
#include <QLocale>

QTime leerHoraVenta(QStringView campo)
{
    // The length check demands two digits per part: "09:05:00" is read, "9:05:00" gives an invalid
    // time.
    if (campo.size() != 8)
        return QTime();
    return QTime::fromString(campo.toString(), QStringLiteral("hh:mm:ss"));
}

// 14:05:00 becomes "2:05 pm", whatever the system's language.
QString textoHoraVenta(const QTime& hora)
{
    return hora.isValid() ? QLocale::c().toString(hora, QStringLiteral("h:mm ap")) : QString();
}

ResumenVentasBancas leerVentasBancas(const QString& texto)
{
    ResumenVentasBancas r;
    QHash<QString, int> indiceBancas;
    porCadaLinea(texto, [&](QStringView linea) {
        QStringView c[9];
        cortarCampos(linea, QLatin1Char(','), c, 9);
        AgenciaVenta a;
        a.codigoBanca = c[0].toString();
        a.nombreBanca = c[1].toString();
        a.codigoAgencia = c[2].toString();
        a.nombreAgencia = c[3].toString();
        a.ventaBruta = montoCampo(c[5]);
        a.comision = montoCampo(c[7]);
        a.horaUltimaVenta = leerHoraVenta(c[8]);

        auto hallada = indiceBancas.constFind(a.codigoBanca);
        if (hallada == indiceBancas.cend()) {
            // The size before the append is the position the new bank is about to take.
            indiceBancas.insert(a.codigoBanca, r.bancasVenta.size());
            r.bancasVenta.append({a.codigoBanca, a.nombreBanca, 1, a.ventaBruta, a.comision});
        } else {
            BancaVenta& b = r.bancasVenta[hallada.value()];
            b.agencias += 1;
            b.ventaBruta += a.ventaBruta;
            b.comision += a.comision;
        }
        r.agencias.append(a);
    });
    for (const BancaVenta& b : qAsConst(r.bancasVenta)) {
        r.totalVenta += b.ventaBruta;
        r.totalComision += b.comision;
    }
    return r;
}
