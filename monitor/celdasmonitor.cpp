#include "monitor/celdasmonitor.h"

CeldaNumero::CeldaNumero(const QString& texto, double valor, Qt::Alignment alineacion)
    : QTableWidgetItem(texto, tipo), valor_(valor)
{
    setTextAlignment(alineacion);
}

bool CeldaNumero::operator<(const QTableWidgetItem& otra) const
{
    if (otra.type() == tipo)
        return valor_ < static_cast<const CeldaNumero&>(otra).valor_;
    return QTableWidgetItem::operator<(otra);
}

QTableWidgetItem* celdaTexto(const QString& texto, Qt::Alignment alineacion)
{
    auto* celda = new QTableWidgetItem(texto);
    if (alineacion)
        celda->setTextAlignment(alineacion);
    return celda;
}
