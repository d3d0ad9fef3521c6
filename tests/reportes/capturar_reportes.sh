#!/usr/bin/env bash
# Screenshots of both sales reports for the README, under Xvfb:
#   tests/reportes/capturar_reportes.sh <build-dir>
# writes docs/capturas/reporte_*.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
construccion=$(realpath "$1")
exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" \
    env -u QT_QPA_PLATFORM "$construccion/tests/reportes/capturas_reportes" "$repo"
