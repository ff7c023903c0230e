// BlockPool: the memory of small engine objects. Value trees (a parsed save file, a
// property list) are thousands of objects of a few sizes made and freed together, which
// the general heap serves poorly; here each size class keeps its freed blocks in a list
// of its own and carves new ones from larger chunks. The lists belong to the thread that
// frees, so no lock is taken, and hand blocks out again in the order they were freed; a
// block may be freed on another thread than the one that made it. Chunks are kept for the
// life of the process.
#pragma once

#include <cstddef>

namespace engine {

class BlockPool {
public:
    /// Blocks up to this many bytes come from the pool; larger ones from the heap.
    static constexpr size_t kLargestBlock = 256;

    /// Never null (the heap's failure ends the process, as operator new does).
    static void* allocate(size_t size);
    /// size must be the one given to allocate.
    static void deallocate(void* block, size_t size);

    BlockPool() = delete;
};

} // namespace engine
