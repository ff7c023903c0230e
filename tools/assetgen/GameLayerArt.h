// The play screen's pictures, drawn for the 480 x 800 layout: the cabinet with the ring of
// 24 squares and the LED windows, the logo, the buttons, the lights and the win banners.
// The pieces are also used by the mock-ups.
#pragma once

#include "Art.h"
#include "Canvas.h"
#include "Paint.h"

namespace assetgen {

/// The LED type of the displays (the same font the game ships as "Font/font_led.ttf").
TextStyle ledStyle(double size, const Color& color);
/// Ring geometry of the layout: centre of position p (0..23) in y-up design points.
void ringCentre(int p, double& x, double& y);

Canvas playBackground();
Canvas logoPanel();
Canvas logoShine(int size);
Canvas gameLogo(const ArtContext& art, bool chinese, double width);
Canvas numberDisplay();
Canvas symbolBorder();
Canvas betButton(int slot, bool pressed);
Canvas roundLabelButton(const std::string& text, const Color& base, int diameter, bool pressed);
Canvas arrowButton(bool left, bool pressed);
Canvas iconButton(const std::string& icon, const Color& base, int size, bool pressed);
Canvas videoButton(bool pressed);
Canvas videoText(const ArtContext& art, bool chinese, bool pressed);
Canvas videoBadge();
Canvas tutorialArrow();
Canvas winBanner(const std::string& word, bool chinese, const Color& top, const Color& bottom);

} // namespace assetgen
