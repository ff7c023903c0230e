#include "platform/QVJniHelperNative.h"

#include "ZEVav/QVAdKit/QVPointWallHandler.h"
#include "ZEVav/QVLanguageHelper.h"
#include "config/BuildSettings.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "platform/QVAdController.h"
#include "platform/QVJniHelper.h"
#include "platform/QVVideoAdCallback.h"
#include "store/IAPCallback.h"
#include "store/IAPHelper.h"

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

void QVJniHelperNative::setBannerAdHeightInternal(float y, float height)
{
    QVAdController::setBannerAdHeightInternal(y, height);
}

void QVJniHelperNative::postWillShowBannerAdNotification() { QVAdController::postWillShowBannerAdNotification(); }
void QVJniHelperNative::postWillDismissBannerAdNotification() { QVAdController::postWillDismissBannerAdNotification(); }
void QVJniHelperNative::videoAdsDidCache(int platform) { QVVideoAdCallback::videoAdsDidCache(platform); }
void QVJniHelperNative::videoAdsDidShow(int platform) { QVVideoAdCallback::videoAdsDidShow(platform); }
void QVJniHelperNative::videoAdsDidDismiss(int platform) { QVVideoAdCallback::videoAdsDidDismiss(platform); }
void QVJniHelperNative::videoAdsCompleted(int platform) { QVVideoAdCallback::videoAdsCompleted(platform); }

void QVJniHelperNative::didGetYouMiWallPoints(int points)
{
    QVPointWallHandler::didRecievePoints(points, QVAdPlatformYouMi);
}

void QVJniHelperNative::didGetWapsWallPoints(int points)
{
    QVPointWallHandler::didRecievePoints(points, QVAdPlatformWaps);
}

void QVJniHelperNative::didGetLiMeiPoints(int points)
{
    QVPointWallHandler::didRecievePoints(points, QVAdPlatformLiMei);
}

void QVJniHelperNative::didGetTapjoyPoints(int points)
{
    QVPointWallHandler::didRecievePoints(points, QVAdPlatformTapjoy);
}

void QVJniHelperNative::didShowTapjoyPointWall() { QVJniDidShowTapjoyPointWall(); }
void QVJniHelperNative::didShowTapjoyVideoAd() { QVJniDidShowTapjoyVideoAd(); }
void QVJniHelperNative::didShowLiMeiPointWall() { QVJniDidShowLiMeiPointWall(); }

void QVJniHelperNative::didPressRateButton()
{
    AppInfo* appInfo = DataSource::sharedDataSource()->getAppInfo();
    if (appInfo)
        appInfo->markRated();
}

void QVJniHelperNative::didPressRateLaterButton()
{
    AppInfo* appInfo = DataSource::sharedDataSource()->getAppInfo();
    if (!appInfo)
        return;
    appInfo->setShowRatePlayTimes(appInfo->getShowRatePlayTimes() + 5);
    appInfo->setPlayGameTimes(0);
}

bool QVJniHelperNative::isIAPUseSystemUI() { return IAPHelper::sharedIAPHelper()->getIsUseSystemPurchaseUI(); }

bool QVJniHelperNative::isConsumableProduct(const std::string& productId)
{
    return IAPHelper::sharedIAPHelper()->isConsumableProduct(productId);
}

void QVJniHelperNative::didUpdateAllLocalizedPrice(const std::vector<std::string>& productIds,
    const std::vector<std::string>& prices)
{
    IAPHelper::sharedIAPHelper()->didUpdateLocalizedPrices(productIds, prices);
}

void QVJniHelperNative::updateAllLocalizedPriceFailed(const std::string& message)
{
    IAPCallback::updateAllLocalizedPriceFailed(message.c_str());
}

void QVJniHelperNative::didPurchaseProduct(const std::string& productId, const std::string& transactionId)
{
    IAPHelper::sharedIAPHelper()->didPurchaseProduct(productId, transactionId);
}

void QVJniHelperNative::purchaseProductFailed(const std::string& productId, const std::string& message, int code)
{
    IAPHelper::sharedIAPHelper()->purchaseProductFailed(productId, message.c_str(), code);
}

void QVJniHelperNative::didSaveImageToAlbum() { QVJniDidFinishSavingImageToAlbum(); }

} // namespace quenvale
