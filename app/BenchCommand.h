#pragma once
// `heft --headless --bench NAME`: builds a benchmark scene, runs it and prints one JSON line
// of figures (ms per frame, allocations per steady-state frame, peak memory).

#include "bench/scenarios/BenchCatalog.h"

#include <string>

// The exit code: 0 after printing the figures, 2 for an unknown name (the known ones are listed).
int RunBenchCommand(const std::string& name, const heft::bench::BenchOptions& options);
