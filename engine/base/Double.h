// Double: a double value object, for dictionaries, arrays and notifications.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Double : public Ref {
public:
    /// Autoreleased.
    static Double* create(double value);

    double getValue() const { return value; }
    void setValue(double newValue) { value = newValue; }

private:
    explicit Double(double initial) : value(initial) {}

    double value;
};

} // namespace engine
