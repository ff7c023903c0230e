#include "data/GameUser.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/QVDateKitHelper.h"
#include "economy/EconomyFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/events/NotificationCenter.h"
#include "formats/QVCoder.h"
#include "formats/QVDate.h"

using economytest::kStartOfWeek;
using quenvale::QVDate;

namespace {

class GameUserTest : public economytest::EconomyFixture {
protected:
    // Looked up on each call because purgeDataSource ends the life of the current profile. A
    // pointer kept from before a purge must not be used after it.
    GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }

    /// The server answers serverNow while the device reads the pinned clock.
    void receiveServerTime(double serverNow)
    {
        user(); // the profile exists (and listens) before the answer arrives, as in the game
        // Posting the notification takes the place of a real answer. The payload has to be a
        // QVDate, since the profile treats another kind of object as no time at all.
        engine::NotificationCenter::getInstance()->postNotification(
            quenvale::kNotificationQVDateKitDidLoadServerTime, QVDate::createWithSecondsSince1970(serverNow));
    }
};

// The device clock runs one hour ahead of the server in these tests.
constexpr double kDeviceAhead = 3600;

} // namespace

// These values belong to a profile with no save behind it. The store time of -1 stands for a
// window that has not been opened, and other tests lean on the 100 coins and 10 videos.
TEST_F(GameUserTest, FreshProfileStartsWithTheEconomyDefaults)
{
    GameUser* fresh = user();
    EXPECT_EQ(fresh->getCoinsCount(), 100);
    EXPECT_EQ(fresh->getDiscountType(), DiscountTypeDiscount);
    EXPECT_EQ(fresh->getStoreDiscountTime(), -1);
    EXPECT_EQ(fresh->getVideoAvailableCount(), 10);
    EXPECT_EQ(fresh->getRateModify(), 0);
    EXPECT_FALSE(fresh->getDidLoadServerTime());
    // Before an answer arrives the server clock simply reads the device clock, but the flag above
    // stays false, and that flag keeps the timers shut.
    EXPECT_DOUBLE_EQ(fresh->getCurrentServerTime(), kStartOfWeek); // no offset yet
}

TEST_F(GameUserTest, CollectionOpensStrictlyAfterItsIntervalOnTheServerClock)
{
    // The offset is device time minus server time: with the device at kStartOfWeek and the answer
    // 3600 s earlier, it comes out as +3600.
    receiveServerTime(kStartOfWeek - kDeviceAhead);
    ASSERT_TRUE(user()->getDidLoadServerTime());
    EXPECT_DOUBLE_EQ(user()->getLocalTimeOffset(), kDeviceAhead);
    const double serverNow = kStartOfWeek - kDeviceAhead;

    struct Case {
        double sinceLast;
        bool freeCoins, dailyBonus;
    };
    // Both limits are strict. A gap of exactly 14400 s keeps the coins shut and 14401 s opens
    // them; the bonus does the same at 86400 and 86401. The last row puts the stamp 3600 s in the
    // server's future, so the gap is negative and nothing opens.
    const Case cases[] = {
        {14400, false, false}, {14401, true, false}, {86400, true, false}, {86401, true, true},
        {-kDeviceAhead, false, false}, // a device-clock stamp would look an hour old
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceLast);
        user()->setLastGetCoinTime(static_cast<int32_t>(serverNow - c.sinceLast));
        user()->setLastDailyRewardTime(serverNow - c.sinceLast);
        EXPECT_EQ(user()->canCollectFreeCoins(), c.freeCoins);
        EXPECT_EQ(user()->canCollectDailyBonus(), c.dailyBonus);
    }
}

TEST_F(GameUserTest, FreeCoinsArePaidOncePerIntervalWhateverTheYear)
{
    // Past 2^31 s (2038) and far beyond: a time must never wrap into "long ago".
    for (double serverNow : {2240000000.0, 4102444800.0, 32503680000.0}) {
        SCOPED_TRACE(serverNow);
        // A stamp of 0 puts the last collection at the epoch, so the first press in each pass is
        // due whatever the previous pass left in the save.
        user()->setLastGetCoinTime(0);
        // Needed again in each pass, because the purge at the end of the previous one drops the
        // loaded server time along with the profile, and no collection is possible without it.
        receiveServerTime(serverNow);
        // Read afresh because earlier passes have already been paid; only the difference of 100 is
        // compared.
        const int coins = user()->getCoinsCount();
        // The first press stamps the server time and pays. The nine that follow see a gap of 0 s,
        // so they pay nothing and the full 14400 s wait remains.
        EXPECT_TRUE(user()->collectFreeCoins());
        for (int press = 0; press < 9; ++press)
            EXPECT_FALSE(user()->collectFreeCoins());
        EXPECT_EQ(user()->getCoinsCount(), coins + 100);
        EXPECT_DOUBLE_EQ(user()->secondsUntilFreeCoins(), 14400);
        // Dropping the source forces the next user() call to read the save. The largest time,
        // 32503680000, exceeds even an unsigned 32-bit value, so a narrower stored field would
        // show up here.
        DataSource::purgeDataSource();
        EXPECT_EQ(user()->getLastGetCoinTime(), serverNow) << "the save keeps the whole time";
    }
}

TEST_F(GameUserTest, OneWrongAnswerFarAheadDoesNotLockTheTimers)
{
    const double fiveYears = 5 * 365 * 86400.0;
    // An answer 157680000 s ahead is accepted as it comes, and both collections are then stamped
    // with that far-off time.
    receiveServerTime(kStartOfWeek + fiveYears);
    ASSERT_TRUE(user()->collectFreeCoins());
    ASSERT_GT(user()->collectDailyBonus(), 0);

    // When the next answer is earlier than a stamp, the stamp is pulled back to that answer. Left
    // alone, the free coins would stay shut for 157680000 + 14400 s instead of at most 14400 s.
    receiveServerTime(kStartOfWeek);
    EXPECT_DOUBLE_EQ(user()->getLastGetCoinTime(), kStartOfWeek);
    EXPECT_DOUBLE_EQ(user()->getLastDailyRewardTime(), kStartOfWeek);
    EXPECT_LE(user()->secondsUntilFreeCoins(), 14400);
    EXPECT_LE(user()->secondsUntilDailyBonus(), 86400);
    // A collection before the good answer stays where it was.
    user()->setLastGetCoinTime(kStartOfWeek - 600);
    // The stamp now lies 600 s before the answer, so there is nothing to pull back. Moving it
    // anyway would restart a wait that is already running.
    receiveServerTime(kStartOfWeek);
    EXPECT_DOUBLE_EQ(user()->getLastGetCoinTime(), kStartOfWeek - 600);
}

// A collection of this run happened a known time ago by the elapsed clock, and every
// later answer keeps it that long ago: after a wrong future answer the truth puts it at its
// true time (not "now"), and a wrong past answer followed by the truth pays nothing extra.
TEST_F(GameUserTest, AnAnswerThatMovesTheClockMovesThisRunsCollectionsWithIt)
{
    struct Case {
        const char* what;
        double firstAnswer;  // against the truth, when the player collects
        double secondAnswer; // against the truth, an hour later
    };
    const Case cases[] = {
        {"two hours ahead, then the truth", 2 * 3600, 0},
        {"the truth, then ten hours behind", 0, -10 * 3600},
        {"the truth, then four hours ahead", 0, 4 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataSource::purgeDataSource();
        user()->setLastGetCoinTime(0); // both due (the save holds the last case's)
        user()->setLastDailyRewardTime(0);
        clock.set(kStartOfWeek);
        receiveServerTime(kStartOfWeek + c.firstAnswer);
        ASSERT_TRUE(user()->collectFreeCoins());
        ASSERT_GT(user()->collectDailyBonus(), 0);
        clock.advance(3600);
        receiveServerTime(kStartOfWeek + 3600 + c.secondAnswer);
        EXPECT_DOUBLE_EQ(user()->secondsUntilFreeCoins(), 14400 - 3600);
        EXPECT_DOUBLE_EQ(user()->secondsUntilDailyBonus(), 86400 - 3600);
        EXPECT_FALSE(user()->collectFreeCoins());
        // And back to the truth: still an hour since the collection.
        receiveServerTime(kStartOfWeek + 3600);
        EXPECT_DOUBLE_EQ(user()->getLastGetCoinTime(), kStartOfWeek);
        EXPECT_DOUBLE_EQ(user()->secondsUntilDailyBonus(), 86400 - 3600);
    }
}

TEST_F(GameUserTest, CollectionStaysClosedWithoutAValidServerTime)
{
    // Five hours is 18000 s, over the 14400 s limit, and two days is over the bonus limit too. The
    // stamps are thus old enough, and the missing server time is the one thing holding collection
    // back.
    user()->setLastGetCoinTime(static_cast<int32_t>(kStartOfWeek - 5 * 3600));
    user()->setLastDailyRewardTime(kStartOfWeek - 2 * 86400);
    EXPECT_FALSE(user()->canCollectFreeCoins()); // four hours passed, but only by the device
    EXPECT_FALSE(user()->canCollectDailyBonus());

    // With the stamps unchanged, the answer alone turns both results to true.
    receiveServerTime(kStartOfWeek);
    EXPECT_TRUE(user()->canCollectFreeCoins());
    EXPECT_TRUE(user()->canCollectDailyBonus());

    // A failed load clears the loaded flag and so shuts both timers, even though the stamps are
    // still old enough and the previous server time is still stored.
    engine::NotificationCenter::getInstance()->postNotification(quenvale::kNotificationQVDateKitLoadServerTimeFailed);
    EXPECT_FALSE(user()->getDidLoadServerTime());
    EXPECT_FALSE(user()->canCollectFreeCoins());
    EXPECT_FALSE(user()->canCollectDailyBonus());
    EXPECT_DOUBLE_EQ(user()->getServerTime(), kStartOfWeek); // the last answer is kept

    // Anything but a date is no server time.
    engine::NotificationCenter::getInstance()->postNotification(
        quenvale::kNotificationQVDateKitDidLoadServerTime, engine::Integer::create(5));
    EXPECT_FALSE(user()->getDidLoadServerTime());
}

// The player sets the device clock forward a day, and back, with the game open: only the
// real time that passed since the answer moves the server clock, and no timer opens.
TEST_F(GameUserTest, MovingTheDeviceClockWhileTheGameStaysOpenDoesNotMoveTheServerClock)
{
    // Pins the elapsed-time counter separately from the device clock, so that the two can move
    // apart. The answer below arrives at 5000, which makes every later reading an offset from that
    // value.
    engine::ElapsedClockPin elapsed(5000);
    receiveServerTime(kStartOfWeek);
    user()->setLastGetCoinTime(static_cast<int32_t>(kStartOfWeek - 60));
    user()->setLastDailyRewardTime(kStartOfWeek - 60);
    struct Case {
        double deviceJump, realSeconds;
        double serverNow;
    };
    // Each row is measured from the start, not from the row before, so repeating 90 real seconds
    // leaves the server clock where it was. In the last row the gap is 14340 + 60 = 14400 s,
    // exactly the limit and therefore still shut.
    const Case cases[] = {
        {86400 * 2, 0, kStartOfWeek},
        {86400 * 2, 90, kStartOfWeek + 90},
        {-86400 * 400, 90, kStartOfWeek + 90},
        {0, 14400 - 60, kStartOfWeek + 14400 - 60},
    };
    double realSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceJump);
        clock.set(kStartOfWeek + c.deviceJump);
        elapsed.set(5000 + c.realSeconds);
        realSoFar = c.realSeconds;
        EXPECT_DOUBLE_EQ(user()->getCurrentServerTime(), c.serverNow);
        EXPECT_FALSE(user()->canCollectFreeCoins());
        EXPECT_FALSE(user()->canCollectDailyBonus());
    }
    // Real time is now 14341.5 s past the answer, and with the 60 s before it the gap is 14401.5
    // s, just over the limit. The device clock has not been touched since the last row.
    elapsed.set(5000 + realSoFar + 1.5);
    EXPECT_TRUE(user()->canCollectFreeCoins()) << "four hours of real time have passed";

    // A new answer is the only thing that sets the absolute time again.
    receiveServerTime(kStartOfWeek + 86400 * 3);
    // The new answer replaces both the base time and the elapsed reading it is counted from;
    // otherwise the 14341.5 s already passed would be added on top of the three days.
    EXPECT_DOUBLE_EQ(user()->getCurrentServerTime(), kStartOfWeek + 86400 * 3);
    EXPECT_TRUE(user()->canCollectDailyBonus());
}

// The step survives a gap of up to 172800 s, two full days, and falls to 0 one second later. Steps
// 0 to 6 make up the week, so a 7 wraps to 0 however recent the last bonus was.
TEST_F(GameUserTest, DailyStepRestartsAfterAMissedDayAndWrapsAfterTheSeventh)
{
    receiveServerTime(kStartOfWeek - kDeviceAhead);
    const double serverNow = kStartOfWeek - kDeviceAhead;
    struct Case {
        double lastDaily; // 0 = never collected
        int32_t step, expected;
    };
    const Case cases[] = {
        {0.0, 4, 0},
        {serverNow - 172800, 4, 4},
        {serverNow - 172801, 4, 0},
        {serverNow - 1000, 7, 0},
        {serverNow - 1000, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        SCOPED_TRACE(c.lastDaily);
        user()->setLastDailyRewardTime(c.lastDaily);
        user()->setDailyRewardStep(c.step);
        // Stamp and step are both written before the check in each pass, since the check may
        // overwrite the step and would otherwise carry a result into the next row.
        user()->checkDailyBonusStep();
        EXPECT_EQ(user()->getDailyRewardStep(), c.expected);
    }
    EXPECT_FALSE(std::filesystem::exists(savePath())); // checking is no save point
}

TEST_F(GameUserTest, CoinsMoveOnlyThroughChargeAndCost)
{
    int posted = -1;
    int notifications = 0;
    engine::Ref* observer = engine::Integer::create(0);
    engine::NotificationCenter::getInstance()->addObserver(
        observer,
        [&](engine::Ref* object) {
            ++notifications;
            posted = engine::refCast<engine::Integer>(object)->getValue();
        },
        kNotificationUpdateCoins);

    user()->chargeCoins(0);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_TRUE(std::filesystem::exists(savePath()));
    user()->chargeCoins(-30);
    EXPECT_EQ(posted, -30);
    EXPECT_EQ(user()->getCoinsCount(), 70);

    EXPECT_EQ(user()->costCoins(71), 3);
    EXPECT_EQ(user()->getCoinsCount(), 70);
    EXPECT_EQ(user()->costCoins(70), 1);
    EXPECT_EQ(user()->getCoinsCount(), 0);
    EXPECT_EQ(notifications, 2); // costing posts nothing

    // A credit its caller shows itself (a round settled at the press) is saved, not posted.
    user()->credit(25, CoinSaving::Queued, nullptr, CoinNotice::ShownByCaller);
    EXPECT_EQ(user()->getCoinsCount(), 25);
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    DataSource::purgeDataSource();
    EXPECT_EQ(user()->getCoinsCount(), 25);
    engine::NotificationCenter::getInstance()->removeAllObservers(observer);
}

// The setter lowers 25 to 20 but has no lower bound, so -5 passes. Loading a record bypasses that
// cap and restores 25 as stored.
TEST_F(GameUserTest, RateModifyIsCappedOnlyWhenSet)
{
    user()->setRateModify(25);
    EXPECT_EQ(user()->getRateModify(), 20);
    user()->setRateModify(-5);
    EXPECT_EQ(user()->getRateModify(), -5);

    quenvale::QVCoder* coder = quenvale::QVCoder::create();
    coder->encodeIntForKey(25, "RateModify");
    user()->initWithCoder(coder);
    EXPECT_EQ(user()->getRateModify(), 25);
}

TEST_F(GameUserTest, RecordKeepsEveryPersistedFieldAndDropsTheServerClock)
{
    GameUser* source = user();
    source->setCoinsCount(12345);
    source->setDiscountType(DiscountTypeNone);
    source->setStoreDiscountTime(1709000000);
    source->setRankRecordCoinsCount(999);
    source->setPlayTimes(3);
    source->setLastGetCoinTime(1709100000);
    source->setLastCheatTime(1709200000);
    source->setLastDailyRewardTime(1709300000.5);
    source->setDailyRewardStep(5);
    source->setSaved(true);
    source->setRateModify(17);
    source->setTotalBet(4000);
    source->setTotalBonus(3000);
    source->setLastMegaWinRateTime(1709400000.25);
    source->setMegaWinRateAlertNum(2);
    source->setLastVideoRewardTime(1709500000.75);
    source->setRecharged(true);
    source->setVideoAvailableCount(4);
    // These two describe the session rather than the player. They are set to values unlike the
    // defaults so that their absence from the 18 encoded entries, and from the copy, can be seen.
    source->setDidLoadServerTime(true);
    source->setLocalTimeOffset(42);

    quenvale::QVCoder* coder = quenvale::QVCoder::create();
    source->encodeWithCoder(coder);
    EXPECT_EQ(coder->getEncodeDic()->count(), 18u);
    EXPECT_EQ(coder->getEncodeDic()->objectForKey("LocalTimeOffset"), nullptr);

    // Without the purge, user() would return the same object and the comparisons would pass even
    // if nothing had been decoded. The encoded coder is independent of the profile and stays
    // usable.
    DataSource::purgeDataSource();
    GameUser* copy = user();
    copy->initWithCoder(coder);
    EXPECT_EQ(copy->getCoinsCount(), 12345);
    EXPECT_EQ(copy->getDiscountType(), DiscountTypeNone);
    EXPECT_EQ(copy->getStoreDiscountTime(), 1709000000);
    EXPECT_EQ(copy->getRankRecordCoinsCount(), 999);
    EXPECT_EQ(copy->getPlayTimes(), 3);
    EXPECT_EQ(copy->getLastGetCoinTime(), 1709100000);
    EXPECT_EQ(copy->getLastCheatTime(), 1709200000);
    EXPECT_DOUBLE_EQ(copy->getLastDailyRewardTime(), 1709300000.5);
    EXPECT_EQ(copy->getDailyRewardStep(), 5);
    EXPECT_TRUE(copy->getSaved());
    EXPECT_EQ(copy->getRateModify(), 17);
    EXPECT_EQ(copy->getTotalBet(), 4000);
    EXPECT_EQ(copy->getTotalBonus(), 3000);
    EXPECT_DOUBLE_EQ(copy->getLastMegaWinRateTime(), 1709400000.25);
    EXPECT_EQ(copy->getMegaWinRateAlertNum(), 2);
    EXPECT_DOUBLE_EQ(copy->getLastVideoRewardTime(), 1709500000.75);
    EXPECT_TRUE(copy->getRecharged());
    EXPECT_EQ(copy->getVideoAvailableCount(), 4);
    EXPECT_FALSE(copy->getDidLoadServerTime());
    EXPECT_DOUBLE_EQ(copy->getLocalTimeOffset(), 0);
}

// A key absent from the record overwrites the default with zero: the video count becomes 0 rather
// than 10, and the discount type becomes DiscountTypeNone rather than the fresh profile's open
// offer.
TEST_F(GameUserTest, MissingKeysReadAsZeroNotAsAFreshProfile)
{
    quenvale::QVCoder* coder = quenvale::QVCoder::create();
    coder->encodeIntForKey(250, "CoinsCount");
    coder->encodeDoubleForKey(1709000000.9, "StoreDiscountTime"); // a 32-bit time: truncated
    coder->encodeDoubleForKey(5e9, "LastGetCoinTime");            // past 2038: kept whole
    coder->encodeDoubleForKey(-5e9, "LastCheatTime");
    user()->initWithCoder(coder);
    EXPECT_EQ(user()->getLastGetCoinTime(), 5e9);
    EXPECT_EQ(user()->getLastCheatTime(), -5e9);
    EXPECT_EQ(user()->getCoinsCount(), 250);
    EXPECT_EQ(user()->getStoreDiscountTime(), 1709000000);
    EXPECT_EQ(user()->getDiscountType(), DiscountTypeNone);
    EXPECT_EQ(user()->getVideoAvailableCount(), 0);

    // No videos left until the calendar day after the last video (1970 here).
    user()->setLastVideoRewardTime(kStartOfWeek);
    // The last video was on the pinned day, so the count stays at 0. Once the clock has moved on
    // by a day, the same call refills it to 10.
    user()->refreshVideoAvailableCount();
    EXPECT_EQ(user()->getVideoAvailableCount(), 0);
    clock.advance(86400);
    user()->refreshVideoAvailableCount();
    EXPECT_EQ(user()->getVideoAvailableCount(), 10);
}

TEST_F(GameUserTest, RewardVideosComeBackAtLocalMidnight)
{
    // In this zone notation the sign is reversed, so JST-9 means nine hours ahead of UTC. Local
    // midnight falls at 15:00 UTC, where the UTC date does not change, so a day count in UTC would
    // miss the refill.
    economytest::ZonePin tokyo("JST-9");
    // 2024-03-04 23:59:00 in Tokyo is 14:59 UTC.
    const double lateEvening = 1709564340.0;
    struct Case {
        double now;
        int32_t expected;
    };
    const Case cases[] = {
        {lateEvening + 30, 3},      // 23:59:30, the same day
        {lateEvening + 59, 3},      // 23:59:59
        {lateEvening + 60, 10},     // 00:00:00 the next day, though only a minute later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now - lateEvening);
        clock.set(c.now);
        // The stamp and the count are restored for each row because a refresh that finds a new day
        // raises the count to 10.
        user()->setLastVideoRewardTime(lateEvening);
        user()->setVideoAvailableCount(3);
        user()->refreshVideoAvailableCount();
        EXPECT_EQ(user()->getVideoAvailableCount(), c.expected);
    }
}

TEST_F(GameUserTest, RewardVideosComeBackOnTheDayAfterAClockChange)
{
    // New York moves its clocks forward on 2026-03-08: that day has 23 hours, so its
    // midnight and the next lie 82800 s apart.
    economytest::ZonePin newYork("EST5EDT,M3.2.0,M11.1.0");
    const double sundayNoon = 1772985600.0;        // 2026-03-08 12:00 EDT
    const double mondayNoon = sundayNoon + 86400;  // 2026-03-09 12:00 EDT
    // From Sunday's midnight to Monday's is 23 * 3600 = 82800 s. Dividing that by 86400 and
    // cutting off the fraction gives 0 days, so Monday would pass for the same day; the second row
    // expects the refill all the same.
    const struct {
        double now;
        int32_t expected;
    } cases[] = {{sundayNoon + 3600, 3}, {mondayNoon, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now - sundayNoon);
        clock.set(c.now);
        user()->setLastVideoRewardTime(sundayNoon);
        user()->setVideoAvailableCount(3);
        user()->refreshVideoAvailableCount();
        EXPECT_EQ(user()->getVideoAvailableCount(), c.expected);
    }
}

// Loading accepts steps 0 to 6 and turns anything else into 0. The value 7 is included because it
// is the first one past the end.
TEST_F(GameUserTest, ADamagedDailyStepStartsTheWeekAgain)
{
    for (int stored : {-3, -1, 7, 1000}) {
        quenvale::QVCoder* coder = quenvale::QVCoder::create();
        coder->encodeIntForKey(250, "CoinsCount");
        coder->encodeIntForKey(stored, "DailyRewardStep");
        user()->initWithCoder(coder);
        EXPECT_EQ(user()->getDailyRewardStep(), 0) << stored;
    }
}

TEST_F(GameUserTest, VideoIsOfferedOnlyToNonPayingPoorPlayersWithAVideoCached)
{
    struct Case {
        const char* what;
        bool recharged, removedAds;
        int32_t coins;
        const char* videoSwitch; // null: not set
        int32_t videosLeft;
        bool cached, expected;
    };
    // The first row meets all the conditions, and from the third row on exactly one of them is
    // broken. Coins must be below 500, and an unset switch counts as on, so only an explicit "0"
    // turns the videos off.
    const Case cases[] = {
        {"all conditions hold", false, false, 499, nullptr, 1, true, true},
        {"switch on", false, false, 0, "1", 1, true, true},
        {"paying player", true, false, 499, nullptr, 1, true, false},
        {"adverts removed", false, true, 499, nullptr, 1, true, false},
        {"500 coins", false, false, 500, nullptr, 1, true, false},
        {"switched off", false, false, 499, "0", 1, true, false},
        {"none left today", false, false, 499, nullptr, 0, true, false},
        {"nothing cached", false, false, 499, nullptr, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user()->setRecharged(c.recharged);
        DataSource::sharedDataSource()->getAppInfo()->setDidRemoveAd(c.removedAds);
        user()->setCoinsCount(c.coins);
        // Cleared first so that a switch set by an earlier row does not carry over into a row that
        // expects it to be unset.
        java.onlineParams.erase("VideoAdEnable");
        if (c.videoSwitch)
            java.onlineParams["VideoAdEnable"] = c.videoSwitch;
        // Dating the last video to the pinned day means no refill to 10 is due, so a row with 0
        // videos left really has none.
        user()->setLastVideoRewardTime(kStartOfWeek);
        user()->setVideoAvailableCount(c.videosLeft);
        java.videoCached = c.cached;
        EXPECT_EQ(user()->checkVideoIsAvailable(), c.expected);
    }
}

TEST_F(GameUserTest, DiscountWindowOpensForAnHourAtMostOnceADay)
{
    GameUser* profile = user();
    const int32_t start = static_cast<int32_t>(kStartOfWeek);
    profile->updateDiscountType(); // the switch is off: a fresh profile's offer closes
    EXPECT_EQ(profile->getDiscountType(), DiscountTypeNone);
    EXPECT_EQ(profile->getStoreDiscountTime(), -1);

    java.onlineParams["Discount"] = "1";
    // The previous update closed the offer, so the state of a fresh profile is put back: an offer
    // with no window yet. With the switch on, the update then gives it an end 3600 s from now.
    profile->setDiscountType(DiscountTypeDiscount);
    profile->updateDiscountType();
    EXPECT_EQ(profile->getDiscountType(), DiscountTypeDiscount);
    EXPECT_EQ(profile->getStoreDiscountTime(), start + 3600);
    // The file is looked for only after the wait, since a save may still be under way when the
    // update returns.
    EXPECT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_TRUE(std::filesystem::exists(savePath()));

    struct Step {
        double advance;
        DiscountType expected;
        int32_t windowEnd;
    };
    // The advances add up. The end of the window still counts as open, and one second later it is
    // shut. At 86399 s past the end it stays shut; at 86400 s, which is start + 90000, a new
    // window opens and runs to start + 93600.
    const Step steps[] = {
        {3600, DiscountTypeDiscount, start + 3600},            // the last second of the window
        {1, DiscountTypeNone, start + 3600},                   // over; rested less than a day
        {86398, DiscountTypeNone, start + 3600},               // rested exactly 86399 s
        {1, DiscountTypeDiscount, start + 3600 + 86400 + 3600}, // more than a day: a new window
    };
    for (const Step& step : steps) {
        clock.advance(step.advance);
        SCOPED_TRACE(engine::now() - kStartOfWeek);
        profile->updateDiscountType();
        EXPECT_EQ(profile->getDiscountType(), step.expected);
        EXPECT_EQ(profile->getStoreDiscountTime(), step.windowEnd);
    }

    // With the switch gone, an expired window closes and its end is kept.
    java.onlineParams.erase("Discount");
    // This lands one second past the second window's end. The close leaves the stored end in
    // place.
    clock.advance(3601);
    profile->updateDiscountType();
    EXPECT_EQ(profile->getDiscountType(), DiscountTypeNone);
    EXPECT_EQ(profile->getStoreDiscountTime(), start + 3600 + 86400 + 3600);
}

TEST_F(GameUserTest, TheDiscountCountdownCountsWholeSecondsToTheWindowsEnd)
{
    user()->setStoreDiscountTime(kStartOfWeek + 10);
    const struct {
        double advance;
        double left;
    } steps[] = {{0.5, 10}, {0.49, 10}, {0.02, 9}, {8.98, 1}, {0.02, 0}, {1, -1}};
    for (const auto& step : steps) {
        clock.advance(step.advance);
        SCOPED_TRACE(engine::now() - kStartOfWeek);
        EXPECT_EQ(user()->secondsLeftOfStoreDiscount(), step.left);
    }
}

TEST_F(GameUserTest, RatingRewardIsPaidOnce)
{
    AppInfo* appInfo = DataSource::sharedDataSource()->getAppInfo();
    user()->checkRateReward();
    EXPECT_EQ(user()->getCoinsCount(), 100);
    EXPECT_TRUE(java.alerts.empty());

    appInfo->setRemindRateReward(true);
    user()->checkRateReward();
    user()->checkRateReward();
    EXPECT_EQ(user()->getCoinsCount(), 200);
    EXPECT_FALSE(appInfo->getRemindRateReward());
    EXPECT_EQ(java.alerts.size(), 1u);
    EXPECT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_TRUE(std::filesystem::exists(savePath()));
}

// The player leaves during the collect alert and the system ends the app: the coins of a
// video watched to its end are owed from that moment, paid at Collect or at the next launch.
TEST_F(GameUserTest, AWatchedVideoIsOwedFromItsEndAndPaidOnceAtCollectOrAtTheNextLaunch)
{
    auto videoEnded = [] {
        engine::NotificationCenter::getInstance()->postNotification(
            "kNotificationVideoAdsCompleted", engine::Integer::create(1));
    };
    ASSERT_EQ(user()->getCoinsCount(), 100); // the profile is loaded long before any video
    videoEnded();
    EXPECT_EQ(user()->getCoinsCount(), 100) << "paid at Collect, not before";
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    resetSingletons(); // killed before the Collect tap
    EXPECT_EQ(user()->getCoinsCount(), 150);
    EXPECT_EQ(user()->getOwedVideoCoins(), 0);
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    resetSingletons();
    EXPECT_EQ(user()->getCoinsCount(), 150) << "paid once";

    videoEnded();
    EXPECT_EQ(user()->collectVideoReward(), 50);
    EXPECT_EQ(user()->getCoinsCount(), 200);
    ASSERT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    resetSingletons();
    EXPECT_EQ(user()->getCoinsCount(), 200);
}
