// Test support for the coin economy: a temporary writable folder and resource root, a
// pinned clock and time zone, a stand-in for the app's Java side (online parameters,
// cached video, alerts, store calls), and fresh singletons for each test.
#pragma once

#include <gtest/gtest.h>

#include "support/ZonePin.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/GameConfig.h"
#include "config/IAPConfig.h"
#include "data/DataSource.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/jni/JavaCall.h"
#include "engine/jni/inprocess/InProcessJava.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "store/IAPHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "support/FreshSingletons.h"

namespace economytest {

using ::ZonePin;

// The helper class name sits here rather than inside JavaSide because derived fixtures need it
// too: FirstWeekTest registers its own purchaseProduct under it.
constexpr const char* kHelperClass = "com/quenvale/Jubilora/QVJniHelper";
constexpr const char* kUmengClass = "com/quenvale/Jubilora/QVJniUmengHelper";

// 2024-03-04 12:00:00 UTC, a Monday.
constexpr double kStartOfWeek = 1709553600.0;

/// What the Java side was asked to do, and the answers it gives.
struct JavaSide {
    // Read at the moment of each call, so a test can add or change an entry halfway through and
    // the next getConfigParams sees it. A key with no entry is answered with an empty string.
    std::map<std::string, std::string> onlineParams;
    bool videoCached = true;
    std::string appVersion = "1.0.0";
    // One inner vector per showAlert call, holding its three strings in argument order.
    std::vector<std::vector<std::string>> alerts;
    std::vector<std::string> purchases;
    /// "productId transactionId" of every purchase the game told the store it finished.
    std::vector<std::string> finishedPurchases;
    std::vector<std::vector<std::string>> priceRequests;

    // The handlers capture this object's address, so it must stay where it is and outlive their
    // registration. EconomyFixture keeps to that by unregistering everything in TearDown, before
    // its members are destroyed.
    void install()
    {
        auto& java = *engine::InProcessJava::getInstance();
        // Drops whatever an earlier test registered, along with pointers to its JavaSide. It also
        // means a derived fixture must register its own handlers after the base SetUp, or they are
        // wiped here.
        java.unregisterAll();
        // The signature and the std::get types have to agree: one string argument in, a string
        // back. std::get throws when the value holds another type.
        java.registerMethod(kUmengClass, "getConfigParams", "(Ljava/lang/String;)Ljava/lang/String;",
            [this](const std::vector<engine::JavaValue>& arguments) {
                auto found = onlineParams.find(std::get<std::string>(arguments[0]));
                return engine::JavaValue(found == onlineParams.end() ? std::string() : found->second);
            });
        java.registerMethod(kHelperClass, "isVideoAdAvailable", "()Z",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(videoCached); });
        java.registerMethod(kHelperClass, "getAppVersion", "()Ljava/lang/String;",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(appVersion); });
        java.registerMethod(kHelperClass, "showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            [this](const std::vector<engine::JavaValue>& arguments) {
                alerts.push_back({std::get<std::string>(arguments[0]), std::get<std::string>(arguments[1]),
                    std::get<std::string>(arguments[2])});
                return engine::JavaValue();
            });
        // Only records the product id. No purchase completes by itself, so a test has to deliver
        // the result, or replace this handler as FirstWeekTest does.
        java.registerMethod(kHelperClass, "purchaseProduct", "(Ljava/lang/String;)V",
            [this](const std::vector<engine::JavaValue>& arguments) {
                purchases.push_back(std::get<std::string>(arguments[0]));
                return engine::JavaValue();
            });
        java.registerMethod(kHelperClass, "finishPurchase", "(Ljava/lang/String;Ljava/lang/String;)V",
            [this](const std::vector<engine::JavaValue>& arguments) {
                finishedPurchases.push_back(
                    std::get<std::string>(arguments[0]) + " " + std::get<std::string>(arguments[1]));
                return engine::JavaValue();
            });
        java.registerMethod(kHelperClass, "requestLocalizedPrice", "([Ljava/lang/String;)V",
            [this](const std::vector<engine::JavaValue>& arguments) {
                priceRequests.push_back(std::get<std::vector<std::string>>(arguments[0]));
                return engine::JavaValue();
            });
        // Analytics events are accepted and dropped, so they leave no trace a test could check.
        java.registerMethod(kUmengClass, "event", "(Ljava/lang/String;)V",
            [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(); });
    }
};

// Gives each test its own folder, clock and Java answers. A derived SetUp must call this one
// first, since the paths and handlers it relies on are put in place here.
class EconomyFixture : public testsupport::FreshSingletonsTest {
protected:
    // Time is pinned at construction, before SetUp creates anything that might read it. A further
    // ZonePin in a derived class is built after this one and destroyed before it, so the pins
    // nest.
    EconomyFixture() : zone("UTC0"), clock(kStartOfWeek) {}

    void SetUp() override
    {
        FreshSingletonsTest::SetUp();
        // The process id keeps test programs running side by side apart, and the counter does so
        // for tests within one process: in process 4242 the third fixture gets
        // jubilora-economy-4242-2.
        folder = std::filesystem::temp_directory_path()
            / ("jubilora-economy-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder / "res");
        std::filesystem::create_directories(folder / "save");
        auto* files = engine::FileUtils::getInstance();
        // Both paths are remembered before being replaced, because TearDown has to hand the engine
        // back as it was.
        previousRoot = files->getResourceRoot();
        previousWritable = files->getWritablePath();
        files->setResourceRoot((folder / "res").string());
        files->setWritablePath((folder / "save").string());
        java.install();
        // Comes last, so that singletons created from here on find the temporary paths and the
        // Java handlers already in place.
        resetSingletons();
    }

    void TearDown() override
    {
        // Runs while the temporary folder and the handlers still exist, in case letting go of the
        // singletons touches either.
        resetSingletons();
        engine::InProcessJava::getInstance()->unregisterAll();
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(previousRoot);
        files->setWritablePath(previousWritable);
        engine::AutoreleasePool::getInstance()->drain();
        std::filesystem::remove_all(folder);
        FreshSingletonsTest::TearDown();
    }

    /// Forgets every economy singleton, as a restart of the app would (the engine and the
    /// screens stay as they are).
    static void resetSingletons()
    {
        // Only process-wide objects are dropped. The save folder and the JavaSide records stay,
        // which lets a test save, reset and compare what is loaded again. GameConfig is not
        // purged: decryptGameCfg runs again on the shared instance.
        quenvale::QVLocalizedString::releaseCache();
        DataSource::purgeDataSource();
        IAPHelper::purgeSharedIAPHelper();
        IAPConfig::purgeSharedIAPConfig();
        GameConfig::sharedGameConfig()->decryptGameCfg();
    }

    // In the catalogue below origin and reward are equal for a normal pack, while a discounted one
    // has reward at twice origin, such as 1000 and 2000.
    struct Pack {
        const char* id;
        const char* event;
        double usd;
        int origin, reward;
        bool removeAds;
    };

    /// A product entry as the shipped property list holds it.
    static engine::Dictionary* productEntry(const Pack& pack)
    {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(pack.id), "ProductID");
        entry->setObject(engine::String::create(pack.event), "UmengEventID");
        entry->setObject(engine::Double::create(pack.usd), "USDPrice");
        entry->setObject(engine::Integer::create(pack.origin), "OriginRewardNumber");
        entry->setObject(engine::Integer::create(pack.reward), "RewardNumber");
        entry->setObject(engine::Bool::create(pack.removeAds), "RemoveAds");
        return entry;
    }

    /// The Android catalogue: three normal packs (and one entry that is no product), and
    /// three discounted ones that pay double.
    static engine::Dictionary* standardCatalogue()
    {
        const Pack normal[] = {
            {"coins_1", "buy_coins_1", 0.99, 1000, 1000, false},
            {"coins_2", "buy_coins_2", 1.99, 2500, 2500, false},
            {"noads_3", "buy_noads_3", 4.99, 8000, 8000, true},
        };
        // Same order and prices as the normal packs, so a position means the same tier in both:
        // getCoinProduct(1) gives d_coins_1 during a discount and coins_1 otherwise.
        const Pack discounted[] = {
            {"d_coins_1", "buy_d_coins_1", 0.99, 1000, 2000, false},
            {"d_coins_2", "", 1.99, 2500, 5000, false},
            {"d_noads_3", "buy_d_noads_3", 4.99, 8000, 16000, true},
        };
        engine::Array* normalList = engine::Array::create();
        for (const Pack& pack : normal)
            normalList->addObject(productEntry(pack));
        // Inserted after the loop, so the list reads coins_1, the string, coins_2, noads_3. Raw
        // indexes after the first no longer match the discounted list, and a reader has to skip
        // the entry that is not a dictionary.
        normalList->insertObject(engine::String::create("not a product"), 1);
        engine::Array* discountedList = engine::Array::create();
        for (const Pack& pack : discounted)
            discountedList->addObject(productEntry(pack));
        engine::Dictionary* coins = engine::Dictionary::create();
        coins->setObject(normalList, "Discount_0");
        coins->setObject(discountedList, "Discount_1");
        engine::Dictionary* table = engine::Dictionary::create();
        table->setObject(coins, "Coins");
        return table;
    }

    // ASSERT_TRUE returns from this helper alone: after a failed write the test is marked failed,
    // but the caller carries on.
    void writeResourcePlist(const std::string& name, engine::Dictionary* content) const
    {
        // The name may contain folders: Text/QVLocalizedText.plist needs res/Text to exist before
        // the file can be written.
        std::filesystem::create_directories(std::filesystem::path(resourcePath(name)).parent_path());
        ASSERT_TRUE(engine::PropertyList::writeDictionary(content, resourcePath(name)));
    }

    /// A default string table holding key -> text (the same in both languages).
    void writeStrings(const std::map<std::string, std::string>& texts) const
    {
        // The table is built from this call's texts alone, so a second call does not add to the
        // first.
        engine::Dictionary* table = engine::Dictionary::create();
        for (const auto& [key, text] : texts) {
            engine::Dictionary* entry = engine::Dictionary::create();
            entry->setObject(engine::String::create(text), "En");
            entry->setObject(engine::String::create(text), "Zh");
            table->setObject(entry, key);
        }
        writeResourcePlist("Text/QVLocalizedText.plist", table);
    }

    std::string resourcePath(const std::string& name) const { return (folder / "res" / name).string(); }
    // Only names the file; SetUp creates the folder around it but not the file itself.
    std::string savePath() const { return (folder / "save" / "userdata.bin").string(); }

    ZonePin zone;
    engine::ClockPin clock;
    JavaSide java;
    std::filesystem::path folder;

private:
    std::string previousRoot;
    std::string previousWritable;
    // Shared by all fixtures in the process and never reset, since gtest builds a new fixture
    // object for each test.
    static inline int counter = 0;
};

} // namespace economytest
