#!/usr/bin/env bash
# Screenshots of "Premios por Pagar" and of the status bar's sign of running automatic
# cycles for the README, under Xvfb at 1366x768:
#   tests/reportes/capturar_premiosporpagar.sh <build-dir>
# writes docs/capturas/premios_por_pagar.png and docs/capturas/autopremiacion_activa.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
construccion=$(realpath "$1")
exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp -noreset" \
    env -u QT_QPA_PLATFORM "$construccion/tests/reportes/capturas_premiosporpagar" "$repo"
