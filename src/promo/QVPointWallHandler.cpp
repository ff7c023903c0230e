/*
 * Pays earned points into the player's coins, either from a list of units or as a plain number,
 * then shows the alert and posts a notification. Both ways credit the GameUser first, so whoever
 * hears the notification finds the coins already handed over.
 */
#include "promo/QVPointWallHandler.h"

#include <string>
#include <vector>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Array.h"
#include "engine/events/NotificationCenter.h"
#include "formats/QVNumber.h"
#include "platform/QVGameCommon.h"
#include "promo/QVAdUnit.h"
#include "promo/QVPointWallUnit.h"

namespace quenvale {

const char* const kNotificationDidReceivePointUnitsFromWall = "kNotificationDidReceivePointUnitsFromWall";
const char* const kNotificationDidReceivePointsFromWall = "kNotificationDidReceivePointsFromWall";

namespace {

std::string localized(const char* key)
{
    return QVLocalizedString::sharedInstance()->getLocalizedString(key)->getString();
}

} // namespace

void QVPointWallHandler::didRecievePoint(engine::Array* units, QVAdPlatform, std::function<void()> onDisk)
{
    int sum = 0;
    std::vector<std::string> installed;
    if (units) {
        for (const engine::RefPtr<engine::Ref>& element : *units) {
            // The cut happens at each addition: two units of 49.5 give 49, then 98.5 cut to 98,
            // not 99.
            if (auto* unit = engine::refCast<QVPointWallUnit>(element.get()))
                sum = static_cast<int>(static_cast<float>(sum) + unit->getPoints());
            // A promoted game is a QVPointWallUnit as well, so it is both paid above and recorded
            // here; one without an app id is paid but not recorded.
            if (auto* game = engine::refCast<QVAdUnit>(element.get()); game && game->getAppID())
                installed.push_back(game->getAppID()->getString());
        }
    }
    // This runs even for a sum of 0 or null units, so that the games and onDisk still reach the
    // save.
    DataSource::sharedDataSource()->getGameUser()->creditInstallReward(sum, installed, std::move(onDisk));
    if (sum > 0)
        showRewardAlert(sum);
    // Posted whether or not coins were paid; units may be null here.
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidReceivePointUnitsFromWall, units);
}

void QVPointWallHandler::didRecievePoints(int points, QVAdPlatform)
{
    if (points < 1)
        return;
    DataSource::sharedDataSource()->getGameUser()->chargeCoins(points);
    showRewardAlert(points);
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidReceivePointsFromWall,
        QVNumber::create(points));
}

void QVPointWallHandler::showRewardAlert(int coins)
{
    // Chinese is written without spaces around the number.
    const char* format = QVLanguageHelper::getCurrentLanguage() == kQVLanguageChinese ? "%s%d%s" : "%s %d %s";
    // The temporary strings behind c_str() live until this whole statement ends, so the pointers
    // hold during formatting.
    engine::String* message = engine::String::createWithFormat(format, localized("EarnPointMessage").c_str(), coins,
        localized("QVPointWallSuffix").c_str());
    QVGameCommon::showAlert(localized("Congratulations"), message->getString(), localized("OK"));
}

} // namespace quenvale
