/*
 * Shows a panel as a modal alert over a window-sized shadow and takes it away again. The alert has
 * the panel's size and is centred on the window, while addChild sends ordinary children to the
 * panel so that they move and scale with it. Showing and dismissing each set a flag, start the
 * shadow fade and the panel animation, and finish in a done method that clears the flag. Requests
 * made while either flag is set are dropped, not queued. Without animation the done method is
 * called directly.
 */
#include "ui/AlertBase.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr int kShadowZOrder = -11;
// Small enough to look hidden, yet not zero, so the panel keeps a usable transform.
constexpr float kHiddenScale = 0.01f;

// Durations by animation type: the panel's show and dismiss, the shadow's fade in and out.
struct AlertTiming {
    float show;
    float dismiss;
    float shadowIn;
    float shadowOut;
};

// Indexed by the value of AlertAnimationType, so the rows must keep the order of that enum. A new
// type needs a row here and a wider range check in timingOf.
constexpr AlertTiming kTimings[] = {
    {0, 0, 0, 0},               // none
    {0.4f, 0.3f, 0.4f, 0.25f},  // scale
    {0.45f, 0.45f, 0.45f, 0.45f},
    {0.45f, 0.45f, 0.45f, 0.45f},
    {0.45f, 0.45f, 0.45f, 0.45f},
    {0.45f, 0.45f, 0.45f, 0.45f},
};

const AlertTiming& timingOf(AlertAnimationType type)
{
    // A value outside the enum falls back to the first row, with zero durations.
    return kTimings[type >= kAlertAnimationNone && type <= kAlertAnimationFromBottom ? type : 0];
}

} // namespace

AlertBase::~AlertBase() = default;

bool AlertBase::initWithBackgroundNode(Node* node)
{
    if (!LayerBoard::init())
        return false;
    if (!node) {
        log("Assert failed: %s", "Argument must be non-nil");
        return false;
    }
    setTag(kAlertTag);
    setBackgroundNode(node);
    // The positions of the shadow and of the sliding panel are derived from this size, so it must
    // be set before createView.
    setContentSize(node->getContentSize());
    setTouchPriority(kAlertTouchPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

bool AlertBase::createView()
{
    LayerBoard::createView();
    rootMenu->setTouchPriority(kAlertMenuTouchPriority);
    setShowShadowLayer(true);
    return true;
}

void AlertBase::setShowShadowLayer(bool show)
{
    showShadow = show;
    // The shadow is made on the first request to show it and afterwards only hidden or revealed.
    // Hiding it before it exists merely records the choice.
    if (show && !shadowLayer) {
        const Size win = getWinSize();
        LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, kShadowOpacity), win.width, win.height);
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(Point(0.5f, 0.5f));
        const Size& size = getContentSize();
        // Centred on the alert, which showInNode centres on the window. For a 400 x 300 alert in a
        // 960 x 640 window the shadow is centred at (200, 150) and reaches from x -280 to 680, the
        // full window width.
        layer->setPosition(Point(size.width / 2, size.height / 2));
        // Known before it is added, so it goes onto the alert and not onto the panel.
        shadowLayer = layer;
        addChild(layer, kShadowZOrder);
    } else if (shadowLayer) {
        shadowLayer->setVisible(show);
    }
}

void AlertBase::addChild(Node* child)
{
    // The shorter overloads end in the three-argument one, so routing and the null check live in
    // one place; the tests here only avoid reading from a null child.
    addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : Node::kInvalidTag);
}

void AlertBase::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->getTag() : Node::kInvalidTag);
}

void AlertBase::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        log("Assert failed: %s", "Argument must be non-nil");
        return;
    }
    Node* panel = getBackgroundNode();
    // The panel, the shadow and nested alerts belong to the alert itself, so the panel's scaling
    // and sliding do not affect them. Before a panel exists, everything goes there.
    const bool ownChild = child == panel || child == shadowLayer || dynamic_cast<AlertBase*>(child);
    if (ownChild || !panel)
        LayerBoard::addChild(child, zOrder, tag);
    else
        panel->addChild(child, zOrder, tag);
}

void AlertBase::removeFromParentAndCleanup(bool cleanup)
{
    // Unloading comes first because leaving the parent may drop the last reference to this alert.
    unload();
    LayerBoard::removeFromParentAndCleanup(cleanup);
}

bool AlertBase::onTouchBegan(Touch*)
{
    // Claims the touch wherever it falls, outside the panel too.
    return true;
}

void AlertBase::showInNode(Node* node, bool animated)
{
    if (dismissing || showing || !node)
        return;
    RefPtr<AlertBase> keep(this);
    showing = true;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    const Size win = getWinSize();
    // Converting the window's centre keeps the alert centred under a shifted parent: if the node's
    // origin lies at (100, 0) unscaled, a centre of (480, 320) becomes (380, 320).
    setPosition(node->convertToNodeSpace(Point(win.width / 2, win.height / 2)));
    node->addChild(this, kAlertZOrder);
    // The animations work on the panel, so an alert without one takes the immediate path.
    if (!animated || animationType == kAlertAnimationNone || !getBackgroundNode()) {
        showActionDone();
        return;
    }
    if (showShadow)
        fadeShadow(0, kShadowOpacity, timingOf(animationType).shadowIn);
    runShowAnimation();
}

void AlertBase::dismiss(bool animated)
{
    if (dismissing || showing)
        return;
    // Removal at the end may release the alert while it is still in this call.
    RefPtr<AlertBase> keep(this);
    dismissing = true;
    if (!animated || animationType == kAlertAnimationNone || !getBackgroundNode()) {
        dismissActionDone();
        return;
    }
    if (showShadow)
        fadeShadow(kShadowOpacity, 0, timingOf(animationType).shadowOut);
    runDismissAnimation();
}

void AlertBase::fadeShadow(uint8_t from, uint8_t to, float seconds)
{
    if (!shadowLayer)
        return;
    // Ends a fade still in progress, which would otherwise compete with the new one over the
    // opacity.
    shadowLayer->stopAllActions();
    shadowLayer->setOpacity(from);
    shadowLayer->runAction(FadeTo::create(seconds, to));
}

// The panel rests at the centre of the alert, (W/2, H/2), and slides in from, or out
// to, just beyond the window's edge on the side the type names.
void AlertBase::runShowAnimation()
{
    Node* panel = getBackgroundNode();
    const Size size = getContentSize();
    const Size win = getWinSize();
    const Point rest(size.width / 2, size.height / 2);
    const float seconds = timingOf(animationType).show;
    panel->stopAllActions();
    ActionInterval* move = nullptr;
    switch (animationType) {
    case kAlertAnimationScale:
        panel->setScale(kHiddenScale);
        move = EaseBackOut::create(ScaleTo::create(seconds, 1.0f));
        break;
    case kAlertAnimationFromLeft:
        panel->setPosition(Point(-size.width / 2, rest.y));
        break;
    // With a window 640 high and a panel 300 high, it starts at y 790 and travels 640 down to its
    // rest at 150. From below it starts at 150 - 640 = -490.
    case kAlertAnimationFromTop:
        panel->setPosition(Point(rest.x, win.height + size.height / 2));
        break;
    case kAlertAnimationFromRight:
        panel->setPosition(Point(win.width + size.width / 2, rest.y));
        break;
    default:
        panel->setPosition(Point(rest.x, size.height / 2 - win.height));
        break;
    }
    // The sliding types have only set a starting position and share this move to the resting
    // place; the scale type already has its action.
    if (!move)
        move = EaseExponentialOut::create(MoveTo::create(seconds, rest));
    // This callback is what clears showing. Stopping the panel's actions earlier would lose it,
    // and dismiss would go on being ignored.
    panel->runAction(Sequence::create(move, CallFunc::create(this, &AlertBase::showActionDone)));
}

void AlertBase::runDismissAnimation()
{
    Node* panel = getBackgroundNode();
    const Size size = getContentSize();
    const Size win = getWinSize();
    const float y = size.height / 2;
    const float seconds = timingOf(animationType).dismiss;
    panel->stopAllActions();
    FiniteTimeAction* leave = nullptr;
    switch (animationType) {
    case kAlertAnimationScale:
        // The panel shrinks and fades together over 0.3 seconds; the shadow, at 0.25, is gone
        // slightly earlier.
        leave = Spawn::create(EaseBackIn::create(ScaleTo::create(seconds, kHiddenScale)), FadeTo::create(seconds, 0));
        break;
    case kAlertAnimationFromLeft:
        leave = EaseExponentialOut::create(MoveTo::create(seconds, Point(-size.width / 2, y)));
        break;
    case kAlertAnimationFromTop:
        leave = EaseExponentialIn::create(MoveTo::create(seconds, Point(size.width / 2, win.height + size.height / 2)));
        break;
    case kAlertAnimationFromRight:
        leave = EaseExponentialOut::create(MoveTo::create(seconds, Point(win.width + size.width / 2, y)));
        break;
    default:
        leave = EaseExponentialIn::create(MoveTo::create(seconds, Point(size.width / 2, size.height / 2 - win.height)));
        break;
    }
    panel->runAction(Sequence::create(leave, CallFunc::create(this, &AlertBase::dismissActionDone)));
}

void AlertBase::showActionDone()
{
    showing = false;
    // Gives the shadow its full opacity on the immediate path too, where no fade has run.
    if (showShadow && shadowLayer)
        shadowLayer->setOpacity(kShadowOpacity);
}

void AlertBase::dismissActionDone()
{
    dismissing = false;
    if (showShadow && shadowLayer)
        shadowLayer->setOpacity(0);
    // Removal stays last, since it may release the alert and no member may be touched after that.
    removeFromParentAndCleanup(true);
}
