/*
 * Turns banner notifications, heard between onEnter and onExit, into one hook call per change,
 * with bannerShown as the guard against repeats.
 */
#include "promo/QVAdLayer.h"

#include "engine/events/NotificationCenter.h"
#include "platform/QVAdController.h"

using namespace engine;

namespace quenvale {

bool QVAdLayer::init()
{
    if (!Layer::init())
        return false;
    bannerShown = false;
    return true;
}

void QVAdLayer::onEnter()
{
    Layer::onEnter();
    // A banner already on display sent its notification before this layer was listening, so the
    // state is asked for here.
    if (QVAdController::isDisplayingBannerAd())
        willShowAd(nullptr);
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(this, &QVAdLayer::willShowAd, quenvale::kNotificationWillShowBannerAd);
    center->addObserver(this, &QVAdLayer::willDismissAd, quenvale::kNotificationWillDismissBannerAd);
}

void QVAdLayer::onExit()
{
    NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

void QVAdLayer::willShowAd(Ref* object)
{
    if (bannerShown)
        return;
    // Set before the hook runs, so a repeated call from inside it returns at once.
    bannerShown = true;
    onBannerShown(object);
}

void QVAdLayer::willDismissAd(Ref* object)
{
    if (!bannerShown)
        return;
    bannerShown = false;
    onBannerDismissed(object);
}

} // namespace quenvale
