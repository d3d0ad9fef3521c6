#pragma once

// Table cells of the monitor. Their alignment is a member, not one more stored value
// per cell; and figures sort by the number they show, not by its text: as text
// "1,500.00" would come before "200.00".

#include <QTableWidgetItem>

class CeldaTexto : public QTableWidgetItem {
public:
    explicit CeldaTexto(const QString& texto, Qt::Alignment alineacion = Qt::Alignment(),
                        int tipo = QTableWidgetItem::UserType);
    QVariant data(int rol) const override;
    QTableWidgetItem* clone() const override { return new CeldaTexto(*this); }

private:
    Qt::Alignment alineacion_;
};

class CeldaNumero : public CeldaTexto {
public:
    static constexpr int tipo = QTableWidgetItem::UserType + 1;

    CeldaNumero(const QString& texto, double valor, Qt::Alignment alineacion);
    double valor() const { return valor_; }
    bool operator<(const QTableWidgetItem& otra) const override;
    QTableWidgetItem* clone() const override { return new CeldaNumero(*this); }

private:
    double valor_;
};

// A text cell of a column sorted by its text, whose rank in text order is known: the
// table sorts it by comparing two integers, in the same order.
class CeldaOrdenada : public CeldaTexto {
public:
    static constexpr int tipo = QTableWidgetItem::UserType + 2;

    CeldaOrdenada(const QString& texto, int rango)
        : CeldaTexto(texto, Qt::Alignment(), tipo), rango_(rango)
    {
    }
    bool operator<(const QTableWidgetItem& otra) const override;
    QTableWidgetItem* clone() const override { return new CeldaOrdenada(*this); }

private:
    int rango_;
};

// A text cell; without an alignment it keeps the default one (left, centred vertically).
inline QTableWidgetItem* celdaTexto(const QString& texto,
                                    Qt::Alignment alineacion = Qt::Alignment())
{
    return new CeldaTexto(texto, alineacion);
}
