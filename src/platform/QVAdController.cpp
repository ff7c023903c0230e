/*
 * Passes the game's advert requests on to the QVJni bridge functions, and to QVThirdPartyLib where
 * a wall or the video network has to be started. The calls that prepare or show an interstitial or
 * show the banner first ask adsRemoved() and end there once the removal is bought. Two values live
 * here for the whole process: the interstitial priority, read from the Umeng parameters, and the
 * visible banner height. The height comes up from the platform in pixels, is converted and clipped
 * once, and is handed out only while a banner is on display.
 */
#include "platform/QVAdController.h"

#include <string>

#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "platform/QVAppCallbacks.h"
#include "platform/QVBannerView.h"
#include "platform/QVJniHelper.h"
#include "platform/QVThirdPartyLib.h"
#include "platform/QVUmengHelper.h"

namespace quenvale {

const char* const kNotificationWillShowBannerAd = "kNotificationWillShowBannerAd";
const char* const kNotificationWillDismissBannerAd = "kNotificationWillDismissBannerAd";

namespace {

// Compared as whole texts, so "", "05" or "7" match nothing and leave the priority as it was. It
// also means std::stoi only ever sees digits and cannot throw.
constexpr const char* kPriorityTexts[] = {"0", "1", "2", "3", "4", "5", "10"};

int32_t interstitialPriority = 0;
// Design units; what of the banner lies inside the view.
float bannerHeight = 0;

} // namespace

bool QVAdController::adsRemoved()
{
    QVAppCallbacks* app = QVAppCallbacks::installed("Advert-removal question");
    // With no callbacks installed the answer is false, so adverts are still requested.
    return app && app->adsRemoved();
}

void QVAdController::updateInterstitialAdPriority()
{
    std::string text = QVUmengHelper::getConfigParams("InterstitialAdPriority");
    for (const char* accepted : kPriorityTexts) {
        if (text == accepted) {
            interstitialPriority = std::stoi(text);
            return;
        }
    }
}

int32_t QVAdController::interstitialAdPriority() { return interstitialPriority; }

void QVAdController::prepareInterstitialAd()
{
    if (!adsRemoved())
        QVJniPrepareInterstitialAd();
}

// The && stops before the Java call when adverts are removed, so the caller gets the same false as
// for an interstitial that was not shown.
bool QVAdController::showInterstitialAd() { return !adsRemoved() && QVJniShowInterstitialAd(); }

void QVAdController::showInterstitialAdAfterLoad(bool afterLoad)
{
    if (!adsRemoved())
        QVJniShowInterstitialAdAfterLoad(afterLoad);
}

void QVAdController::showBannerAd() { showBannerAd(AdAnimationTypeDefault); }

void QVAdController::showBannerAd(AdAnimationType type)
{
    if (adsRemoved())
        return;
    // Only the bottom type selects a different call; every other value gets the default banner.
    if (type == AdAnimationTypeBottom)
        QVJniShowBannerAdOnBottom();
    else
        QVJniShowBannerAd();
}

void QVAdController::showBannerAd(AdAnimationType, float y)
{
    if (!adsRemoved())
        QVJniShowBannerAdPositionY(y);
}

void QVAdController::showBannerAd(AdAnimationType, float x, float y)
{
    if (!adsRemoved())
        QVJniShowBannerAdPositionXY(x, y);
}

void QVAdController::showBannerAd(AdAnimationType type, float x, float y, float)
{
    showBannerAd(type, x, y);
}

void QVAdController::showBannerAd(const engine::Point& position, const engine::Point&)
{
    showBannerAd(AdAnimationTypeDefault, position.x, position.y);
}

void QVAdController::dismissBannerAd() { QVJniDismissBannerAd(); }
bool QVAdController::isDisplayingBannerAd() { return QVJniIsDisplayingBannerAd(); }

// Dismissing does not clear bannerHeight, so the Java side is asked on each call whether a banner
// is still up.
float QVAdController::getBannerAdHeight() { return isDisplayingBannerAd() ? bannerHeight : 0.f; }

void QVAdController::setBannerAdHeightInternal(float y, float height)
{
    QVBannerView::Viewport view = QVBannerView::getViewport();
    // A zero scale would mean dividing by zero; the values then stay in pixels, which still lets
    // them be compared with each other.
    if (view.scaleY != 0) {
        y /= view.scaleY;
        height /= view.scaleY;
        view.originY /= view.scaleY;
        view.height /= view.scaleY;
    }
    // Cuts off what lies outside the view. With origin 0, view height 480 and a banner 50 high, y
    // = -10 leaves 50 - 10 = 40, and y = 450 ends at 500 and leaves 50 - 20 = 30.
    float visible = height;
    if (y < view.originY)
        visible = height - (view.originY - y);
    else if (y + height > view.originY + view.height)
        visible = height - (y + height - (view.originY + view.height));
    // A banner wholly outside gives a negative remainder, which is stored as 0.
    bannerHeight = visible > 0 ? visible : 0.f;
}

void QVAdController::postWillShowBannerAdNotification()
{
    engine::NotificationCenter::getInstance()->postNotification(kNotificationWillShowBannerAd);
}

void QVAdController::postWillDismissBannerAdNotification()
{
    engine::NotificationCenter::getInstance()->postNotification(kNotificationWillDismissBannerAd);
}

void QVAdController::initVideoAd() { QVThirdPartyLib::initVideoAd(); }
bool QVAdController::isVideoAdAvailable() { return QVJniIsVideoAdAvailable(); }
bool QVAdController::showVideoAd() { return QVJniShowVideoAd(); }

void QVAdController::initYouMiWall() { QVThirdPartyLib::initYouMiPointWall(); }
void QVAdController::showYouMiWall() { QVJniShowYouMiWall(); }
void QVAdController::initTapjoy() { QVThirdPartyLib::initTapjoy(); }
void QVAdController::showTapjoyWall() { QVJniShowTapjoyPointWall(); }
void QVAdController::showTapjoyVideoAd() { QVJniShowTapjoyVideoAd(); }
void QVAdController::initLiMeiWall() { QVThirdPartyLib::initLiMeiWall(); }
void QVAdController::showLiMeiWall() { QVJniShowLiMeiPointWall(); }
void QVAdController::initWapsWall() { QVThirdPartyLib::initWapsWall(); }
void QVAdController::showWapsWall() { QVJniShowWapsWall(); }
void QVAdController::showInHouseAd() { QVJniShowInHouseAd(); }

void QVAdController::resetForTesting()
{
    interstitialPriority = 0;
    bannerHeight = 0;
}

} // namespace quenvale
