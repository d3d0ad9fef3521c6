#!/usr/bin/env bash
# Screenshot of the automatic awarding dialog for the README, under Xvfb:
#   tests/autopremio/capturar_auto.sh <build-dir>
# writes docs/capturas/autopremio.png.
. "$(dirname "$0")/../support/capturar.sh"
exec "$construccion/tests/autopremio/capturas_auto" "$repo" "$salida/autopremio.png"
