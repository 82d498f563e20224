#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by the whole program so far: the benchmarks replace the global
// allocation functions to count them.
uint64_t HeapAllocations();

}  // namespace bench
