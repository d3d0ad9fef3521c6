#!/usr/bin/env bash
# Screenshot of "Bitácora" for the README, under Xvfb:
#   tests/reportes/capturar_bitacora.sh <build-dir>
# writes docs/capturas/bitacora.png.
. "$(dirname "$0")/../support/capturar.sh"
exec "$construccion/tests/reportes/capturas_bitacora" "$repo"
