/*
 * Adds up prize rows, overall or per banca, and filters tickets. Both totals go through sumar, so
 * a new amount has to be added there to reach them. The input lists are left untouched and results
 * are returned as new values.
 */
#include "reportes/cuentaspremios.h"

#include <algorithm>

namespace {

void sumar(PremiosAgencia* a, const PremiosAgencia& f)
{
    a->tickets += f.tickets;
    a->ganado += f.ganado;
    a->pagado += f.pagado;
    a->porPagar += f.porPagar;
    a->hasta7 += f.hasta7;
    a->hasta30 += f.hasta30;
    a->mas30 += f.mas30;
}

} // namespace

PremiosAgencia sumarPremios(const QVector<PremiosAgencia>& filas)
{
    PremiosAgencia total;
    for (const PremiosAgencia& f : filas)
        sumar(&total, f);
    return total;
}

QVector<PremiosAgencia> totalesPorBanca(const QVector<PremiosAgencia>& filas)
{
    // Totals keep the order in which each banca first appears: rows of bancas 2, 1, 2 give two
    // totals, 2 then 1.
    QVector<PremiosAgencia> bancas;
    for (const PremiosAgencia& f : filas) {
        auto i = std::find_if(bancas.begin(), bancas.end(),
                              [&f](const PremiosAgencia& b) { return b.banca == f.banca; });
        if (i == bancas.end()) {
            PremiosAgencia b;
            b.banca = f.banca;
            b.nombreBanca = f.nombreBanca;
            bancas << b;
            // Appending can reallocate the vector and invalidate iterators, so i is taken again.
            i = bancas.end() - 1;
        }
        sumar(&*i, f);
    }
    return bancas;
}

QVector<TicketPorPagar> ticketsDe(const QVector<TicketPorPagar>& tickets, const QString& banca,
                                  const QString& agencia)
{
    QVector<TicketPorPagar> r;
    for (const TicketPorPagar& t : tickets)
        if ((banca.isEmpty() || t.banca == banca) && (agencia.isEmpty() || t.agencia == agencia))
            r << t;
    return r;
}
