// AnimationCache: animations by name, kept until removed.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"

namespace engine {

class AnimationCache {
public:
    static AnimationCache* getInstance();

    /// Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    /// Null when there is none.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations() { animations.clear(); }

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations;
};

} // namespace engine
