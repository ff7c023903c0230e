#include "data/GameUser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "ZEVav/QVLocalizedString.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/EconomyConstants.h"
#include "data/QVDateKitHelper.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "formats/QVCoder.h"
#include "formats/QVDate.h"
#include "platform/QVAdController.h"
#include "platform/QVGameCenter.h"
#include "platform/QVGameCommon.h"
#include "platform/QVUmengHelper.h"

const char* const kNotificationUpdateCoins = "kNotificationUpdateCoins";
const char* const kNotificationGameUserDidLoadServerTime = "kNotificationGameUserDidLoadServerTime";
const char* const kNotificationGameUserLoadServerTimeFailed = "kNotificationGameUserLoadServerTimeFailed";

namespace {
constexpr const char* kNotificationVideoAdsCompleted = "kNotificationVideoAdsCompleted";
}

namespace {
using namespace economy;

constexpr int kCostPaid = 1;
constexpr int kCostNotEnoughCoins = 3;

constexpr int32_t kDiscountWindow = 3600;
constexpr int32_t kDiscountRest = 86399;
constexpr int32_t kVideosPerDay = 10;
constexpr int32_t kVideoCoinsLimit = 499;
constexpr const char* kUITextTable = "Text/UIText.plist";
constexpr double kNegligibleCorrection = 1.0; // seconds

// Whole seconds towards zero; a damaged (non-finite) time reads as never.
double wholeSeconds(double seconds)
{
    return std::isfinite(seconds) ? std::trunc(seconds) : 0.0;
}
} // namespace

GameUser* GameUser::create()
{
    return engine::autoreleased(new GameUser());
}

GameUser::GameUser()
{
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &GameUser::didReceiveServerTime, quenvale::kNotificationQVDateKitDidLoadServerTime);
    center->addObserver(this, &GameUser::requestServerTimeFailed, quenvale::kNotificationQVDateKitLoadServerTimeFailed);
    // The reward is owed from the moment the video ends, not from the Collect tap after it.
    center->addObserver(this, [this](engine::Ref*) { recordVideoReward(); }, kNotificationVideoAdsCompleted);
}

GameUser::~GameUser()
{
    // Undoes both registrations of the constructor, so that no server-time notification reaches a
    // destroyed profile.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void GameUser::encodeWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    coder->encodeIntForKey(coinsCount, "CoinsCount");
    coder->encodeIntForKey(discountType, "DiscountType");
    coder->encodeDoubleForKey(storeDiscountTime, "StoreDiscountTime");
    coder->encodeIntForKey(playTimes, "PlayTimes");
    coder->encodeDoubleForKey(lastGetCoinTime, "LastGetCoinTime");
    coder->encodeDoubleForKey(lastCheatTime, "LastCheatTime");
    coder->encodeIntForKey(rankRecordCoinsCount, "RankRecordCoinsCount");
    coder->encodeIntForKey(rateModify, "RateModify");
    coder->encodeBoolForKey(saved, "Saved");
    coder->encodeIntForKey(totalBonus, "TotalBonus");
    coder->encodeIntForKey(totalBet, "TotalBet");
    coder->encodeDoubleForKey(lastDailyRewardTime, "LastDailyRewardTime");
    coder->encodeIntForKey(dailyRewardStep, "DailyRewardStep");
    coder->encodeIntForKey(megaWinRateAlertNum, "megaWinRateAlertNum");
    coder->encodeDoubleForKey(lastMegaWinRateTime, "lastMegaWinRateTime");
    coder->encodeBoolForKey(recharged, "Recharged");
    coder->encodeIntForKey(videoAvailableCount, "VideoAvailableCount");
    coder->encodeDoubleForKey(lastVideoRewardTime, "LastVideoRewardTime");
    // Written only when there is something to keep, so a profile without them reads as before.
    if (owedVideoCoins != 0)
        coder->encodeIntForKey(owedVideoCoins, "OwedVideoCoins");
    if (paidInstallAppIds && paidInstallAppIds->count() > 0)
        coder->encodeArrayForKey(paidInstallAppIds.get(), "PaidInstallAppIDs");
}

// Fields are assigned directly: a stored odds modifier above the cap is kept as stored.
void GameUser::initWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    coinsCount = coder->decodeIntForKey("CoinsCount");
    discountType = static_cast<DiscountType>(coder->decodeIntForKey("DiscountType"));
    storeDiscountTime = wholeSeconds(coder->decodeDoubleForKey("StoreDiscountTime"));
    playTimes = coder->decodeIntForKey("PlayTimes");
    lastGetCoinTime = wholeSeconds(coder->decodeDoubleForKey("LastGetCoinTime"));
    coinStampThisRun = dailyStampThisRun = false; // times of their own, not of this run's clock
    rankRecordCoinsCount = coder->decodeIntForKey("RankRecordCoinsCount");
    lastCheatTime = wholeSeconds(coder->decodeDoubleForKey("LastCheatTime"));
    rateModify = coder->decodeIntForKey("RateModify");
    saved = coder->decodeBoolForKey("Saved");
    totalBonus = coder->decodeIntForKey("TotalBonus");
    totalBet = coder->decodeIntForKey("TotalBet");
    lastDailyRewardTime = coder->decodeDoubleForKey("LastDailyRewardTime");
    dailyRewardStep = coder->decodeIntForKey("DailyRewardStep");
    // A damaged step outside day 1 to 7 starts the week again, as a finished week does.
    if (dailyRewardStep < 0 || dailyRewardStep > kLastDailyStep)
        dailyRewardStep = 0;
    megaWinRateAlertNum = coder->decodeIntForKey("megaWinRateAlertNum");
    lastMegaWinRateTime = coder->decodeDoubleForKey("lastMegaWinRateTime");
    videoAvailableCount = coder->decodeIntForKey("VideoAvailableCount");
    recharged = coder->decodeBoolForKey("Recharged");
    lastVideoRewardTime = coder->decodeDoubleForKey("LastVideoRewardTime");
    // More than a day's videos cannot be owed: a larger count is damage, read as a day's.
    owedVideoCoins = std::clamp(coder->decodeIntForKey("OwedVideoCoins"), 0, kVideosPerDay * kVideoRewardCoins);
    paidInstallAppIds.reset(engine::Array::create());
    if (engine::Array* paid = coder->decodeArrayForKey("PaidInstallAppIDs")) {
        for (const engine::RefPtr<engine::Ref>& element : *paid) {
            if (engine::refCast<engine::String>(element.get()))
                paidInstallAppIds->addObject(element.get());
        }
    }
}

void GameUser::setRateModify(int32_t value)
{
    // Only the upper side is limited: 25 is stored as 20, while -5 stays -5.
    rateModify = value >= kRateModifyCap ? kRateModifyCap : value;
}

void GameUser::credit(int amount, CoinSaving saving, std::function<void()> onDisk, CoinNotice notice)
{
    // A damaged file may hold a balance at the edge of the range: it stays at the edge.
    coinsCount = static_cast<int32_t>(std::clamp<int64_t>(int64_t(coinsCount) + amount, INT32_MIN, INT32_MAX));
    if (notice == CoinNotice::Announced)
        engine::NotificationCenter::getInstance()->postNotification(
            kNotificationUpdateCoins, engine::Integer::create(amount));
    if (saving == CoinSaving::Durable)
        DataSource::sharedDataSource()->saveDurably(std::move(onDisk));
    else
        DataSource::saveDataSource();
}

void GameUser::chargeCoins(int amount)
{
    credit(amount, CoinSaving::Durable);
}

int GameUser::costCoins(int amount)
{
    // A balance equal to the amount is enough and leaves 0. Nothing is posted or saved here, which
    // is left to the caller.
    if (coinsCount < amount)
        return kCostNotEnoughCoins;
    coinsCount -= amount;
    return kCostPaid;
}

double GameUser::getCurrentServerTime() const
{
    // Until an offset is set it is 0, so this is plain device time.
    if (!serverClockSet)
        return quenvale::QVDate::now()->getSecondsSince1970() - localTimeOffset;
    return serverClockStart + (engine::elapsedRealtime() - elapsedAtServerClockStart);
}

// The device clock is read once here, to turn the server's answer into an offset; the time
// that passes afterwards is measured on the elapsed clock, so that setting the device clock
// while the game stays open opens no timer.
void GameUser::setLocalTimeOffset(double value)
{
    // With the device at 1000 and the server at 940, value is 60 and the clock starts at 940; 30
    // elapsed seconds later it reads 970, wherever the device clock has been moved to.
    localTimeOffset = value;
    serverClockSet = true;
    serverClockStart = quenvale::QVDate::now()->getSecondsSince1970() - value;
    elapsedAtServerClockStart = engine::elapsedRealtime();
}

bool GameUser::serverTimeGateOpen() const
{
    // An earlier answer is not enough while a new request is running, since that request may still
    // correct the clock or fail and close the gate.
    return didLoadServerTime && !quenvale::QVDateKitHelper::sharedDateKitHelper()->isLoadingTime();
}

bool GameUser::canCollectDailyBonus() const
{
    // Strictly more than the interval: at exactly 86400 seconds the bonus is still closed. A last
    // time of 0, never collected, is due as soon as the gate opens.
    return serverTimeGateOpen() && getCurrentServerTime() - lastDailyRewardTime > kDailyBonusInterval;
}

bool GameUser::canCollectFreeCoins() const
{
    return serverTimeGateOpen() && getCurrentServerTime() - lastGetCoinTime > kFreeCoinsInterval;
}

void GameUser::checkDailyBonusStep()
{
    // After 47 hours the streak goes on, after 49 hours it starts again at day 1. A time of 0
    // means no bonus was ever collected.
    if (lastDailyRewardTime <= 0.0 || getCurrentServerTime() - lastDailyRewardTime > kDailyStreakBreak) {
        setDailyRewardStep(0);
        return;
    }
    if (dailyRewardStep > kLastDailyStep)
        dailyRewardStep = 0;
}

void GameUser::updateDiscountType()
{
    double now = wholeSeconds(quenvale::QVDate::now()->getSecondsSince1970());
    if (discountType != DiscountTypeNone) {
        // An open window is kept even if the switch has been turned off meanwhile, and nothing is
        // saved.
        if (now <= storeDiscountTime)
            return; // the window is still open
        // A fresh profile also passes here: it starts as discounted with an end time of -1, so the
        // switch below decides.
        discountType = DiscountTypeNone;
    }
    bool switchedOn = quenvale::QVUmengHelper::getConfigParams("Discount") == "1";
    discountType = switchedOn ? DiscountTypeDiscount : DiscountTypeNone;
    if (discountType == DiscountTypeDiscount) {
        // With a window that ended at 3600, a call at 80000 opens nothing, while one at 90000
        // opens a window until 93600. A negative end time has no rest to wait for.
        if (storeDiscountTime < 0 || now - storeDiscountTime > kDiscountRest)
            storeDiscountTime = now + kDiscountWindow;
        else
            discountType = DiscountTypeNone; // the last window ended less than a day ago
    }
    DataSource::saveDataSource();
}

void GameUser::checkRateReward()
{
    AppInfo* appInfo = DataSource::sharedDataSource()->getAppInfo();
    if (!appInfo->getRemindRateReward())
        return;
    // Cleared before the credit, so that one save holds both: paid once, never lost.
    appInfo->setRemindRateReward(false);
    chargeCoins(kRateReward);
    auto* strings = quenvale::QVLocalizedString::sharedInstance();
    quenvale::QVGameCommon::showAlert(
        strings->getLocalizedString("RateRewardTitle", kUITextTable)->getString(),
        strings->getLocalizedString("RateRewardMessage", kUITextTable)->getString(),
        strings->getLocalizedString("OK")->getString());
    DataSource::saveDataSource();
    reportRecordIfBeaten();
}

bool GameUser::collectFreeCoins()
{
    if (!canCollectFreeCoins())
        return false;
    // A nearly empty purse makes the next rounds kinder, as the play screen's rescue does.
    if (coinsCount <= kLowBalance && rateModify > kRescueRateModify)
        setRateModify(kRescueRateModify);
    setLastGetCoinTime(wholeSeconds(getCurrentServerTime()));
    coinStampThisRun = true;
    credit(kFreeCoins, CoinSaving::Queued);
    reportRecordIfBeaten();
    return true;
}

double GameUser::secondsLeftOfStoreDiscount() const
{
    return getStoreDiscountTime() - std::floor(quenvale::QVDate::now()->getSecondsSince1970());
}

double GameUser::secondsUntilFreeCoins() const
{
    // Negative once overdue. The gate is not considered, so canCollectFreeCoins still has to be
    // asked before paying.
    return lastGetCoinTime + kFreeCoinsInterval - getCurrentServerTime();
}

int GameUser::collectDailyBonus()
{
    if (!canCollectDailyBonus())
        return 0;
    const int reward = dailyBonusReward(dailyRewardStep);
    setDailyRewardStep(dailyRewardStep + 1 > kLastDailyStep ? 0 : dailyRewardStep + 1);
    setLastDailyRewardTime(getCurrentServerTime());
    dailyStampThisRun = true;
    if (coinsCount + reward <= kLowBalance && rateModify > kRescueRateModify)
        setRateModify(kRescueRateModify);
    credit(reward, CoinSaving::Queued);
    return reward;
}

double GameUser::secondsUntilDailyBonus() const
{
    return lastDailyRewardTime + kDailyBonusInterval - getCurrentServerTime();
}

bool GameUser::dailyBonusLockedAtServerTime() const
{
    // Uses the last answer itself, not the running clock, so the result does not change as time
    // passes, only with a new answer or a new bonus. Before the first answer serverTime is 0 and
    // this is true.
    return lastDailyRewardTime + kDailyBonusInterval > serverTime;
}

int GameUser::dailyBonusReward(int step)
{
    return step >= 0 && step < int(kDailyBonusRewards.size()) ? kDailyBonusRewards[size_t(step)] : 0;
}

void GameUser::creditPurchase(int coins, std::function<void()> onDisk)
{
    if (coinsCount <= kLowBalance)
        setRateModify(0);
    // Set before the credit's save, so that a paying player is never offered videos again.
    setRecharged(true);
    credit(coins, CoinSaving::Durable, std::move(onDisk));
    reportRecordIfBeaten();
}

void GameUser::recordVideoReward()
{
    owedVideoCoins += kVideoRewardCoins;
    DataSource::sharedDataSource()->saveDurably();
}

// One Collect pays one video's coins, as the collect alert always did; the owed count goes
// down with it, so the next launch pays only the videos whose Collect never came.
int GameUser::collectVideoReward()
{
    const int coins = kVideoRewardCoins;
    owedVideoCoins = std::max(0, owedVideoCoins - kVideoRewardCoins);
    chargeCoins(coins);
    return coins;
}

bool GameUser::payOwedVideoCoins()
{
    if (owedVideoCoins <= 0)
        return false;
    const int coins = owedVideoCoins;
    engine::log("GameUser: paying %d coins of a video watched before the game ended", coins);
    owedVideoCoins = 0;
    chargeCoins(coins);
    return true;
}

bool GameUser::isInstallRewardPaid(const std::string& appId) const
{
    if (!paidInstallAppIds)
        return false;
    for (const engine::RefPtr<engine::Ref>& element : *paidInstallAppIds) {
        auto* paid = engine::refCast<engine::String>(element.get());
        if (paid && paid->getString() == appId)
            return true;
    }
    return false;
}

void GameUser::creditInstallReward(int coins, const std::vector<std::string>& appIds, std::function<void()> onDisk)
{
    if (!paidInstallAppIds)
        paidInstallAppIds.reset(engine::Array::create());
    for (const std::string& appId : appIds) {
        if (!isInstallRewardPaid(appId))
            paidInstallAppIds->addObject(engine::String::create(appId));
    }
    credit(coins, CoinSaving::Durable, std::move(onDisk));
}

void GameUser::reportRecordIfBeaten() const
{
    // The recorded best is not raised here, so a later call with a balance still above it reports
    // again.
    if (coinsCount > rankRecordCoinsCount)
        quenvale::QVGameCenter::reportScore(coinsCount, kLeaderboard);
}

void GameUser::refreshVideoAvailableCount()
{
    // Calendar dates, not seconds between midnights: a day of a clock change has 23 or 25 hours.
    auto calendarDay = [](const quenvale::QVDate* date) {
        // Tuples compare year, then month, then day, so 1 January is later than 31 December of the
        // year before.
        return std::make_tuple(date->getYear(), date->getMonth(), date->getDay());
    };
    quenvale::QVDate* today = quenvale::QVDate::now();
    quenvale::QVDate* lastVideoDay = quenvale::QVDate::createWithSecondsSince1970(lastVideoRewardTime);
    // The allowance is refilled, not added to: 3 left over become 10. A device date moved back
    // refills nothing.
    if (calendarDay(today) > calendarDay(lastVideoDay))
        videoAvailableCount = kVideosPerDay;
}

bool GameUser::checkVideoIsAvailable()
{
    if (recharged)
        return false; // a paying player is never offered reward videos
    if (DataSource::sharedDataSource()->getAppInfo()->getDidRemoveAd())
        return false;
    if (getCoinsCount() > kVideoCoinsLimit)
        return false;
    // Only an explicit "0" turns videos off, whereas the discount needs an explicit "1" to turn
    // on.
    if (quenvale::QVUmengHelper::getConfigParams("VideoAdEnable") == "0")
        return false;
    // Has to come before the count is tested, or an allowance used up yesterday would still refuse
    // today.
    refreshVideoAvailableCount();
    if (videoAvailableCount <= 0)
        return false;
    return quenvale::QVAdController::isVideoAdAvailable();
}

void GameUser::didReceiveServerTime(engine::Ref* object)
{
    auto* date = engine::refCast<quenvale::QVDate>(object);
    if (!date)
        return;
    // How far the new answer moves this run's server clock (0 for the first one).
    double correction = serverClockSet ? date->getSecondsSince1970() - getCurrentServerTime() : 0.0;
    // Within a second the answer only repeats the clock, give or take its trip and a frame:
    // this run's collections stay exactly where they are.
    if (std::fabs(correction) < kNegligibleCorrection)
        correction = 0;
    serverTime = date->getSecondsSince1970();
    setLocalTimeOffset(quenvale::QVDate::now()->getSecondsSince1970() - serverTime);
    didLoadServerTime = true;
    placeStampUnderNewClock(lastGetCoinTime, coinStampThisRun, correction, true);
    placeStampUnderNewClock(lastDailyRewardTime, dailyStampThisRun, correction, false);
    engine::NotificationCenter::getInstance()->postNotification(kNotificationGameUserDidLoadServerTime);
}

// A collection of this run happened a known elapsed time ago: the new clock keeps it that
// long ago (after a wrong future answer, the truth puts it back at its true time instead of
// "now"). One from the save is a time of its own, left alone unless it lies after the
// answer; brought back to the answer, it is on this run's clock from then on, so that a
// wrong past answer cannot leave it far behind the truth that follows.
void GameUser::placeStampUnderNewClock(double& stamp, bool& onThisRunsClock, double correction, bool whole)
{
    const double answer = whole ? std::trunc(serverTime) : serverTime;
    if (onThisRunsClock) {
        stamp = whole ? wholeSeconds(stamp + correction) : stamp + correction;
    } else if (stamp > answer) {
        stamp = answer;
        onThisRunsClock = true;
    }
}

void GameUser::requestServerTimeFailed(engine::Ref*)
{
    didLoadServerTime = false;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationGameUserLoadServerTimeFailed);
}
