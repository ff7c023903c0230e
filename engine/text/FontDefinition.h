// FontDefinition: how a text label is to be drawn: font, size, box, alignment, colour and
// an optional drop shadow. Sizes are in points (the content scale turns them into pixels).
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

struct FontDefinition {
    /// "Arial" (or any name that is not a file among the assets) is the system font;
    /// otherwise a TTF file found through the search paths, such as "Font/font_led.ttf".
    std::string fontName = "Arial";
    float fontSize = 12;
    /// The box: a width above 0 wraps lines to it; a height above 0 fixes the height
    /// (text beyond it is cut). Zero on an axis fits the text.
    Size dimensions;
    TextAlignment alignment = TextAlignment::Center;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
    Color3B fillColor = Color3B::white();
    bool shadowEnabled = false;
    /// Points, y up (a shadow below and right is (2, -2)).
    Size shadowOffset;
    float shadowOpacity = 0.5f;
};

} // namespace engine
