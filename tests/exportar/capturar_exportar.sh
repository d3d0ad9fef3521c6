#!/usr/bin/env bash
# Screenshots of the liability chart and of a PDF page for the README, under Xvfb:
#   tests/exportar/capturar_exportar.sh <build-dir>
# writes docs/capturas/riesgo_numero.png and docs/capturas/reporte_pdf.png.
. "$(dirname "$0")/../support/capturar.sh"
exec "$construccion/tests/exportar/capturas_exportar" "$repo"
