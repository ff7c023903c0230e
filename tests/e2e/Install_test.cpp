// `cmake --install` puts the desktop program where a Linux desktop looks for it: the program
// in bin/, its assets under share/jubilora/, a menu entry in share/applications/ and its icon
// in the hicolor theme; the installed program then runs on those assets without --assets.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class Install : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "jubilora-install-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefix = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(prefix, ignored);
    }
    fs::path prefix;
};

} // namespace

TEST_F(Install, PutsTheProgramItsAssetsMenuEntryAndIconInTheXdgPlacesAndTheProgramRunsThere)
{
    const std::string log = (prefix / "install.txt").string();
    ASSERT_EQ(runProgram({JUBILORA_CMAKE, "--install", JUBILORA_BUILD_DIR, "--prefix", (prefix / "usr").string()}, log), 0)
        << readFile(log);
    const fs::path usr = prefix / "usr";
    EXPECT_TRUE(fs::is_regular_file(usr / "bin" / "jubilora"));
    EXPECT_TRUE(fs::is_regular_file(usr / "share" / "jubilora" / "assets" / "480x800" / "Splash.jpg"));
    EXPECT_TRUE(fs::is_regular_file(usr / "share" / "icons" / "hicolor" / "256x256" / "apps" / "jubilora.png"));
    const std::string entry = readFile(usr / "share" / "applications" / "jubilora.desktop");
    for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=jubilora", "Icon=jubilora", "Terminal=false"})
        EXPECT_NE(entry.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << entry;

    // The build's assets are still there; the installed program must take its own.
    const std::string run = (prefix / "run.txt").string();
    int code = runProgram({(usr / "bin" / "jubilora").string(), "--headless", "--frames", "240", "--data-dir",
                              (prefix / "data").string(), "--screenshot", (prefix / "shot.png").string()},
        run);
    const std::string output = readFile(run);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("Assets from " + (usr / "share" / "jubilora" / "assets").string() + "\n"), std::string::npos)
        << output;
    for (const char* missing : {"file not found", "does not exist", "no image for", "Invalid spriteFrameName"})
        EXPECT_EQ(output.find(missing), std::string::npos) << missing << " in\n" << output;
    EXPECT_TRUE(fs::exists(prefix / "shot.png"));
}
