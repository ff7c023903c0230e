/*
 * Turns a key name into the world point at the centre of a play-screen control. pointFor filters
 * the name through the keys() table, asks for the running play screen, and has controlFor pick the
 * node. Nothing is pressed here: the caller gets a point to tap, or false.
 */
#include "host/app/KeyboardPlay.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "host/app/RunningPlayScreen.h"
#include "screens/BetMenuItem.h"
#include "screens/GameLayer.h"

namespace {

// A name added to keys() needs a branch here too, or it passes isPlayKey and still ends as null,
// which pointFor reports as false.
engine::Node* controlFor(GameLayer* play, const std::string& name)
{
    // The length test keeps "10" from matching as 1; "3" gives '3' - '0' = 3, so the slots run
    // from 1 to 8.
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '8')
        return play->getBetMenuItem(name[0] - '0');
    if (name == "space" || name == "enter")
        return play->getPlayMenuItem();
    if (name == "b")
        return play->getBigMenuItem();
    if (name == "s")
        return play->getSmallMenuItem();
    if (name == "left")
        return play->getLeftMenuItem();
    if (name == "right")
        return play->getRightMenuItem();
    return nullptr;
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& KeyboardPlay::keys()
{
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"1", "bet on Bar"}, {"2", "bet on Seven"}, {"3", "bet on Star"}, {"4", "bet on Melon"},
        {"5", "bet on Bell"}, {"6", "bet on Pear"}, {"7", "bet on Orange"}, {"8", "bet on Apple"},
        {"space", "play, or collect a win"}, {"enter", "play, or collect a win"}, {"b", "gamble on big"},
        {"s", "gamble on small"}, {"left", "the left gamble arrow"}, {"right", "the right gamble arrow"},
    };
    return table;
}

std::string KeyboardPlay::help()
{
    return "  1 .. 8        bet on Bar, Seven, Star, Melon, Bell, Pear, Orange, Apple\n"
           "  Space         play, or collect a win\n"
           "  B, S          gamble on big, on small\n"
           "  Left, Right   the gamble arrows\n";
}

bool KeyboardPlay::isPlayKey(const std::string& name)
{
    const auto& table = keys();
    return std::any_of(table.begin(), table.end(), [&](const auto& key) { return key.first == name; });
}

bool KeyboardPlay::pointFor(const std::string& name, engine::Point& point)
{
    GameLayer* play = isPlayKey(name) ? runningPlayScreen() : nullptr;
    engine::Node* control = play ? controlFor(play, name) : nullptr;
    if (!control || !control->isVisible() || !control->getParent())
        return false;
    // The box is in the parent's coordinates, so the parent converts it: origin (100, 40) and size
    // 60 x 20 give (130, 50) before conversion. On false, point is left as it was.
    const engine::Rect box = control->boundingBox();
    point = control->getParent()->convertToWorldSpace(
        engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
    return true;
}
