/*
 * Checks how the shared configuration object fills its product tables and rate table, either from
 * an encrypted archive or, table by table, from property lists. The helpers write both kinds of
 * source into the resource folder and put a marker under Name in the tables they build, so one
 * list of five names shows which source supplied which table. Files must be in place before
 * decryptGameCfg is called, and it is called again after a change because the tests share one
 * configuration object. The last test runs the full circle: encryptGameCfg produces the archive,
 * and reading it back must give the same catalogue.
 */
#include "config/GameConfig.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/BuildSettings.h"
#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "economy/EconomyFixture.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/PropertyList.h"
#include "formats/QVKeyedArchiver.h"

namespace {

class GameConfigTest : public economytest::EconomyFixture {
protected:
    static GameConfig* config() { return GameConfig::sharedGameConfig(); }

    static engine::Dictionary* tableNamed(const char* name)
    {
        engine::Dictionary* table = engine::Dictionary::create();
        table->setObject(engine::String::create(name), "Name");
        return table;
    }

    // A null table reads as <null>, while a table without a Name entry reads as an empty string,
    // so a failed comparison tells the two apart.
    static std::string nameOf(engine::Dictionary* table)
    {
        return table ? table->valueForKey("Name")->getString() : "<null>";
    }

    // With the prefix "plist " the iPad file gets the marker "plist iPad". There is no file for
    // WP8 here: without an archived table of its own it is expected to show the iPhone marker.
    void writeFallbacks(const char* prefix)
    {
        std::string p(prefix);
        writeResourcePlist("GameCfg/IAPProductCfg_iPad.plist", tableNamed((p + "iPad").c_str()));
        writeResourcePlist("GameCfg/IAPProductCfg_iPhone.plist", tableNamed((p + "iPhone").c_str()));
        writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", tableNamed((p + "android").c_str()));
        writeResourcePlist("GameCfg/hitRate.plist", tableNamed((p + "rate").c_str()));
    }

    // The folder has to exist before the archiver opens its file. A failed assertion leaves this
    // helper but not the calling test.
    void writeArchive(engine::Dictionary* content, const char* key = buildsettings::kConfigKey)
    {
        std::filesystem::create_directories(folder / "res" / "GameCfg");
        ASSERT_TRUE(quenvale::QVKeyedArchiver::archiveDictionarytoFile(content, engine::String::create(key),
            engine::String::create(resourcePath("GameCfg/GameCfg.bin"))));
    }

    // The order is iPad, iPhone, android, WP8, rate, and each expected Names list has to follow
    // it.
    std::vector<std::string> allNames()
    {
        return {nameOf(config()->getIAPProductCfg_iPad()), nameOf(config()->getIAPProductCfg_iPhone()),
            nameOf(config()->getIAPProductCfg_android()), nameOf(config()->getIAPProductCfg_WP8()),
            nameOf(config()->getRateDic())};
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(GameConfigTest, WithoutTheArchiveEachTableComesFromItsPropertyList)
{
    writeFallbacks("plist ");
    config()->decryptGameCfg();
    EXPECT_EQ(allNames(), (Names{"plist iPad", "plist iPhone", "plist android", "plist iPhone", "plist rate"}));

    // The first load filled this table, so a count of 0 also proves that the second load drops the
    // old content.
    std::filesystem::remove(resourcePath("GameCfg/hitRate.plist"));
    config()->decryptGameCfg();
    engine::LogCapture log;
    ASSERT_NE(config()->getRateDic(), nullptr); // a missing file is an empty table
    EXPECT_EQ(config()->getRateDic()->count(), 0u);
}

TEST_F(GameConfigTest, TheArchiveIsReadWithTheConfigurationKey)
{
    writeFallbacks("plist ");
    engine::Dictionary* archive = engine::Dictionary::create();
    archive->setObject(tableNamed("archived iPad"), "IAPProductCfg_iPad");
    archive->setObject(tableNamed("archived iPhone"), "IAPProductCfg_iPhone");
    archive->setObject(engine::String::create("not a table"), "IAPProductCfg_android");
    archive->setObject(tableNamed("archived rate"), "RateDic");
    archive->setObject(tableNamed("archived WP8"), "IAPProductCfg_WP8");
    writeArchive(archive);
    config()->decryptGameCfg();
    // An entry that is no dictionary falls back to its own file.
    EXPECT_EQ(allNames(), (Names{"archived iPad", "archived iPhone", "plist android", "archived WP8", "archived rate"}));

    // The content is the same as before and just the key differs, so the change in all five names
    // comes from the failed decryption. WP8 goes back to the iPhone table with the others.
    writeArchive(archive, "a key that is not the configuration's");
    engine::LogCapture log;
    config()->decryptGameCfg();
    EXPECT_TRUE(log.contains("QVKeyedArchiver::unarchiveFromFile no dic found"));
    EXPECT_EQ(allNames(), (Names{"plist iPad", "plist iPhone", "plist android", "plist iPhone", "plist rate"}));
}

TEST_F(GameConfigTest, AnArchiveWrittenByTheAuthoringStepReadsBackEqual)
{
    // The catalogue as the store sees it: id, coins, price text and advert flag of each pack.
    auto describeCatalogue = [] {
        IAPConfig::purgeSharedIAPConfig();
        std::vector<std::string> packs;
        for (const auto& object : *IAPConfig::sharedIAPConfig()->getAllProductCfgs()) {
            auto* cfg = static_cast<IAPProductCfg*>(object.get());
            packs.push_back(cfg->getProductId() + " " + std::to_string(cfg->getRewardNumber()) + "/"
                + std::to_string(cfg->getOriginRewardNumber()) + " "
                + cfg->getPriceString(IAPPriceLocaleUSD)->getString() + (cfg->getIsRemoveAds() ? " no ads" : ""));
        }
        return packs;
    };
    writeFallbacks("authored ");
    // Must follow writeFallbacks, whose Android table it overwrites. The catalogue has no Name
    // entry, which is why the third name below is empty.
    writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", standardCatalogue());
    config()->decryptGameCfg();
    const std::vector<std::string> fromPlists = describeCatalogue();
    ASSERT_EQ(fromPlists.size(), 6u);
    EXPECT_EQ(fromPlists[5], "d_noads_3 16000/8000 $4.99 no ads");

    // The archive is written to the save folder but read from the resources, so it is moved there
    // before the reload.
    ASSERT_TRUE(config()->encryptGameCfg());
    std::filesystem::create_directories(folder / "res" / "GameCfg");
    std::filesystem::rename(folder / "save" / "GameCfg.bin", resourcePath("GameCfg/GameCfg.bin"));
    // The property lists are gone: everything must come from the archive now.
    for (const char* name : {"IAPProductCfg_iPad", "IAPProductCfg_iPhone", "IAPProductCfg_Android", "hitRate"})
        std::filesystem::remove(resourcePath(std::string("GameCfg/") + name + ".plist"));
    config()->decryptGameCfg();
    EXPECT_EQ(allNames(), (Names{"authored iPad", "authored iPhone", "", "authored iPhone", "authored rate"}));
    EXPECT_EQ(describeCatalogue(), fromPlists);
}
