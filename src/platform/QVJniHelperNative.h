// QVJniHelperNative: what the app's Java class QVJniHelper asks of the game or tells it,
// in C++ terms. The exported JNI functions only convert arguments and call these, so the
// tests and the desktop host can drive the same behaviour without a JVM.
#pragma once

#include <string>
#include <vector>

namespace quenvale {

class QVJniHelperNative {
public:
    /// 1 English, 2 Chinese.
    static int getCurrentLanguage();
    static std::string getDefaultAdmobBannerID();
    static std::string getDefaultAdmobInterstitialID();
    static std::string getYouMiAppID();
    static std::string getYouMiAppSecret();
    static std::string getTapjoyAppID();
    static std::string getTapjoyAppSecret();
    static std::string getLiMeiWallUnitID();
    static std::string getWapsAppID();
    static bool isChartboostEnable() { return true; }
    static bool isVungleEnable() { return true; }
    static bool isAdColonyEnable() { return true; }
    static std::string getChartboostAppID();
    static std::string getChartboostAppSecret();
    static std::string getVungleAppID();
    static std::string getAdColonyAppID();
    static std::string getAdColonyZoneID();
    static int getInterstitialPriority();

    static void setBannerAdHeightInternal(float y, float height);
    static void postWillShowBannerAdNotification();
    static void postWillDismissBannerAdNotification();
    static void videoAdsDidCache(int platform);
    static void videoAdsDidShow(int platform);
    static void videoAdsDidDismiss(int platform);
    static void videoAdsCompleted(int platform);

    static void didGetYouMiWallPoints(int points);
    static void didGetWapsWallPoints(int points);
    static void didGetLiMeiPoints(int points);
    static void didGetTapjoyPoints(int points);
    static void didShowTapjoyPointWall();
    static void didShowTapjoyVideoAd();
    static void didShowLiMeiPointWall();

    static void didPressRateButton();
    /// The rate prompt comes 5 plays later than before (at most every 20), counted afresh.
    static void didPressRateLaterButton();

    static bool isIAPUseSystemUI();
    /// False when no product has that id.
    static bool isConsumableProduct(const std::string& productId);
    /// Pair by pair, up to the shorter list; then reports the prices updated.
    static void didUpdateAllLocalizedPrice(const std::vector<std::string>& productIds,
        const std::vector<std::string>& prices);
    static void updateAllLocalizedPriceFailed(const std::string& message);
    static void didPurchaseProduct(const std::string& productId, const std::string& transactionId);
    static void purchaseProductFailed(const std::string& productId, const std::string& message, int code);

    static void didSaveImageToAlbum();
};

} // namespace quenvale
