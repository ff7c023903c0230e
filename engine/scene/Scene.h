// Scene: the root of what the director shows, the size of the window. Screens are
// layers inside a scene.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    /// Autoreleased.
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
