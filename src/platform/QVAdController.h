// QVAdController: the game's advert facade: interstitials, the banner, reward videos,
// offer walls and house adverts. Everything that shows an advert stays silent once the
// player has bought the removal of adverts; dismissing and asking are always passed on.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace quenvale {

enum AdAnimationType : int32_t {
    AdAnimationTypeDefault = 0,
    AdAnimationTypeBottom = 2, // the banner at the bottom of the screen
};

/// Posted by QVAdController when the banner is about to show and when it is dismissed.
extern const char* const kNotificationWillShowBannerAd;
extern const char* const kNotificationWillDismissBannerAd;

class QVAdController {
public:
    /// Reads "InterstitialAdPriority"; only "0"-"5" and "10" change the priority.
    static void updateInterstitialAdPriority();
    static int32_t interstitialAdPriority();

    static void prepareInterstitialAd();
    static bool showInterstitialAd();
    static void showInterstitialAdAfterLoad(bool afterLoad);

    static void showBannerAd();
    static void showBannerAd(AdAnimationType type);
    /// Positions in design units.
    static void showBannerAd(AdAnimationType type, float y);
    static void showBannerAd(AdAnimationType type, float x, float y);
    static void showBannerAd(AdAnimationType type, float x, float y, float z);
    static void showBannerAd(const engine::Point& position, const engine::Point& unused);
    static void dismissBannerAd();
    static bool isDisplayingBannerAd();
    /// The visible part of the banner in design units while one is displayed, else 0.
    static float getBannerAdHeight();
    /// From the platform, in screen pixels: the banner's bottom y and its height.
    static void setBannerAdHeightInternal(float y, float height);
    static void postWillShowBannerAdNotification();
    static void postWillDismissBannerAdNotification();

    static void initVideoAd();
    static bool isVideoAdAvailable();
    static bool showVideoAd();

    static void initYouMiWall();
    static void showYouMiWall();
    static void initTapjoy();
    static void showTapjoyWall();
    static void showTapjoyVideoAd();
    static void initLiMeiWall();
    static void showLiMeiWall();
    static bool isWapsWallSupport() { return true; }
    static void initWapsWall();
    static void showWapsWall();
    static void showInHouseAd();

    /// Back to a fresh process's values (priority 0, no banner height), for tests.
    static void resetForTesting();

private:
    static bool adsRemoved();
};

} // namespace quenvale
