#pragma once
// Counts the heap allocations made through operator new, so that a benchmark can
// report allocations per executed line.

#include <cstddef>

namespace tavrix::bench {
std::size_t AllocationCount();
} // namespace tavrix::bench
