#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice at once: the normal build in
# ./build, and an AddressSanitizer + UBSan build in ./build-asan, which also replays every
# fuzz corpus under the sanitizers. Arguments go to both ctest runs (say, -R tst_login).
# SOLVIRA_SIN_SANITIZADORES=1 runs the normal suite alone.
set -euo pipefail
cd "$(dirname "$0")"
./instalar.sh --pruebas
export QT_QPA_PLATFORM=offscreen
trabajos="${SOLVIRA_TRABAJOS:-$(nproc)}"
inicio=$(date +%s)

if [ "${SOLVIRA_SIN_SANITIZADORES:-0}" = "1" ]; then
  exec ctest --test-dir build --output-on-failure -j "$trabajos" "$@"
fi

# The sanitizer build compiles while the normal suite runs.
(
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLVIRA_SANITIZE=ON \
    > build-asan.log 2>&1 &&
    cmake --build build-asan -j "$trabajos" >> build-asan.log 2>&1
) &
compilacion=$!

estado=0
ctest --test-dir build --output-on-failure -j "$trabajos" "$@" || estado=1
echo "Normal suite: $(($(date +%s) - inicio)) s since the start"

if ! wait "$compilacion"; then
  tail -n 60 build-asan.log
  exit 1
fi
ctest --test-dir build-asan --output-on-failure -j "$trabajos" "$@" || estado=1
echo "Sanitizer suite: $(($(date +%s) - inicio)) s since the start"
exit "$estado"
