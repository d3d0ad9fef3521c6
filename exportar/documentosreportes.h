/*
 * Turns each kind of report record into a DocumentoReporte, the form that pintarDocumento paints
 * on a printer or into a PDF. Records are only read, and `hecho` is stored as the caller gives it,
 * to be the document's time.
 */
#pragma once

// The printed reports, made from what each report window last showed.

#include "exportar/documentoreporte.h"
#include "exportar/registroreporte.h"

DocumentoReporte documentoVentasBancas(const RegistroVentasBancas& registro,
                                       const QDateTime& hecho);
DocumentoReporte documentoReporteX(const RegistroReporteX& registro, const QDateTime& hecho);
DocumentoReporte documentoResumenNumeros(const RegistroResumenNumeros& registro,
                                         const QDateTime& hecho);
DocumentoReporte documentoBitacora(const RegistroBitacoraMostrada& registro,
                                   const QDateTime& hecho);
DocumentoReporte documentoPremiosPorPagar(const RegistroPremiosPorPagar& registro,
                                          const QDateTime& hecho);
