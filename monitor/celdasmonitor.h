#pragma once

// Table cells of the monitor that sort by the figure they show, not by its text: as
// text "1,500.00" would come before "200.00".

#include <QTableWidgetItem>

class CeldaNumero : public QTableWidgetItem {
public:
    static constexpr int tipo = QTableWidgetItem::UserType + 1;

    CeldaNumero(const QString& texto, double valor, Qt::Alignment alineacion);
    double valor() const { return valor_; }
    bool operator<(const QTableWidgetItem& otra) const override;
    QTableWidgetItem* clone() const override { return new CeldaNumero(*this); }

private:
    double valor_;
};

// A plain text cell with its alignment.
// Without an alignment the cell keeps the default one (left, centred vertically).
QTableWidgetItem* celdaTexto(const QString& texto, Qt::Alignment alineacion = Qt::Alignment());
