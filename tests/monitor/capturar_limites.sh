#!/usr/bin/env bash
# Screenshots of the liability limits for the README, under Xvfb:
#   tests/monitor/capturar_limites.sh <build-dir>
# writes docs/capturas/monitor_limites.png and docs/capturas/limites.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
construccion=$(realpath "$1")
herramienta="$construccion/tests/monitor/capturas_limites"
salida="$repo/docs/capturas"
mkdir -p "$salida"

if [ -z "${DISPLAY_LIMITES:-}" ]; then
    exec env DISPLAY_LIMITES=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$0" "$@"
fi

registro=$(mktemp)
trap 'rm -f "$registro"' EXIT
env -u QT_QPA_PLATFORM "$herramienta" "$repo" > "$registro" 2>/dev/null &
pid=$!

esperar() { # $1: state the tool prints once it is on screen
    for _ in $(seq 1 900); do
        grep -qx "$1" "$registro" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

esperar monitor
sleep 0.5
import -window root -crop 1280x760+0+0 +repage "$salida/monitor_limites.png"
esperar limites
sleep 0.5
import -window root -crop 560x460+100+100 +repage "$salida/limites.png"
wait "$pid"
echo "$salida/monitor_limites.png $salida/limites.png"
