#pragma once

// The sums of "Premios por Pagar": per bank, over everything, and the owed tickets of
// one agency or bank. Plain figures in, plain figures out.

#include "guiones/guionespremiosporpagar.h"

#include <QString>
#include <QVector>

// The figures of `filas` added up (names and codes left empty).
PremiosAgencia sumarPremios(const QVector<PremiosAgencia>& filas);

// One sum per bank, in the order the banks first appear; the bank's code and name kept.
QVector<PremiosAgencia> totalesPorBanca(const QVector<PremiosAgencia>& filas);

// The tickets of one bank's agency; an empty `agencia` gives the whole bank's, and an
// empty `banca` every ticket.
QVector<TicketPorPagar> ticketsDe(const QVector<TicketPorPagar>& tickets, const QString& banca,
                                  const QString& agencia);
