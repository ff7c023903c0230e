/*
 * Builds autoreleased animations that keep their frames in the order given; both list factories
 * pass each entry through addSpriteFrame, whose null check is the single filter, so skipped
 * entries also shorten the duration.
 */
#include "engine/render/Animation.h"

#include "engine/base/Array.h"

namespace engine {

Animation* Animation::create()
{
    return autoreleased(new Animation());
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->delayPerUnit = delayPerUnit;
    animation->loops = loops;
    return animation;
}

Animation* Animation::createWithSpriteFrames(const Array* frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    // A null array gives an animation without frames, not a null result.
    if (frames) {
        for (const RefPtr<Ref>& object : *frames)
            animation->addSpriteFrame(refCast<SpriteFrame>(object.get()));
    }
    animation->delayPerUnit = delayPerUnit;
    animation->loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        frames.emplace_back(frame);
}

} // namespace engine
