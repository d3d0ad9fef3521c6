#pragma once

// Reading "ventabancas2.php" without any widget: one agency line per non-empty line,
// grouped by bank in the order the banks first appear, and the two grand totals.

#include <QString>
#include <QTime>
#include <QVector>

#include <functional>

// One agency line, with its bank and agency already as shown: code "-" name.
struct AgenciaVenta {
    QString banca;
    QString agencia;
    double ventaBruta = 0.0;
    double comision = 0.0;
    QTime horaUltimaVenta; // invalid when the field does not read as hh:mm:ss
};
Q_DECLARE_TYPEINFO(AgenciaVenta, Q_MOVABLE_TYPE);

struct BancaVenta {
    QString codigo;
    QString nombre; // from the bank's first line
    int agencias = 0;
    double ventaBruta = 0.0;
    double comision = 0.0;
    QString texto; // code "-" name, as shown
};
Q_DECLARE_TYPEINFO(BancaVenta, Q_MOVABLE_TYPE);

struct ResumenVentasBancas {
    QVector<AgenciaVenta> agencias;
    QVector<BancaVenta> bancasVenta;
    double totalVenta = 0.0;
    double totalComision = 0.0;
};

using ManejadorAgencia = std::function<void(int, const AgenciaVenta&)>;

// Lines short of their nine fields are read with the missing ones empty. With a handler,
// each agency line goes to it (with its index) as it is read and `agencias` stays empty,
// so a window can fill its rows without a list of 3,000 lines in between.
ResumenVentasBancas leerVentasBancas(const QString& texto, const ManejadorAgencia& porAgencia = {});
// How many agency lines (non-empty lines) the reply holds.
int contarAgencias(const QString& texto);

// "14:05:09" gives "2:05 pm"; anything that is not hh:mm:ss gives the empty text.
QString textoHoraVenta(const QTime& hora);
QTime leerHoraVenta(QStringView campo);
