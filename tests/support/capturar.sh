# Sourced by the tests/*/capturar_*.sh scripts, whose first argument is the build folder:
# sets `repo`, `construccion` and `salida` (docs/capturas), runs the calling script again
# under Xvfb when it has no display of its own yet, and gives `lanzar` and `esperar` for
# the programs that print their state when a picture is ready.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[1]}")/../.." && pwd)
construccion=$(realpath "$1")
salida="$repo/docs/capturas"
mkdir -p "$salida"

if [ -z "${SOLVIRA_CAPTURAS_XVFB:-}" ]; then
    exec env SOLVIRA_CAPTURAS_XVFB=1 xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp -noreset" \
        "$0" "$@"
fi
# A real (virtual) display, not the offscreen platform of the tests.
unset QT_QPA_PLATFORM

registro=
pid=

# lanzar <program> <arguments...>: runs it in the background, its output in $registro.
lanzar() {
    registro=$(mktemp)
    trap 'rm -f "$registro"' EXIT
    "$@" > "$registro" &
    pid=$!
}

# esperar <state>: until the program prints the line, or it ends, or 30 s pass.
esperar() {
    for _ in $(seq 1 300); do
        grep -qx "$1" "$registro" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
