// Particle effects as property lists in the common particle-designer layout, each with its
// texture picture next to it.
#pragma once

#include "Output.h"

namespace assetgen {

/// The six files of "Particles/" and the two the screens name directly
/// ("GameLayer/coin_rain.plist", "MainMenuLayer/coin_water.plist").
bool writeParticles(const Output& out);

} // namespace assetgen
