/*
 * Runs the promotion alert from construction to removal: init builds the fixed parts from the
 * subclass's hooks, reload fills in one unit and its icon, showInNode brings the panel in, and a
 * button press leads through dismiss to didDismiss, which acts on the press and leaves the stage.
 * The showing and dismissing flags keep these phases from overlapping. An icon comes from the
 * cached file or from a download that is decoded off the main path and matched to its unit on
 * return.
 */
#include "promo/QVAdAlertBase.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/QVJniHelper.h"
#include "promo/QVAdKitConstants.h"
#include "promo/QVAdKitHelper.h"
#include "promo/QVAdKitRequest.h"

using namespace engine;

namespace quenvale {

namespace {
constexpr float kShowSeconds = 0.5f;
constexpr int kMenuZOrder = 1;

// A range test that relies on the four slide values being consecutive in the enum (3 to 6).
bool isSlide(QVAdAlertAnimation animation)
{
    return animation >= QVAdAlertAnimationFromLeft && animation <= QVAdAlertAnimationFromBottom;
}

// None and values outside the enum count as not animated.
bool isAnimated(QVAdAlertAnimation animation)
{
    return animation >= QVAdAlertAnimationFade && animation <= QVAdAlertAnimationBounce;
}

/// Where a sliding panel comes from and goes to, for animations 3 to 6.
Point offStage(QVAdAlertAnimation animation, const Size& win)
{
    // The points are for the panel's centre. In an 800 x 600 window, left gives (-400, 300), right
    // (1200, 300), top (400, 900) and bottom (400, -300), so a panel no larger than the window is
    // fully out of sight.
    switch (animation) {
    case QVAdAlertAnimationFromLeft:
        return Point(-win.width / 2, win.height / 2);
    case QVAdAlertAnimationFromRight:
        return Point(1.5f * win.width, win.height / 2);
    case QVAdAlertAnimationFromTop:
        return Point(win.width / 2, 1.5f * win.height);
    default:
        return Point(win.width / 2, -win.height / 2);
    }
}

std::string textOf(const String* text)
{
    return text ? text->getString() : std::string();
}
} // namespace

QVAdAlertBase::~QVAdAlertBase()
{
    log("~QVAdAlertBase");
}

// The order matters: the panel must exist before the menu and the description, which become its
// children and so move, scale and fade with it. No unit is set yet when the hooks are first
// called, so they must cope with getUnit() being null.
bool QVAdAlertBase::init()
{
    if (!Layer::init())
        return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(alertTouchPriority());
    setTouchEnabled(true);
    const Size win = Director::getInstance()->getWinSize();
    shadow = LayerColor::create(Color4B(0, 0, 0, 0), win.width, win.height);
    shadow->setPosition(Point(0, 0));
    addChild(shadow);
    panel = getBGSprite();
    if (!panel) {
        log("Assert failed: %s", "QVAdAlertBase: getBGSprite() can't return NULL");
        return false;
    }
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    panel->setPosition(Point(win.width / 2, win.height / 2));
    panel->setCascadeOpacityEnabled(true);
    addChild(panel);
    menu = Menu::create();
    // One lower than the layer, so the buttons are served before the layer claims the touch. With
    // the default priority this is exactly the lowest int; an override of alertTouchPriority()
    // must not return that value itself, or the subtraction overflows.
    menu->setTouchPriority(alertTouchPriority() - 1);
    menu->setPosition(Point(0, 0));
    menu->setCascadeOpacityEnabled(true);
    panel->addChild(menu, kMenuZOrder);
    if (MenuItem* close = getCloseMenuItem()) {
        close->setTarget(this, &QVAdAlertBase::closeAction);
        menu->addChild(close);
    }
    installItem = getInstallMenuItem();
    if (installItem) {
        installItem->setTarget(this, &QVAdAlertBase::installAction);
        menu->addChild(installItem);
    }
    descriptionNode = getDescriptionNode();
    if (descriptionNode)
        panel->addChild(descriptionNode);
    return true;
}

// Works on its own copy, so clearing the reward below leaves the caller's unit untouched. The
// reward is cleared before the install item and description are rebuilt, because their hooks may
// read it through getUnit().
void QVAdAlertBase::reload(QVAdUnit* source)
{
    if (!source)
        return;
    unit.reset(QVAdUnit::create(source));
    if (!QVAdKitHelper::getShouldReward()) {
        unit->setPoints(0);
        unit->setPrice(0);
    }
    replaceInstallAndDescription();
    removeIcon();
    const std::string file = unit->getIconFile();
    if (!file.empty() && FileUtils::getInstance()->isFileExist(file)) {
        if (Sprite* icon = Sprite::create(file)) {
            // Read from the file each time rather than kept in the cache for good.
            TextureCache::getInstance()->removeTextureForKey(file);
            placeIcon(icon);
        }
        return;
    }
    const std::string url = textOf(unit->getIconUrl());
    if (!url.empty())
        requestIcon(url);
}

void QVAdAlertBase::replaceInstallAndDescription()
{
    // The hooks are asked again for each unit, since the button and the text may depend on it. The
    // old nodes are taken out first; the child lists own them, and the members are plain pointers
    // that are overwritten right after.
    if (installItem)
        installItem->removeFromParentAndCleanup(true);
    installItem = getInstallMenuItem();
    if (installItem) {
        installItem->setTarget(this, &QVAdAlertBase::installAction);
        menu->addChild(installItem);
    }
    if (descriptionNode)
        descriptionNode->removeFromParentAndCleanup(true);
    descriptionNode = getDescriptionNode();
    if (descriptionNode)
        panel->addChild(descriptionNode);
}

void QVAdAlertBase::placeMissingIcon()
{
    // The assignment inside the condition is intended: the hook is asked only if no placeholder is
    // up, and a null answer leaves the place empty.
    if (missingIcon || !(missingIcon = getMissingIconSprite()))
        return;
    missingIcon->setAnchorPoint(Point(0.5f, 0.5f));
    missingIcon->setPosition(getIconPosition());
    panel->addChild(missingIcon);
}

// Each pointer is cleared after its removal because the child list may have held the last
// reference.
void QVAdAlertBase::removeIcon()
{
    if (missingIcon)
        missingIcon->removeFromParentAndCleanup(true);
    missingIcon = nullptr;
    if (loadingIcon)
        loadingIcon->removeFromParentAndCleanup(true);
    loadingIcon = nullptr;
    if (iconSprite)
        iconSprite->removeFromParentAndCleanup(true);
    iconSprite = nullptr;
}

void QVAdAlertBase::placeIcon(Sprite* icon)
{
    if (missingIcon)
        missingIcon->removeFromParentAndCleanup(true);
    missingIcon = nullptr;
    if (iconSprite)
        iconSprite->removeFromParentAndCleanup(true);
    iconSprite = icon;
    icon->setAnchorPoint(Point(0.5f, 0.5f));
    icon->setPosition(getIconPosition());
    const Size& size = icon->getContentSize();
    const Size wanted = getIconSize();
    // Guards the divisions below. Each axis is scaled on its own, so the icon fills the wanted
    // size exactly: a 128 x 64 picture in a 64 x 64 place gets scales 0.5 and 1.
    if (size.width > 0 && size.height > 0) {
        icon->setScaleX(wanted.width / size.width);
        icon->setScaleY(wanted.height / size.height);
    }
    panel->addChild(icon);
}

void QVAdAlertBase::requestIcon(const std::string& url)
{
    loadingIcon = getLoadingIconSprite();
    if (loadingIcon) {
        loadingIcon->setPosition(getIconPosition());
        panel->addChild(loadingIcon);
    }
    QVAdKitRequest* request = QVAdKitRequest::create();
    request->setUrl(url);
    // Marks the request with the unit it was made for; didLoadIcon compares this with the current
    // unit.
    request->setUserObject(unit.get());
    // The alert stays alive until its download has answered.
    RefPtr<QVAdAlertBase> keep(this);
    request->setResponseCallback([keep](HttpClient* client, HttpResponse* response) { keep->didLoadIcon(client, response); });
    // Decoding a picture takes long: it happens on the client's processing thread.
    request->setResponseProcessor([url, limits = iconDecodeLimits()](const std::vector<char>& body) {
        // The decoded image is autoreleased in the worker's pool, so a reference is taken here to
        // carry it to the completion. The limits were captured when the request was made and are
        // not read on the worker.
        return RefPtr<Ref>(decodeIcon(body, url, limits));
    });
    HttpClient::getInstance()->send(request);
}

// Only ever tightens the general limits. The byte limit allows four bytes per pixel of a square at
// the largest side, multiplied as size_t so that it cannot overflow an int.
Image::DecodeLimits QVAdAlertBase::iconDecodeLimits()
{
    Image::DecodeLimits limits = Image::getDecodeLimits();
    limits.maxSide = std::min(limits.maxSide, kMaxIconSide);
    limits.maxBytes = std::min(limits.maxBytes, size_t(kMaxIconSide) * size_t(kMaxIconSide) * 4);
    return limits;
}

Image* QVAdAlertBase::decodeIcon(const std::vector<char>& body, const std::string& source,
    const Image::DecodeLimits& limits)
{
    Image* image = Image::create();
    if (body.empty()
        || !image->initWithImageData(reinterpret_cast<const uint8_t*>(body.data()), body.size(), source, limits)) {
        log("QVAdAlertBase: the icon from %s is no picture the alert shows (%zu bytes)", source.c_str(), body.size());
        return nullptr;
    }
    return image;
}

void QVAdAlertBase::didLoadIcon(HttpClient*, HttpResponse* response)
{
    auto* request = response ? dynamic_cast<QVAdKitRequest*>(response->getHttpRequest()) : nullptr;
    // After another reload the unit is a different copy, so a late answer stops here, before it
    // can remove the newer unit's loading sprite or place the wrong icon.
    if (!request || !unit || request->getUserObject() != unit.get())
        return;
    if (loadingIcon)
        loadingIcon->removeFromParentAndCleanup(true);
    loadingIcon = nullptr;
    if (!response->isSucceed()) {
        placeMissingIcon();
        return;
    }
    RefPtr<Image> image(refCast<Image>(response->getProcessedObject()));
    if (!image.get()) {
        placeMissingIcon(); // no picture, or one too large: the decoding said so
        return;
    }
    // Only a picture that decoded is cached, under the kit's own folder (the unit's file
    // name cannot leave it).
    QVAdKitHelper::cacheIcon(unit->getIconFile(), response->getResponseData());
    if (Texture2D* texture = Texture2D::createWithImage(image.get()))
        placeIcon(Sprite::createWithTexture(texture));
}

void QVAdAlertBase::showInNode(Node* node)
{
    if (dismissing || showing || !node)
        return;
    showing = true;
    RefPtr<QVAdAlertBase> keep(this);
    // Rounded to the nearest step: a fraction of 0.5 gives 127.5 and so 128. The fraction must lie
    // between 0 and 1 to fit the byte.
    const uint8_t shadowAlpha = uint8_t(std::lround(alertShadowOpacity() * 255));
    // The alert covers the window wherever node sits.
    setPosition(node->convertToNodeSpace(Point(0, 0)));
    if (!isAnimated(displayAnimation)) {
        shadow->setOpacity(shadowAlpha);
        node->addChild(this, alertZorder(), alertTag());
        return;
    }
    shadow->setOpacity(0);
    shadow->runAction(FadeTo::create(kShowSeconds, shadowAlpha));
    runShowAnimation();
    node->addChild(this, alertZorder(), alertTag());
    runAction(Sequence::create(DelayTime::create(kShowSeconds), CallFunc::create([this] { didShow(); })));
}

void QVAdAlertBase::runShowAnimation()
{
    const Size win = Director::getInstance()->getWinSize();
    const Point centre(win.width / 2, win.height / 2);
    // Starts from a known state, since an earlier dismissal may have left the panel transparent,
    // shrunk or off stage.
    panel->stopAllActions();
    panel->setPosition(centre);
    panel->setScale(1);
    panel->setOpacity(255);
    switch (displayAnimation) {
    case QVAdAlertAnimationFade:
        panel->setOpacity(0);
        panel->runAction(FadeTo::create(0.5f, 255));
        break;
    case QVAdAlertAnimationPop:
        panel->setScale(0);
        panel->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.2f, 1.1f)),
                                          EaseSineIn::create(ScaleTo::create(0.2f, 1.0f))));
        break;
    case QVAdAlertAnimationBounce:
        panel->setScale(0);
        panel->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.15f, 0.9f),
                                          ScaleTo::create(0.15f, 1.0f)));
        break;
    // Only the four slides get here: the caller has ruled out unanimated values, and the other
    // animations have their own cases.
    default:
        panel->setPosition(offStage(displayAnimation, win));
        panel->runAction(EaseExponentialOut::create(MoveTo::create(0.5f, centre)));
        break;
    }
}

void QVAdAlertBase::dismiss()
{
    if (showing || dismissing)
        return;
    dismissing = true;
    if (!isAnimated(displayAnimation)) {
        didDismiss();
        return;
    }
    // The returned length also times the shadow's fade and the final callback, so it must match
    // the panel's action.
    const float seconds = runDismissAnimation();
    shadow->stopAllActions();
    shadow->runAction(FadeTo::create(seconds, 0));
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { didDismiss(); })));
}

float QVAdAlertBase::runDismissAnimation()
{
    panel->stopAllActions();
    if (displayAnimation == QVAdAlertAnimationFade) {
        panel->runAction(FadeTo::create(0.3f, 0));
        return 0.3f;
    }
    if (isSlide(displayAnimation)) {
        const Size win = Director::getInstance()->getWinSize();
        panel->runAction(EaseExponentialIn::create(MoveTo::create(0.4f, offStage(displayAnimation, win))));
        return 0.4f;
    }
    // Pop and bounce leave alike: 0.2 s growing, then 0.1 s fading and shrinking together, which
    // makes the 0.3 s returned.
    panel->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f),
                                      Spawn::create(FadeTo::create(0.1f, 0), ScaleTo::create(0.1f, 0.8f))));
    return 0.3f;
}

void QVAdAlertBase::closeAction(Ref*)
{
    // Tested here as well as in dismiss(), so that an ignored press does not change the reason.
    // The reason is set first because an unanimated dismissal reads it within the call.
    if (dismissing || showing)
        return;
    dismissReason = 0;
    dismiss();
}

void QVAdAlertBase::installAction(Ref*)
{
    // While a close is under way a late install press must not turn it into an install.
    if (showing || dismissing)
        return;
    dismissReason = 1;
    dismiss();
}

void QVAdAlertBase::didShow()
{
    showing = false;
}

void QVAdAlertBase::didDismiss()
{
    // Leaving the parent may drop the last reference, so the alert holds itself until this method
    // ends.
    RefPtr<QVAdAlertBase> keep(this);
    if (dismissReason == 1 && unit) {
        QVAdKitHelper::sharedAdKitHelper()->clickedToInstallAdUnit(QVAdTypeFeatured, unit.get());
        const std::string url = textOf(unit->getAppUrl());
        // A web or store link is opened directly; an empty or refused one falls back to the store
        // page by app ID, and only the refused one is logged.
        const bool openable = QVAdUnit::isOpenableAppUrl(url);
        if (!url.empty() && !openable)
            log("QVAdAlertBase: the app URL %s is not opened (not a web or store link); the store page is", url.c_str());
        if (openable)
            QVJniOpenUrl(url);
        else
            QVJniOpenAppStore(textOf(unit->getAppID()));
    }
    dismissing = false;
    removeFromParentAndCleanup(true);
}

// Claims every touch offered to the layer; the empty handlers below then let it pass without
// effect.
bool QVAdAlertBase::onTouchBegan(Touch*)
{
    return true;
}

void QVAdAlertBase::onTouchMoved(Touch*)
{
}

void QVAdAlertBase::onTouchEnded(Touch*)
{
}

void QVAdAlertBase::onTouchCancelled(Touch*)
{
}

} // namespace quenvale
