#pragma once

// Exporting and printing for a report window that shows its record in two tables: each
// table's CSV is its own part of the record, and printing makes the whole record's
// document, both from what the window last showed.

#include "exportar/impresionventanas.h"
#include "exportar/menutablas.h"
#include "exportar/registroreporte.h"

#include <QDateTime>

#include <functional>

template <typename Registro>
void instalarSalidasRegistro(QWidget* ventana, QTableView* primera,
                             TablaRegistro Registro::*partePrimera, QTableView* segunda,
                             TablaRegistro Registro::*parteSegunda,
                             std::function<Registro()> mostrado,
                             DocumentoReporte (*documento)(const Registro&, const QDateTime&))
{
    instalarExportacion(ventana, [=](const QTableView* t) {
        const Registro r = mostrado();
        return contenidoRegistro(t == primera ? r.*partePrimera : r.*parteSegunda);
    });
    instalarImpresion(ventana, {primera, segunda},
                      [=] { return documento(mostrado(), QDateTime::currentDateTime()); });
}
