/*
 * Checks the picture that the odds command draws with --plot, at two levels. The fixture's tests
 * run the whole command and look at the written file or the error line; the last test calls
 * OddsPlot::layout() directly and checks the geometry and scales without drawing.
 */
#include "OddsPlot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "ToolRun.h"

namespace {

// Binary mode keeps the bytes as they are, which the comparison with the PNG signature needs.
std::string readFile(const std::filesystem::path& path)
{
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
        // The test's name and the process id are both in the path, so neither another test nor
        // another run shares the folder.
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
    // These eight bytes open every PNG file, so the format is known from the content and not from
    // the name.
    EXPECT_EQ(readFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::string picture = readFile(svg);
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_GT(picture.size(), 2000u);
}

TEST_F(OddsPlotTest, AWrongEndingOrAnUnwritableFileIsOneClearFailure)
{
    // One path has an ending that is not supported; the others have a good ending but lie in a
    // folder that does not exist, once for each format.
    for (const std::string& path : {(folder / "odds.jpg").string(), (folder / "no-such-folder" / "odds.png").string(),
                                    (folder / "no-such-folder" / "odds.svg").string()}) {
        tooltest::ToolRun run = tooltest::runTool({"odds", "--plot", path});
        EXPECT_NE(run.code, 0) << path;
        EXPECT_EQ(run.errorLines(), 1u) << run.err;
        EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    }
}

TEST(OddsPlotLayout, TheLegendFitsAndTheChancesHaveAScaleOfTheirOwn)
{
    OddsPlot::Series longLabel{"A pattern whose label is far longer than any of the pay sheet's own", {}};
    OddsPlot::Series bar{"Bar alone", {}};
    // Modifiers run upwards, so front() below is the odds at modifier 0 and back() those at 20.
    for (int modifier = 0; modifier <= 20; ++modifier) {
        longLabel.odds.push_back(RoundOdds::compute(BetPattern::allSlots(1), modifier));
        bar.odds.push_back(RoundOdds::compute(BetPattern::single(BetSlotBar, 1), modifier));
    }
    OddsPlot::Layout both = OddsPlot::layout({longLabel, bar});
    EXPECT_LT(both.legendRight, both.width);
    EXPECT_GT(both.legendLeft, both.plotRight);
    // The return's scale reaches past its highest point and the stake line.
    EXPECT_GE(both.returnTop, bar.odds.front().rtp);
    // A single slot pays more than its stake in 1 to 3 rounds in a hundred: its scale is
    // logarithmic from below that, not squashed under the return's.
    OddsPlot::Layout alone = OddsPlot::layout({bar});
    // The floor lies at or below the chance at modifier 20 but less than a factor of 100 under it:
    // for a chance of 0.01, above 0.0001 and up to 0.01.
    EXPECT_LE(alone.chanceFloor, bar.odds.back().moreThanStake);
    EXPECT_GT(alone.chanceFloor, bar.odds.back().moreThanStake / 100);
    EXPECT_GE(alone.chanceTop, bar.odds.front().moreThanStake);
    EXPECT_LE(alone.chanceTop, 0.1);
}
