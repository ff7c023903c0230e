// The main menu's pictures for the 480 x 800 layout, and its mock-up.
#pragma once

#include "Art.h"
#include "Canvas.h"

namespace assetgen {

Canvas mainMenuBackground();
Canvas mainMenuMockup(const ArtContext& art, bool chinese);

} // namespace assetgen
