#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKORV_BUILD_TESTS=OFF -DKORV_BUILD_BENCH=OFF >/dev/null
cmake --build build --target korv -j"$(nproc)"

exec ./build/app/korv
