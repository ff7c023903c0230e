// AnimatedLabel: an LED-style number label that counts up to a new value, easing in over
// about two seconds to ten below it and then ticking the last ten one by one. It counts
// only upwards: any decrease is shown at once.
#pragma once

#include <string>

#include "engine/scene/LabelTTF.h"

class AnimatedLabel : public engine::LabelTTF {
public:
    /// Autoreleased, showing "0"; null when the label cannot be made.
    static AnimatedLabel* createWithFont(const std::string& fontFile, float fontSize);

    /// Counts to target when animate is set and target is above the shown number; shows it
    /// at once otherwise.
    void setTargetCount(int target, bool animate);
    int getTargetCount() const { return targetCount; }
    int getCurrentCount() const { return currentCount; }
    bool isCounting() const;

    /// One counting step of dt seconds (scheduled every 0.05 s while counting).
    void countStep(float dt);

private:
    AnimatedLabel() = default;

    void showCurrent();
    void finishCount();

    int currentCount = 0;
    int targetCount = 0;
    int countBase = 0;
    float countCoefficient = 0;
    float countElapsed = 0;
};
