// QVThirdPartyLib: the one-time start-up of each platform service. Each init runs at most
// once per process, however often it is asked for.
#pragma once

#include "platform/QVAdPlatform.h"

namespace quenvale {

class QVThirdPartyLib {
public:
    static void initBannerAd();
    /// Reads the interstitial priority first, so the platform orders its networks by it.
    static void initInstersitialAd();
    static void initVideoAd();
    static void initYouMiPointWall();
    static void initTapjoy();
    static void initLiMeiWall();
    static void initWapsWall();
    /// Only marks the service started: Chartboost starts on the Java side by itself.
    static void initChartboostAd();
    static void initIAP();
    /// Prepares the promotion kit's featured games and pays pending install rewards.
    static void initQVAdKit();
    static void initQVShareKit();
    /// 0 the promotion kit, 2 YouMi, 3 Waps, 4 LiMei, 5 Tapjoy, 6 Chartboost; others nothing.
    static void initAdPlatform(QVAdPlatform platform);

    /// Forgets every started service, for tests.
    static void resetForTesting();
};

} // namespace quenvale
