#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/base/BlockPool.h"

using engine::BlockPool;

namespace {

constexpr size_t kBlockBytes = 48;

struct LiveBlock {
    void* block;
    uint8_t mark;
};

void* allocateMarked(std::vector<LiveBlock>& live, uint8_t mark)
{
    void* block = BlockPool::allocate(kBlockBytes);
    std::memset(block, mark, kBlockBytes);
    live.push_back({block, mark});
    return block;
}

// Every live block is handed out once and still holds what its owner wrote: a freed
// block linked into a live one, or a block given twice, breaks one or the other.
void expectIntact(const std::vector<LiveBlock>& live)
{
    std::set<void*> distinct;
    for (const LiveBlock& entry : live) {
        ASSERT_TRUE(distinct.insert(entry.block).second) << "handed out twice";
        const auto* bytes = static_cast<const uint8_t*>(entry.block);
        ASSERT_TRUE(std::all_of(bytes, bytes + kBlockBytes, [&](uint8_t byte) { return byte == entry.mark; }))
            << "a live block was written by the pool";
    }
}

} // namespace

TEST(BlockPool, BlocksFreedInAnyOrderComeBackOnceEachAndLeaveLiveOnesAlone)
{
    // More blocks than one chunk holds, freed out of order, the list emptied and refilled
    // while other blocks are freed: each step must keep the free list and live blocks apart.
    std::vector<LiveBlock> live;
    for (int i = 0; i < 3000; ++i)
        allocateMarked(live, static_cast<uint8_t>(i % 200 + 1));
    std::vector<LiveBlock> kept;
    for (size_t i = 0; i < live.size(); ++i) {
        if (i % 3 == 0)
            kept.push_back(live[i]);
    }
    for (size_t i = live.size(); i-- > 0;) {
        if (i % 3 != 0)
            BlockPool::deallocate(live[i].block, kBlockBytes);
    }
    live = kept;
    for (int round = 0; round < 3; ++round) {
        // Takes every freed block and more, then gives some back at once.
        for (int i = 0; i < 2500; ++i)
            allocateMarked(live, static_cast<uint8_t>(201 + round));
        expectIntact(live);
        for (size_t i = 0; i < live.size(); i += 2)
            BlockPool::deallocate(live[i].block, kBlockBytes);
        std::vector<LiveBlock> rest;
        for (size_t i = 1; i < live.size(); i += 2)
            rest.push_back(live[i]);
        live = rest;
        BlockPool::deallocate(BlockPool::allocate(kBlockBytes), kBlockBytes);
        expectIntact(live);
    }
    for (const LiveBlock& entry : live)
        BlockPool::deallocate(entry.block, kBlockBytes);
}

TEST(BlockPool, AFreeRightAfterTheListRanOutTouchesNoLiveBlock)
{
    // Two taken, one given back, many times over: the free list runs out again and again,
    // sometimes just before a block is given back.
    std::vector<LiveBlock> live;
    for (int i = 0; i < 20000; ++i) {
        void* given = BlockPool::allocate(kBlockBytes);
        allocateMarked(live, static_cast<uint8_t>(i % 250 + 1));
        BlockPool::deallocate(given, kBlockBytes);
    }
    expectIntact(live);
    for (const LiveBlock& entry : live)
        BlockPool::deallocate(entry.block, kBlockBytes);
}
