#!/usr/bin/env bash
# Screenshots of the prize dialog for the README, under Xvfb:
#   tests/premios/capturar_premios.sh <build-dir>
# writes docs/capturas/premios_calculo.png and docs/capturas/premios_confirmacion.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
construccion=$(realpath "$1")
herramienta="$construccion/tests/premios/capturas_premios"
salida="$repo/docs/capturas"
mkdir -p "$salida"

if [ -z "${DISPLAY_PREMIOS:-}" ]; then
    exec env DISPLAY_PREMIOS=1 xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" "$0" "$@"
fi

registro=$(mktemp)
trap 'rm -f "$registro"' EXIT
env -u QT_QPA_PLATFORM "$herramienta" "$repo" > "$registro" &
pid=$!

esperar() { # $1: state the tool prints once it is on screen
    for _ in $(seq 1 300); do
        grep -qx "$1" "$registro" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

esperar calculo
sleep 0.5
import -window root -crop 1020x700+0+0 +repage "$salida/premios_calculo.png"
esperar confirmacion
sleep 0.5
import -window root -crop 1020x700+0+0 +repage "$salida/premios_confirmacion.png"
wait "$pid"
echo "$salida/premios_calculo.png $salida/premios_confirmacion.png"
