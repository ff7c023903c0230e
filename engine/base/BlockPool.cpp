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

// Constant-initialised, so reaching it costs no guard on any thread.
thread_local FreeBlock* freeLists[kClasses] = {};

size_t classOf(size_t size)
{
    return size == 0 ? 0 : (size - 1) / kGranule;
}

FreeBlock* refill(size_t sizeClass)
{
    const size_t blockBytes = (sizeClass + 1) * kGranule;
    const size_t count = kChunkBytes / blockBytes;
    auto* chunk = static_cast<char*>(::operator new(blockBytes * count));
    // The first block goes to the caller; the rest are chained in address order.
    FreeBlock* head = nullptr;
    for (size_t i = count - 1; i > 0; --i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = head;
        head = block;
    }
    freeLists[sizeClass] = head;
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
    freeLists[sizeClass] = block->next;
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
    freed->next = freeLists[sizeClass];
    freeLists[sizeClass] = freed;
}

} // namespace engine
