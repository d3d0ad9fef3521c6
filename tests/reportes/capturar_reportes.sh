#!/usr/bin/env bash
# Screenshots of both sales reports for the README, under Xvfb:
#   tests/reportes/capturar_reportes.sh <build-dir>
# writes docs/capturas/reporte_*.png.
. "$(dirname "$0")/../support/capturar.sh"
exec "$construccion/tests/reportes/capturas_reportes" "$repo"
