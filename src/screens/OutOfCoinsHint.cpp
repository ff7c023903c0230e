/*
 * Builds a text wrapped to a fixed width and lays a dark panel behind it, sized from the text's
 * measured extent. The node starts hidden, so whoever adds it decides when it shows.
 */
#include "screens/OutOfCoinsHint.h"

#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using L = ScreenLayout;

namespace {
const Color4B kPanelColour(10, 4, 24, 225);
const Color3B kTextColour(255, 236, 150);
} // namespace

OutOfCoinsHint* OutOfCoinsHint::create()
{
    auto* hint = new OutOfCoinsHint();
    return autoreleasedIfInitialized(hint, hint->init());
}

bool OutOfCoinsHint::init()
{
    if (!Node::init())
        return false;
    const float width = L::number(250, 330), padding = L::number(10, 14);
    LabelTTF* text =
        LabelTTF::create(L::text("OutOfCoins"), "Arial", L::number(19, 25), Size(width, 0), TextAlignment::Center);
    text->setColor(kTextColour);
    const Size size = text->getContentSize();
    LayerColor* panel = LayerColor::create(kPanelColour, size.width + 2 * padding, size.height + 2 * padding);
    // Centres the panel on the node's origin, like the text: a 250 x 60 text with padding 10 gives
    // a 270 x 80 panel placed at (-135, -40).
    panel->setPosition(Point(-size.width / 2 - padding, -size.height / 2 - padding));
    addChild(panel);
    text->setAnchorPoint(Point(0.5f, 0.5f));
    addChild(text, 1);
    label = text;
    setVisible(false);
    return true;
}

const std::string& OutOfCoinsHint::getText() const
{
    return label->getString();
}
