// Animation: sprite frames shown one after another, delayPerUnit seconds each. The
// animate action of the scene graph plays it; this holds the data only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Array;

class Animation : public Ref {
public:
    /// Autoreleased, no frames.
    static Animation* create();
    /// Autoreleased; null entries are skipped. loops 0 means forever for the player.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    /// The same from an array of SpriteFrame objects (other objects are skipped).
    static Animation* createWithSpriteFrames(const Array* frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames; }
    float getDelayPerUnit() const { return delayPerUnit; }
    void setDelayPerUnit(float seconds) { delayPerUnit = seconds; }
    /// Seconds for one loop: frames x delay.
    float getDuration() const { return delayPerUnit * float(frames.size()); }
    unsigned getLoops() const { return loops; }
    void setLoops(unsigned count) { loops = count; }
    /// Whether the sprite shows its original frame again when the animation ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame = restore; }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames;
    float delayPerUnit = 0;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
};

} // namespace engine
