// FadeTo: changes the target's opacity to a value over the duration.
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    /// Autoreleased.
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), endOpacity(opacity) {}

private:
    uint8_t endOpacity;
    uint8_t startOpacity = 255;
};

} // namespace engine
