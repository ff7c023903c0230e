// The configuration that ships with the game: the archive opens with the build's key (and
// only with it), and the store catalogue built from it is one a player can buy from.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "config/BuildSettings.h"
#include "config/GameConfig.h"
#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "formats/QVKeyedArchiver.h"

using namespace engine;
using namespace quenvale;

namespace {

class ShippedConfiguration : public ::testing::Test {
protected:
    void SetUp() override { assettest::useGeneratedTree(); }
    void TearDown() override { AutoreleasePool::getInstance()->drain(); }

    Dictionary* openArchive(const char* key)
    {
        const std::string path = FileUtils::getInstance()->fullPathForFilename("GameCfg/GameCfg.bin");
        return QVKeyedArchiver::unarchiveFromFile(String::create(key), String::create(path));
    }

    /// The products of one list of the Android catalogue, in order.
    std::vector<IAPProductCfg*> list(const char* name)
    {
        Dictionary* coins = dynamic_cast<Dictionary*>(IAPConfig::sharedIAPConfig()->getproductCfgDic()->objectForKey("Coins"));
        std::vector<IAPProductCfg*> out;
        Array* products = coins ? dynamic_cast<Array*>(coins->objectForKey(name)) : nullptr;
        for (size_t i = 0; products && i < products->count(); ++i)
            out.push_back(dynamic_cast<IAPProductCfg*>(products->objectAtIndex(i)));
        return out;
    }
};

} // namespace

TEST_F(ShippedConfiguration, TheArchiveOpensWithTheConfigurationKeyOnly)
{
    LogCapture capture;
    Dictionary* tables = openArchive(buildsettings::kConfigKey);
    ASSERT_NE(tables, nullptr);
    for (const char* table : {"IAPProductCfg_iPad", "IAPProductCfg_iPhone", "IAPProductCfg_android", "RateDic", "IAPProductCfg_WP8"})
        EXPECT_NE(dynamic_cast<Dictionary*>(tables->objectForKey(table)), nullptr) << table;
    EXPECT_TRUE(capture.getLines().empty());

    EXPECT_EQ(openArchive(buildsettings::kSaveKey), nullptr);
    EXPECT_TRUE(capture.contains("QVKeyedArchiver::unarchiveFromFile no dic found"));
}

TEST_F(ShippedConfiguration, TheStoreSellsSixPacksInEachListAndTheLastTwoRemoveAdverts)
{
    GameConfig::sharedGameConfig()->decryptGameCfg();
    IAPConfig::purgeSharedIAPConfig();
    const auto normal = list("Discount_0");
    const auto sale = list("Discount_1");
    ASSERT_EQ(normal.size(), 6u);
    ASSERT_EQ(sale.size(), 6u);
    std::set<std::string> ids;
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("pack " + std::to_string(i + 1));
        const IAPProductCfg* n = normal[i];
        const IAPProductCfg* s = sale[i];
        ASSERT_TRUE(n && s);
        EXPECT_EQ(n->getIsRemoveAds(), i >= 4);
        EXPECT_EQ(s->getIsRemoveAds(), i >= 4);
        // prices rise with the pack, and so does what a dollar buys
        EXPECT_GT(n->getPrice(IAPPriceLocaleUSD), 0.0f);
        if (i > 0) {
            EXPECT_GT(n->getPrice(IAPPriceLocaleUSD), normal[i - 1]->getPrice(IAPPriceLocaleUSD));
            EXPECT_GE(n->getRewardNumber() / n->getPrice(IAPPriceLocaleUSD),
                normal[i - 1]->getRewardNumber() / normal[i - 1]->getPrice(IAPPriceLocaleUSD));
        }
        // the sale list shows the normal amount as its origin and pays more at the same price
        EXPECT_EQ(n->getOriginRewardNumber(), 0);
        EXPECT_EQ(s->getOriginRewardNumber(), n->getRewardNumber());
        EXPECT_GT(s->getRewardNumber(), n->getRewardNumber());
        EXPECT_FLOAT_EQ(s->getPrice(IAPPriceLocaleUSD), n->getPrice(IAPPriceLocaleUSD));
        // a purchase is credited by its product id, so every id names one pack
        EXPECT_TRUE(ids.insert(n->getProductId()).second) << n->getProductId();
        EXPECT_TRUE(ids.insert(s->getProductId()).second) << s->getProductId();
        EXPECT_FALSE(n->getUmengEventId().empty());
    }
    IAPConfig::purgeSharedIAPConfig();
}
