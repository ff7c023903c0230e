// Hide: Hides the target, once, when reached.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    /// Autoreleased.
    static Hide* create();
    void update(float t) override;

private:
    Hide() = default;
};

} // namespace engine
