// Float: a float value object, for dictionaries, arrays and notifications.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Float : public Ref {
public:
    /// Autoreleased.
    static Float* create(float value);

    float getValue() const { return value; }
    void setValue(float newValue) { value = newValue; }

private:
    explicit Float(float initial) : value(initial) {}

    float value;
};

} // namespace engine
