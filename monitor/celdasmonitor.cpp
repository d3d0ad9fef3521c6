/*
 * Gives the monitor's cells their alignment and sort order. The item type serves as a tag: when
 * the other cell carries the same one, the static_cast is valid and numbers are compared; a mixed
 * pair falls back to the base comparison.
 */
#include "monitor/celdasmonitor.h"

CeldaTexto::CeldaTexto(const QString& texto, Qt::Alignment alineacion, int tipo)
    : QTableWidgetItem(texto, tipo), alineacion_(alineacion)
{
}

QVariant CeldaTexto::data(int rol) const
{
    if (rol == Qt::TextAlignmentRole && alineacion_)
        return int(alineacion_);
    return QTableWidgetItem::data(rol);
}

CeldaNumero::CeldaNumero(const QString& texto, double valor, Qt::Alignment alineacion)
    : CeldaTexto(texto, alineacion, tipo), valor_(valor)
{
}

bool CeldaNumero::operator<(const QTableWidgetItem& otra) const
{
    if (otra.type() == tipo)
        return valor_ < static_cast<const CeldaNumero&>(otra).valor_;
    return QTableWidgetItem::operator<(otra);
}

bool CeldaOrdenada::operator<(const QTableWidgetItem& otra) const
{
    if (otra.type() == tipo)
        return rango_ < static_cast<const CeldaOrdenada&>(otra).rango_;
    return QTableWidgetItem::operator<(otra);
}
