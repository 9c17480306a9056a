#pragma once

namespace engine {

// Under a limit of address space (ulimit -v), each thread's own heap would take 64 MiB of it before
// its first use, and a game of some sixty threads, most of them its software GPU's, would run out
// of it: the heap keeps to kHeapArenas (see docs/performance.md). A fault there, as in a library
// that has found no memory, then says so rather than end with no word. Without a limit nothing
// changes. First thing in main, before any thread starts.
void KeepWithinAddressLimit();
constexpr int kHeapArenas = 4;

}  // namespace engine
