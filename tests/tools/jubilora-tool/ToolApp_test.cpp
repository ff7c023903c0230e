/*
 * Drives the command-line tool in-process and checks its exit code and what it writes to each
 * stream. The tests pass an argument list to runTool, which hands ToolApp::run two string streams
 * and returns their text with the code. Bad arguments must give a failing code and a single
 * prefixed error line. Good ones are checked through the JSON, CSV and table forms of the odds
 * report, whose text is parsed back rather than compared whole. No state is shared between the
 * tests, so they can run in any order.
 */
#include "ToolApp.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "ToolRun.h"

using tooltest::runTool;
using tooltest::ToolRun;

TEST(ToolApp, BadCommandLinesFailWithOneClearLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"bogus"},
        {"odds", "--bets", "1,2"},
        {"odds", "--bets", "bar=100"},
        {"odds", "--bets", "cherry=1"},
        {"odds", "--bets", "0,0,0,0,0,0,0,0"},
        {"odds", "--modifier", "21"},
        {"odds", "--modifier", "5..3"},
        {"odds", "--format", "xml"},
        {"odds", "--no-such-option"},
        {"odds", "--bets"},
        // Nothing to check or gamble without a simulation: a silent success would read as a pass.
        {"odds", "--check", "4"},
        {"odds", "--gamble"},
    };
    for (const auto& args : cases) {
        ToolRun run = runTool(args);
        std::string line;
        for (const std::string& arg : args)
            line += arg + " ";
        EXPECT_NE(run.code, ToolApp::kSuccess) << line;
        // errorLines counts newline characters, so the message must also end its line:
        // unterminated text would count as 0.
        EXPECT_EQ(run.errorLines(), 1u) << line << ": " << run.err;
        EXPECT_EQ(run.err.rfind("jubilora-tool: ", 0), 0u) << line << ": " << run.err;
    }
}

TEST(ToolApp, HelpIsNotAFailure)
{
    ToolRun run = runTool({"--help"});
    EXPECT_EQ(run.code, ToolApp::kSuccess);
    EXPECT_NE(run.out.find("odds"), std::string::npos);
    EXPECT_TRUE(run.err.empty());
}

TEST(ToolApp, OddsAsJsonIsOneObjectPerModifierWithTheReturnUnderRtp)
{
    ToolRun run = runTool({"odds", "--bets", "1,1,1,1,1,1,1,1", "--modifier", "0..20", "--format", "json"});
    // Asserted before parsing, because parse throws on text that is not JSON and would hide the
    // tool's own error.
    ASSERT_EQ(run.code, ToolApp::kSuccess) << run.err;
    nlohmann::json rows = nlohmann::json::parse(run.out);
    // Both ends of 0..20 are included, hence 21 rows. The loop below indexes up to 20, so a short
    // array has to stop the test here.
    ASSERT_EQ(rows.size(), 21u);
    for (int modifier = 0; modifier <= 20; ++modifier) {
        const nlohmann::json& row = rows[modifier];
        EXPECT_EQ(row["modifier"], modifier);
        EXPECT_GT(row["rtp"].get<double>(), 0.5);
        EXPECT_EQ(row["squares"].size(), 24u);
        EXPECT_EQ(row["stake"], 8);
        for (const char* key :
            {"p_more_than_stake", "hit_frequency", "std_dev", "volatility_index", "p_at_least_2x", "p_at_least_3x"}) {
            EXPECT_TRUE(row[key].is_number()) << key;
            // Probabilities cannot exceed 1; the deviation and the volatility index can, so they
            // get a loose ceiling. The key is compared as a std::string because == on two char
            // pointers would compare addresses.
            EXPECT_LE(row[key].get<double>(),
                key == std::string("std_dev") || key == std::string("volatility_index") ? 1e9 : 1.0)
                << key << " at " << modifier;
        }
        EXPECT_EQ(row["max_win"]["coins"], 190);
        EXPECT_EQ(row["return_bands"].size(), 3u);
        EXPECT_EQ(row["symbol_returns"].size(), 8u);
        for (const char* key : {"win_chance_modest_stake", "return_modest_stake", "house_edge_modest_stake",
                 "win_chance_large_stake", "return_large_stake", "house_edge_large_stake"})
            EXPECT_TRUE(row["gamble"][key].is_number()) << key;
        for (const char* run : {"small_lucky", "big_lucky", "daSanYuan", "xiaoSanYuan", "daSiXi"})
            EXPECT_TRUE(row["runs"][run]["probability"].is_number()) << run;
    }
    EXPECT_NEAR(rows[0]["rtp"].get<double>(), 1.5551256776, 1e-6);
}

TEST(ToolApp, OddsAsCsvHasOneRowPerModifierUnderItsHeader)
{
    ToolRun run = runTool({"odds", "--bets", "bar=5,apple=2", "--modifier", "0,12,20", "--format", "csv"});
    ASSERT_EQ(run.code, ToolApp::kSuccess) << run.err;
    std::istringstream in(run.out);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    // Counts the commas outside quotes, plus one. The bets cell holds commas of its own:
    // 12,"5,0,0,0,0,0,0,2",7 has nine commas but only two outside the quotes, so three fields.
    auto fields = [](const std::string& text) {
        size_t commas = 0;
        bool quoted = false;
        for (char c : text) {
            quoted ^= c == '"';
            commas += c == ',' && !quoted;
        }
        return commas + 1;
    };
    EXPECT_EQ(lines[0].rfind("modifier,bets,stake,rtp,", 0), 0u);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(fields(lines[i]), fields(lines[0])) << lines[i];
    EXPECT_EQ(lines[2].rfind("12,\"5,0,0,0,0,0,0,2\",7,", 0), 0u) << lines[2];
}

TEST(ToolApp, OddsTableListsEveryModifierAsked)
{
    ToolRun run = runTool({"odds", "--modifier", "0..20"});
    ASSERT_EQ(run.code, ToolApp::kSuccess) << run.err;
    std::istringstream in(run.out);
    std::string line;
    std::vector<int> modifiers;
    const std::regex row("^ *([0-9]+)  +[0-9]+\\.[0-9]{4}  .*");
    std::smatch match;
    // The summary is the first table; the bands, symbols and gamble follow it.
    while (std::getline(in, line) && line.rfind("modifier", 0) != 0) {
    }
    // The loop above has already consumed the header line. Reading stops at the first blank line,
    // which keeps rows of the later tables from being counted.
    while (std::getline(in, line) && !line.empty()) {
        if (std::regex_match(line, match, row))
            modifiers.push_back(std::stoi(match[1]));
    }
    ASSERT_EQ(modifiers.size(), 21u);
    for (int modifier = 0; modifier <= 20; ++modifier)
        EXPECT_EQ(modifiers[modifier], modifier);
    EXPECT_NE(run.out.find("  1.5551"), std::string::npos);
    EXPECT_NE(run.out.find("  0.8975"), std::string::npos);
    // The gamble is in the table too: at 20 a modest stake returns 0.80, a large one 0.50.
    EXPECT_NE(run.out.find("40.000%    0.8000     20.000%       25.000%    0.5000"), std::string::npos) << run.out;
}
