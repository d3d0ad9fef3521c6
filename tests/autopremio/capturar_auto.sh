#!/usr/bin/env bash
# Screenshot of the automatic awarding dialog for the README, under Xvfb:
#   tests/autopremio/capturar_auto.sh <build-dir>
# writes docs/capturas/autopremio.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
construccion=$(realpath "$1")
mkdir -p "$repo/docs/capturas"
exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" env -u QT_QPA_PLATFORM \
    "$construccion/tests/autopremio/capturas_auto" "$repo" "$repo/docs/capturas/autopremio.png"
