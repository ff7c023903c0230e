/*
 * Guards the odds page in the docs: one test writes the page anew from the current tables and
 * compares it byte for byte with the stored file, the other checks that the patterns behind it
 * cover every slot and modifier.
 */
#include "PaySheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

TEST(PaySheet, TheShippedPageSaysWhatTheGamesTablesSayNow)
{
    // docs/odds.md is written by the tool; should the weights or the rules change, it must
    // be written again (the command is on its first lines).
    std::ifstream file(std::string(JUBILORA_SOURCE_DIR) + "/docs/odds.md", std::ios::binary);
    ASSERT_TRUE(file) << "docs/odds.md is missing";
    std::string shipped((std::istreambuf_iterator<char>(file)), {});
    std::ostringstream page;
    // The command text appears on the page, so it must be the one the stored page was written
    // with, or the comparison fails.
    PaySheet::write(page, PaySheet::defaultPatterns(), "odds.png",
                    "jubilora-tool odds --pay-sheet docs/odds.md --plot docs/odds.png");
    EXPECT_EQ(shipped, page.str()) << "run: build/tools/jubilora-tool/jubilora-tool odds --pay-sheet docs/odds.md "
                                      "--plot docs/odds.png";
}

TEST(PaySheet, CoversAllEightAndEachSymbolAloneAtEveryModifier)
{
    std::vector<OddsPlot::Series> patterns = PaySheet::defaultPatterns();
    // Asserted before the loop, which indexes up to 8.
    ASSERT_EQ(patterns.size(), 9u);
    EXPECT_EQ(patterns[0].odds.front().bets.positional(), "1,1,1,1,1,1,1,1");
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(patterns[size_t(slot)].odds.front().stake, 1);
        EXPECT_EQ(patterns[size_t(slot)].odds.front().bets.bet(slot), 1);
    }
    for (const OddsPlot::Series& pattern : patterns) {
        ASSERT_EQ(pattern.odds.size(), 21u) << pattern.label;
        for (int modifier = 0; modifier <= 20; ++modifier)
            EXPECT_EQ(pattern.odds[size_t(modifier)].rateModify, modifier);
    }
}
