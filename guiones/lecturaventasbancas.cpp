/*
 * Reads the sales by bank and agency, summing agencies into banks and banks into a grand total.
 * Each line is cut into views, and strings are made just for the texts shown. Agency rows go
 * either to the caller's handler as they are read or into the result. Small helpers read and write
 * times of day by hand.
 */
#include "guiones/lecturaventasbancas.h"

#include "core/respuesta.h"

#include <QHash>

#include <algorithm>

namespace {

// Two decimal digits at `i`, or -1.
int dosDigitos(QStringView t, int i)
{
    // Unchecked access: i + 1 must lie within the text. The caller ensures it by testing for eight
    // characters first.
    const QChar a = t.at(i);
    const QChar b = t.at(i + 1);
    if (a < QLatin1Char('0') || a > QLatin1Char('9') || b < QLatin1Char('0') ||
        b > QLatin1Char('9'))
        return -1;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

} // namespace

// By hand: QTime::fromString and QLocale's time formats cost more than the whole row.
QTime leerHoraVenta(QStringView campo)
{
    if (campo.size() != 8 || campo.at(2) != QLatin1Char(':') || campo.at(5) != QLatin1Char(':'))
        return QTime();
    const int h = dosDigitos(campo, 0);
    const int m = dosDigitos(campo, 3);
    const int s = dosDigitos(campo, 6);
    // Two digits may still be out of range, as in "25:00:00", which gives an invalid time too.
    if (h < 0 || m < 0 || s < 0 || !QTime::isValid(h, m, s))
        return QTime();
    return QTime(h, m, s);
}

QString textoHoraVenta(const QTime& hora)
{
    if (!hora.isValid())
        return QString();
    // Hours 0 and 12 both show as 12: 00:30 becomes "12:30 am" and 13:05 becomes "1:05 pm".
    const int h = hora.hour() % 12 == 0 ? 12 : hora.hour() % 12;
    const int m = hora.minute();
    const char texto[] = {char(h >= 10 ? '1' : ' '),
                          char('0' + h % 10),
                          ':',
                          char('0' + m / 10),
                          char('0' + m % 10),
                          ' ',
                          hora.hour() < 12 ? 'a' : 'p',
                          'm'};
    // A one-digit hour leaves a blank in the first place, which is skipped here. The array has no
    // closing zero, so the length must be passed.
    const int desde = h >= 10 ? 0 : 1;
    return QString::fromLatin1(texto + desde, int(sizeof texto) - desde);
}

namespace {

QString unidos(QStringView codigo, QStringView nombre)
{
    // One allocation and two copies; appending costs a call and a capacity check each.
    QString t(int(codigo.size() + 1 + nombre.size()), Qt::Uninitialized);
    // The buffer starts uninitialized, so the two copies and the dash must fill it exactly: "05"
    // and "Norte" make 2 + 1 + 5 characters.
    QChar* d = std::copy(codigo.begin(), codigo.end(), t.data());
    *d++ = QLatin1Char('-');
    std::copy(nombre.begin(), nombre.end(), d);
    return t;
}

} // namespace

int contarAgencias(const QString& texto)
{
    // Walks the lines the same way as leerVentasBancas, so the count matches the number of
    // agencies that it delivers.
    int n = 0;
    porCadaLinea(texto, [&n](QStringView) { ++n; });
    return n;
}

ResumenVentasBancas leerVentasBancas(const QString& texto, const ManejadorAgencia& porAgencia)
{
    ResumenVentasBancas r;
    // Keys are views into the codes held by bancasVenta.
    QHash<QStringView, int> indiceBancas;
    int leidas = 0;
    int ultima = -1; // lines come grouped by bank: most find it without a lookup
    porCadaLinea(texto, [&](QStringView linea) {
        QStringView c[9];
        cortarCampos(linea, QLatin1Char(','), c, 9);
        const double venta = leerMonto(c[5]);
        const double comision = leerMonto(c[7]);

        // The hash is asked just when the bank changes, so a bank whose lines are scattered still
        // ends up in one row.
        if (ultima < 0 || r.bancasVenta.at(ultima).codigo != c[0]) {
            ultima = indiceBancas.value(c[0], -1);
            if (ultima < 0) {
                ultima = r.bancasVenta.size();
                r.bancasVenta.append({c[0].toString(), c[1].toString(), 0, 0.0, 0.0, QString()});
                indiceBancas.insert(r.bancasVenta.last().codigo, ultima);
            }
        }
        BancaVenta& b = r.bancasVenta[ultima];
        b.agencias += 1;
        b.ventaBruta += venta;
        b.comision += comision;
        // Built once per bank: the joined text holds at least the dash, so it is never empty
        // afterwards.
        if (b.texto.isEmpty())
            b.texto = unidos(c[0], c[1]);

        // Agencies under the bank's first name share its text.
        const AgenciaVenta a{c[1] == b.nombre ? b.texto : unidos(c[0], c[1]), unidos(c[2], c[3]),
                             venta, comision, leerHoraVenta(c[8])};
        // With a handler, r.agencias stays empty and the caller gets each agency with its
        // position, counted from 0.
        if (porAgencia)
            porAgencia(leidas, a);
        else
            r.agencias.append(a);
        ++leidas;
    });
    for (const BancaVenta& b : qAsConst(r.bancasVenta)) {
        r.totalVenta += b.ventaBruta;
        r.totalComision += b.comision;
    }
    return r;
}
