// The content scale factor: device pixels per design point of the art (1 on the 480 x 800
// layout). The director sets it; textures and sprite frames divide pixel sizes by it.
#pragma once

namespace engine {

/// 1 until set; values of 0 or less are refused (and asserted).
float getContentScaleFactor();
void setContentScaleFactor(float factor);

} // namespace engine
