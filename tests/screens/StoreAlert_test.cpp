/*
 * Opens the store on a running scene and checks its packs, balance label, tabs and sale countdown.
 * What it offers depends on the online "Discount" parameter and the player's stored discount time,
 * so both are set before the store is created. Taps and purchases end in the recorded Java calls,
 * where product ids and alerts can be compared. Time moves only when a test steps it, which
 * decides whether an animation or countdown has ended.
 */
#include "screens/StoreAlert.h"

#include "ScreenFixture.h"
#include "ui/AnimatedLabel.h"
#include "screens/GameLayer.h"
#include "screens/CoinsMenuItem.h"
#include "screens/StoreTimeNode.h"
#include "store/IAPHelper.h"
#include "ui/LabelSpriteFrame.h"

using screentest::ScreenTest;

namespace {

class StoreTest : public ScreenTest {
protected:
    /// A store shown on a plain scene, past its show animation.
    StoreAlert* openStore()
    {
        scene.reset(engine::Scene::create());
        director().runWithScene(scene.get());
        StoreAlert* store = StoreAlert::create();
        store->showInNode(scene.get(), true);
        stepSeconds(0.6);
        return store;
    }
    // The packs sit two levels down, under the first child of the coins node. A child of another
    // type comes back as null, so callers that walk the whole list check each entry.
    std::vector<CoinsMenuItem*> packs(StoreAlert* store) const
    {
        std::vector<CoinsMenuItem*> list;
        for (const auto& child : store->getBuyCoinsNode()->getChildren().front()->getChildren())
            list.push_back(dynamic_cast<CoinsMenuItem*>(child.get()));
        return list;
    }

    // Holds a reference to the scene, so it stays valid for the store placed on it while the test
    // runs.
    engine::RefPtr<engine::Scene> scene;
};

} // namespace

TEST_F(StoreTest, PacksFollowTheSaleStateAndBuyTheirProduct)
{
    struct Case {
        bool sale;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {false, {"coins_1", "coins_2", "noads_3"}},
        {true, {"d_coins_1", "d_coins_2", "d_noads_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sale);
        java.purchases.clear();
        java.onlineParams["Discount"] = c.sale ? "1" : "0";
        // Dropped after the parameter is set, so that the next user() call works on a new data
        // source and nothing of the previous row's sale state remains.
        DataSource::purgeDataSource();
        user()->setStoreDiscountTime(c.sale ? -1 : 0);
        StoreAlert* store = openStore();
        EXPECT_EQ(user()->getDiscountType() != DiscountTypeNone, c.sale);
        EXPECT_EQ(store->getTimeNode() != nullptr, c.sale);
        std::vector<std::string> ids;
        for (CoinsMenuItem* pack : packs(store)) {
            ASSERT_NE(pack, nullptr);
            ids.push_back(pack->getProductId()->getString());
            // Tapped in list order, so the recorded purchases must equal the ids both in content
            // and in order.
            tap(pack);
        }
        // The catalogue of the test has three packs a list; the other places stay empty.
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(java.purchases, c.ids);
        // Each row runs its own first scene, so the director has to be cleared before the next
        // openStore().
        director().reset();
    }
}

TEST_F(StoreTest, PurchaseCompletedWhileOpenCountsTheBalanceUp)
{
    StoreAlert* store = openStore();
    EXPECT_EQ(store->getCoinsLabel()->getCurrentCount(), 100) << "the balance shows at once, not counted up from 0";
    EXPECT_FALSE(store->getCoinsLabel()->isCounting());
    IAPHelper::sharedIAPHelper()->didPurchaseProduct("coins_1", "t-1");
    // The target jumps to 100 + 1000 = 1100 as soon as the purchase is credited, while the shown
    // count gets there over the next seconds.
    EXPECT_EQ(store->getCoinsLabel()->getTargetCount(), 1100);
    stepSeconds(5);
    EXPECT_EQ(store->getCoinsLabel()->getCurrentCount(), 1100);
}

TEST_F(StoreTest, FreeCoinsWithoutAPromotionShowsThePlatformNotice)
{
    StoreAlert* store = openStore();
    store->freeCoinsTabMenuItemAction(nullptr);
    ASSERT_NE(store->getFreeCoinsNode(), nullptr);
    EXPECT_TRUE(store->getFreeCoinsNode()->isVisible());
    EXPECT_FALSE(store->getBuyCoinsNode()->isVisible());
    engine::Node* entries = store->getFreeCoinsNode()->getChildren().front().get();
    // Checked first because the entry at index 0 is tapped next.
    ASSERT_EQ(entries->getChildrenCount(), 4u);
    tap(entries->getChildren()[0].get());
    ASSERT_EQ(java.alerts.size(), 1u);
    EXPECT_EQ(java.alerts[0], (std::vector<std::string>{"Notice", "No offer now", "OK"}));
    store->buyCoinsTabMenuItemAction(nullptr);
    EXPECT_TRUE(store->getBuyCoinsNode()->isVisible());
    EXPECT_FALSE(store->getFreeCoinsNode()->isVisible());
}

TEST_F(StoreTest, SaleCountdownLeavesWhenTheWindowEnds)
{
    java.onlineParams["Discount"] = "1";
    user()->setStoreDiscountTime(-1);
    StoreAlert* store = openStore();
    ASSERT_NE(store->getTimeNode(), nullptr);
    // The window opened with the store; the label was set then.
    EXPECT_EQ(store->getTimeNode()->getTimeLabel()->getString(), "01:00:00");
    // Moves the end of the window to one second ahead, so the 1.1 second step passes it without
    // playing through the whole hour.
    user()->setStoreDiscountTime(int32_t(engine::now()) + 1);
    stepSeconds(1.1);
    EXPECT_EQ(store->getTimeNode(), nullptr);
    // The packs keep the sale until the store opens again.
    EXPECT_EQ(packs(store)[0]->getProductId()->getString(), "d_coins_1");
}

TEST_F(StoreTest, DismissingOnThePlayScreenClearsItsStoreFlagEvenWhenIgnored)
{
    engine::Scene* play = GameLayer::scene(false);
    director().runWithScene(play);
    // Two frames bring the play screen up. The store gets none after it is shown, which keeps it
    // in its show animation for the dismissal below.
    step(2);
    auto* screen = dynamic_cast<GameLayer*>(play->getChildren().front().get());
    StoreAlert* store = StoreAlert::create();
    store->showInNode(screen, true);
    screen->setIsStoreShowing(true);
    // Still sliding in: the dismissal itself is ignored, the flag is not.
    store->dismiss(true);
    EXPECT_FALSE(screen->getIsStoreShowing());
    // The store is still a child of the screen, which proves that the dismissal was ignored.
    EXPECT_EQ(store->getParent(), screen);
}

TEST_F(StoreTest, PackShowsItsCoinsAndASaleBonusApart)
{
    // The two numbers before the last field decide the labels. With 0 and 600 the pack shows a
    // single "600"; with 500 and 600 it shows "500" and the difference, 600 - 500, as "+100".
    const Pack list[] = {
        {"plain", "", 0.99, 0, 600, false},
        {"sale", "", 1.99, 500, 600, false},
    };
    engine::Array* packsList = engine::Array::create();
    for (const Pack& pack : list)
        packsList->addObject(productEntry(pack));
    engine::Dictionary* coins = engine::Dictionary::create();
    coins->setObject(packsList, "Discount_0");
    engine::Dictionary* table = engine::Dictionary::create();
    table->setObject(coins, "Coins");
    writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", table);
    // The new catalogue is on the disk before the singletons are reset, so those built next read
    // this list and not the one loaded earlier.
    resetSingletons();
    user()->setStoreDiscountTime(0);
    // Brings the discount type in line with the time just stored, as the list used here is the one
    // without a sale.
    user()->updateDiscountType();

    // Reads the texts in child order and skips children that are not labels, so the expected lists
    // also fix that the bonus comes after the base amount.
    auto labels = [](CoinsMenuItem* item) {
        std::vector<std::string> texts;
        for (const auto& child : item->getNormalImage()->getChildren())
            if (auto* label = dynamic_cast<LabelSpriteFrame*>(child.get()))
                texts.push_back(label->getString());
        return texts;
    };
    CoinsMenuItem* plain = CoinsMenuItem::createWithIndex(1);
    CoinsMenuItem* sale = CoinsMenuItem::createWithIndex(2);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(plain->getProductId()->getString(), "plain");
    EXPECT_EQ(labels(plain), (std::vector<std::string>{"600"}));
    EXPECT_EQ(labels(sale), (std::vector<std::string>{"500", "+100"}));
    // Indexes start at 1, so with two packs both 3 and 0 are out of range and no item is made.
    EXPECT_EQ(CoinsMenuItem::createWithIndex(3), nullptr) << "no third pack in the list";
    EXPECT_EQ(CoinsMenuItem::createWithIndex(0), nullptr);
}
