// Show: Makes the target visible, once, when reached.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    /// Autoreleased.
    static Show* create();
    void update(float t) override;

private:
    Show() = default;
};

} // namespace engine
