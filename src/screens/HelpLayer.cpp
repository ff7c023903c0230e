/*
 * Covers its parent with a layer that takes touches and, when one ends, may move the parent's
 * tutorial on. The parent must be a GameLayer, since the current step is read from it and the move
 * is made by it.
 */
#include "screens/HelpLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "screens/GameLayer.h"

using namespace engine;

HelpLayer* HelpLayer::create()
{
    auto* layer = new HelpLayer();
    return engine::autoreleasedIfInitialized(layer, layer->init());
}

bool HelpLayer::init()
{
    if (!Layer::init())
        return false;
    setContentSize(Director::getInstance()->getWinSize());
    baseMenu = Menu::create();
    baseMenu->setAnchorPoint(Point(0, 0));
    baseMenu->setPosition(Point(0, 0));
    addChild(baseMenu, 10);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

bool HelpLayer::isTapStep(int step)
{
    return step == 3 || step == 6 || step == 8 || step == 9;
}

bool HelpLayer::onTouchBegan(Touch*)
{
    // Hidden while the light or the gamble runs: the screen beneath stays inert anyway.
    if (!isVisible())
        return false;
    log("HelpLayer::onTouchBegan");
    return true;
}

void HelpLayer::onTouchEnded(Touch*)
{
    log("HelpLayer::onTouchEnded");
    // With any other parent, or none, the cast gives null and the tap does nothing.
    auto* screen = dynamic_cast<GameLayer*>(getParent());
    if (screen && isTapStep(screen->getHelpStep()))
        screen->nextHelpStep(this);
}
