#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKORV_BUILD_TESTS=OFF -DKORV_BUILD_BENCH=OFF >/dev/null
cmake --build build --target korv -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$(uname)" = Linux ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): the calculator needs a desktop session to show its window." >&2
    exit 1
fi
exec ./build/app/korv
