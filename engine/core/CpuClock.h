#pragma once
// The CPU time the calling thread has used, in seconds: what a frame costs on a shared machine,
// where wall time also counts the moments another process had the core. Falls back to a steady
// wall clock where the platform has no per-thread CPU clock (the browser).

namespace heft {

double ThreadCpuSeconds();

} // namespace heft
