/*
 * Runs the odds command with a plot path and checks the pictures it leaves and the way it fails.
 * The fixture makes a folder named after the test and the process before each test, and removes it
 * with its contents afterwards.
 */
#include "OddsPlot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "ToolRun.h"

namespace {

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as written; the PNG signature holds both a CR LF pair and a
    // lone LF.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OddsPlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Other builds on the machine run the same tests at the same time: each run its own folder.
        folder = std::filesystem::temp_directory_path() /
                 ("odds-plot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

} // namespace

TEST_F(OddsPlotTest, DrawsAPngOrAnSvgByTheFilesEnding)
{
    auto png = folder / "odds.png";
    auto svg = folder / "odds.svg";
    tooltest::ToolRun first = tooltest::runTool({"odds", "--bets", "bar=1", "--plot", png.string()});
    tooltest::ToolRun second = tooltest::runTool({"odds", "--modifier", "10..20", "--plot", svg.string()});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(readFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::string picture = readFile(svg);
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_GT(picture.size(), 2000u);
}

TEST_F(OddsPlotTest, AWrongEndingOrAnUnwritableFileIsOneClearFailure)
{
    // The first path has only a wrong ending, as its folder exists; the other two have good
    // endings in a folder that was never created.
    for (const std::string& path : {(folder / "odds.jpg").string(), (folder / "no-such-folder" / "odds.png").string(),
                                    (folder / "no-such-folder" / "odds.svg").string()}) {
        tooltest::ToolRun run = tooltest::runTool({"odds", "--plot", path});
        EXPECT_NE(run.code, 0) << path;
        EXPECT_EQ(run.errorLines(), 1u) << run.err;
        EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    }
}
