/*
 * Runs the engine's file lookups against an asset source whose package is a temporary folder. The
 * fixture writes the files, installs the source in the shared FileUtils and sets the search paths;
 * its tests then ask FileUtils alone, so lookup and reading are checked together. TearDown takes
 * the source out again and checks that no asset stayed open. The last test has no fixture and
 * relies on that, as it expects to find no source installed.
 */
#include "engine/platform/android/AndroidAssetSource.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AndroidStandIns.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using engine::AndroidAssetSource;
using engine::FileUtils;
namespace fs = std::filesystem;

namespace {

// An APK's assets/ as a folder: the game's search paths are folders inside it.
class AndroidAssetSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        package = fs::temp_directory_path() / ("jubilora-apk-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id could hold files the tests do not
        // expect.
        fs::remove_all(package);
        put("480x800/GameLayer.plist", "layer");
        put("Sound/click.mp3", "click");
        put("Text/UIText.plist", "texts");
        put("Android/480x800/Only.txt", "android");
        put("empty.txt", "");
        put("Compressed.bin", "deflated");
        // The mark lasts for the rest of the process and is matched against the name as the
        // manager receives it.
        standin::setUnbufferable("Compressed.bin");
        files->setAssetSource(&source);
        // No file is put under "Font", so the lookups also have to pass over a search path that
        // has no folder.
        files->setSearchPaths({"480x800", "Sound", "Font", "Android/480x800"});
        files->setWritablePath((package / "writable").string());
        fs::create_directories(package / "writable");
    }
    void TearDown() override
    {
        // The source is a member of the fixture and dies with it, while FileUtils lives on and
        // would keep a dangling pointer.
        files->setAssetSource(nullptr);
        files->setSearchPaths({});
        fs::remove_all(package);
        EXPECT_EQ(standin::openAssets(), 0) << "every asset opened is closed";
    }
    void put(const std::string& name, const std::string& bytes)
    {
        fs::create_directories((package / name).parent_path());
        std::ofstream(package / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::vector<unsigned char> data = files->getDataFromFile(name);
        return std::string(data.begin(), data.end());
    }

    fs::path package;
    FileUtils* files = FileUtils::getInstance();
    // Members are built before SetUp runs, when package is still empty, so the folder is worked
    // out again here. Both expressions must stay the same.
    AndroidAssetSource source{standin::assetManagerOver(
        (fs::temp_directory_path() / ("jubilora-apk-" + std::to_string(::getpid()))).string())};
};

} // namespace

TEST_F(AndroidAssetSourceTest, NamesAreFoundThroughTheSearchPathsInsideThePackage)
{
    struct Case {
        const char* name;
        const char* path;
        const char* bytes;
    };
    for (const Case& c : {Case{"GameLayer.plist", "480x800/GameLayer.plist", "layer"},
             Case{"click.mp3", "Sound/click.mp3", "click"}, Case{"Only.txt", "Android/480x800/Only.txt", "android"},
             Case{"Text/UIText.plist", "Text/UIText.plist", "texts"}, Case{"./Sound/click.mp3", "./Sound/click.mp3", "click"},
             Case{"Sound//click.mp3", "Sound//click.mp3", "click"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files->fullPathForFilename(c.name), c.path) << "a path inside the package, not on the disk";
        EXPECT_TRUE(files->isFileExist(c.name));
        EXPECT_EQ(read(c.name), c.bytes);
        EXPECT_EQ(read(files->fullPathForFilename(c.name)), c.bytes) << "the full path reads the same file";
    }
    EXPECT_TRUE(files->isDirectoryExist("Sound"));
    EXPECT_FALSE(files->isDirectoryExist("Music")) << "the manager opens any folder; only one with files exists";
}

TEST_F(AndroidAssetSourceTest, MissingAndUnreadableAssetsAreEmptyWithOneLine)
{
    engine::LogCapture log;
    EXPECT_EQ(read("Nothing.png"), "");
    // Four search paths are tried, but the failure is reported once.
    EXPECT_EQ(log.countContaining("Nothing.png"), 1u);
    EXPECT_EQ(files->findFile("Nothing.png"), "");
    // This asset opens and only its buffer is refused; it still has to be closed, which TearDown
    // counts.
    EXPECT_EQ(read("Compressed.bin"), "");
    EXPECT_TRUE(log.contains("cannot read \"Compressed.bin\" from the package"));
    log.clear();
    EXPECT_EQ(read("empty.txt"), "");
    EXPECT_TRUE(files->isFileExist("empty.txt"));
    EXPECT_TRUE(log.getLines().empty()) << "an empty asset is a file, read whole";
}

TEST_F(AndroidAssetSourceTest, SavesAndAbsolutePathsStayOnTheFileSystem)
{
    ASSERT_TRUE(files->writeStringToFile("saved", "userdata.bin"));
    // The writable path is absolute and is not among the search paths, so the save is reached by
    // its full path and not by its bare name.
    const std::string saved = files->getWritablePath() + "userdata.bin";
    EXPECT_EQ(files->fullPathForFilename(saved), saved);
    EXPECT_EQ(read(saved), "saved");
    EXPECT_FALSE(files->isFileExist("userdata.bin")) << "the package holds no save";
    EXPECT_TRUE(files->isDirectoryExist(files->getWritablePath()));
}

TEST(AndroidAssetSource, ANullJavaManagerInstallsNothing)
{
    engine::LogCapture log;
    // The Java environment is null as well, so the call must give up before using it.
    EXPECT_FALSE(AndroidAssetSource::installFromJava(nullptr, nullptr));
    EXPECT_EQ(FileUtils::getInstance()->getAssetSource(), nullptr);
    EXPECT_TRUE(log.contains("no asset manager"));
}
