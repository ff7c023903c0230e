/*
 * Checks how the list of sample games is read from JSON, and that the games built into the program
 * match the file they come from. The tests start from one valid game and either read it back field
 * by field or break a single field at a time. Parsing is all or nothing: any fault gives an empty
 * list and exactly one log line. LogCapture has to exist before the parse call whose lines it
 * counts.
 */
#include "host/server/PromotionCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

using nlohmann::json;

namespace {

// The price is a number written as text, while appType is a real number. The colour is # and six
// hex digits in either case.
json validGame()
{
    return {{"appId", "com.example.Tiles"}, {"name", "Tiles"}, {"nameZh", "方块"}, {"price", "1.5"},
        {"appType", 2}, {"isNew", true}, {"onlyChinese", false}, {"colour", "#0a1B2c"}};
}

std::string documentOf(const json& game)
{
    // json::array says outright that this is a list, since nlohmann json may read bare braces
    // around a single value in another way.
    return json{{"games", json::array({game})}}.dump();
}

} // namespace

TEST(PromotionCatalog, ReadsEveryFieldOfASampleGame)
{
    std::vector<SampleGame> games = PromotionCatalog::parseGames(documentOf(validGame()));
    ASSERT_EQ(games.size(), 1u);
    const SampleGame& game = games[0];
    EXPECT_EQ(game.appId, "com.example.Tiles");
    EXPECT_EQ(game.nameEn, "Tiles");
    EXPECT_EQ(game.nameZh, "方块");
    EXPECT_EQ(game.price, "1.5");
    EXPECT_EQ(game.appType, 2);
    EXPECT_TRUE(game.isNew);
    EXPECT_FALSE(game.onlyChinese);
    // The digits keep their order, red first, so #0a1B2c is 0x0a1b2c.
    EXPECT_EQ(game.colour, 0x0a1b2cu);
}

TEST(PromotionCatalog, RefusesAWholeDocumentWhenOneEntryIsBroken)
{
    // A maker edits the file by hand: a slip must be named, not turned into a half list.
    struct Case {
        const char* what;
        const char* field;
        json value; // null: the field is left out
    };
    // The last two colours have the right length of seven characters, so a length check alone
    // would let them through. A plain number parser would also accept the sign, or stop quietly at
    // the g.
    const Case cases[] = {
        {"no app id", "appId", nullptr},
        {"an app id that is a number", "appId", 7},
        {"an empty name", "name", ""},
        {"a price given as a number", "price", 0.99},
        {"a price that is no number", "price", "cheap"},
        {"an app type given as text", "appType", "2"},
        {"a flag given as text", "isNew", "yes"},
        {"a colour by name", "colour", "red"},
        {"a short colour", "colour", "#12345"},
        {"a colour with a letter past f", "colour", "#12345g"},
        {"a colour with a sign", "colour", "#-12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json good = validGame(), broken = validGame();
        // The nullptr in the table becomes a JSON null, which here means a missing field and not a
        // field set to null.
        if (c.value.is_null())
            broken.erase(c.field);
        else
            broken[c.field] = c.value;
        engine::LogCapture log;
        // The good game is entry 0 and the broken one entry 1, counted from 0. The result must be
        // empty although entry 0 could have been read.
        EXPECT_TRUE(PromotionCatalog::parseGames(json{{"games", {good, broken}}}.dump()).empty());
        ASSERT_EQ(log.getLines().size(), 1u);
        EXPECT_TRUE(log.contains("entry 1")) << log.getLines()[0];
    }
    // Each document fails at a different depth: no JSON at all, a list at the top, no games, games
    // that are no list, and an entry that is no object.
    for (const char* document : {"", "{", "[]", "{}", R"({"games": {}})", R"({"games": [3]})"}) {
        SCOPED_TRACE(document);
        engine::LogCapture log;
        EXPECT_TRUE(PromotionCatalog::parseGames(document).empty());
        EXPECT_EQ(log.getLines().size(), 1u);
    }
}

TEST(PromotionCatalog, TheBuiltInGamesAreThoseOfTheReadableFile)
{
    std::ifstream file(JUBILORA_SAMPLE_GAMES_FILE);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<SampleGame> fromFile = PromotionCatalog::parseGames(text.str());
    // If the file cannot be opened, text stays empty and so does the list. This line fails then,
    // so two empty lists cannot pass as equal.
    ASSERT_FALSE(fromFile.empty());
    ASSERT_EQ(PromotionCatalog::games().size(), fromFile.size());
    for (size_t i = 0; i < fromFile.size(); ++i) {
        // Compared index by index, so the order of the games has to match as well.
        EXPECT_EQ(PromotionCatalog::games()[i].appId, fromFile[i].appId);
        EXPECT_EQ(PromotionCatalog::games()[i].price, fromFile[i].price);
        EXPECT_EQ(PromotionCatalog::games()[i].colour, fromFile[i].colour);
    }
}
