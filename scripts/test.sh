#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three times (a
# normal build, one with AddressSanitizer and UndefinedBehaviorSanitizer, and
# one that reaches the preferences file through Qt alone, as where the POSIX
# calls are missing), and runs the benchmarks briefly without judging their
# times.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs="$(nproc)"

echo "== Normal build"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

echo "== Sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKORV_SANITIZE=ON -DKORV_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

echo "== Portable file access build"
cmake -S . -B build-portable -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_PORTABLE_FILES=ON -DKORV_BUILD_BENCH=OFF >/dev/null
cmake --build build-portable -j"$jobs"
(cd build-portable && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

echo "== Benchmarks (brief, not judged)"
for b in build-test/bench/*_bench; do
    [ -x "$b" ] || continue
    QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.05
done
