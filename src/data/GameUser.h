// GameUser: the player's profile: the coin balance, the odds modifier read by the slot
// engine, the timers of the coin economy and the server-corrected clock they use.
// Reached as DataSource::sharedDataSource()->getGameUser().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "formats/QVCoding.h"

namespace engine {
class Array;
}

/// Posted by every credit with an engine Integer holding the coins added.
extern const char* const kNotificationUpdateCoins;
/// Posted by the profile once it has taken in a server time (object: none), and once it
/// has learnt that none could be had. The profile is the server-time helper's listener;
/// screens listen to these, so they always read a profile that is up to date.
extern const char* const kNotificationGameUserDidLoadServerTime;
extern const char* const kNotificationGameUserLoadServerTimeFailed;

/// How a credit of coins is saved; every call that credits coins says which it needs.
enum class CoinSaving {
    /// The next save carries it, queued at once: a kill before the write costs this change
    /// and nothing else (collections the player can make again, such as free coins).
    Queued,
    /// Coins that were paid for or earned outside the game (purchases, videos, installs,
    /// walls, the rating reward): owed until their save reaches the disk, retried until it
    /// does, and only then reported done.
    Durable,
};

/// Who shows a credit: the coin notification, or the caller itself.
enum class CoinNotice {
    /// "kNotificationUpdateCoins" is posted with the amount; the screens count it in.
    Announced,
    /// The caller presents the change in its own time (the play screen settles a round at
    /// the press and shows the win when the light stops), so no screen counts it twice.
    ShownByCaller,
};

enum DiscountType : int32_t {
    DiscountTypeNone = 0,
    DiscountTypeDiscount = 1, // the store shows its discounted coin packs
};

class GameUser : public quenvale::QVCoding {
public:
    /// Autoreleased, with the values of a fresh profile, listening for server times.
    static GameUser* create();
    ~GameUser() override;

    /// The 18 persisted keys; a missing key reads as 0, 0.0 or false.
    void encodeWithCoder(quenvale::QVCoder* coder) override;
    void initWithCoder(quenvale::QVCoder* coder) override;

    virtual DiscountType getDiscountType() const { return discountType; }
    virtual void setDiscountType(DiscountType value) { discountType = value; }
    /// End of the current or last discount window (device clock, whole seconds since
    /// 1970); -1 = never started.
    virtual double getStoreDiscountTime() const { return storeDiscountTime; }
    virtual void setStoreDiscountTime(double value) { storeDiscountTime = value; }
    virtual int32_t getCoinsCount() const { return coinsCount; }
    virtual void setCoinsCount(int32_t value) { coinsCount = value; }
    virtual int32_t getRankRecordCoinsCount() const { return rankRecordCoinsCount; }
    virtual void setRankRecordCoinsCount(int32_t value) { rankRecordCoinsCount = value; }
    virtual int32_t getPlayTimes() const { return playTimes; }
    virtual void setPlayTimes(int32_t value) { playTimes = value; }
    /// Whole seconds since 1970, server-corrected.
    virtual double getLastGetCoinTime() const { return lastGetCoinTime; }
    virtual void setLastGetCoinTime(double value)
    {
        lastGetCoinTime = value;
        coinStampThisRun = false;
    }
    virtual double getLastCheatTime() const { return lastCheatTime; }
    virtual void setLastCheatTime(double value) { lastCheatTime = value; }
    /// Seconds since 1970, server-corrected.
    virtual double getLastDailyRewardTime() const { return lastDailyRewardTime; }
    virtual void setLastDailyRewardTime(double value)
    {
        lastDailyRewardTime = value;
        dailyStampThisRun = false;
    }
    /// Which day of the seven-day bonus comes next, 0..6.
    virtual int32_t getDailyRewardStep() const { return dailyRewardStep; }
    virtual void setDailyRewardStep(int32_t value) { dailyRewardStep = value; }
    virtual bool getSaved() const { return saved; }
    virtual void setSaved(bool value) { saved = value; }
    virtual int32_t getTotalBet() const { return totalBet; }
    virtual void setTotalBet(int32_t value) { totalBet = value; }
    virtual int32_t getTotalBonus() const { return totalBonus; }
    virtual void setTotalBonus(int32_t value) { totalBonus = value; }
    virtual double getLastMegaWinRateTime() const { return lastMegaWinRateTime; }
    virtual void setLastMegaWinRateTime(double value) { lastMegaWinRateTime = value; }
    virtual int32_t getMegaWinRateAlertNum() const { return megaWinRateAlertNum; }
    virtual void setMegaWinRateAlertNum(int32_t value) { megaWinRateAlertNum = value; }
    virtual bool getDidLoadServerTime() const { return didLoadServerTime; }
    virtual void setDidLoadServerTime(bool value) { didLoadServerTime = value; }
    virtual double getServerTime() const { return serverTime; }
    virtual void setServerTime(double value) { serverTime = value; }
    /// Device time minus server time at the moment the server time arrived, seconds.
    /// Setting it fixes the server clock at device time minus value now; from then on the
    /// server clock runs on the elapsed clock, which moving the device clock cannot move.
    virtual double getLocalTimeOffset() const { return localTimeOffset; }
    virtual void setLocalTimeOffset(double value);
    /// Seconds since 1970, device clock.
    virtual double getLastVideoRewardTime() const { return lastVideoRewardTime; }
    virtual void setLastVideoRewardTime(double value) { lastVideoRewardTime = value; }
    virtual bool getRecharged() const { return recharged; }
    virtual void setRecharged(bool value) { recharged = value; }
    virtual int32_t getVideoAvailableCount() const { return videoAvailableCount; }
    virtual void setVideoAvailableCount(int32_t value) { videoAvailableCount = value; }

    /// Odds modifier of the slot engine; stored capped at 20, with no lower bound.
    int32_t getRateModify() const { return rateModify; }
    void setRateModify(int32_t value);

    /// The one way coins enter or leave the balance: adds amount (negative lowers it),
    /// announces it as notice says and saves as saving says; onDisk runs (on the main
    /// thread, never before the save is on disk) for a durable credit.
    void credit(int amount, CoinSaving saving, std::function<void()> onDisk = nullptr,
                CoinNotice notice = CoinNotice::Announced);
    /// A durable credit of amount.
    void chargeCoins(int amount);
    /// 1 when the balance covered amount (and it was taken), 3 when it did not.
    int costCoins(int amount);

    /// "Now" for every timer of the economy: the server time learnt last plus the real time
    /// elapsed since (device time minus the offset, before any offset is learnt).
    double getCurrentServerTime() const;
    /// Both closed until a server time has arrived, and while a request is loading.
    bool canCollectDailyBonus() const;
    bool canCollectFreeCoins() const;
    /// A missed day (more than two days since the last bonus) restarts the seven days;
    /// after the seventh the sequence wraps.
    void checkDailyBonusStep();
    /// Opens the one-hour discount window when the "Discount" switch is on and the last
    /// window ended more than a day ago; closes an expired one. Saves.
    void updateDiscountType();
    /// Whole seconds left of the store's discount window by the device clock, counted
    /// from the current second so that every countdown shows the same figure and reaches
    /// 0 as the window closes; <= 0 when no window is open.
    double secondsLeftOfStoreDiscount() const;
    /// Pays the owed rating reward once.
    void checkRateReward();

    /// Pays the free coins when they are due (softening the odds of a nearly empty purse
    /// first), saves and reports a beaten record; false, changing nothing, when not due.
    bool collectFreeCoins();
    /// Seconds until the free coins are due by the server-corrected clock; <= 0 when due.
    double secondsUntilFreeCoins() const;
    /// Pays the daily bonus of the current day when it is due, moves to the next day,
    /// softens the odds of a nearly empty purse and saves; the coins paid, 0 when not due.
    int collectDailyBonus();
    /// Seconds until the next daily bonus by the server-corrected clock; <= 0 when due.
    double secondsUntilDailyBonus() const;
    /// Whether the last server time itself still lies within a day of the last bonus.
    bool dailyBonusLockedAtServerTime() const;
    /// The coins of day step + 1 of the daily bonus; 0 outside 0..6.
    static int dailyBonusReward(int step);
    /// Credits a purchase of coins durably: a nearly empty purse gets fresh odds, and the
    /// player counts as paying in the same save; onDisk runs once it is on the disk.
    void creditPurchase(int coins, std::function<void()> onDisk = nullptr);

    /// A rewarded video was watched to the end: its coins are owed from now on, on the
    /// disk ("OwedVideoCoins"), until the Collect tap pays them, or the next launch does.
    void recordVideoReward();
    /// Pays one video's coins durably, out of those owed; the coins paid.
    int collectVideoReward();
    int32_t getOwedVideoCoins() const { return owedVideoCoins; }
    /// At launch: pays the coins of a video watched before the game ended; false when none
    /// were owed.
    bool payOwedVideoCoins();

    /// Install rewards are recorded as paid in the same save as their coins, so that the
    /// two can only roll back together ("PaidInstallAppIDs").
    bool isInstallRewardPaid(const std::string& appId) const;
    /// Credits coins durably for the installed games appIds, recording them as paid.
    void creditInstallReward(int coins, const std::vector<std::string>& appIds, std::function<void()> onDisk = nullptr);
    /// Reports the balance to the leaderboard when it beats the recorded best.
    void reportRecordIfBeaten() const;
    /// Ten videos again on a later local calendar day than the last video.
    void refreshVideoAvailableCount();
    bool checkVideoIsAvailable();

    /// Notification handlers of the server-time requests; each announces the change. A
    /// collection made in this run stays where the elapsed clock puts it: a new answer that
    /// moves the clock moves it alike, so no answer, right or wrong, shortens (or lengthens)
    /// the wait measured since it. A collection time from the save that lies after the
    /// answer (left by a wrong answer of an earlier run) is brought back to it, so one bad
    /// answer cannot lock the timers.
    void didReceiveServerTime(engine::Ref* object);
    void requestServerTimeFailed(engine::Ref* object);

private:
    GameUser();

    bool serverTimeGateOpen() const;
    void placeStampUnderNewClock(double& stamp, bool& onThisRunsClock, double correction, bool whole);

    DiscountType discountType = DiscountTypeDiscount;
    // Times are doubles end to end, as in the save: no year (2038 included) wraps them.
    double storeDiscountTime = -1;
    int32_t coinsCount = 100;
    int32_t rankRecordCoinsCount = 0;
    int32_t playTimes = 0;
    double lastGetCoinTime = 0;
    double lastCheatTime = 0;
    double lastDailyRewardTime = 0.0;
    int32_t dailyRewardStep = 0;
    bool saved = false;
    int32_t rateModify = 0;
    int32_t totalBet = 0;
    int32_t totalBonus = 0;
    double lastMegaWinRateTime = 0.0;
    int32_t megaWinRateAlertNum = 0;
    bool didLoadServerTime = false;
    double serverTime = 0.0;
    double localTimeOffset = 0.0;
    // The server clock's reading when the offset was learnt, and the elapsed clock's then.
    bool serverClockSet = false;
    double serverClockStart = 0.0;
    double elapsedAtServerClockStart = 0.0;
    // Whether a collection time was made (or brought back) on this run's server clock, so
    // that it moves with that clock, not from the save or a setter.
    bool coinStampThisRun = false;
    bool dailyStampThisRun = false;
    double lastVideoRewardTime = 0.0;
    bool recharged = false;
    int32_t videoAvailableCount = 10;
    int32_t owedVideoCoins = 0;
    engine::RefPtr<engine::Array> paidInstallAppIds;
};
