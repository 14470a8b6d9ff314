#pragma once
// What every benchmark program does: Google Benchmark's runs first (its command-line options
// apply to them), then the program's own figure, measured in the terms its target is stated in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "bench/BenchFigure.h"

namespace bench {

/// How long a number of runs took, all together.
struct Timing {
    double ms = 0;
    int runs = 0;

    double msPerRun() const { return ms / runs; }
    double perSecond() const { return runs * 1000.0 / ms; }
};

/// Times `runs` calls of `body(i)`, i counting from 0, on the wall clock.
template <class Body>
Timing timed(int runs, Body&& body) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) body(i);
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), runs};
}

/// As timed, in the process's CPU time, for work that other processes' load must not stretch.
template <class Body>
Timing cpuTimed(int runs, Body&& body) {
    const std::clock_t t0 = std::clock();
    for (int i = 0; i < runs; ++i) body(i);
    return {1000.0 * double(std::clock() - t0) / CLOCKS_PER_SEC, runs};
}

/// The program's main: the registered benchmarks, then `figure`, whose exit code it returns.
template <class Figure>
int run(int argc, char** argv, Figure&& figure) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return figure();
}

}  // namespace bench
