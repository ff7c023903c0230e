// TintTo: changes the target's colour to a colour over the duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    /// Autoreleased.
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), endColor(color) {}

    Color3B endColor;
    Color3B startColor;
};

} // namespace engine
