#!/usr/bin/env bash
# Screenshots of the sales monitor for the README, under Xvfb:
#   tests/monitor/capturar_monitor.sh <build-dir>
# writes docs/capturas/monitor_resumen.png, monitor_bancas.png and the live mode's
# monitor_vivo.png, monitor_vivo_progreso.png and monitor_vivo_caido.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
construccion=$(realpath "$1")
herramienta="$construccion/tests/monitor/capturas_monitor"
salida="$repo/docs/capturas"
mkdir -p "$salida"

if [ -z "${DISPLAY_MONITOR:-}" ]; then
    exec env DISPLAY_MONITOR=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

registro=$(mktemp)
trap 'rm -f "$registro"' EXIT
env -u QT_QPA_PLATFORM "$herramienta" "$repo" > "$registro" 2>/dev/null &
pid=$!

esperar() { # $1: state the tool prints once it is on screen
    for _ in $(seq 1 300); do
        grep -qx "$1" "$registro" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

esperar resumen
sleep 0.5
import -window root -crop 1024x759+0+0 +repage "$salida/monitor_resumen.png"
esperar bancas
sleep 0.5
import -window root -crop 1280x1024+0+0 +repage "$salida/monitor_bancas.png"
for estado in vivo progreso caido; do
    esperar "$estado"
    sleep 0.5
    nombre=monitor_vivo_$estado
    [ "$estado" = vivo ] && nombre=monitor_vivo
    import -window root -crop 1024x759+0+0 +repage "$salida/$nombre.png"
done
wait "$pid"
echo "$salida/monitor_resumen.png $salida/monitor_bancas.png $salida/monitor_vivo*.png"
