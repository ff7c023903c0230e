/*
 * Locks a temporary folder through several FolderLock objects in one process to check who holds
 * it, how a move hands the hold over and how a missing folder is reported.
 */
#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "engine/base/Log.h"
#include "engine/platform/FolderLock.h"

using engine::FolderLock;

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    TemporaryFolder folder;
    FolderLock first;
    ASSERT_EQ(first.lock(folder.path), FolderLock::Result::Locked);
    EXPECT_TRUE(first.isLocked());
    {
        // Third's refusal below also shows that the end of this refused object left first's hold
        // in place.
        FolderLock second;
        EXPECT_EQ(second.lock(folder.path), FolderLock::Result::InUse);
        EXPECT_FALSE(second.isLocked());
    }
    FolderLock moved = std::move(first);
    FolderLock third;
    EXPECT_EQ(third.lock(folder.path), FolderLock::Result::InUse) << "the lock moves with the object";
    moved.unlock();
    EXPECT_EQ(third.lock(folder.path), FolderLock::Result::Locked);
}

TEST(FolderLock, AMissingFolderCannotBeLocked)
{
    TemporaryFolder folder;
    engine::LogCapture log;
    FolderLock lock;
    EXPECT_EQ(lock.lock(folder.path + "missing"), FolderLock::Result::Failed);
    EXPECT_EQ(log.getLines().size(), 1u);
    EXPECT_FALSE(lock.isLocked());
}
