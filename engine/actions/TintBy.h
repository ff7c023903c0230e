// TintBy: adds signed amounts to the target's colour channels over the duration
// (each channel stays within 0 to 255).
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

class TintBy : public ActionInterval {
public:
    /// Autoreleased.
    static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy(float duration, short r, short g, short b) : ActionInterval(duration), deltaRed(r), deltaGreen(g), deltaBlue(b) {}

    short deltaRed;
    short deltaGreen;
    short deltaBlue;
    Color3B startColor;
};

} // namespace engine
