/*
 * Builds the sale countdown plate and re-reads the seconds left from the game user on each tick,
 * so no time is counted here and a late tick causes no drift. init() lays out the digits, fills
 * them once and starts the timer. When nothing is left, updateTime() stops the timer and takes the
 * node off its parent.
 */
#include "screens/StoreTimeNode.h"

#include "config/GameConfig.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/scene/Sprite.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using L = ScreenLayout;

StoreTimeNode* StoreTimeNode::create()
{
    auto* node = new StoreTimeNode();
    return engine::autoreleasedIfInitialized(node, node->init());
}

bool StoreTimeNode::init()
{
    if (!Node::init())
        return false;
    Sprite* plate = L::frameSprite("StoreAlert/TimeBg.png");
    plate->setAnchorPoint(Point(0, 0));
    plate->setPosition(Point(0, 0));
    addChild(plate);
    setContentSize(plate->getContentSize());
    Sprite* sale = L::frameSprite("StoreAlert/sale.png");
    sale->setPosition(L::point(Point(23, 9), Point(31, 12)));
    plate->addChild(sale);
    const float size = L::number(24, 32);
    LabelTTF* unlit = L::addUnlitDigits(plate, "88:88:88", size, Point(0.5f, 0.5f), L::point(Point(110, 23), Point(146, 35)));
    timeLabel = L::ledLabel("00:00:00", size, GameConfig::getBrightLabelColor());
    timeLabel->setAnchorPoint(Point(1, 0.5f));
    // The right edges of both labels meet here: the unlit digits are centred on their position, so
    // half their width is added, while the time label is anchored at its right.
    timeLabel->setPosition(Point(unlit->getPosition().x + unlit->getContentSize().width / 2, unlit->getPosition().y));
    plate->addChild(timeLabel);
    // Shows the right time at once instead of zeros for the first second. The node has no parent
    // yet, so an ended window removes it only at a later tick.
    updateTime(0);
    // A window that ended already has removed the node (when it had a parent).
    schedule(&StoreTimeNode::updateTime, 1.0f);
    return true;
}

void StoreTimeNode::updateTime(float)
{
    const double remaining = DataSource::sharedDataSource()->getGameUser()->secondsLeftOfStoreDiscount();
    if (remaining <= 0) {
        unscheduleAllSelectors();
        if (getParent())
            removeFromParentAndCleanup(true);
        return;
    }
    timeLabel->setString(L::clockText(remaining));
}
