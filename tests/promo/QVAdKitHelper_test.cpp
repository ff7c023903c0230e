/*
 * Drives the shared promotion manager through whole launches: a list is handed over or downloaded,
 * alerts are shown, games are clicked and installed, and check() pays coins for them. A launch is
 * played by purging the manager, changing the files, parameters or clock, and asking for the
 * shared one again, so changes meant for the next launch belong between those two steps. Payments
 * involve two files, the kit's and the coins' one in DataSource, and the later tests damage either
 * to see that a game is paid once. Time is pinned, so dates move only when a test moves the clock.
 */
#include "promo/QVAdKitHelper.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "AdKitTestSupport.h"
#include "PromotionServer.h"
#include "config/BuildSettings.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Integer.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Scheduler.h"
#include "engine/scene/Node.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"
#include "promo/QVAdAlertDisplay.h"
#include "promo/QVAdDate.h"
#include "promo/QVAdRequestManager.h"

using namespace quenvale;
using Method = QVJniMethod;

namespace {

// Stands in for the alert window. The ids pile up over all alerts of a test, also across a purge
// of the manager, so expectations list the whole sequence; parent holds just the last node.
class RecordingAlert : public QVAdAlertDisplay {
public:
    void reload(QVAdUnit* unit) override { shown.push_back(unit->getAppID()->getString()); }
    void showInNode(engine::Node* node) override { parent = node; }

    std::vector<std::string> shown;
    engine::Node* parent = nullptr;
};

class QVAdKitHelperTest : public AdKitTest {
protected:
    void SetUp() override
    {
        AdKitTest::SetUp();
        // Held by a RefPtr because runFramesUntil drains the autorelease pool, which would
        // otherwise free the node in the middle of a test.
        node.reset(engine::Node::create());
    }

    /// A manager whose list holds these units, as if just downloaded.
    QVAdKitHelper* kitWithList(std::initializer_list<QVAdUnit*> units)
    {
        QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
        engine::Array* list = engine::Array::create();
        for (QVAdUnit* unit : units)
            list->addObject(unit);
        // Goes in by the same call that takes a finished list, so the update date is stamped too:
        // with the clock at its start it reads 1700000000, which the once-a-day test counts from.
        kit->didLoadFeatureList(list);
        return kit;
    }
    std::vector<std::string> listedIds(QVAdKitHelper* kit) const
    {
        std::vector<std::string> ids;
        for (const engine::RefPtr<engine::Ref>& element : *kit->getFeatureUnitList())
            ids.push_back(static_cast<QVAdUnit*>(element.get())->getAppID()->getString());
        return ids;
    }
    // Asks for the shared DataSource on each call, so it stays right after purgeDataSource. That
    // object can outlive a test, so tests compare with a count taken beforehand, not with a fixed
    // number.
    int coins() const { return DataSource::sharedDataSource()->getGameUser()->getCoinsCount(); }
    /// Steps the main thread until done() holds or patience runs out; whether it holds.
    template <typename Done>
    static bool runFramesUntil(Done done, std::chrono::milliseconds patience)
    {
        // Patience is measured on the real steady clock, since the pinned engine clock stands
        // still while frames run.
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Download results reach the manager while frames are stepped, so a test that merely
            // slept would not see them. The drain below frees autoreleased objects that nobody
            // holds: keep no raw pointer to a fresh unit across this call.
            engine::Scheduler::getInstance()->update(0.005f);
            engine::AutoreleasePool::getInstance()->drain();  // as each frame does
        }
        // Asked once more after the loop, so a condition that came true during the last frame
        // still counts.
        return done();
    }
    /// Steps the main thread until done() holds (the limit only keeps a broken build from
    /// hanging).
    template <typename Done>
    void waitUntil(Done done)
    {
        EXPECT_TRUE(runFramesUntil(done, std::chrono::seconds(60)));
    }

    // Constructed with the fixture, before SetUp and before any manager exists, so every date a
    // test's first manager takes starts from 1700000000.
    engine::ClockPin clock{1700000000};
    engine::RefPtr<engine::Node> node;
    RecordingAlert alert;
};

} // namespace

TEST_F(QVAdKitHelperTest, TheRotationSkipsAndDropsInstalledGames)
{
    java.setInstalled({"com.a"});
    QVAdKitHelper* kit = kitWithList({unitFor("com.a"), unitFor("com.b"), unitFor("com.c")});
    // com.a at index 0 is installed and skipped, com.b at 1 is shown and the index moves on to 2.
    // Dropping com.a leaves two units, so 2 is past the end and the next alert starts again at
    // com.b, then comes com.c. The clock stands still throughout, so the display rate in force
    // here must allow alerts without a wait.
    ASSERT_TRUE(kit->showFeatureAlert(&alert, node.get()));
    EXPECT_EQ(alert.shown, std::vector<std::string>{"com.b"});
    EXPECT_EQ(alert.parent, node.get());
    EXPECT_EQ(listedIds(kit), (std::vector<std::string>{"com.b", "com.c"}));
    EXPECT_EQ(kit->getFeatureGameIndex(), 2);
    ASSERT_TRUE(kit->showFeatureAlert(&alert, node.get()));
    ASSERT_TRUE(kit->showFeatureAlert(&alert, node.get()));
    EXPECT_EQ(alert.shown, (std::vector<std::string>{"com.b", "com.b", "com.c"}));
    EXPECT_EQ(java.last(Method::UmengEventLabel),
        (std::vector<engine::JavaValue>{std::string("QVAdKitFeatured"), std::string("com.c_Display")}));
}

TEST_F(QVAdKitHelperTest, NothingToShowWhenEveryGameIsInstalledOrRewarded)
{
    java.setInstalled({"com.a", "com.b"});
    QVAdKitHelper* kit = kitWithList({unitFor("com.a"), unitFor("com.b")});
    // Both units are dropped during this one call, so the search has to end on a list that shrinks
    // to nothing, with the index back at 0.
    EXPECT_FALSE(kit->showFeatureAlert(&alert, node.get()));
    EXPECT_TRUE(alert.shown.empty());
    EXPECT_EQ(kit->getFeatureUnitList()->count(), 0u);
    EXPECT_EQ(kit->getFeatureGameIndex(), 0);
    EXPECT_FALSE(kit->showFeatureAlert(nullptr, node.get()));
}

TEST_F(QVAdKitHelperTest, TheRewardVariantOffersOnlyPayingGamesAndOnlyWhenInstallsPay)
{
    QVAdKitHelper* kit = kitWithList({unitFor("com.free", "0"), unitFor("com.paid", "1")});
    // The third argument asks for paying games. com.free has price 0 and stands first, so it must
    // be passed over for com.paid.
    ASSERT_TRUE(kit->showFeatureAlert(&alert, node.get(), true));
    EXPECT_EQ(alert.shown, std::vector<std::string>{"com.paid"});
    EXPECT_TRUE(kit->hasRewardFeatureAds());

    QVAdKitHelper::purgeSharedAdKitHelper();
    // Set between the purge and the next manager, so that the new manager starts under the new
    // value. With rewards off the same paid game is refused as a reward offer but still shown as a
    // plain one.
    java.setParameter("QVAdKitShouldReward", "0");
    kit = kitWithList({unitFor("com.paid", "1")});
    EXPECT_FALSE(QVAdKitHelper::getShouldReward());
    EXPECT_FALSE(kit->showFeatureAlert(&alert, node.get(), true));
    EXPECT_FALSE(kit->hasRewardFeatureAds());
    EXPECT_TRUE(kit->showFeatureAlert(&alert, node.get(), false));
    QVAdKitHelper::purgeSharedAdKitHelper();
    java.setParameter("QVAdKitShouldReward", "1");
    // Called just to create a manager under the value "1". The getter is static, so leaving it at
    // "0" could carry over into tests that expect coins.
    QVAdKitHelper::sharedAdKitHelper();
    EXPECT_TRUE(QVAdKitHelper::getShouldReward());
}

TEST_F(QVAdKitHelperTest, DisplayRatesSpaceTheAlerts)
{
    struct Case {
        const char* parameter;
        int rate;
        double wait;      // seconds after the first alert
        bool shownAgain;
    };
    // Rate 0 shows nothing, not even a first alert; 1 has no wait; 2 refuses after 1800 s and
    // allows after 3660 s; 3 opens at exactly 86400 s, one second earlier is too soon. The unknown
    // value "9" is taken as rate 1.
    const Case cases[] = {
        {"0", 0, 0, false},
        {"1", 1, 0, true},
        {"2", 2, 30 * 60, false},
        {"2", 2, 61 * 60, true},
        {"3", 3, 86399, false},
        {"3", 3, 86400, true},
        {"9", 1, 0, true},
    };
    for (const Case& c : cases) {
        QVAdKitHelper::purgeSharedAdKitHelper();
        // Put back for each case, or the waits of the earlier cases would add up in the dates of
        // the later ones.
        clock.set(1700000000);
        java.setParameter("QVAdKitFeatureAlertDisplay", c.parameter);
        // Two games, neither installed, so a refused second alert comes from the rate and not from
        // a list that has run out.
        QVAdKitHelper* kit = kitWithList({unitFor("com.a"), unitFor("com.b")});
        EXPECT_EQ(kit->getFeatureAlertDisplayRate(), c.rate) << c.parameter;
        bool first = kit->showFeatureAlert(&alert, node.get());
        EXPECT_EQ(first, c.rate != 0) << c.parameter;
        clock.advance(c.wait);
        EXPECT_EQ(kit->showFeatureAlert(&alert, node.get()), c.shownAgain) << c.parameter << " after " << c.wait;
    }
}

TEST_F(QVAdKitHelperTest, AGameClickedTwiceIsKeptOnceWithTheLastOffer)
{
    QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.a", "1"));
    kit->clickedToInstallAdUnit(QVAdTypePointWall, unitFor("com.a", "2"));
    ASSERT_EQ(kit->getClickedUnits()->count(), 1u);
    auto* stored = static_cast<QVAdUnit*>(kit->getClickedUnits()->objectForKey("com.a"));
    // The second click's price replaces the first, and the points follow at 50 for each unit of
    // price: 2 gives 100. The stored type still reads QVAdTypeFeatured, while the event sent below
    // names the point wall, the place of the latest click.
    EXPECT_FLOAT_EQ(stored->getPrice(), 2);
    EXPECT_FLOAT_EQ(stored->getPoints(), 100);
    EXPECT_EQ(stored->getAdType(), QVAdTypeFeatured);
    EXPECT_EQ(java.last(Method::UmengEventLabel),
        (std::vector<engine::JavaValue>{std::string("QVAdKitPointWall"), std::string("com.a_Click")}));
}

TEST_F(QVAdKitHelperTest, InstalledGamesArePaidOnceInOneAlert)
{
    QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.a", "0.99"));
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.b", "0.99"));
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.later", "1"));
    java.setInstalled({"com.a", "com.b"});
    int before = coins();
    // Drops the calls made by the clicks, so the alert counted below can only come from check().
    java.calls.clear();
    kit->check();
    // 49.5 + 49.5 with the running sum cut to whole coins: 49, then 98.5 -> 98.
    EXPECT_EQ(coins(), before + 98);
    EXPECT_EQ(java.count(Method::ShowAlert), 1u);
    // The kit's file says they were paid once their coins are on the disk.
    EXPECT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_TRUE(kit->waitUntilSaved());
    EXPECT_TRUE(std::filesystem::exists(dataFile()));
    // The two paid games have left the clicked units; com.later is not installed and stays there,
    // to be paid by a later check.
    EXPECT_EQ(kit->getClickedUnits()->count(), 1u);
    EXPECT_TRUE(kit->isGetReward(unitFor("com.a")));
    EXPECT_TRUE(kit->isGetReward(unitFor("com.b")));

    // com.a is still installed and clicked anew, now worth 50 coins. Its id is among the rewarded
    // ones, so the total must stay at 98.
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.a", "1"));
    kit->check();
    EXPECT_EQ(coins(), before + 98);
}

TEST_F(QVAdKitHelperTest, FreeInstalledGamesAreRecordedWithoutAlertOrSave)
{
    QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.free", "0"));
    java.setInstalled({"com.free"});
    java.calls.clear();
    kit->check();
    EXPECT_EQ(java.count(Method::ShowAlert), 0u);
    EXPECT_EQ(kit->getClickedUnits()->count(), 0u);
    // Recorded as rewarded although it brought 0 coins, so it is not looked at as a new install
    // again. The missing file below proves that this path wrote nothing, because the folder is
    // this test's own.
    EXPECT_TRUE(kit->isGetReward(unitFor("com.free")));
    EXPECT_FALSE(std::filesystem::exists(dataFile()));
}

TEST_F(QVAdKitHelperTest, EverythingComesBackFromTheFile)
{
    QVAdKitHelper* kit = kitWithList({unitFor("com.a", "2"), unitFor("com.b")});
    kit->showFeatureAlert(&alert, node.get());
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.c", "3"));
    java.setInstalled({"com.d"});
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.d", "1"));
    kit->check();
    // com.d stops being installed, so after the reload isGetReward has to answer from the recorded
    // ids and not from what is on the device.
    java.setInstalled({});
    kit->save();

    QVAdKitHelper::purgeSharedAdKitHelper();
    // Moves the clock to 1700000100, so the two dates checked below, both 1700000000, must have
    // been read from the file and not taken anew at loading.
    clock.advance(100);
    kit = QVAdKitHelper::sharedAdKitHelper();
    EXPECT_EQ(listedIds(kit), (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_FLOAT_EQ(static_cast<QVAdUnit*>(kit->getFeatureUnitList()->objectAtIndex(0))->getPoints(), 100);
    EXPECT_EQ(kit->getFeatureGameIndex(), 1);
    ASSERT_NE(kit->getClickedUnits()->objectForKey("com.c"), nullptr);
    EXPECT_TRUE(kit->isGetReward(unitFor("com.d")));
    ASSERT_NE(kit->getUpdateFeatureListDate(), nullptr);
    EXPECT_EQ(kit->getUpdateFeatureListDate()->getSeconds(), 1700000000);
    ASSERT_NE(kit->getShowFeatureAlertDate(), nullptr);
    EXPECT_EQ(kit->getShowFeatureAlertDate()->getSeconds(), 1700000000);
}

TEST_F(QVAdKitHelperTest, AMissingOrDamagedFileStartsTheKitEmpty)
{
    // Written before the first sharedAdKitHelper() call, since that is when the file is read. The
    // temporary stream closes at the end of the statement, so the bytes are on the disk by then.
    std::ofstream(dataFile()) << "<plist>not ours</plist>";
    engine::LogCapture quiet;
    QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
    EXPECT_EQ(kit->getFeatureUnitList()->count(), 0u);
    EXPECT_EQ(kit->getClickedUnits()->count(), 0u);
    EXPECT_EQ(kit->getUpdateFeatureListDate(), nullptr);
    // Saving has to replace the damaged file, so that the next manager loads a good one.
    kit->save();
    QVAdKitHelper::purgeSharedAdKitHelper();
    EXPECT_EQ(QVAdKitHelper::sharedAdKitHelper()->getFeatureGameIndex(), 0);
    EXPECT_TRUE(std::filesystem::exists(dataFile()));
}

TEST_F(QVAdKitHelperTest, TheListIsDownloadedAtMostOnceADayAndKeptWhenADownloadFails)
{
    PromotionServer server;
    QVAdRequestManager::setServerUrl(server.url());
    engine::LogCapture quiet;
    QVAdKitHelper* kit = kitWithList({unitFor("com.old")});
    // One second short of a day since the list was stamped; the advance(1) further down reaches
    // 86400 s, the first moment at which a download is due.
    clock.advance(86399);
    kit->prepareFeatureGames();
    // Frames for as long as a request on loopback would take to arrive, had one been sent.
    EXPECT_FALSE(runFramesUntil([&] { return server.hits > 0; }, std::chrono::milliseconds(300)));

    clock.advance(1);
    server.mode = PromotionServer::Mode::Error;
    kit->prepareFeatureGames();
    // The failed download's request is gone once its answer has been handled.
    waitUntil([&] { return quiet.contains("~QVAdKitRequest"); });
    // Exactly one request in all, which also confirms that the call made a second too early sent
    // none. The date keeps its old value after the failure, so the next prepareFeatureGames() may
    // try again at once.
    EXPECT_EQ(server.hits, 1);
    EXPECT_EQ(listedIds(kit), std::vector<std::string>{"com.old"});
    EXPECT_EQ(kit->getUpdateFeatureListDate()->getSeconds(), 1700000000);

    server.mode = PromotionServer::Mode::List;
    kit->prepareFeatureGames();
    // The old list has one unit, so more than one means that the new list has taken its place.
    waitUntil([&] { return listedIds(kit).size() > 1; });
    // The app's own entry, the bare string and the game marked IsOnlyChinese are left out. The
    // rest is reordered: com.c is new with AppType 2, com.a new with AppType 1, com.b not new, and
    // com.installed has neither key.
    EXPECT_EQ(listedIds(kit), (std::vector<std::string>{"com.c", "com.a", "com.b", "com.installed"}));
    EXPECT_EQ(kit->getUpdateFeatureListDate()->getSeconds(), 1700086400);
    // The manager goes while the server still exists, and the address is static, so it must be set
    // back or later tests would ask a server that is gone.
    QVAdKitHelper::purgeSharedAdKitHelper();
    QVAdRequestManager::setServerUrl(buildsettings::kPromoServerUrl);
}

TEST_F(QVAdKitHelperTest, AnEmptyListAsksForADownloadInsteadOfShowing)
{
    PromotionServer server;
    QVAdRequestManager::setServerUrl(server.url());
    engine::LogCapture quiet;
    QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
    // Returns at once with false; the list comes in during later frames. The single hit checked
    // below shows that one request was enough to fill it.
    EXPECT_FALSE(kit->showFeatureAlert(&alert, node.get()));
    waitUntil([&] { return kit->getFeatureUnitList()->count() > 0; });
    EXPECT_EQ(server.hits, 1);
    EXPECT_TRUE(kit->showFeatureAlert(&alert, node.get()));
    EXPECT_EQ(alert.shown, std::vector<std::string>{"com.c"});
    QVAdKitHelper::purgeSharedAdKitHelper();
    QVAdRequestManager::setServerUrl(buildsettings::kPromoServerUrl);
}

namespace {

// Reads the rewarded app ids from the kit's file as it is on the disk right now.
std::vector<std::string> rewardedOnDisk(const std::string& path)
{
    std::vector<std::string> ids;
    // Reads the file directly and leaves the live manager out of it, because the manager's memory
    // can be ahead of the disk. A file that gives no dictionary and one without rewarded ids both
    // end as an empty result.
    engine::Dictionary* stored = QVKeyedArchiver::unarchiveFromFile(
        engine::String::create(buildsettings::kAdKitKey), engine::String::create(path));
    auto* rewarded = stored ? engine::refCast<engine::Array>(stored->objectForKey("rewardedUnitIDs")) : nullptr;
    if (rewarded)
        for (const engine::RefPtr<engine::Ref>& id : *rewarded)
            ids.push_back(static_cast<engine::String*>(id.get())->getString());
    return ids;
}

} // namespace

std::string bytesOf(const std::string& path)
{
    // Binary mode keeps the bytes exact, as they are later written back as a kit file. A file that
    // cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The kit's file and the coins file each fall back on their own backups: what an install
// paid must roll back only together with the coins it paid.
TEST_F(QVAdKitHelperTest, AnInstallRewardRollsBackOnlyTogetherWithItsCoins)
{
    DataSource::purgeDataSource(); // the profile of this test's folder
    QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.a", "0.99"));
    kit->save();
    ASSERT_TRUE(kit->waitUntilSaved());
    // A snapshot of the state clicked but not paid, taken after the write has finished; restoring
    // it later undoes the kit's own record of the payment.
    const std::string clickedNotPaid = bytesOf(dataFile());
    java.setInstalled({"com.a"});
    const int before = coins();
    kit->check();
    EXPECT_EQ(coins(), before + 49);
    // The coins are waited for first: their finished save is what lets the kit's file record com.a
    // as paid.
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    ASSERT_TRUE(kit->waitUntilSaved());
    EXPECT_EQ(rewardedOnDisk(dataFile()), std::vector<std::string>{"com.a"});

    const struct {
        const char* what;
        std::function<void()> damage;
    } launches[] = {
        {"the kit's file deleted (its backup says clicked, not paid)", [&] { std::filesystem::remove(dataFile()); }},
        {"the kit's file and backup from before the payment",
            [&] {
                std::ofstream(dataFile(), std::ios::binary) << clickedNotPaid;
                std::ofstream(dataFile() + ".bak", std::ios::binary) << clickedNotPaid;
            }},
    };
    // Four launches in all, as each one leaves files behind that the next starts from. com.a stays
    // installed, so a launch that trusted the kit's file alone would pay 49 again.
    for (int round = 0; round < 2; ++round) {
        for (const auto& launch : launches) {
            SCOPED_TRACE(launch.what);
            QVAdKitHelper::purgeSharedAdKitHelper();
            DataSource::purgeDataSource();
            // After both purges, so nothing the old objects do on their way out can repair the
            // damage, and before the next manager reads the files.
            launch.damage();
            QVAdKitHelper::sharedAdKitHelper()->check();
            EXPECT_EQ(coins(), before + 49) << "paid once, whatever the kit's file says";
        }
    }
}

TEST_F(QVAdKitHelperTest, AnInstallWhoseCoinsCannotBeSavedIsNotRecordedAsPaidAndIsPaidAfterARestart)
{
    DataSource::purgeDataSource();
    QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.a", "0.99"));
    kit->save(); // as going to the background does
    java.setInstalled({"com.a"});
    const int before = coins();
    // A folder where the coins file goes: no save of the coins can replace it.
    const std::string coinsFile = DataSource::savePath();
    // The inner folder keeps the outer one from being empty, so a finished file cannot be renamed
    // over it either.
    std::filesystem::create_directories(coinsFile + "/inside");
    kit->check();
    EXPECT_EQ(coins(), before + 49) << "shown at once, owed until on the disk";
    EXPECT_FALSE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_EQ(DataSource::sharedDataSource()->owedSaves(), 1u);
    // The result does not matter here: the call lets any write of the kit's file end before it is
    // read from the disk.
    kit->waitUntilSaved();
    EXPECT_TRUE(rewardedOnDisk(dataFile()).empty()) << "the kit's file runs ahead of the coins";

    // Killed before any retry: the next launch finds the game unpaid and pays it once.
    QVAdKitHelper::purgeSharedAdKitHelper();
    DataSource::purgeDataSource();
    // Cleared only after both objects are gone, so the coins still owed cannot slip onto the disk
    // at the last moment. The new profile therefore starts from before again, and paying com.a
    // brings it to before + 49, not + 98.
    std::filesystem::remove_all(coinsFile);
    QVAdKitHelper::sharedAdKitHelper()->check();
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_EQ(coins(), before + 49);
    QVAdKitHelper::purgeSharedAdKitHelper();
    DataSource::purgeDataSource();
    // A third launch, now with both files written, must find com.a paid and leave the coins alone.
    QVAdKitHelper::sharedAdKitHelper()->check();
    EXPECT_EQ(coins(), before + 49);
}

TEST_F(QVAdKitHelperTest, ADamagedOrIncompleteFileFallsBackOnThePreviousOne)
{
    QVAdKitHelper* kit = QVAdKitHelper::sharedAdKitHelper();
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.a", "0.99"));
    java.setInstalled({"com.a"});
    kit->check();
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved()); // the coins' save writes the kit's
    ASSERT_TRUE(kit->waitUntilSaved());
    kit->clickedToInstallAdUnit(QVAdTypeFeatured, unitFor("com.b", "0.99"));
    kit->save();
    ASSERT_TRUE(kit->waitUntilSaved()); // the file paid for com.a becomes the backup
    // Holds the other entries but no rewardedUnitIDs. Loaded as it stands it would forget that
    // com.a was paid, so such a file has to be refused as a whole.
    engine::Dictionary* withoutRewards = engine::Dictionary::create();
    withoutRewards->setObject(engine::Dictionary::create(), "clickedUnits");
    withoutRewards->setObject(QVNumber::create(0), "featureGameIndex");
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"damaged", [this] { std::ofstream(dataFile()) << "<plist>not ours</plist>"; }},
        {"no rewarded games",
            [&] {
                // Written with the kit's own archiver and key, so it decodes without error and the
                // missing entry is the one reason to turn it down.
                QVKeyedArchiver::archiveDictionarytoFile(withoutRewards, engine::String::create(buildsettings::kAdKitKey),
                    engine::String::create(dataFile()));
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVAdKitHelper::purgeSharedAdKitHelper();
        c.damage();
        // Starts before the manager is created, because the message looked for below is logged
        // while the file is being loaded.
        engine::LogCapture log;
        kit = QVAdKitHelper::sharedAdKitHelper();
        EXPECT_TRUE(kit->isGetReward(unitFor("com.a"))) << "the paid game stays paid";
        // com.b was clicked after the save that became the backup, so its absence shows that the
        // backup was read and not the newer file.
        EXPECT_EQ(kit->getClickedUnits()->objectForKey("com.b"), nullptr) << "the backup is one save older";
        EXPECT_TRUE(log.contains("could not be read"));
    }
}
