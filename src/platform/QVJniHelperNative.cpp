/*
 * Passes what the Java side asks or reports on to the game. Questions about ids and ad priority
 * are answered straight from build settings or the ad controller, and banner and video ad reports
 * go to the ad classes unchanged. Store, rating and offer-wall reports first ask QVAppCallbacks
 * for the installed callbacks; when it returns null a report is dropped and a yes/no question is
 * answered false. Reports that a wall was shown or a picture saved go back to the QVJni functions,
 * which can then accept the next request. Nothing is stored here, so a dropped report is not
 * delivered later.
 */
#include "platform/QVJniHelperNative.h"

#include "ZEVav/QVLanguageHelper.h"
#include "config/BuildSettings.h"
#include "platform/QVAdController.h"
#include "platform/QVAppCallbacks.h"
#include "platform/QVJniHelper.h"
#include "platform/QVVideoAdCallback.h"

namespace quenvale {

int QVJniHelperNative::getCurrentLanguage() { return QVLanguageHelper::getCurrentLanguage(); }
std::string QVJniHelperNative::getDefaultAdmobBannerID() { return buildsettings::kAdmobBannerId; }
std::string QVJniHelperNative::getDefaultAdmobInterstitialID() { return buildsettings::kAdmobInterstitialId; }
std::string QVJniHelperNative::getYouMiAppID() { return buildsettings::kYouMiAppId; }
std::string QVJniHelperNative::getYouMiAppSecret() { return buildsettings::kYouMiAppSecret; }
std::string QVJniHelperNative::getTapjoyAppID() { return buildsettings::kTapjoyAppId; }
std::string QVJniHelperNative::getTapjoyAppSecret() { return buildsettings::kTapjoyAppSecret; }
std::string QVJniHelperNative::getLiMeiWallUnitID() { return buildsettings::kLiMeiWallUnitId; }
std::string QVJniHelperNative::getWapsAppID() { return buildsettings::kWapsAppId; }
std::string QVJniHelperNative::getChartboostAppID() { return buildsettings::kChartboostAppId; }
std::string QVJniHelperNative::getChartboostAppSecret() { return buildsettings::kChartboostAppSecret; }
std::string QVJniHelperNative::getVungleAppID() { return buildsettings::kVungleAppId; }
std::string QVJniHelperNative::getAdColonyAppID() { return buildsettings::kAdColonyAppId; }
std::string QVJniHelperNative::getAdColonyZoneID() { return buildsettings::kAdColonyZoneId; }
int QVJniHelperNative::getInterstitialPriority() { return QVAdController::interstitialAdPriority(); }

// Both floats go on as received: no unit conversion happens at this point, so any scaling belongs
// to the Java caller or to QVAdController.
void QVJniHelperNative::setBannerAdHeightInternal(float y, float height)
{
    QVAdController::setBannerAdHeightInternal(y, height);
}

void QVJniHelperNative::postWillShowBannerAdNotification() { QVAdController::postWillShowBannerAdNotification(); }
void QVJniHelperNative::postWillDismissBannerAdNotification() { QVAdController::postWillDismissBannerAdNotification(); }
// The platform number is handed over unconverted in all four video reports, so the Java constants
// and the values QVVideoAdCallback expects have to be changed together.
void QVJniHelperNative::videoAdsDidCache(int platform) { QVVideoAdCallback::videoAdsDidCache(platform); }
void QVJniHelperNative::videoAdsDidShow(int platform) { QVVideoAdCallback::videoAdsDidShow(platform); }
void QVJniHelperNative::videoAdsDidDismiss(int platform) { QVVideoAdCallback::videoAdsDidDismiss(platform); }
void QVJniHelperNative::videoAdsCompleted(int platform) { QVVideoAdCallback::videoAdsCompleted(platform); }

namespace {

// Shared end of the four offer-wall reports. With no callbacks installed the points are not
// queued, so the callbacks must be in place before the Java side starts reporting.
void receiveWallPoints(int points, QVAdPlatform platform)
{
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Offer-wall points"))
        app->didReceiveWallPoints(points, platform);
}

} // namespace

// The Java call carries only a number, so the entry point itself supplies the platform: 50 points
// arriving here reach the app as didReceiveWallPoints(50, QVAdPlatformYouMi). A new wall needs its
// own entry point with its own platform value.
void QVJniHelperNative::didGetYouMiWallPoints(int points) { receiveWallPoints(points, QVAdPlatformYouMi); }
void QVJniHelperNative::didGetWapsWallPoints(int points) { receiveWallPoints(points, QVAdPlatformWaps); }
void QVJniHelperNative::didGetLiMeiPoints(int points) { receiveWallPoints(points, QVAdPlatformLiMei); }
void QVJniHelperNative::didGetTapjoyPoints(int points) { receiveWallPoints(points, QVAdPlatformTapjoy); }
void QVJniHelperNative::didShowTapjoyPointWall() { QVJniDidShowTapjoyPointWall(); }
void QVJniHelperNative::didShowTapjoyVideoAd() { QVJniDidShowTapjoyVideoAd(); }
void QVJniHelperNative::didShowLiMeiPointWall() { QVJniDidShowLiMeiPointWall(); }

void QVJniHelperNative::didPressRateButton()
{
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Rate button"))
        app->didPressRate();
}

void QVJniHelperNative::didPressRateLaterButton()
{
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Rate-later button"))
        app->didPressRateLater();
}

// The null test comes first in the && and so guards the call after it; without callbacks the Java
// side is told that the system interface is not used.
bool QVJniHelperNative::isIAPUseSystemUI()
{
    QVAppCallbacks* app = QVAppCallbacks::installed("Store interface question");
    return app && app->isStoreUsingSystemUI();
}

// False has two meanings here: the app said no, or no callbacks are installed. The caller cannot
// tell them apart.
bool QVJniHelperNative::isConsumableProduct(const std::string& productId)
{
    QVAppCallbacks* app = QVAppCallbacks::installed("Consumable product question");
    return app && app->isConsumableProduct(productId);
}

// The lists are passed on without comparing their lengths; matching ids to prices is left to the
// receiver.
void QVJniHelperNative::didUpdateAllLocalizedPrice(const std::vector<std::string>& productIds,
    const std::vector<std::string>& prices)
{
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Store prices"))
        app->didUpdatePrices(productIds, prices);
}

void QVJniHelperNative::updateAllLocalizedPriceFailed(const std::string& message)
{
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Store prices failure"))
        app->updatePricesFailed(message);
}

// The report is handed over once and not kept, so the callbacks have to be installed before the
// Java side can deliver a purchase.
void QVJniHelperNative::didPurchaseProduct(const std::string& productId, const std::string& transactionId)
{
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Purchase"))
        app->didPurchaseProduct(productId, transactionId);
}

void QVJniHelperNative::purchaseProductFailed(const std::string& productId, const std::string& message, int code)
{
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Purchase failure"))
        app->purchaseFailed(productId, message, code);
}

// Ends the one-at-a-time rule for album saves: until this arrives, further save requests are
// dropped.
void QVJniHelperNative::didSaveImageToAlbum() { QVJniDidFinishSavingImageToAlbum(); }

} // namespace quenvale
