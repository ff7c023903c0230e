/*
 * Tests the purchase helper from catalogue lookup and price requests to crediting a purchase and
 * finishing it with the store. A completed purchase has two stages: the coins are credited in
 * memory at once, and the report, the alert and the finish call follow when the save is on the
 * disk. Tests therefore check the first stage right after didPurchaseProduct and the second after
 * waitUntilSaved. Notifications are recorded by the fixture and platform calls by the fake Java
 * side. Resetting the singletons stands for a restart, since the state is then loaded from the
 * save file.
 */
#include "store/IAPHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "config/BuildSettings.h"
#include "config/IAPProductCfg.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "data/IAPProduct.h"
#include "economy/EconomyFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Scheduler.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "formats/QVCoder.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"
#include "store/IAPCallback.h"

namespace {

// How long a failed save waits before it is tried again.
constexpr float kSaveRetrySeconds = 3.0f;

// Adds a known catalogue, the alert texts and a recorder for the helper's notifications to the
// economy fixture. Helper and user are looked up on each call, because several tests reset the
// singletons midway.
class IAPHelperTest : public economytest::EconomyFixture {
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", standardCatalogue());
        writeStrings({{"InvalidProduct", "Invalid product"}, {"Congratulations", "Congratulations!"},
            {"SaveFailedTitle", "Not Saved Yet"}, {"SaveFailedMessage", "Kept until there is room"},
            {"PurchasedSuccessfully", "Purchased successfully"}, {"OK", "OK"}});
        for (const char* name : {kNotificationDidUpdateAllLocalizedPrice, kNotificationUpdateAllLocalizedPriceFailed,
                 kNotificationDidPurchaseProduct, kNotificationPurchaseProductFailed, kNotificationUpdateCoins}) {
            // Copied into a string that the handler captures by value, so each handler records the
            // name it was registered for.
            std::string kept(name);
            engine::NotificationCenter::getInstance()->addObserver(
                observer.get(),
                [this, kept](engine::Ref* object) {
                    posts.push_back(kept);
                    // The reference keeps the posted object alive, so a test can look into it
                    // after the post has returned.
                    objects.push_back(engine::RefPtr<engine::Ref>(object));
                },
                name);
        }
    }

    void TearDown() override
    {
        // The handlers capture this fixture, so they are removed before its members go away. The
        // kept objects are released before the base fixture takes down its own state.
        engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        objects.clear();
        EconomyFixture::TearDown();
    }

    static IAPHelper* store() { return IAPHelper::sharedIAPHelper(); }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    size_t count(const char* name) const { return std::count(posts.begin(), posts.end(), std::string(name)); }

    // Serves only as the identity under which the handlers are registered and removed; its value
    // is not used.
    engine::RefPtr<engine::Integer> observer{engine::Integer::create(0)};
    std::vector<std::string> posts;
    // Filled in step with posts, so objects.back() belongs to the latest post. A test that clears
    // only posts can no longer match the two by index.
    std::vector<engine::RefPtr<engine::Ref>> objects;
};

} // namespace

TEST_F(IAPHelperTest, CoinButtonsFollowTheDiscountWindow)
{
    // The same button number leads to a different product in each state: button 1 is d_coins_1 in
    // a sale and coins_1 outside it.
    user()->setDiscountType(DiscountTypeDiscount);
    EXPECT_EQ(store()->getCoinProduct(1)->getProductId(), "d_coins_1");
    EXPECT_EQ(store()->getCoinProduct(3)->getProductId(), "d_noads_3");
    user()->setDiscountType(DiscountTypeNone);
    EXPECT_EQ(store()->getCoinProduct(1)->getProductId(), "coins_1");
    EXPECT_EQ(store()->getCoinProduct(3)->getRewardNumber(), 8000);
    // Compares pointers: lookup by id and lookup by button must return the same product object, so
    // a price updated through one is seen through the other.
    EXPECT_EQ(store()->getProduct("coins_1"), store()->getCoinProduct(1));
    EXPECT_EQ(store()->getProduct("nothing"), nullptr);

    engine::LogCapture log;
    // Three packs make 1 to 3 the valid range. Numbers just outside it return null and log one
    // line each.
    EXPECT_EQ(store()->getCoinProduct(4), nullptr);
    EXPECT_EQ(store()->getCoinProduct(0), nullptr);
    EXPECT_EQ(log.countContaining("IAPHelper::getCoinProduct no pack"), 2u);
}

TEST_F(IAPHelperTest, PricesShowDollarsUntilTheStoreReportsItsOwn)
{
    EXPECT_STREQ(store()->getProduct("coins_1")->getPrice()->getCString(), "$0.99");

    store()->requestAllLocalizedPrice();
    store()->requestAllLocalizedPrice(); // already asking
    ASSERT_EQ(java.priceRequests.size(), 1u);
    // One request asks for both lists, the normal one first, so a sale that starts later already
    // has its prices.
    EXPECT_EQ(java.priceRequests[0],
        (std::vector<std::string>{"coins_1", "coins_2", "noads_3", "d_coins_1", "d_coins_2", "d_noads_3"}));
    EXPECT_TRUE(store()->getIsRequestingLocalizedPrice());

    engine::LogCapture log;
    // Ids and prices pair by position: coins_2 gets HK$15.00, and HK$1.00 belongs to an unknown id
    // and is dropped. The third id has no price, so coins_1 keeps its dollar price.
    store()->didUpdateLocalizedPrices({"coins_2", "unknown", "coins_1"}, {"HK$15.00", "HK$1.00"});
    EXPECT_STREQ(store()->getProduct("coins_2")->getPrice()->getCString(), "HK$15.00");
    EXPECT_STREQ(store()->getProduct("coins_1")->getPrice()->getCString(), "$0.99"); // no price paired
    EXPECT_TRUE(store()->getDidUpdateLocalizedPrice());
    EXPECT_FALSE(store()->getIsRequestingLocalizedPrice());
    EXPECT_EQ(count(kNotificationDidUpdateAllLocalizedPrice), 1u);
    EXPECT_TRUE(log.contains("didUpdateAllLocalizedPrice"));

    // Possible again because the update above ended the first request. A failure has to clear the
    // requesting flag as well, or no later request could start.
    store()->requestAllLocalizedPrice();
    IAPCallback::updateAllLocalizedPriceFailed("store unavailable");
    EXPECT_TRUE(log.contains("updateAllLocalizedPriceFailed:store unavailable"));
    EXPECT_FALSE(store()->getIsRequestingLocalizedPrice());
    ASSERT_EQ(count(kNotificationUpdateAllLocalizedPriceFailed), 1u);
    EXPECT_STREQ(engine::refCast<engine::String>(objects.back().get())->getCString(), "store unavailable");
}

TEST_F(IAPHelperTest, APurchaseStartsOnlyForAConfiguredProduct)
{
    store()->purchaseProduct(store()->getProduct("coins_2"));
    // Null is ignored without a word: the single failure post counted below comes from the
    // unconfigured product.
    store()->purchaseProduct(nullptr);
    EXPECT_EQ(java.purchases, (std::vector<std::string>{"coins_2"}));

    IAPProduct* unconfigured = IAPProduct::create();
    store()->purchaseProduct(unconfigured);
    EXPECT_EQ(java.purchases.size(), 1u);
    ASSERT_EQ(count(kNotificationPurchaseProductFailed), 1u);
    auto* userInfo = engine::refCast<engine::Dictionary>(objects.back().get());
    ASSERT_NE(userInfo, nullptr);
    EXPECT_EQ(userInfo->objectForKey(kIAPUserInfoKeyProduct), unconfigured);
    EXPECT_EQ(userInfo->valueForKey(kIAPUserInfoKeyErrorMsg)->getString(), "Invalid product");
    // The error code travels as a number object in the dictionary, so it is cast before its value
    // is compared.
    auto* code = engine::refCast<quenvale::QVNumber>(userInfo->objectForKey(kIAPUserInfoKeyErrorCode));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->intValue(), IAPErrorCodeInvalidProduct);

    // A failure the platform reports names the product when the catalogue knows it.
    store()->purchaseProductFailed("coins_1", nullptr, 7);
    userInfo = engine::refCast<engine::Dictionary>(objects.back().get());
    EXPECT_EQ(userInfo->objectForKey(kIAPUserInfoKeyProduct), store()->getProduct("coins_1"));
    // With a null message the key is left out of the dictionary, so a receiver must expect it to
    // be missing.
    EXPECT_EQ(userInfo->objectForKey(kIAPUserInfoKeyErrorMsg), nullptr);
    store()->purchaseProductFailed("gone", "cancelled", 1);
    userInfo = engine::refCast<engine::Dictionary>(objects.back().get());
    // An id outside the catalogue leaves out the product but still posts the failure with its
    // message.
    EXPECT_EQ(userInfo->objectForKey(kIAPUserInfoKeyProduct), nullptr);
    EXPECT_EQ(userInfo->valueForKey(kIAPUserInfoKeyErrorMsg)->getString(), "cancelled");
}

TEST_F(IAPHelperTest, ACompletedPurchaseCreditsTheCoinsAndItsPerks)
{
    struct Case {
        const char* product;
        int32_t balance;
        bool removesAds;
        int32_t rateModifyAfter;
    };
    // The odds depend on the balance before the purchase. At 150 and 199 the rate modifier goes
    // from 12 to 0, and at 200 it stays 12, so 200 is the first balance that keeps it. The reward
    // does not count: 199 + 1000 is well above the limit, yet the odds are reset.
    const Case cases[] = {
        {"noads_3", 150, true, 0},    // a poor buyer gets fresh odds too
        {"coins_1", 199, false, 0},
        {"coins_1", 200, false, 12},  // odds untouched
    };
    int transaction = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " at " + std::to_string(c.balance));
        resetSingletons();
        // Removed before the next user() call builds a data source, which would otherwise load the
        // previous buyer's coins and flags.
        std::filesystem::remove(savePath()); // each buyer starts from a fresh profile
        posts.clear();
        java.alerts.clear();
        user()->setCoinsCount(c.balance);
        user()->setRateModify(12);
        int reward = store()->getProduct(c.product)->getRewardNumber();

        // The counter gives every row its own transaction id, so no purchase can be taken for a
        // repeat of an earlier one.
        store()->didPurchaseProduct(c.product, "GPA." + std::to_string(++transaction));
        EXPECT_EQ(user()->getCoinsCount(), c.balance + reward);
        EXPECT_EQ(user()->getRateModify(), c.rateModifyAfter);
        EXPECT_TRUE(user()->getRecharged());
        EXPECT_EQ(DataSource::sharedDataSource()->getAppInfo()->getDidRemoveAd(), c.removesAds);
        EXPECT_FALSE(user()->checkVideoIsAvailable());
        EXPECT_EQ(posts, (std::vector<std::string>{kNotificationUpdateCoins})) << "reported once on the disk";
        // The save's completion arrives during this wait, which is why the purchase report and the
        // alert are missing before it and present after it.
        ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
        EXPECT_EQ(posts, (std::vector<std::string>{kNotificationUpdateCoins, kNotificationDidPurchaseProduct}));
        ASSERT_EQ(java.alerts.size(), 1u);
        EXPECT_EQ(java.alerts[0], (std::vector<std::string>{"Congratulations!", "Purchased successfully", "OK"}));

        DataSource::purgeDataSource(); // the credit was saved
        EXPECT_EQ(user()->getCoinsCount(), c.balance + reward);
        EXPECT_TRUE(user()->getRecharged());
    }
}

// What a kill could leave: the save that holds the coins holds the recharged flag and the
// transaction too, and the purchase is reported only once that save is on the disk.
TEST_F(IAPHelperTest, APurchaseIsOnTheDiskWithItsFlagAndTransactionBeforeItIsReported)
{
    // Reads the save file itself and not the live singletons, so it tells what a restart at this
    // moment would find. A missing file or profile gives its own text instead of a crash, and the
    // text shows up in the comparison.
    auto onDisk = [this] {
        engine::Dictionary* saved = quenvale::QVKeyedArchiver::unarchiveFromFile(
            engine::String::create(buildsettings::kSaveKey), engine::String::create(savePath()));
        auto* profile = saved ? engine::refCast<quenvale::QVCoder>(saved->objectForKey("gameUser")) : nullptr;
        auto* purchases = saved ? engine::refCast<quenvale::QVCoder>(saved->objectForKey("iapInfo")) : nullptr;
        engine::Dictionary* products = purchases ? purchases->decodeDictionaryForKey("purchasedProducts") : nullptr;
        if (!profile)
            return std::string("no save on the disk");
        return std::to_string(profile->decodeIntForKey("CoinsCount")) + " coins, recharged " +
               (profile->decodeBoolForKey("Recharged") ? "set" : "not set") + ", transaction " +
               (products && products->objectForKey("GPA.81") ? "kept" : "missing");
    };
    std::vector<std::string> seen;
    // A separate identity from the fixture's observer, so these two handlers can be removed on
    // their own.
    engine::RefPtr<engine::Integer> watcher(engine::Integer::create(0));
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(watcher.get(), [&](engine::Ref*) {
        seen.push_back(std::string("credited with recharged ") + (user()->getRecharged() ? "set" : "not set"));
    }, kNotificationUpdateCoins);
    // The file is read inside the handler, at the moment of the report. Reading it after the wait
    // could not show that the save came first.
    center->addObserver(watcher.get(), [&](engine::Ref*) { seen.push_back("reported: " + onDisk()); },
        kNotificationDidPurchaseProduct);
    store()->didPurchaseProduct("coins_2", "GPA.81");
    DataSource::sharedDataSource()->waitUntilSaved();
    // The handlers hold references to local variables and must be gone before this function
    // returns.
    center->removeAllObservers(watcher.get());
    // The order matters too: the recharged flag is already set when the coins are announced, and
    // the report comes second. The file holds 100 + 2500 = 2600 coins.
    EXPECT_EQ(seen, (std::vector<std::string>{"credited with recharged set",
                        "reported: 2600 coins, recharged set, transaction kept"}));
}

TEST_F(IAPHelperTest, AStoreWithItsOwnPurchaseScreenGetsNoCongratulationsAlert)
{
    store()->setUseSystemPurchaseUI(false);
    store()->didPurchaseProduct("coins_2", "GPA.80");
    // The alert would come with the report, after the save, so the setting stays off until the
    // wait is over and is turned back on only then.
    DataSource::sharedDataSource()->waitUntilSaved();
    store()->setUseSystemPurchaseUI(true);
    EXPECT_EQ(user()->getCoinsCount(), 100 + 2500);
    EXPECT_EQ(count(kNotificationDidPurchaseProduct), 1u);
    EXPECT_TRUE(java.alerts.empty());
}

TEST_F(IAPHelperTest, EachTransactionIsPaidOnceEvenAfterARestart)
{
    store()->didPurchaseProduct("coins_2", "GPA.77");
    // The repeated id adds nothing: the balance is 100 + 2500 = 2600, not 5100.
    store()->didPurchaseProduct("coins_2", "GPA.77");
    EXPECT_EQ(user()->getCoinsCount(), 100 + 2500);

    // The paid transactions must survive in the save, as the new singletons know the earlier
    // purchase only from there.
    resetSingletons();
    store()->didPurchaseProduct("coins_2", "GPA.77");
    EXPECT_EQ(user()->getCoinsCount(), 100 + 2500);
    store()->didPurchaseProduct("coins_2", "GPA.78");
    EXPECT_EQ(user()->getCoinsCount(), 100 + 5000);
    DataSource::sharedDataSource()->waitUntilSaved();
    // Four deliveries give two reports, one for each transaction that was paid.
    EXPECT_EQ(count(kNotificationDidPurchaseProduct), 2u);
    // A purchase the store delivers again is finished again, so that the store stops.
    EXPECT_EQ(java.finishedPurchases,
        (std::vector<std::string>{"coins_2 GPA.77", "coins_2 GPA.77", "coins_2 GPA.77", "coins_2 GPA.78"}));
}

TEST_F(IAPHelperTest, PurchasesWithoutATransactionIdAreEachPaid)
{
    engine::LogCapture log;
    // Without an id a repeat cannot be told from a new purchase, so both are paid, 2 x 2500, and
    // each leaves a line in the log.
    store()->didPurchaseProduct("coins_2", "");
    store()->didPurchaseProduct("coins_2", "");
    EXPECT_EQ(user()->getCoinsCount(), 100 + 5000);
    EXPECT_EQ(log.countContaining("has no transaction id"), 2u);
}

TEST_F(IAPHelperTest, APurchaseOfAnUnknownProductCreditsNothing)
{
    engine::LogCapture log;
    store()->didPurchaseProduct("coins_1000000", "GPA.9");
    store()->didPurchaseProduct("", "GPA.10");
    EXPECT_EQ(user()->getCoinsCount(), 100);
    EXPECT_FALSE(user()->getRecharged());
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(java.alerts.empty());
    EXPECT_EQ(log.countContaining("unknown product id"), 2u);
    // No transaction is recorded either, so GPA.9 and GPA.10 do not count as paid.
    EXPECT_EQ(DataSource::sharedDataSource()->getIAPInfo()->getPurchasedProducts(), nullptr);

    EXPECT_TRUE(store()->isConsumableProduct("coins_1"));
    EXPECT_FALSE(store()->isConsumableProduct("coins_1000000"));
}

// Disk full or read-only after the store reports success: the coins show and stay owed,
// the save is tried again, the player is told once, and the store hears that the purchase
// is done only once its coins are on the disk.
TEST_F(IAPHelperTest, APurchaseWhoseSaveFailsStaysOwedAndIsFinishedOnlyOnceOnTheDisk)
{
    // A directory with something in it stands where the save file belongs, so replacing it with a
    // file fails on every attempt.
    std::filesystem::create_directories(savePath() + "/inside"); // no save can replace the file
    store()->didPurchaseProduct("coins_2", "GPA.90");
    EXPECT_EQ(user()->getCoinsCount(), 100 + 2500);
    EXPECT_FALSE(DataSource::sharedDataSource()->waitUntilSaved());
    for (int retry = 0; retry < 2; ++retry) {
        // Moves the scheduler on by the whole retry delay, which starts the next attempt without
        // waiting in real time. The delay must not be shorter than the game's own, or no retry
        // would run.
        engine::Scheduler::getInstance()->update(kSaveRetrySeconds); // the next attempt fails too
        EXPECT_FALSE(DataSource::sharedDataSource()->waitUntilSaved());
    } // and has ended: no write is in flight when the room comes back
    // Still one owed save after the first attempt and two retries: a retry continues the same debt
    // and adds no new one.
    EXPECT_EQ(DataSource::sharedDataSource()->owedSaves(), 1u);
    EXPECT_TRUE(java.finishedPurchases.empty());
    EXPECT_EQ(count(kNotificationDidPurchaseProduct), 0u);
    ASSERT_EQ(java.alerts.size(), 1u) << "told once, however often the save fails";
    EXPECT_EQ(java.alerts[0][0], "Not Saved Yet");

    // Removes the directory with its content, so the next retry can put the file in place.
    std::filesystem::remove_all(savePath()); // room again
    engine::Scheduler::getInstance()->update(kSaveRetrySeconds);
    EXPECT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_EQ(DataSource::sharedDataSource()->owedSaves(), 0u);
    // Finished once, although the save was tried several times. Finishing earlier would let the
    // store forget a purchase whose coins could still be lost.
    EXPECT_EQ(java.finishedPurchases, std::vector<std::string>{"coins_2 GPA.90"});
    EXPECT_EQ(count(kNotificationDidPurchaseProduct), 1u);
    // The first alert told of the failed save; the congratulations were held back until the save
    // succeeded.
    ASSERT_EQ(java.alerts.size(), 2u);
    EXPECT_EQ(java.alerts[1][0], "Congratulations!");
    resetSingletons();
    // The balance now comes from the file, so the credit was kept, and it was added once in spite
    // of the retries.
    EXPECT_EQ(user()->getCoinsCount(), 100 + 2500);
}

// A slow phone's flash (a long data sync): the purchase's frame goes on at once, and the
// purchase completes, finished with the store, from the writer's completion.
TEST_F(IAPHelperTest, APurchaseNeverHoldsTheFrameForTheWriter)
{
    std::promise<void> opened;
    // A shared future can be waited on from several threads, here the writer's job and the
    // watchdog.
    std::shared_future<void> gate = opened.get_future().share();
    std::atomic<bool> openedByWatchdog{false};
    // Occupies the writer with a job for another file that blocks until the gate opens, so the
    // purchase's save has to queue behind it.
    engine::BackgroundFileWriter::getInstance()->write(savePath() + ".slow", [gate] {
        gate.wait();
        return std::string("x");
    });
    // Only keeps a frame that does wait from hanging the test: it then fails.
    std::thread watchdog([&] {
        if (gate.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            openedByWatchdog = true;
            opened.set_value();
        }
    });
    store()->didPurchaseProduct("coins_2", "GPA.91");
    // Read straight after the purchase returns: true means that the call came back only after the
    // watchdog had opened the gate.
    const bool frameWaited = openedByWatchdog;
    EXPECT_FALSE(frameWaited) << "the purchase waited for the writer's backlog";
    EXPECT_EQ(user()->getCoinsCount(), 100 + 2500);
    // The writer is still blocked, so the coins show but the store has not been told that the
    // purchase is done.
    EXPECT_TRUE(java.finishedPurchases.empty());
    // A promise takes a value only once and a second set_value throws, so the gate is left alone
    // when the watchdog has already opened it.
    if (!frameWaited)
        opened.set_value();
    // The thread uses local variables by reference and must be joined before they are destroyed.
    // With the gate open its wait ends at once.
    watchdog.join();
    EXPECT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_EQ(java.finishedPurchases, std::vector<std::string>{"coins_2 GPA.91"});
    EXPECT_EQ(count(kNotificationDidPurchaseProduct), 1u);
}
