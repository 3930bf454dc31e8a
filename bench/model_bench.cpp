// Placeholder until the model benchmark is written.
#include <benchmark/benchmark.h>
BENCHMARK_MAIN();
