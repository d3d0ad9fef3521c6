#pragma once

// What a report window last showed, kept as plain data beside the window: printing, PDF
// and CSV are made from it, so no output needs the window's widgets. The view state is
// part of it, because exports promise what the user sees.

#include "exportar/contenidotabla.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class QTableWidget;

// How a table is seen: which columns in which order, how wide, and which rows in which
// order. Without columns every column shows, in order, 100 wide; without `filasElegidas`
// every row shows, in order.
struct VistaTabla {
    QVector<int> columnas; // logical columns shown, in their on-screen order
    QVector<int> anchos;   // the width of each shown column
    bool filasElegidas = false;
    QVector<int> filas; // rows shown, in their on-screen order
};

struct TablaRegistro {
    QStringList encabezados;            // every column, by logical index
    QVector<QVector<CeldaVista>> filas; // every row as the window filled it
    VistaTabla vista;

    void limpiar() { filas.clear(); }
};

// The table as it is seen under its view.
ContenidoTabla contenidoRegistro(const TablaRegistro& tabla);

// The view of an on-screen table whose rows are the record's rows, one for one.
VistaTabla vistaTabla(const QTableWidget* tabla);

// The view of a table whose rows the user may sort: each shown row is found in the record
// by the row number its first cell keeps under the data role `rolFila`.
VistaTabla vistaTabla(const QTableWidget* tabla, int rolFila);

// "Ventas Bancas".
struct RegistroVentasBancas {
    QDate desde;
    QDate hasta;
    QString superBanca; // no line when empty
    TablaRegistro agencias;
    TablaRegistro bancas;
    QString etiquetaVenta;
    QString etiquetaComision;
    CeldaVista totalVenta;
    CeldaVista totalComision;
};

// "Reporte de Ventas Super Banca": seven figures under each table.
struct RegistroReporteX {
    QDate desde;
    QDate hasta;
    QString superBanca;
    QString banca; // the drilled-down bank, "TODAS" or empty for none
    TablaRegistro bancas;
    TablaRegistro detalle;
    QVector<CeldaVista> generales; // under the banks
    QVector<CeldaVista> detalles;  // under the detail
};

// The monitor's summary by number.
struct RegistroResumenNumeros {
    QDate fecha;
    QString sorteo;
    TablaRegistro numeros;
    CeldaVista jugadas;
    CeldaVista ventaBruta;
    CeldaVista comision;
    CeldaVista ventaNeta;
};

// "Bitácora": the filters as typed (trimmed) and the records shown.
struct RegistroBitacoraMostrada {
    QDate desde;
    QDate hasta;
    QString juego;  // "TODOS" when empty
    QString cuenta; // "TODAS" when empty
    TablaRegistro registros;
};

// "Premios por Pagar": agencies with each bank's total row under them, the owed tickets of
// the chosen row under their caption, and the six totals under the agencies.
struct RegistroPremiosPorPagar {
    QDate desde;
    QDate hasta;
    TablaRegistro agencias;
    TablaRegistro tickets;
    QString detalle;             // the caption above the tickets
    QVector<CeldaVista> totales; // won, paid, owed, owed 0-7, 8-30 and over 30 days
};
