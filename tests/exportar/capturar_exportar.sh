#!/usr/bin/env bash
# Screenshots of the liability chart and of a PDF page for the README, under Xvfb:
#   tests/exportar/capturar_exportar.sh <build-dir>
# writes docs/capturas/riesgo_numero.png and docs/capturas/reporte_pdf.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
construccion=$(realpath "$1")
exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" \
    env -u QT_QPA_PLATFORM "$construccion/tests/exportar/capturas_exportar" "$repo"
