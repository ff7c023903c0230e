/*
 * Builds a JSON snapshot of the game from live objects each time it is asked, keeping nothing
 * between calls except the registered section functions. The built-in parts read the shared
 * DataSource and the Director; the registered functions then run and add their results beside
 * them. Missing data gives null, zero or absent keys rather than stopping the snapshot, so it can
 * be taken before a user or a scene exists.
 */
#include "host/app/HostState.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "engine/scene/Director.h"
#include "host/desktop/OverlayLayer.h"

namespace {

// The map is built on the first call, so a HostStateSection constructed during static
// initialisation in another source finds it ready, whatever order the sources are initialised in.
std::map<std::string, HostState::Section>& sections()
{
    static std::map<std::string, HostState::Section> registered;
    return registered;
}

} // namespace

// Names the node's dynamic type, not the static Node: typeid gives "13MainMenuLayer", which
// demangles to "MainMenuLayer". If demangling fails, the raw name is returned.
std::string HostState::className(const engine::Node& node)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(node).name();
}

void HostState::addSection(const std::string& name, Section section)
{
    sections()[name] = std::move(section);
}

// A name that was never registered is ignored.
void HostState::removeSection(const std::string& name)
{
    sections().erase(name);
}

nlohmann::json HostState::collect()
{
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    // Without a user, "coins" is still the number 0, while "user" and "timers" are null.
    nlohmann::json state{
        {"coins", user ? user->getCoinsCount() : 0},
        {"user", profile()},
        {"timers", timers()},
        {"settings", settings()},
        {"scene", scene()},
        {"frames", engine::Director::getInstance()->getTotalFrames()},
    };
    // Sections run in name order after the built-in parts, so one registered as "coins" would
    // replace the built-in value. A section must not remove itself while it runs: that would erase
    // the entry this loop stands on.
    for (auto& [name, section] : sections())
        state[name] = section();
    return state;
}

nlohmann::json HostState::profile()
{
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    if (!user)
        return nullptr;
    return {
        {"coinsCount", user->getCoinsCount()},
        {"rateModify", user->getRateModify()},
        {"playTimes", user->getPlayTimes()},
        {"totalBet", user->getTotalBet()},
        {"totalBonus", user->getTotalBonus()},
        {"rankRecordCoinsCount", user->getRankRecordCoinsCount()},
        {"recharged", user->getRecharged()},
        {"saved", user->getSaved()},
        {"discountType", int(user->getDiscountType())},
        {"storeDiscountTime", user->getStoreDiscountTime()},
        {"lastGetCoinTime", user->getLastGetCoinTime()},
        {"lastDailyRewardTime", user->getLastDailyRewardTime()},
        {"dailyRewardStep", user->getDailyRewardStep()},
        {"lastVideoRewardTime", user->getLastVideoRewardTime()},
        {"videoAvailableCount", user->getVideoAvailableCount()},
        {"didLoadServerTime", user->getDidLoadServerTime()},
        {"localTimeOffset", user->getLocalTimeOffset()},
    };
}

// Waiting times are clamped at zero: a reward 12 seconds overdue shows 0, not -12.
nlohmann::json HostState::timers()
{
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    if (!user)
        return nullptr;
    double now = user->getCurrentServerTime();
    return {
        {"serverNow", now},
        {"serverTimeLoading", quenvale::QVDateKitHelper::sharedDateKitHelper()->isLoadingTime()},
        {"canCollectFreeCoins", user->canCollectFreeCoins()},
        {"freeCoinsIn", std::max(0.0, user->secondsUntilFreeCoins())},
        {"canCollectDailyBonus", user->canCollectDailyBonus()},
        {"dailyBonusIn", std::max(0.0, user->secondsUntilDailyBonus())},
    };
}

nlohmann::json HostState::settings()
{
    DataSource* data = DataSource::sharedDataSource();
    // Starting from an empty object makes the result {} rather than null when neither source
    // exists; each one missing only drops its own keys.
    nlohmann::json result = nlohmann::json::object();
    if (AppSetting* setting = data->getAppSetting()) {
        result["backgroundSound"] = setting->getIsBackgroundSoundOn();
        result["effectSound"] = setting->getIsEffectSoundOn();
        result["localNotification"] = setting->getIsLocalNotificationOn();
        result["musicVolume"] = setting->getMusicVolume();
        result["effectVolume"] = setting->getEffectVolume();
        result["reduceFlashing"] = setting->getIsReduceFlashingOn();
    }
    if (AppInfo* info = data->getAppInfo()) {
        result["didRate"] = info->getDidRate();
        result["didRemoveAd"] = info->getDidRemoveAd();
        result["isFirstLaunch"] = info->getIsFirstLaunch();
        result["shouldGuide"] = info->getShouldGuide();
        result["playGameTimes"] = info->getPlayGameTimes();
    }
    return result;
}

nlohmann::json HostState::scene()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running)
        return nullptr;
    // An explicit array keeps a scene without children as [] instead of null. Only direct children
    // are listed, not their descendants.
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : running->getChildren()) {
        if (child->getTag() != OverlayLayer::kTag) // the host's own views are not the game's
            children.push_back(className(*child));
    }
    return {{"class", className(*running)}, {"children", children},
        {"stackDepth", engine::Director::getInstance()->getSceneCount()}};
}
