// A temporary folder that is also the game's writable folder for one test, with the save
// data forgotten before and after, so a test can write a save the game's way and reload it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "data/DataSource.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

namespace tooltest {

class ToolFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Other builds on the machine run the same tests at the same time: each run its own folder.
        folder = std::filesystem::temp_directory_path() / ("jubilora-tool-" + std::string(info->test_suite_name()) +
                                                           "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previousWritable = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(folder.string() + "/");
        DataSource::purgeDataSource();
    }
    void TearDown() override
    {
        DataSource::purgeDataSource();
        engine::AutoreleasePool::getInstance()->drain();
        engine::FileUtils::getInstance()->setWritablePath(previousWritable);
        std::filesystem::remove_all(folder);
    }

    std::string pathOf(const std::string& name) const { return (folder / name).string(); }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    /// Forgets the loaded save, as a restart of the game would.
    static void restart()
    {
        DataSource::purgeDataSource();
        engine::AutoreleasePool::getInstance()->drain();
    }

    std::filesystem::path folder;
    std::string previousWritable;
};

} // namespace tooltest
