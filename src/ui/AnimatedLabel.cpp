#include "ui/AnimatedLabel.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kCountInterval = 0.05f;
constexpr float kCurveSeconds = 2.0f;
// The last ten are ticked one per step, so the eye sees the final digits settle.
constexpr int kTickedTail = 10;

} // namespace

AnimatedLabel* AnimatedLabel::createWithFont(const std::string& fontFile, float fontSize)
{
    auto* label = new AnimatedLabel();
    engine::FontDefinition definition;
    definition.fontName = fontFile;
    definition.fontSize = fontSize;
    return engine::autoreleasedIfInitialized(label, label->initWithString("0", definition));
}

bool AnimatedLabel::isCounting() const
{
    return isScheduled(&AnimatedLabel::countStep);
}

void AnimatedLabel::setTargetCount(int target, bool animate)
{
    targetCount = target;
    countBase = target;
    countCoefficient = float(currentCount - target) * 0.25f;
    if (animate) {
        // The clock keeps running across a new target, so the number jumps to where the
        // curve stands now rather than starting the ease again.
        unschedule(&AnimatedLabel::countStep);
        if (currentCount < target) {
            schedule(&AnimatedLabel::countStep, kCountInterval);
            return;
        }
    }
    if (isCounting())
        finishCount();
    currentCount = target;
    showCurrent();
}

void AnimatedLabel::countStep(float dt)
{
    countElapsed += dt;
    if (targetCount - currentCount <= kTickedTail) {
        currentCount += 1;
    } else if (countElapsed < kCurveSeconds) {
        float fromEnd = countElapsed - kCurveSeconds;
        currentCount = int(fromEnd * fromEnd * countCoefficient + float(countBase));
    } else {
        currentCount = targetCount - kTickedTail;
    }
    currentCount = std::min(currentCount, targetCount);
    showCurrent();
    if (currentCount >= targetCount)
        finishCount();
}

void AnimatedLabel::showCurrent()
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", currentCount);
    setString(text);
}

void AnimatedLabel::finishCount()
{
    unschedule(&AnimatedLabel::countStep);
    countElapsed = 0;
}
