#!/usr/bin/env bash
# Screenshot of "Bitácora" for the README, under Xvfb:
#   tests/reportes/capturar_bitacora.sh <build-dir>
# writes docs/capturas/bitacora.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
construccion=$(realpath "$1")
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    env -u QT_QPA_PLATFORM "$construccion/tests/reportes/capturas_bitacora" "$repo"
