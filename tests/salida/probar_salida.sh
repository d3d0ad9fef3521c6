#!/usr/bin/env bash
# Exit status of the real console binary, driven under Xvfb with xdotool:
#   probar_salida.sh <solvira> <servidorfijo> [carpeta-de-capturas]
# Run it inside xvfb-run. With a third argument it also leaves screenshots there.
set -u
# The binary must open real X windows, whatever platform the test run chose.
unset QT_QPA_PLATFORM
consola=$(realpath "$1")
fijo=$(realpath "$2")
capturas=${3:-}
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"; [ -n "${pid_srv:-}" ] && kill "$pid_srv" 2>/dev/null' EXIT
fallos=0
pasadas=0

printf '1\nSuper Banca Central\nX\nroot\nroot\n\nSB1\n1,2\n' > "$trabajo/root.txt"
printf '1\nBanca sin acceso\n\n11\n1\n\nSB1\n1\n' > "$trabajo/sinx.txt"
printf '2026-12-18\n\n\n\n10:30:00\n' > "$trabajo/hora.txt"

servidor() { # $1: login reply file
    [ -n "${pid_srv:-}" ] && kill "$pid_srv" 2>/dev/null && wait "$pid_srv" 2>/dev/null
    rm -f "$trabajo/srv.out"
    mkfifo "$trabajo/srv.in"
    "$fijo" validarUser.php="$1" datetime.php="$trabajo/hora.txt" < "$trabajo/srv.in" > "$trabajo/srv.out" &
    pid_srv=$!
    exec 4> "$trabajo/srv.in"
    rm -f "$trabajo/srv.in"
    for _ in $(seq 1 50); do
        [ -s "$trabajo/srv.out" ] && break
        sleep 0.1
    done
    head -n 1 "$trabajo/srv.out" > "$trabajo/Solvira.svr"
}

# Window-relative centres of the login buttons (fixed-size form).
clic() { # $1 window, $2 x, $3 y
    xdotool mousemove --window "$1" --sync "$2" "$3" click 1
}

esperar_salida() { # $1 pid; leaves the exit status, or "colgado", in $estado
    for _ in $(seq 1 100); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            estado=$?
            return
        fi
        sleep 0.1
    done
    kill "$1"
    estado=colgado
}

caso() { # $1 name, $2 expected status, $3 actual
    if [ "$3" = "$2" ]; then
        pasadas=$((pasadas + 1))
        echo "PASS: $1"
    else
        fallos=$((fallos + 1))
        echo "FAIL: $1: expected status $2, got $3"
    fi
}

abrir() { # starts the console in the work dir; sets pid and win
    (cd "$trabajo" && exec "$consola") > "$trabajo/salida.log" 2>&1 &
    pid=$!
    win=$(timeout 20 xdotool search --all --sync --pid "$pid" --name '^Iniciar Sesi' | head -n 1)
    sleep 0.3
}

escribir_credenciales() {
    xdotool windowfocus --sync "$win"
    xdotool type --delay 20 operador
    xdotool key Return
    xdotool type --delay 20 secreta1
}

# Screenshots want a window manager, so that the main window really is maximised.
if [ -n "$capturas" ] && command -v openbox >/dev/null; then
    openbox > /dev/null 2>&1 &
    sleep 1
fi

servidor "$trabajo/root.txt"

abrir
[ -n "$capturas" ] && import -window root "$capturas/login.png"
clic "$win" 280 345
esperar_salida $pid
caso "Salir en el dialogo" 1 "$estado"

abrir
xdotool windowfocus --sync "$win" key Escape
esperar_salida $pid
caso "dialogo cerrado con Escape" 1 "$estado"

servidor "$trabajo/sinx.txt"
abrir
escribir_credenciales
clic "$win" 280 290
esperar_salida $pid
caso "cuenta sin acceso" 1 "$estado"

servidor "$trabajo/root.txt"
abrir
escribir_credenciales
clic "$win" 280 290
main=$(timeout 20 xdotool search --all --sync --pid "$pid" --name '^Solvira Super Usuario$' | head -n 1)
if [ -n "$main" ]; then
    sleep 1.5
    [ -n "$capturas" ] && import -window root "$capturas/principal.png"
    xdotool windowfocus --sync "$main" key ctrl+s
    esperar_salida $pid
caso "Salir del menu" 1 "$estado"
else
    kill $pid
    caso "ventana principal" abierta nunca
fi

if grep -q 'secreta1' "$trabajo/salida.log"; then
    fallos=$((fallos + 1))
    echo "FAIL: the password reached the output"
fi

echo "$pasadas passed, $fallos failed"
[ "$fallos" -eq 0 ]
