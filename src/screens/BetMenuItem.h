// BetMenuItem: the bet button of one slot. A plain tap bets once; held down, it bets again
// at 0.2, 0.4, 0.6, 0.8 and 1.0 s, then every 0.1 s up to 1.4 s, then every 0.02 s until
// the finger leaves, and lifting the finger after a repeat does not bet again.
#pragma once

#include "engine/scene/MenuItemSprite.h"

class BetMenuItem : public engine::MenuItemSprite {
public:
    /// Autoreleased, on the frames "GameLayer/bet_<slot>_1.png" and "..._2.png"; null when
    /// a frame is missing. The tag is left to the caller.
    static BetMenuItem* createWithIndex(int slot);

    void activate() override;
    void selected() override;
    void unselected() override;

    /// True once the current press has bet by repetition; the bet rule reads it to hold a
    /// repeating slot at 99 instead of wrapping it to 0.
    bool getIsAutoBetFired() const { return isAutoBetFired; }
    int getAutoBetCount() const { return autoBetCount; }

    /// One repetition tick (scheduled while the finger is down).
    void autoBet(float dt);

private:
    BetMenuItem() = default;

    int autoBetCount = 0;
    bool isAutoBetFired = false;
};
