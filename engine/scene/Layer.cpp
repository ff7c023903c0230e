/*
 * Ties touch and key handling to the layer's time on the stage. Off stage, the setters only store
 * the enabled flags, mode and priority; onEnter turns them into dispatcher registrations and
 * onExit takes them back. On a running layer a setter applies its change at once. touchRegistered
 * records whether the touch dispatcher was given this layer, so a second unregistering does
 * nothing.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

namespace {

TouchDispatcher& touchDispatcher()
{
    return *Director::getInstance()->getTouchDispatcher();
}

KeypadDispatcher& keypadDispatcher()
{
    return *Director::getInstance()->getKeypadDispatcher();
}

} // namespace

Layer* Layer::create()
{
    auto* layer = new Layer();
    return autoreleasedIfInitialized(layer, layer->init());
}

bool Layer::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer()
{
    // Normally done on leaving the stage; a layer dropped while registered must not
    // stay behind in the dispatchers.
    if (touchRegistered)
        touchDispatcher().removeDelegate(this);
    // Not tied to keypadEnabled, which says what was asked for and not whether the dispatcher
    // holds the layer.
    keypadDispatcher().removeDelegate(this);
}

void Layer::onEnter()
{
    // Before the children, so at equal priority the layer is asked before them.
    if (touchEnabled) {
        registerWithTouchDispatcher();
        touchRegistered = true;
    }
    Node::onEnter();
    if (keypadEnabled)
        keypadDispatcher().addDelegate(this);
}

void Layer::onExit()
{
    unregisterFromTouchDispatcher();
    if (keypadEnabled)
        keypadDispatcher().removeDelegate(this);
    Node::onExit();
}

// An override may ignore touchMode, as Menu does. It need not set touchRegistered: the callers in
// this class do so right after the call.
void Layer::registerWithTouchDispatcher()
{
    if (touchMode == TouchMode::AllAtOnce)
        touchDispatcher().addStandardDelegate(this, touchPriority);
    else
        touchDispatcher().addTargetedDelegate(this, touchPriority, true);
}

void Layer::unregisterFromTouchDispatcher()
{
    if (!touchRegistered)
        return;
    touchDispatcher().removeDelegate(this);
    touchRegistered = false;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled == enabled)
        return;
    touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        registerWithTouchDispatcher();
        touchRegistered = true;
    } else {
        unregisterFromTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode)
{
    if (touchMode == mode)
        return;
    touchMode = mode;
    // The mode was handed over at registration, so a running layer has to leave the dispatcher and
    // join again for the new one to count.
    if (touchEnabled && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
        touchRegistered = true;
    }
}

void Layer::setTouchPriority(int priority)
{
    if (touchPriority == priority)
        return;
    touchPriority = priority;
    // As with the mode, a new priority reaches the dispatcher only through a fresh registration.
    if (touchEnabled && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
        touchRegistered = true;
    }
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (keypadEnabled == enabled)
        return;
    keypadEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        keypadDispatcher().addDelegate(this);
    else
        keypadDispatcher().removeDelegate(this);
}

bool Layer::onTouchBegan(Touch*)
{
    return false;
}

} // namespace engine
