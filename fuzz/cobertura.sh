#!/usr/bin/env bash
# Line coverage of each target's readers by its saved corpus. Needs a clang build of the
# replay drivers with coverage mapping:
#   cmake -S . -B build-cov -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
#     -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
#     -DSOLVIRA_SERVIDOR=OFF -DBUILD_TESTING=OFF
#   cmake --build build-cov --target <the fuzz_* targets>
#   fuzz/cobertura.sh build-cov
set -euo pipefail
cd "$(dirname "$0")/.."
construccion="${1:-build-cov}"
temporal="$(mktemp -d)"
trap 'rm -rf "$temporal"' EXIT

# target: the reader functions it runs
declare -A lectores=(
  [respuestas]="textoRespuesta lineasRespuesta lineasIniciales lineasNoVacias camposLinea seccionesRespuesta campo"
  [login]="leerRespuestaLogin"
  [reloj]="leerRelojServidor horaParpadeante"
  [servidor]="primeraLineaDe baseServidor"
  [tema]="primeraLineaDe filaDeTema recursoDeTema cargarEstilo"
  [premios_lista]="leerListaPremiar juegoPermitido buscarNombreAnimal validarNumero resultadoEnTabla"
  [premios_resultados]="leerResultados buscarNombreAnimal resultadoEnTabla numeroDeResultado"
  [premios_calculo]="leerPremios leerMonto totalPremios formatoNumero"
  [premios_accion]="leerRespuestaAccion"
  [monitor_referencia]="leerBancasActivas leerAgenciasMonitor leerSorteosMonitor leerResultadosDia leerMonto ReferenciaMonitor::ponerBancas ReferenciaMonitor::ponerAgencias ReferenciaMonitor::ponerAnimales ReferenciaMonitor::ponerResultados ReferenciaMonitor::animalesDe"
  [monitor_ventas]="pasarVentas horaVenta sumarRedondeado cifrasEleccion"
  [auto_listas]="leerSorteosAuto leerResultadosAuto nombreScriptValido juegoConScript colaDeScripts pasoCola marcarPendientes textoSorteoResultado textoResultado textoHoraCalculo yaPremiado"
  [auto_archivo]="consumirArchivo lineasVigentes premiacionesDe consultaAutopremiar premioAceptado yaPremiado"
  [reportes_bancas]="leerVentasBancas contarAgencias leerHoraVenta textoHoraVenta leerMonto"
  [reportes_x]="leerReporteVentas ReporteVentas::leerPorcentajes ReporteVentas::leerVentas ReporteVentas::nombreJuego ReporteVentas::porcentaje ReporteVentas::lineasDeBanca figurasVenta leerMonto"
)

for t in respuestas login reloj servidor tema premios_lista premios_resultados premios_calculo \
  premios_accion monitor_referencia monitor_ventas auto_listas auto_archivo reportes_bancas \
  reportes_x; do
  binario="$construccion/fuzz/fuzz_$t"
  LLVM_PROFILE_FILE="$temporal/$t.profraw" "$binario" "fuzz/corpus/$t" > /dev/null 2>&1
  llvm-profdata-14 merge -o "$temporal/$t.profdata" "$temporal/$t.profraw"
  echo "== $t ($(ls "fuzz/corpus/$t" | wc -l) inputs)"
  llvm-cov-14 report -show-functions "$binario" -instr-profile="$temporal/$t.profdata" \
    core login premios themes monitor autopremio reportes 2> /dev/null | c++filt |
    awk -v lista="${lectores[$t]}" '
      BEGIN { n = split(lista, l, " "); for (i = 1; i <= n; i++) quiero[l[i]] = 1 }
      {
        nombre = $1; sub(/\(.*/, "", nombre)
        if (nombre in quiero && !(nombre in visto)) {
          visto[nombre] = 1
          # columns from the end: Branch cover, miss, count, Line cover, miss, count
          ramas = $(NF-2) == 0 ? "-" : $NF
          printf "  %-20s lines %s  branches %s\n", nombre, $(NF-3), ramas
        }
      }'
done
