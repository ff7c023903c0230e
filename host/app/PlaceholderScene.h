// PlaceholderScene: what the host shows when the game library has no application yet:
// the game's name and a line saying its screens are not built.
#pragma once

namespace engine {
class Scene;
}

class PlaceholderScene {
public:
    /// Autoreleased.
    static engine::Scene* create();
};
