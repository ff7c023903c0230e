/*
 * Starts the ad, point wall and store services when the game asks for them. Starters that go
 * through once() share the file-wide record of flags, where a set flag turns a later request into
 * a no-op. initAdPlatform maps a platform code to one of the individual starters, so both routes
 * to a service meet the same flag.
 */
#include "platform/QVThirdPartyLib.h"

#include "platform/QVAdController.h"
#include "platform/QVAppCallbacks.h"
#include "platform/QVJniHelper.h"
#include "platform/QVShareKitHelper.h"

namespace quenvale {

namespace {

struct Started {
    bool banner = false;
    bool interstitial = false;
    bool video = false;
    bool youMiWall = false;
    bool tapjoy = false;
    bool liMeiWall = false;
    bool wapsWall = false;
    bool chartboost = false;
    bool store = false;
};

Started started;

/// Runs start once, the first time flag is seen clear.
template <typename Start>
void once(bool& flag, Start start)
{
    if (flag)
        return;
    // Set before start runs, so a nested request for the same service returns at the check above.
    // A start that throws leaves the flag set too.
    flag = true;
    start();
}

} // namespace

void QVThirdPartyLib::initBannerAd() { once(started.banner, QVJniInitBannerAd); }

void QVThirdPartyLib::initInstersitialAd()
{
    // The priority update sits inside the guarded start, so a second call neither refreshes it nor
    // starts the ads again.
    once(started.interstitial, [] {
        QVAdController::updateInterstitialAdPriority();
        QVJniInitInterstitialAd();
    });
}

void QVThirdPartyLib::initVideoAd() { once(started.video, QVJniInitVideoAds); }
void QVThirdPartyLib::initYouMiPointWall() { once(started.youMiWall, QVJniInitYouMiWall); }
void QVThirdPartyLib::initTapjoy() { once(started.tapjoy, QVJniInitTapjoy); }
void QVThirdPartyLib::initLiMeiWall() { once(started.liMeiWall, QVJniInitLiMei); }
void QVThirdPartyLib::initWapsWall() { once(started.wapsWall, QVJniInitWapsAd); }
void QVThirdPartyLib::initChartboostAd() { started.chartboost = true; }
void QVThirdPartyLib::initIAP() { once(started.store, QVJniInitIAP); }

void QVThirdPartyLib::initQVAdKit()
{
    // With no callbacks installed the pointer is null and nothing is prepared.
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Promotion kit start"))
        app->prepareFeaturedGames();
}

void QVThirdPartyLib::initQVShareKit() { QVShareKitHelper::initShareKit(); }

void QVThirdPartyLib::initAdPlatform(QVAdPlatform platform)
{
    switch (platform) {
    case QVAdPlatformQVAdKit: initQVAdKit(); break;
    case QVAdPlatformYouMi: initYouMiPointWall(); break;
    case QVAdPlatformWaps: initWapsWall(); break;
    case QVAdPlatformLiMei: initLiMeiWall(); break;
    case QVAdPlatformTapjoy: initTapjoy(); break;
    case QVAdPlatformChartboost: initChartboostAd(); break;
    default: break;
    }
}

// Replaces the whole record, which clears each flag at once; the platform side is not told.
void QVThirdPartyLib::resetForTesting() { started = Started(); }

} // namespace quenvale
