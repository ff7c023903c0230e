/*
 * Collects numbered sprite frames into an animation and keeps it under a key made from the name.
 * Both public operations get that key from animationKey, so they address the same entry. The cache
 * is asked first, so frames loaded later do not change an animation already built until
 * unloadAnimation has removed it.
 */
#include "ui/AnimationUtil.h"

#include <vector>

#include "engine/base/String.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"

using engine::AnimationCache;

std::string AnimationUtil::animationKey(const std::string& name)
{
    return name + "_animationKey";
}

engine::Animation* AnimationUtil::createAnimationWithFameName(const std::string& name, float delay, bool twoDigits)
{
    const std::string key = animationKey(name);
    if (engine::Animation* cached = AnimationCache::getInstance()->getAnimation(key))
        return cached;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> found;
    for (int number = 1;; ++number) {
        engine::String* frameName =
            engine::String::createWithFormat(twoDigits ? "%s%02d.png" : "%s%d.png", name.c_str(), number);
        engine::SpriteFrame* frame = frames->getSpriteFrameByName(frameName->getString());
        // The first gap ends the run: with coin1, coin2 and coin4 loaded, only two frames are
        // used.
        if (!frame)
            break;
        found.push_back(frame);
    }
    // Leaving the cache untouched lets a later call succeed once the frames are loaded.
    if (found.empty())
        return nullptr;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(found, delay);
    AnimationCache::getInstance()->addAnimation(animation, key);
    return animation;
}

void AnimationUtil::unloadAnimation(const std::string& name)
{
    AnimationCache::getInstance()->removeAnimation(animationKey(name));
}
