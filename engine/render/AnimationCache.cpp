/*
 * Keeps animations by name in one process-wide map whose entries hold a reference, so an animation
 * lives at least until its name is replaced or removed.
 */
#include "engine/render/AnimationCache.h"

namespace engine {

AnimationCache* AnimationCache::getInstance()
{
    static AnimationCache cache;
    return &cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // A null animation leaves an existing entry in place.
    if (animation)
        animations[name].reset(animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto found = animations.find(name);
    return found == animations.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name)
{
    animations.erase(name);
}

} // namespace engine
