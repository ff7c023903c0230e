/*
 * Checks how the store catalogue is built from the android product table and how single packs are
 * read from it. Each test writes its table first and only then asks for the catalogue, because the
 * shared object is built once and kept. Packs are looked up by id, through the flat list of all
 * products, or through the named lists below the Coins entry. Odd input is covered too: numbers
 * given as text, entries with no keys and a table that does not exist.
 */
#include "config/IAPConfig.h"

#include <gtest/gtest.h>

#include "config/GameConfig.h"
#include "config/IAPProductCfg.h"
#include "economy/EconomyFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace {

class IAPConfigTest : public economytest::EconomyFixture {
protected:
    static IAPConfig* catalogue() { return IAPConfig::sharedIAPConfig(); }

    // The cast is unchecked, so the list must be non-null and hold nothing but products.
    static std::vector<std::string> idsOf(engine::Array* list)
    {
        std::vector<std::string> ids;
        for (const auto& object : *list)
            ids.push_back(static_cast<IAPProductCfg*>(object.get())->getProductId());
        return ids;
    }

    // Gives nullptr both when Coins is absent and when Coins lacks the list, so a test that needs
    // to tell these apart has to look at Coins itself.
    static engine::Array* listNamed(const char* name)
    {
        auto* coins = engine::refCast<engine::Dictionary>(catalogue()->getproductCfgDic()->objectForKey("Coins"));
        return coins ? engine::refCast<engine::Array>(coins->objectForKey(name)) : nullptr;
    }
};

using Ids = std::vector<std::string>;

} // namespace

TEST_F(IAPConfigTest, CatalogueHoldsBothListsInOrderAndSkipsNonProducts)
{
    writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", standardCatalogue());
    // The flat list is Discount_0 followed by Discount_1, each in table order, three packs from
    // either.
    EXPECT_EQ(idsOf(catalogue()->getAllProductCfgs()),
        (Ids{"coins_1", "coins_2", "noads_3", "d_coins_1", "d_coins_2", "d_noads_3"}));
    ASSERT_NE(listNamed("Discount_0"), nullptr);
    EXPECT_EQ(idsOf(listNamed("Discount_0")), (Ids{"coins_1", "coins_2", "noads_3"}));
    EXPECT_EQ(idsOf(listNamed("Discount_1")), (Ids{"d_coins_1", "d_coins_2", "d_noads_3"}));
    // Compares pointers, not contents: two calls must return the same array.
    EXPECT_EQ(catalogue()->getAllProductCfgs(), catalogue()->getAllProductCfgs()); // built once

    IAPProductCfg* pack = catalogue()->getProductCfg("d_noads_3");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getUmengEventId(), "buy_d_noads_3");
    EXPECT_EQ(pack->getRewardNumber(), 16000);
    EXPECT_EQ(pack->getOriginRewardNumber(), 8000);
    EXPECT_FLOAT_EQ(pack->getPrice(IAPPriceLocaleUSD), 4.99f);
    // Prices are kept per locale, so the USD price of 4.99 must not show up under CNY.
    EXPECT_FLOAT_EQ(pack->getPrice(IAPPriceLocaleCNY), 0.0f);
    EXPECT_TRUE(pack->getIsConsumeable());
    EXPECT_TRUE(pack->getIsRemoveAds());
    EXPECT_FALSE(catalogue()->getProductCfg("coins_1")->getIsRemoveAds());
    EXPECT_EQ(catalogue()->getProductCfg("coins_9"), nullptr);
    EXPECT_EQ(catalogue()->getProductCfg(""), nullptr);
}

TEST_F(IAPConfigTest, ValuesReadAsTextWhateverTheirKind)
{
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create("text_pack"), "ProductID");
    entry->setObject(engine::String::create("0.99"), "USDPrice");
    entry->setObject(engine::String::create("1200"), "RewardNumber");
    entry->setObject(engine::String::create("true"), "RemoveAds");
    // An entry without keys still becomes a product. It takes index 1 in the flat list, with an
    // empty id, 0 coins and adverts kept.
    engine::Dictionary* sparse = engine::Dictionary::create(); // every key missing
    engine::Array* list = engine::Array::create();
    list->addObject(entry);
    list->addObject(sparse);
    engine::Dictionary* coins = engine::Dictionary::create();
    coins->setObject(list, "Discount_0");
    engine::Dictionary* table = engine::Dictionary::create();
    table->setObject(coins, "Coins");
    writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", table);

    IAPProductCfg* pack = catalogue()->getProductCfg("text_pack");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getRewardNumber(), 1200);
    EXPECT_TRUE(pack->getIsRemoveAds());
    EXPECT_STREQ(pack->getPriceString(IAPPriceLocaleUSD)->getCString(), "$0.99");
    pack->setPrice(6, IAPPriceLocaleCNY);
    // The two escaped bytes are the yen sign in UTF-8. The literal is split because 6 is a hex
    // digit and would otherwise be read as part of the second escape. The whole number 6 is shown
    // with two decimals.
    EXPECT_STREQ(pack->getPriceString(IAPPriceLocaleCNY)->getCString(), "\xC2\xA5" "6.00");

    auto* empty = static_cast<IAPProductCfg*>(catalogue()->getAllProductCfgs()->objectAtIndex(1));
    EXPECT_EQ(empty->getProductId(), "");
    EXPECT_EQ(empty->getRewardNumber(), 0);
    EXPECT_FALSE(empty->getIsRemoveAds());
    EXPECT_EQ(listNamed("Discount_1"), nullptr); // a list the table lacks is absent
}

TEST_F(IAPConfigTest, AMissingTableGivesAnEmptyCatalogue)
{
    engine::LogCapture log;
    EXPECT_EQ(catalogue()->getAllProductCfgs()->count(), 0u);
    // Coins exists even without a table, so the nullptr below comes from the missing list and not
    // from a missing parent.
    EXPECT_NE(catalogue()->getproductCfgDic()->objectForKey("Coins"), nullptr);
    EXPECT_EQ(listNamed("Discount_0"), nullptr);
}
