/*
 * Exercises the shared FileUtils on real files: lookup through search paths, whole reads, and
 * writes that either replace a file completely or leave it alone. The fixture sends resource
 * lookups to res and relative writes to save inside its own temporary folder, then restores the
 * singleton's settings, since they would otherwise carry over into later tests. LogCapture counts
 * the lines logged, which separates calls that merely ask about a file from calls that fail.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TemporaryFolder.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

// Points the shared FileUtils at a fresh folder and puts its settings back afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old settings are read before anything is changed, as TearDown() has nothing else to
        // restore them from.
        files = FileUtils::getInstance();
        savedRoot = files->getResourceRoot();
        savedPaths = files->getSearchPaths();
        savedWritable = files->getWritablePath();
        // Given without a closing slash on purpose for the tests: getResourceRoot() and
        // getWritablePath() are expected to return the folder with one added.
        files->setResourceRoot(folder.path + "res");
        files->setSearchPaths({});
        files->setWritablePath(folder.path + "save");
        files->createDirectory(folder.path + "save");
    }
    void TearDown() override
    {
        files->setResourceRoot(savedRoot);
        files->setSearchPaths(savedPaths);
        files->setWritablePath(savedWritable);
    }

    // A member of the fixture, so it outlives TearDown(): the settings stop pointing at the folder
    // before it is destroyed.
    TemporaryFolder folder;
    FileUtils* files = nullptr;
    std::string savedRoot, savedWritable;
    std::vector<std::string> savedPaths;
};

} // namespace

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsInOrderThenTheRoot)
{
    folder.write("res/a.txt", "root");
    folder.write("res/480x800/a.txt", "480");
    folder.write("res/Sound/a.txt", "sound");
    folder.write("res/Sound/b.txt", "sound b");
    folder.write("elsewhere/c.txt", "absolute");

    // Relative entries are looked up below the resource root and absolute ones are taken as they
    // are. The first match wins, so a.txt comes from 480x800 although Sound and the root have one
    // too.
    files->setSearchPaths({"480x800", "Sound", folder.path + "elsewhere"});
    EXPECT_EQ(files->fullPathForFilename("a.txt"), folder.path + "res/480x800/a.txt");
    EXPECT_EQ(files->getStringFromFile("b.txt"), "sound b");
    EXPECT_EQ(files->getStringFromFile("c.txt"), "absolute");

    // "Sound" is already second in the list. Adding it with true puts it ahead of 480x800, so
    // a.txt now comes from there.
    files->addSearchPath("Sound", true);
    EXPECT_EQ(files->getStringFromFile("a.txt"), "sound");

    files->setSearchPaths({});
    EXPECT_EQ(files->getStringFromFile("a.txt"), "root");
    EXPECT_EQ(files->fullPathForFilename(folder.path + "elsewhere/c.txt"), folder.path + "elsewhere/c.txt");
    EXPECT_EQ(files->getResourceRoot(), folder.path + "res/");
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndOneLogLine)
{
    folder.write("res/Folder/inside.txt", "x");
    LogCapture capture;
    EXPECT_FALSE(files->isFileExist("nothing.png"));
    // A folder does not count as a file, even though the path exists.
    EXPECT_FALSE(files->isFileExist("Folder"));
    EXPECT_TRUE(files->isDirectoryExist("Folder"));
    EXPECT_EQ(files->findFile("nothing.png"), "");
    EXPECT_EQ(files->findFile("Folder/inside.txt"), folder.path + "res/Folder/inside.txt");
    EXPECT_TRUE(capture.getLines().empty()) << "asking whether a file exists is not a failure";

    EXPECT_EQ(files->fullPathForFilename("nothing.png"), "");
    EXPECT_TRUE(files->getDataFromFile("other.bin").empty());
    EXPECT_EQ(files->getStringFromFile(""), "");
    // One line for each of the three failed lookups above, the empty name included. The earlier
    // questions and findFile() added none.
    ASSERT_EQ(capture.getLines().size(), 3u);
    EXPECT_TRUE(capture.contains("\"nothing.png\""));
    EXPECT_TRUE(capture.contains("\"other.bin\""));
}

TEST_F(FileUtilsTest, ReadsBinaryDataWhole)
{
    // The length 5 is passed because the text starts with a zero byte, at which a plain literal
    // would end. The other bytes would show any text conversion or line-ending change on the way.
    std::string bytes = std::string("\0\x01\xff\r\n", 5) + std::string(40000, 'z');
    folder.write("res/blob.bin", bytes);
    std::vector<unsigned char> data = files->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, WritableFolderTakesRelativeWritesAndEndsWithSlash)
{
    EXPECT_EQ(files->getWritablePath(), folder.path + "save/");
    EXPECT_TRUE(files->createDirectory("kit/icons"));
    EXPECT_TRUE(files->createDirectory("kit/icons")) << "an existing folder is fine";
    EXPECT_TRUE(files->writeStringToFile("first", "kit/icons/a.png"));
    EXPECT_TRUE(files->writeStringToFile("second", "kit/icons/a.png"));
    EXPECT_EQ(folder.read("save/kit/icons/a.png"), "second");

    EXPECT_TRUE(files->removeFile("kit/icons/a.png"));
    LogCapture capture;
    // Removing a file that is already gone counts as a failure: it returns false and logs one
    // line.
    EXPECT_FALSE(files->removeFile("kit/icons/a.png"));
    EXPECT_EQ(capture.getLines().size(), 1u);
}

TEST_F(FileUtilsTest, ANewFileIsReadableByAllAndARewrittenOneKeepsItsPermissions)
{
    // Writes go through a private temporary file; what lands must not stay private.
    auto mode = [&](const std::string& name) {
        struct stat info {};
        ::stat((folder.path + "save/" + name).c_str(), &info);
        // st_mode also holds the file type; the mask leaves just the permission bits to compare.
        return info.st_mode & 07777;
    };
    ASSERT_TRUE(files->writeStringToFile("new", "fresh.bin"));
    EXPECT_EQ(mode("fresh.bin"), 0644u);
    ::chmod((folder.path + "save/fresh.bin").c_str(), 0640);
    ASSERT_TRUE(files->writeStringToFile("again", "fresh.bin"));
    EXPECT_EQ(mode("fresh.bin"), 0640u);
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryBehind)
{
    std::string target = folder.path + "save/userdata.bin";
    ASSERT_TRUE(files->writeStringToFile("the old save", target));

    // A file-size limit makes the write fail part-way, as a full disk would.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards. SIGXFSZ has to be ignored first, since by default it ends the process
    // instead of letting the write return an error.
    rlimit previousLimit;
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    LogCapture capture;
    // 100000 bytes against a limit of 1024, so the write breaks off after it has begun and not
    // when the file is opened.
    bool written = files->writeStringToFile(std::string(100000, 'n'), target);
    // Restored before any expectation runs, because the limit holds for every file this process
    // writes.
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(capture.getLines().size(), 1u);
    EXPECT_TRUE(capture.contains(target));
    EXPECT_EQ(folder.read("save/userdata.bin"), "the old save");
    EXPECT_EQ(folder.entryCount("save"), 1u) << "the temporary file is removed";
}

TEST_F(FileUtilsTest, WritesThatCannotHappenReportFalse)
{
    folder.write("save/occupied/file", "x");
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"folder missing", folder.path + "save/missing/userdata.bin"},
        {"a folder is in the way", folder.path + "save/occupied"},
        {"no file name", folder.path + "save/"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one belongs to that path alone.
        LogCapture capture;
        EXPECT_FALSE(files->writeStringToFile("data", c.path)) << c.what;
        EXPECT_EQ(capture.getLines().size(), 1u) << c.what;
    }
    EXPECT_EQ(folder.read("save/occupied/file"), "x");
    LogCapture capture;
    // occupied/file is a regular file, so no folder can be made below it.
    EXPECT_FALSE(files->createDirectory(folder.path + "save/occupied/file/below"));
}

TEST_F(FileUtilsTest, CompletedWriteRemovesTemporariesOfInterruptedOnes)
{
    // What this process left when a save failed half-way, beside files that only look
    // alike. (Which other processes' leftovers go is the DurableFile tests' business.)
    const std::string self = std::to_string(::getpid());
    folder.write("save/userdata.bin." + self + ".a1B2c3", "half a save");
    folder.write("save/userdata.bin." + self + ".Zz9yX8", "another half");
    folder.write("save/userdata.bin.unreadable", "kept for support");
    folder.write("save/userdata.bin.abc", "not a temporary");
    folder.write("save/other.bin." + self + ".a1B2c3", "another file's");

    // No separate clean-up call follows: the successful write itself removes the leftovers.
    ASSERT_TRUE(files->writeStringToFile("the new save", folder.path + "save/userdata.bin"));

    EXPECT_EQ(folder.read("save/userdata.bin"), "the new save");
    // Five planted files and the new save make six; the two temporaries of userdata.bin that carry
    // this process's id go, which leaves four.
    EXPECT_EQ(folder.entryCount("save"), 4u);
    EXPECT_EQ(folder.read("save/userdata.bin.unreadable"), "kept for support");
    EXPECT_EQ(folder.read("save/userdata.bin.abc"), "not a temporary");
    EXPECT_EQ(folder.read("save/other.bin." + self + ".a1B2c3"), "another file's");
}
