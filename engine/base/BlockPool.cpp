#include "engine/base/BlockPool.h"

#include <new>

// Under the address and thread sanitizers every block comes from the heap, so that a use
// after free of an engine object is still caught and a reused block is still a new object.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ENGINE_BLOCK_POOL_ENABLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ENGINE_BLOCK_POOL_ENABLED 0
#endif
#endif
#ifndef ENGINE_BLOCK_POOL_ENABLED
#define ENGINE_BLOCK_POOL_ENABLED 1
#endif

namespace engine {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = BlockPool::kLargestBlock / kGranule;
constexpr size_t kChunkBytes = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Freed blocks queue up at the tail and are reused from the head, in the order they were
// freed: a tree is freed in about the order it was made, so the next tree is laid out as
// the last one was instead of backwards and shuffled, and walking a large one stays close
// to the cache. Constant-initialised, so reaching them costs no guard on any thread.
thread_local FreeBlock* freeLists[kClasses] = {};
thread_local FreeBlock* freeTails[kClasses] = {};

size_t classOf(size_t size)
{
    return size == 0 ? 0 : (size - 1) / kGranule;
}

FreeBlock* refill(size_t sizeClass)
{
    const size_t blockBytes = (sizeClass + 1) * kGranule;
    const size_t count = kChunkBytes / blockBytes;
    auto* chunk = static_cast<char*>(::operator new(blockBytes* count));
    // The first block goes to the caller; the rest are chained in address order.
    FreeBlock* head = nullptr;
    for (size_t i = count - 1; i > 0; --i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = head;
        head = block;
    }
    freeLists[sizeClass] = head;
    freeTails[sizeClass] = head ? reinterpret_cast<FreeBlock*>(chunk + (count - 1) * blockBytes) : nullptr;
    return reinterpret_cast<FreeBlock*>(chunk);
}

} // namespace

void* BlockPool::allocate(size_t size)
{
    if (!ENGINE_BLOCK_POOL_ENABLED || size > kLargestBlock)
        return ::operator new(size);
    size_t sizeClass = classOf(size);
    FreeBlock* block = freeLists[sizeClass];
    if (!block)
        return refill(sizeClass);
    FreeBlock* next = block->next;
    freeLists[sizeClass] = next;
    if (!next)
        freeTails[sizeClass] = nullptr;
    // The next block was freed long ago and is likely out of the cache; its link is read on
    // the next allocation, so it is fetched now.
    __builtin_prefetch(next, 1);
    return block;
}

void BlockPool::deallocate(void* block, size_t size)
{
    if (!block)
        return;
    if (!ENGINE_BLOCK_POOL_ENABLED || size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    size_t sizeClass = classOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = nullptr;
    if (freeTails[sizeClass])
        freeTails[sizeClass]->next = freed;
    else
        freeLists[sizeClass] = freed;
    freeTails[sizeClass] = freed;
}

} // namespace engine
