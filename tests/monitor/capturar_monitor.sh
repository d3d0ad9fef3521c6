#!/usr/bin/env bash
# Screenshots of the sales monitor for the README, under Xvfb:
#   tests/monitor/capturar_monitor.sh <build-dir>
# writes docs/capturas/monitor_resumen.png, monitor_bancas.png and the live mode's
# monitor_vivo.png, monitor_vivo_progreso.png and monitor_vivo_caido.png.
. "$(dirname "$0")/../support/capturar.sh"
lanzar "$construccion/tests/monitor/capturas_monitor" "$repo" 2>/dev/null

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
