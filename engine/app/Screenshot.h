// Screenshot: the current frame of a renderer written as a PNG.
#pragma once

#include <string>

namespace engine {

class Renderer;

class Screenshot {
public:
    /// The whole drawable, opaque. false and one log line when the renderer has no
    /// pixels or the file cannot be written.
    static bool saveToPng(Renderer& renderer, const std::string& path);
};

} // namespace engine
