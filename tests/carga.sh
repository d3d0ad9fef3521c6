#!/usr/bin/env bash
# Runs the whole suite on a loaded machine: ctest and every test it starts are pinned to a
# few CPUs that busy loops share, so each test gets about a quarter of a CPU. Every test
# must pass here too. With "asan" it runs the sanitizer build's suite (build-asan).
# Other arguments go to ctest (say, -R tst_login). CARGA_CPUS picks the CPUs (default 0,1).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
if [ "${1:-}" = "asan" ]; then
  dir=build-asan
  shift
fi
cpus="${CARGA_CPUS:-0,1}"
ncpus=$(echo "$cpus" | tr ',' '\n' | wc -l)
# Tests at once and busy loops: together four times the CPUs, so a quarter CPU each.
trabajos=$((ncpus * 2))
bucles=$((ncpus * 2))
export QT_QPA_PLATFORM=offscreen

pids=()
parar() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
}
trap parar EXIT
for _ in $(seq "$bucles"); do
  taskset -c "$cpus" sh -c 'while :; do :; done' &
  pids+=($!)
done

inicio=$(date +%s)
estado=0
taskset -c "$cpus" ctest --test-dir "$dir" --output-on-failure -j "$trabajos" "$@" || estado=1
echo "Suite in $dir on CPUs $cpus ($trabajos tests, $bucles busy loops): $(($(date +%s) - inicio)) s"
exit "$estado"
