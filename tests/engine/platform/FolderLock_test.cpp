#include <gtest/gtest.h>

#include <cstdio>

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

// Saves go by path: once the locked folder is renamed away and another made in its place,
// the path names a folder a second game may lock, and this game must not save there.
TEST(FolderLock, AFolderRenamedAwayAndMadeAgainIsNoLongerTheLockedOne)
{
    TemporaryFolder parent;
    const std::string folder = parent.path + "data";
    parent.write("data/userdata.bin", "x");
    FolderLock lock;
    ASSERT_EQ(lock.lock(folder), FolderLock::Result::Locked);
    EXPECT_TRUE(lock.holds(folder));
    ASSERT_EQ(std::rename(folder.c_str(), (parent.path + "moved").c_str()), 0);
    parent.write("data/userdata.bin", "y");
    EXPECT_FALSE(lock.holds(folder));
    FolderLock second;
    EXPECT_EQ(second.lock(folder), FolderLock::Result::Locked) << "the new folder is free to another game";
    EXPECT_TRUE(lock.holds(parent.path + "moved"));
}
