// Bool: a bool value object, for dictionaries, arrays and notifications.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Bool : public Ref {
public:
    /// Autoreleased.
    static Bool* create(bool value);

    bool getValue() const { return value; }
    void setValue(bool newValue) { value = newValue; }

private:
    explicit Bool(bool initial) : value(initial) {}

    bool value;
};

} // namespace engine
