#pragma once
// Counts calls of the global operator new in this test program (HeapCounter.cpp replaces it), so
// tests can check that a warm path allocates nothing.

namespace heft::test {

long HeapCalls();

} // namespace heft::test
