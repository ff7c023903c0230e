/*
 * Places bets while the button is held, faster the longer it stays down. selected() clears the
 * press state and starts the timer, autoBet() bets on each tick and raises the rate, and
 * unselected() stops it. isAutoBetFired links the timer to activate(), which skips the closing bet
 * after a repeat.
 */
#include "screens/BetMenuItem.h"

#include <cstdio>

#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kFirstInterval = 0.2f;
constexpr float kFastInterval = 0.1f;
constexpr float kFastestInterval = 0.02f;

Sprite* betFrame(int slot, int state)
{
    char name[40];
    std::snprintf(name, sizeof name, "GameLayer/bet_%d_%d.png", slot, state);
    return Sprite::createWithSpriteFrameName(name);
}

} // namespace

BetMenuItem* BetMenuItem::createWithIndex(int slot)
{
    Sprite* normal = betFrame(slot, 1);
    Sprite* pressed = betFrame(slot, 2);
    if (!normal || !pressed)
        return nullptr;
    auto* item = new BetMenuItem();
    return engine::autoreleasedIfInitialized(item, item->initWithNormalSprite(normal, pressed, nullptr, nullptr));
}

void BetMenuItem::activate()
{
    if (!isAutoBetFired)
        MenuItemSprite::activate();
}

void BetMenuItem::selected()
{
    MenuItemSprite::selected();
    isAutoBetFired = false;
    autoBetCount = 0;
    schedule(&BetMenuItem::autoBet, kFirstInterval, Scheduler::kRepeatForever, kFirstInterval);
}

void BetMenuItem::unselected()
{
    unschedule(&BetMenuItem::autoBet);
    MenuItemSprite::unselected();
}

void BetMenuItem::autoBet(float)
{
    // The counter jumps to mark stages: ticks 0 to 4 run at the first rate, 4 sets it to 30, ticks
    // 30 to 33 run faster, and 33 sets it to 300, beyond both ranges.
    int n = autoBetCount;
    autoBetCount = n + 1;
    if (n >= 4 && n <= 28) {
        autoBetCount = 30;
        schedule(&BetMenuItem::autoBet, kFastInterval);
    } else if (n >= 33 && n <= 298) {
        autoBetCount = 300;
        schedule(&BetMenuItem::autoBet, kFastestInterval);
    }
    // Marked before the bet is placed, so that even the first repetition holds a slot at 99.
    isAutoBetFired = true;
    // Calls the base version, since this class's own activate() would refuse now that the flag is
    // set.
    MenuItemSprite::activate();
}
