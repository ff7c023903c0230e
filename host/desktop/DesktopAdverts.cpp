/*
 * Answers the game's advert calls on the desktop by registering a handler for each Java method and
 * showing overlays in place of real adverts. Handlers update a few flags at once and pass the
 * native callbacks to the context's post queue instead of calling them directly. The flags tie the
 * formats together: an interstitial and a video exclude each other, and a video can be shown only
 * after it has been cached. The handlers capture this object, so it must live as long as they can
 * be called.
 */
#include "host/desktop/DesktopAdverts.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "host/desktop/DesktopContext.h"
#include "host/desktop/DesktopOverlays.h"
#include "host/desktop/DesktopTexts.h"
#include "platform/QVJniHelperNative.h"

using quenvale::QVJniHelperNative;
using quenvale::QVJniMethod;
using Arguments = std::vector<engine::JavaValue>;
using C = DesktopContext;

namespace {

// Serves the set-up calls that need no work here, so that they still have a registered handler.
engine::JavaValue none(const Arguments&)
{
    return engine::JavaValue();
}

/// Design points per frame pixel on the vertical axis, and where the design area starts.
struct ViewMapping {
    float scale;
    float originY;
};

// The scale is viewport height over design height: 1600 over 800 gives 2. Design lengths are
// multiplied by it to get frame pixels, and frame pixels are divided by it on the way back.
ViewMapping viewMapping()
{
    engine::Director* director = engine::Director::getInstance();
    float designHeight = director->getWinSize().height;
    const engine::Rect& viewport = director->getViewport();
    float scale = designHeight > 0 ? viewport.size.height / designHeight : 1;
    // A scale of 1 replaces zero or less, as before the viewport has a size, so callers can divide
    // by it.
    return {scale > 0 ? scale : 1, viewport.origin.y};
}

} // namespace

DesktopAdverts::DesktopAdverts(DesktopContext& desktop) : context(desktop)
{
}

void DesktopAdverts::registerMethods()
{
    registerBanner();
    registerInterstitial();
    registerVideo();
    registerWalls();
}

void DesktopAdverts::registerBanner()
{
    C::registerMethod(QVJniMethod::InitBannerAd, none);
    C::registerMethod(QVJniMethod::ShowBannerAd, [this](const Arguments&) {
        // The position is that of the banner's lower edge, so subtracting its height puts it flush
        // with the top: on an 800-high design it starts at 750.
        showBanner(engine::Director::getInstance()->getWinSize().height - kBannerHeight);
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::ShowBannerAdOnBottom, [this](const Arguments&) {
        showBanner(0);
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::ShowBannerAdPositionY, [this](const Arguments& a) {
        showBanner(C::real(a, 0));
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::ShowBannerAdPositionXY, [this](const Arguments& a) {
        // y arrives in frame pixels, counted from the frame's bottom.
        ViewMapping view = viewMapping();
        // This reverses the mapping in showBanner. With an origin of 100 and a scale of 2, y = 300
        // becomes 100 design points, which showBanner reports back as 300. The x argument is not
        // used, as the banner is placed only by height.
        showBanner((C::real(a, 1) - view.originY) / view.scale);
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::DismissBannerAd, [this](const Arguments&) {
        dismissBanner();
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::IsDisplayingBannerAd, [this](const Arguments&) {
        return engine::JavaValue(bannerShowing);
    });
}

void DesktopAdverts::showBanner(float bottomY)
{
    // The old state is read before the flag is set. A banner that is merely moved then reports its
    // new position and height, without a second notice that it will show.
    bool wasShowing = bannerShowing;
    bannerShowing = true;
    context.getOverlays().showBanner(bottomY, kBannerHeight);
    ViewMapping view = viewMapping();
    float y = view.originY + bottomY * view.scale, height = kBannerHeight * view.scale;
    context.post([wasShowing, y, height] {
        if (!wasShowing)
            QVJniHelperNative::postWillShowBannerAdNotification();
        QVJniHelperNative::setBannerAdHeightInternal(y, height);
    });
}

void DesktopAdverts::dismissBanner()
{
    // Dismissing when no banner is up does nothing, so the game gets one dismiss notice for each
    // banner shown.
    if (!bannerShowing)
        return;
    bannerShowing = false;
    context.getOverlays().hideBanner();
    context.post([] { QVJniHelperNative::postWillDismissBannerAdNotification(); });
}

void DesktopAdverts::registerInterstitial()
{
    C::registerMethod(QVJniMethod::InitInterstitialAd, none);
    C::registerMethod(QVJniMethod::PrepareInterstitialAd, none);
    C::registerMethod(QVJniMethod::ShowInterstitialAd, [this](const Arguments&) {
        return engine::JavaValue(showInterstitial());
    });
    C::registerMethod(QVJniMethod::ShowInterstitialAdAfterLoad, [this](const Arguments&) {
        // Same overlay as ShowInterstitialAd, but this call returns nothing, so a refusal goes
        // unreported to the game.
        showInterstitial();
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::ShowInHouseAd, [this](const Arguments&) {
        showInterstitial();
        return engine::JavaValue();
    });
}

bool DesktopAdverts::showInterstitial()
{
    if (interstitialShowing || videoShowing)
        return false;
    // Set before the overlay opens, so that the closing callback is the last to write the flag.
    interstitialShowing = true;
    context.getOverlays().showInterstitial([this] { interstitialShowing = false; });
    return true;
}

void DesktopAdverts::registerVideo()
{
    C::registerMethod(QVJniMethod::InitVideoAds, [this](const Arguments&) {
        cacheVideo();
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::IsVideoAdAvailable, [this](const Arguments&) {
        return engine::JavaValue(videoCached && !videoShowing);
    });
    C::registerMethod(QVJniMethod::ShowVideoAd, [this](const Arguments&) {
        return engine::JavaValue(showVideo());
    });
}

// Moves from empty through caching to cached. A call in either later state does nothing, so
// repeated InitVideoAds calls announce one video only.
void DesktopAdverts::cacheVideo()
{
    if (videoCached || videoCaching)
        return;
    videoCaching = true;
    context.post([this] {
        // Both flags change before the callback, so a game that asks for availability from inside
        // it is told yes.
        videoCaching = false;
        videoCached = true;
        QVJniHelperNative::videoAdsDidCache(kSandboxVideoNetwork);
    });
}

bool DesktopAdverts::showVideo()
{
    if (!videoCached || videoShowing || interstitialShowing)
        return false;
    // Showing uses up the cached video. None is available again until the task posted by
    // cacheVideo after this one closes has run.
    videoCached = false;
    videoShowing = true;
    context.post([] { QVJniHelperNative::videoAdsDidShow(kSandboxVideoNetwork); });
    context.getOverlays().showVideo(videoSeconds, [this] {
        context.post([this] {
            // The order matters to the game: the video no longer counts as showing when the
            // callbacks run, completion is reported before dismissal, and the next video starts
            // caching last.
            videoShowing = false;
            QVJniHelperNative::videoAdsCompleted(kSandboxVideoNetwork);
            QVJniHelperNative::videoAdsDidDismiss(kSandboxVideoNetwork);
            cacheVideo();
        });
    });
    return true;
}

void DesktopAdverts::registerWalls()
{
    for (QVJniMethod id : {QVJniMethod::InitYouMiWall, QVJniMethod::InitTapjoy, QVJniMethod::InitLiMei,
             QVJniMethod::InitWapsAd})
        C::registerMethod(id, none);
    // Each wall opens as an empty dialog; the walls with a showing guard hear back when
    // it is closed, so the game can open them again.
    struct Wall {
        QVJniMethod id;
        const char* name;
        // Null for the walls that have no callback to make on closing.
        void (*closed)();
    };
    static constexpr Wall kWalls[] = {
        {QVJniMethod::ShowYouMiWall, "YouMi offer wall", nullptr},
        {QVJniMethod::ShowWapsWall, "Waps offer wall", nullptr},
        {QVJniMethod::ShowTapjoyPointWall, "Tapjoy offer wall", &QVJniHelperNative::didShowTapjoyPointWall},
        {QVJniMethod::ShowTapjoyVideoAd, "Tapjoy video", &QVJniHelperNative::didShowTapjoyVideoAd},
        {QVJniMethod::ShowLiMeiPointWall, "LiMei offer wall", &QVJniHelperNative::didShowLiMeiPointWall},
    };
    for (const Wall& wall : kWalls) {
        // The entry is captured by value, as the handler outlives the loop variable; its name
        // points to a string literal, which lasts for the whole run.
        C::registerMethod(wall.id, [this, wall](const Arguments&) {
            context.getOverlays().showDialog(wall.name, DesktopTexts::get(DesktopText::NoOffers),
                {DesktopTexts::get(DesktopText::Close)},
                [this, wall](int) {
                    if (wall.closed)
                        context.post(wall.closed);
                });
            return engine::JavaValue();
        });
    }
}
