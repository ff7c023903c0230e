// JPEG output for the one picture the game loads as a JPEG ("Splash.jpg").
#pragma once

#include "Canvas.h"

#include <string>

namespace assetgen {

bool saveJpeg(const Canvas& picture, const std::string& path, int quality);

} // namespace assetgen
