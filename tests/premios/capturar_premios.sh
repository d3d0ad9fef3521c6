#!/usr/bin/env bash
# Screenshots of the prize dialog for the README, under Xvfb:
#   tests/premios/capturar_premios.sh <build-dir>
# writes docs/capturas/premios_calculo.png and docs/capturas/premios_confirmacion.png.
. "$(dirname "$0")/../support/capturar.sh"
lanzar "$construccion/tests/premios/capturas_premios" "$repo"

esperar calculo
sleep 0.5
import -window root -crop 1020x700+0+0 +repage "$salida/premios_calculo.png"
esperar confirmacion
sleep 0.5
import -window root -crop 1020x700+0+0 +repage "$salida/premios_confirmacion.png"
wait "$pid"
echo "$salida/premios_calculo.png $salida/premios_confirmacion.png"
