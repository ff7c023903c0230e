// The main menu's pictures for the 480 x 800 layout, and its mock-up.
#pragma once

#include "Art.h"
#include "Canvas.h"

namespace assetgen {

Canvas mainMenuBackground();

} // namespace assetgen
