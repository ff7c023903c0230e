// Integer: a int value object, for dictionaries, arrays and notifications.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Integer : public Ref {
public:
    /// Autoreleased.
    static Integer* create(int value);

    int getValue() const { return value; }
    void setValue(int newValue) { value = newValue; }

private:
    explicit Integer(int initial) : value(initial) {}

    int value;
};

} // namespace engine
