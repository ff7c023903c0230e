#include "host/desktop/DesktopJava.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RecordingOverlays.h"
#include "ZEVav/QVLanguageHelper.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "data/IAPProduct.h"
#include "economy/EconomyFixture.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/inprocess/InProcessJava.h"
#include "formats/QVNumber.h"
#include "host/desktop/OnlineParams.h"
#include "host/desktop/UrlOpener.h"
#include "platform/QVAdController.h"
#include "platform/QVJniHelper.h"
#include "platform/QVJniMethods.h"
#include "platform/QVThirdPartyLib.h"
#include "platform/QVUmengHelper.h"
#include "store/IAPHelper.h"

namespace {

class DesktopJavaTest : public economytest::EconomyFixture {
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", standardCatalogue());
        writeStrings({{"Congratulations", "Congratulations!"}, {"PurchasedSuccessfully", "Purchased"}, {"OK", "OK"}});
        // Both classes keep static state that would otherwise carry over from the test before.
        quenvale::QVAdController::resetForTesting();
        quenvale::QVThirdPartyLib::resetForTesting();
        startDesktop();
        for (const char* name : kWatched) {
            // The callback keeps its own copy of the name, which becomes the start of each
            // recorded text.
            std::string kept(name);
            engine::NotificationCenter::getInstance()->addObserver(observer.get(),
                [this, kept](engine::Ref* object) {
                    // The cast gives null for a post with no object or with one of another type,
                    // so such a post is recorded by its bare name. A post with an Integer gets its
                    // value added, as in "kNotificationVideoAdsDidShow 1".
                    auto* number = dynamic_cast<engine::Integer*>(object);
                    posts.push_back(number ? kept + " " + std::to_string(number->getValue()) : kept);
                    // Added for every post, even one without an object, so that objects[i] always
                    // belongs to posts[i]. The RefPtr lets a test read the object after the post
                    // is over.
                    objects.push_back(engine::RefPtr<engine::Ref>(object));
                },
                name);
        }
    }
    void TearDown() override
    {
        engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        objects.clear();
        desktop.reset();
        EconomyFixture::TearDown();
    }

    /// A fresh stand-in on the same data folder, as a new session would make.
    void startDesktop()
    {
        desktop.reset();
        desktop = std::make_unique<DesktopJava>(dataDir(), overlays, opener, params);
        desktop->install();
    }
    std::string dataDir() const { return (folder / "save").string(); }
    // Asks the singleton at each call, so it stays right after resetSingletons(), when a GameUser
    // pointer kept from before could be stale.
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    static IAPHelper* store() { return IAPHelper::sharedIAPHelper(); }

    // The names to record. A name that is not in this list never shows up in posts, so a test that
    // compares the whole of posts says nothing about other notifications.
    inline static const char* const kWatched[] = {kNotificationDidPurchaseProduct, kNotificationPurchaseProductFailed,
        "kNotificationVideoAdsDidCache", "kNotificationVideoAdsDidShow", "kNotificationVideoAdsCompleted",
        "kNotificationVideoAdsDidDismiss", "kNotificationWillShowBannerAd", "kNotificationWillDismissBannerAd"};

    RecordingOverlays overlays;
    UrlOpener opener{false};
    OnlineParams params;
    std::unique_ptr<DesktopJava> desktop;
    // Serves only as an identity: the same pointer is given to addObserver and to
    // removeAllObservers, and its value 0 is not read here.
    engine::RefPtr<engine::Integer> observer{engine::Integer::create(0)};
    std::vector<std::string> posts;
    std::vector<engine::RefPtr<engine::Ref>> objects;
};

} // namespace

// Follows a purchase through its steps: dialog, press, answer on the next update, coins, save,
// thanks. Then it does the same again with the same product.
TEST_F(DesktopJavaTest, AConfirmedPurchasePaysWithAFreshTransactionEachTime)
{
    int before = user()->getCoinsCount();
    store()->purchaseProduct(store()->getProduct("coins_1"));
    ASSERT_EQ(overlays.dialogs.size(), 1u);
    EXPECT_EQ(overlays.dialogs[0].buttons, (std::vector<std::string>{"Cancel", "Buy"}));
    EXPECT_NE(overlays.dialogs[0].message.find("1000 coins for $0.99"), std::string::npos);
    // Pressing also takes the dialog off the list, which is why the thanks are at index 0 further
    // down.
    overlays.press(SandboxStore::kBuyButton);
    EXPECT_EQ(user()->getCoinsCount(), before); // the answer comes on a later frame
    desktop->update();
    EXPECT_EQ(user()->getCoinsCount(), before + 1000);
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved()); // thanked once on the disk
    // The game thanks the player with an alert, drawn by the stand-in.
    ASSERT_EQ(overlays.dialogs.size(), 1u);
    EXPECT_EQ(overlays.dialogs[0].title, "Congratulations!");
    overlays.press(0);

    // The save remembers paid transactions: a second purchase must not reuse the id.
    store()->purchaseProduct(store()->getProduct("coins_1"));
    overlays.press(SandboxStore::kBuyButton);
    desktop->update();
    // 1000 coins for each of the two purchases. Had the second come with the first one's id, the
    // save would take it as paid already and the total would stay at before + 1000.
    EXPECT_EQ(user()->getCoinsCount(), before + 2000);
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    // Compares whole texts, which works because this notification carries no Integer and is
    // recorded by its bare name.
    EXPECT_EQ(std::count(posts.begin(), posts.end(), kNotificationDidPurchaseProduct), 2);
    // Two ids asked for in a row differ even though no purchase lies between them.
    EXPECT_NE(desktop->getStore().freshTransactionId(), desktop->getStore().freshTransactionId());
}

// As a real store: a purchase it charged stays with it until the game finishes it, once the
// coins are on the disk, and comes again when the game starts its store at the next launch.
TEST_F(DesktopJavaTest, APurchaseNotFinishedBeforeTheGameEndedIsDeliveredAgainAndPaidOnce)
{
    auto relaunch = [this] {
        resetSingletons();
        startDesktop();
        quenvale::QVThirdPartyLib::resetForTesting();
        quenvale::QVThirdPartyLib::initIAP(); // as the splash does
        desktop->update();
        DataSource::sharedDataSource()->waitUntilSaved();
        while (!overlays.dialogs.empty())
            overlays.press(0); // the thanks for a purchase paid now
    };
    // Kept as a plain number, so it can still be compared after a relaunch has replaced the user.
    const int before = user()->getCoinsCount();
    store()->purchaseProduct(store()->getProduct("coins_1"));
    overlays.press(SandboxStore::kBuyButton); // charged; the game ends before its next frame
    relaunch();
    EXPECT_EQ(user()->getCoinsCount(), before + 1000) << "the charge before the credit is not lost";
    // Empty because the game, having credited and saved the purchase, told the store that it was
    // finished.
    EXPECT_TRUE(desktop->getStore().unfinishedPurchases().empty());

    // Credited and on the disk, but ended before the store heard it was done.
    store()->purchaseProduct(store()->getProduct("coins_1"));
    overlays.press(SandboxStore::kBuyButton);
    const engine::JavaMethod& finish = quenvale::qvJniMethod(quenvale::QVJniMethod::FinishPurchase);
    // With this method gone the game can still credit and save, but its word that the purchase is
    // done no longer reaches the store. The install() in the next relaunch puts the method back.
    engine::InProcessJava::getInstance()->unregisterMethod(finish.classPath, finish.name, finish.signature);
    desktop->update();
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_EQ(user()->getCoinsCount(), before + 2000);
    // The coins are paid and yet the store still holds the purchase: exactly the state in which a
    // second delivery could pay twice.
    ASSERT_EQ(desktop->getStore().unfinishedPurchases().size(), 1u);
    relaunch();
    // The store delivers the same transaction again, the save already knows its id, and so no
    // coins are added; the purchase is still finished, which empties the store's list.
    EXPECT_EQ(user()->getCoinsCount(), before + 2000) << "delivered again, paid once";
    EXPECT_TRUE(desktop->getStore().unfinishedPurchases().empty());
    // One more launch shows that nothing is left to deliver.
    relaunch();
    EXPECT_EQ(user()->getCoinsCount(), before + 2000);
}

TEST_F(DesktopJavaTest, ThePurchaseDialogSpeaksTheGamesLanguage)
{
    // The language matters at the moment the dialog is made. Its texts stay Chinese although the
    // language is changed back before they are checked.
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageChinese);
    store()->purchaseProduct(store()->getProduct("coins_2"));
    // The language is static and would reach later tests. It is put back before the first ASSERT,
    // which would leave the test early if it failed.
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
    ASSERT_EQ(overlays.dialogs.size(), 1u);
    EXPECT_EQ(overlays.dialogs[0].buttons, (std::vector<std::string>{"取消", "购买"}));
    EXPECT_NE(overlays.dialogs[0].message.find("以 $1.99 购买 2500 金币"), std::string::npos);
}

TEST_F(DesktopJavaTest, ACancelledPurchaseFailsAndPaysNothing)
{
    int before = user()->getCoinsCount();
    store()->purchaseProduct(store()->getProduct("coins_2"));
    // A second purchase while the first waits for the player is refused at once.
    store()->purchaseProduct(store()->getProduct("coins_1"));
    // Still one dialog: the refused purchase showed none, and the first one goes on waiting for
    // its answer.
    EXPECT_EQ(overlays.dialogs.size(), 1u);
    desktop->update();
    overlays.press(SandboxStore::kCancelButton);
    desktop->update();
    EXPECT_EQ(user()->getCoinsCount(), before);
    // One failure for the refused purchase and one for the cancelled one, in that order.
    ASSERT_EQ(posts, (std::vector<std::string>{kNotificationPurchaseProductFailed, kNotificationPurchaseProductFailed}));
    // Index 1 is the cancelled purchase. Each cast gives null if the type is not the expected one,
    // so each result is asserted before it is used.
    auto* info = dynamic_cast<engine::Dictionary*>(objects[1].get());
    ASSERT_NE(info, nullptr);
    auto* code = dynamic_cast<quenvale::QVNumber*>(info->objectForKey(kIAPUserInfoKeyErrorCode));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->intValue(), SandboxStore::kCancelledCode);
    // The store is free again after a cancel; otherwise every later purchase would be refused.
    EXPECT_FALSE(desktop->getStore().isPurchasing());
}

// The prices are read after the update, since that is where the answer to the request arrives. One
// product sells coins and the other does not, and both get their price.
TEST_F(DesktopJavaTest, PricesAreTheCataloguesInDollars)
{
    store()->requestAllLocalizedPrice();
    desktop->update();
    EXPECT_TRUE(store()->getDidUpdateLocalizedPrice());
    EXPECT_EQ(store()->getProduct("coins_2")->getLocalizedPrice()->getString(), "$1.99");
    EXPECT_EQ(store()->getProduct("d_noads_3")->getLocalizedPrice()->getString(), "$4.99");
}

TEST_F(DesktopJavaTest, AnalyticsEventsAreAppendedAsJsonLines)
{
    engine::Dictionary* attributes = engine::Dictionary::create();
    // The value comes first and the key second, so the logged attributes are {"VideoAd": "Watch"}.
    attributes->setObject(engine::String::create("Watch"), "VideoAd");
    quenvale::QVUmengHelper::event("VideoAd", attributes);
    quenvale::QVUmengHelper::event("Spin", "bet", 3);
    quenvale::QVUmengHelper::beginLogPageView("MainMenu");
    quenvale::QVUmengHelper::eventDuration("Round", "fast", 1500);

    // The log is read while the analytics object still exists, so each event must have reached the
    // file by the time its call returned.
    std::ifstream file(desktop->getAnalytics().getLogPath());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    // One line for each of the four calls above, in the order they were made. A line that is not
    // complete JSON would already have thrown in parse().
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "event");
    EXPECT_EQ(lines[0]["attributes"], (nlohmann::json{{"VideoAd", "Watch"}}));
    EXPECT_EQ(lines[1]["label"], "bet");
    EXPECT_EQ(lines[1]["count"], 3);
    EXPECT_EQ(lines[2]["page"], "MainMenu");
    EXPECT_EQ(lines[3]["milliseconds"], 1500);
    // The time comes from the fixture's clock, which this test does not move, and not from the
    // computer's.
    EXPECT_DOUBLE_EQ(lines[3]["time"].get<double>(), economytest::kStartOfWeek);
}

TEST_F(DesktopJavaTest, OnlineParametersComeFromTheCommandLineOverTheSettingsFile)
{
    std::string settings = dataDir() + "/" + OnlineParams::kSettingsFile;
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is loaded. VideoAdEnable is a JSON number here and still comes back as the text "1" below.
    std::ofstream(settings) << R"({"onlineParams": {"Discount": "0", "VideoAdEnable": 1, "InterstitialAdPriority": "4"}})";
    ASSERT_TRUE(params.loadSettings(settings));
    // Replaces the "0" from the file, so Discount reads "1" from here on.
    ASSERT_TRUE(params.setFromAssignment("Discount=1"));
    // Only the first '=' divides name and value: the name is Motto and the value is "a=b".
    ASSERT_TRUE(params.setFromAssignment("Motto=a=b"));
    // An assignment needs a name before the '=', and the next line shows that it needs the '='
    // too.
    EXPECT_FALSE(params.setFromAssignment("=1"));
    EXPECT_FALSE(params.setFromAssignment("Discount"));

    EXPECT_EQ(quenvale::QVUmengHelper::getConfigParams("Discount"), "1");
    EXPECT_EQ(quenvale::QVUmengHelper::getConfigParams("VideoAdEnable"), "1");
    EXPECT_EQ(quenvale::QVUmengHelper::getConfigParams("Motto"), "a=b");
    EXPECT_EQ(quenvale::QVUmengHelper::getConfigParams("Unset"), "");
    // This call takes InterstitialAdPriority from the parameters, turning the text "4" into the
    // number 4, so the settings must be loaded before it.
    quenvale::QVThirdPartyLib::initInstersitialAd();
    EXPECT_EQ(quenvale::QVAdController::interstitialAdPriority(), 4);

    // A damaged file is reported and changes nothing.
    std::ofstream(settings) << "{\"onlineParams\": ";
    engine::LogCapture log;
    EXPECT_FALSE(params.loadSettings(settings));
    EXPECT_TRUE(log.contains("settings.json"));
    EXPECT_EQ(quenvale::QVUmengHelper::getConfigParams("Discount"), "1");
}

TEST_F(DesktopJavaTest, ARewardedVideoReportsCompletionThenCachesTheNext)
{
    // Nothing is available until initVideoAd has asked for a video and an update has brought the
    // answer.
    EXPECT_FALSE(quenvale::QVAdController::isVideoAdAvailable());
    quenvale::QVThirdPartyLib::initVideoAd();
    desktop->update();
    EXPECT_TRUE(quenvale::QVAdController::isVideoAdAvailable());
    ASSERT_TRUE(quenvale::QVAdController::showVideoAd());
    EXPECT_FALSE(quenvale::QVAdController::showVideoAd()); // one at a time
    EXPECT_FLOAT_EQ(overlays.videoSeconds, 3);
    desktop->update();
    // The player's side of the video ends here, but the game hears of it only in the updates that
    // follow; two are made so that the next video has time to be cached as well.
    overlays.finishVideo();
    desktop->update();
    desktop->update();
    // The whole order counts: completion, which earns the reward, comes before the dismissal, and
    // the next cache comes last. The refused second show adds no post of its own.
    EXPECT_EQ(posts, (std::vector<std::string>{"kNotificationVideoAdsDidCache 1", "kNotificationVideoAdsDidShow 1",
                         "kNotificationVideoAdsCompleted 1", "kNotificationVideoAdsDidDismiss 1",
                         "kNotificationVideoAdsDidCache 1"}));
    EXPECT_TRUE(quenvale::QVAdController::isVideoAdAvailable());
}

// The overlay shows the banner at once, while the game learns of it, and of its height, with the
// next update. After the dismissal the height must be 0 again, or a layout using it would keep
// room for a banner that is gone.
TEST_F(DesktopJavaTest, TheBannerReportsItsVisibleHeight)
{
    quenvale::QVAdController::showBannerAd(quenvale::AdAnimationTypeBottom);
    EXPECT_TRUE(overlays.banner);
    EXPECT_FLOAT_EQ(overlays.bannerBottom, 0);
    desktop->update();
    EXPECT_TRUE(quenvale::QVAdController::isDisplayingBannerAd());
    EXPECT_FLOAT_EQ(quenvale::QVAdController::getBannerAdHeight(), DesktopAdverts::kBannerHeight);
    quenvale::QVAdController::dismissBannerAd();
    desktop->update();
    EXPECT_FALSE(overlays.banner);
    EXPECT_FLOAT_EQ(quenvale::QVAdController::getBannerAdHeight(), 0);
    EXPECT_EQ(posts, (std::vector<std::string>{"kNotificationWillShowBannerAd", "kNotificationWillDismissBannerAd"}));
}

TEST_F(DesktopJavaTest, OnlyWebLinksAreOpened)
{
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/page?x=1", true},
        {"HTTP://example.com", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:support@example.com", false},
        {"market://details?id=com.x", false},
        {"https://", false},
        {"https:///etc", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"--help", false},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        // The list of opened links grows over the loop, so each case compares its size before and
        // after its own call.
        size_t before = opener.getOpened().size();
        quenvale::QVJniOpenUrl(c.url);
        EXPECT_EQ(opener.getOpened().size() > before, c.opened) << c.url;
    }
}

TEST_F(DesktopJavaTest, FilesAreDeletedOnlyInsideTheDataFolder)
{
    std::filesystem::path inside = folder / "save" / "QVAdKit" / "icon.png";
    std::filesystem::path outside = folder / "res" / "keep.txt";
    // The stream below does not make missing folders, so the parent must exist first.
    std::filesystem::create_directories(inside.parent_path());
    std::ofstream(inside) << "x";
    std::ofstream(outside) << "x";
    engine::LogCapture log;
    quenvale::QVJniDeleteFile(outside.string());
    // This path begins with the data folder when read as text, but its ".." leads out to
    // res/keep.txt. Comparing the beginning of the path would not be enough.
    quenvale::QVJniDeleteFile((folder / "save" / ".." / "res" / "keep.txt").string());
    // The data folder itself counts as outside: only what lies below it may be deleted.
    quenvale::QVJniDeleteFile((folder / "save").string());
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists(folder / "save"));
    EXPECT_EQ(log.countContaining("outside the data folder"), 3u);
    // Shows that a file inside does go, so the refusals above do not come from a call that never
    // deletes.
    quenvale::QVJniDeleteFile(inside.string());
    EXPECT_FALSE(std::filesystem::exists(inside));
}

TEST_F(DesktopJavaTest, OpeningAPromotedGamesStorePageInstallsItForGood)
{
    EXPECT_FALSE(quenvale::QVJniIsInstalledApp("com.quenvale.FruitParty"));
    // The id is found although it is not the first parameter.
    quenvale::QVJniOpenAppStore("market://details?hl=en&id=com.quenvale.FruitParty");
    // A store page counts as one by its address, so it is also recognised when it comes through
    // the general link call.
    quenvale::QVJniOpenUrl("https://store.example/store/apps/details?id=com.quenvale.StarTiles");
    quenvale::QVJniOpenAppStore("https://store.example/store/apps/details?id=bad%0Aname");
    EXPECT_TRUE(quenvale::QVJniIsInstalledApp("com.quenvale.FruitParty"));
    EXPECT_TRUE(quenvale::QVJniIsInstalledApp("com.quenvale.StarTiles"));
    EXPECT_TRUE(opener.getOpened().empty()) << "a sandbox store page opens no browser";
    // A page of the same store that is not an app's details page installs nothing and goes to the
    // opener like any other link.
    quenvale::QVJniOpenUrl("https://store.example/store/apps/developer?id=Quenvale");
    EXPECT_EQ(opener.getOpened().size(), 1u);
    startDesktop();
    EXPECT_TRUE(quenvale::QVJniIsInstalledApp("com.quenvale.FruitParty"));
    EXPECT_FALSE(quenvale::QVJniIsInstalledApp("bad%0Aname"));
}

// On a phone the store, the browser and the rating page are other apps: the game goes to the
// background and comes back, and what it owes (an install, a rating) is paid on the return.
// The mail program is not started: the stand-in shows what the mail would hold.
TEST_F(DesktopJavaTest, TheStoreTheBrowserAndTheRatingPageTakeTheAppAwayAndBackButTheMailStays)
{
    int trips = 0;
    // The callback counts the trips in the local variable, which is set to 0 before each case.
    desktop->getContext().setAwayTrip([&] { ++trips; });
    const struct {
        const char* what;
        std::function<void()> call;
        // The number of trips the case should make, compared with the local counter of the same
        // name.
        int trips;
    } cases[] = {
        {"a promoted game's store page", [] { quenvale::QVJniOpenAppStore("market://details?id=com.quenvale.FruitParty"); }, 1},
        {"a web link", [] { quenvale::QVJniOpenUrl("https://example.com/page"); }, 1},
        {"the rating page", [] { quenvale::QVJniOpenRateUrl(); }, 1},
        {"the support mail", [] { quenvale::QVJniOpenSupportMail(); }, 0},
    };
    for (const auto& c : cases) {
        trips = 0;
        c.call();
        EXPECT_EQ(trips, 0) << c.what << ": the trip waits for the next update, as the Java side answers later";
        desktop->update();
        EXPECT_EQ(trips, c.trips) << c.what;
    }
    // Checked after all four cases, so it also shows that the store page, the link and the rating
    // page put up no dialog.
    ASSERT_EQ(overlays.dialogs.size(), 1u) << "the mail shows its composer";
    EXPECT_NE(overlays.dialogs[0].message.find("would open"), std::string::npos) << overlays.dialogs[0].message;
}
