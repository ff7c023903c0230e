// AnimationUtil: frame animations made of numbered sprite frames ("coin1.png", "coin2.png"
// or "coin01.png", ...), built once and kept in the engine's animation cache.
#pragma once

#include <string>

namespace engine {
class Animation;
}

class AnimationUtil {
public:
    /// The frames name + 1, 2, ... + ".png" (two-digit numbers when twoDigits) up to the first
    /// missing one, delay seconds each. A cached animation is returned as it is (delay and
    /// digits of later calls are ignored). Null, and nothing cached, when frame 1 is missing.
    static engine::Animation* createAnimationWithFameName(const std::string& name, float delay, bool twoDigits);
    /// Forgets the cached animation of that name.
    static void unloadAnimation(const std::string& name);
    /// The animation cache's key for name: name + "_animationKey".
    static std::string animationKey(const std::string& name);

private:
    AnimationUtil() = delete;
};
