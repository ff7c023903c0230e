/*
 * Keeps the app-level record of the save file in step with the running app. DataSource creates the
 * record with its first-launch values, lets initWithCoder overwrite them when a saved entry
 * exists, then calls updateVersion. The encoder and decoder share their key texts, so a key
 * changed on one side alone would read back as its missing-key value.
 */
#include "data/AppInfo.h"

#include "data/DataSource.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"
#include "platform/QVGameCommon.h"

namespace {
constexpr int32_t kShowRatePlayTimesCap = 20;
constexpr int32_t kShowRatePlayTimesMissing = 5;
constexpr const char* kVersionMissing = "1.0.0";
} // namespace

AppInfo* AppInfo::create()
{
    return engine::autoreleased(new AppInfo());
}

void AppInfo::markRated()
{
    // Tested before didRate is set, so just the first press owes the reward; a later press cannot
    // bring back one that was already cleared.
    if (!didRate)
        remindRateReward = true;
    didRate = true;
    DataSource::saveDataSource();
}

void AppInfo::encodeWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    coder->encodeStringForKey(localAppVersion, "localAppVersion");
    coder->encodeBoolForKey(didRate, "didRate");
    coder->encodeIntForKey(showRatePlayTimes, "showRatePlayTimes");
    coder->encodeIntForKey(playGameTimes, "playGameTimes");
    coder->encodeBoolForKey(didRemoveAd, "didRemoveAd");
    coder->encodeBoolForKey(remindRateReward, "RemindRateReward");
    coder->encodeBoolForKey(isFirstLaunch, "isFirstLaunch");
    coder->encodeBoolForKey(shouldGuide, "shouldGuide");
}

void AppInfo::initWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    engine::String* version = coder->decodeStringForKey("localAppVersion");
    localAppVersion = version ? version->getString() : kVersionMissing;
    didRate = coder->decodeBoolForKey("didRate");
    showRatePlayTimes = coder->decodeIntForKey("showRatePlayTimes", kShowRatePlayTimesMissing);
    playGameTimes = coder->decodeIntForKey("playGameTimes");
    didRemoveAd = coder->decodeBoolForKey("didRemoveAd");
    remindRateReward = coder->decodeBoolForKey("RemindRateReward");
    isFirstLaunch = coder->decodeBoolForKey("isFirstLaunch");
    shouldGuide = coder->decodeBoolForKey("shouldGuide");
}

bool AppInfo::updateVersion()
{
    // Any difference counts, an older version included. A new record starts with an empty version,
    // so it takes the running one here.
    std::string current = currentAppVersion();
    if (current == localAppVersion)
        return false;
    localAppVersion = current;
    return true;
}

std::string AppInfo::currentAppVersion()
{
    return quenvale::QVGameCommon::getAppVersion();
}

std::string AppInfo::appName()
{
    return quenvale::QVGameCommon::getAppName();
}

void AppInfo::setShowRatePlayTimes(int32_t value)
{
    if (value == showRatePlayTimes)
        return;
    // Only the upper end is limited: 25 is stored as 20, while 8 stays 8.
    showRatePlayTimes = value > kShowRatePlayTimesCap ? kShowRatePlayTimesCap : value;
}
