// String: an immutable-by-convention text value object (UTF-8 bytes).
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class String : public Ref {
public:
    /// Autoreleased.
    static String* create(const std::string& text);
    /// Autoreleased; takes the text over instead of copying it.
    static String* create(std::string&& text);
    /// Autoreleased; printf-style format.
    static String* createWithFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;

    const std::string& getString() const { return text; }
    const char* getCString() const { return text.c_str(); }
    size_t length() const { return text.size(); }
    bool isEqual(const String* other) const { return other && other->text == text; }

    /// Leading integer of the text (after spaces and a sign); 0 when there is none, the
    /// nearest end of the range of int when it lies beyond.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    /// False for "", "0", "false" and "no" (any case), true otherwise.
    bool boolValue() const;

    void setString(const std::string& value) { text = value; }

private:
    explicit String(std::string value) : text(std::move(value)) {}

    std::string text;
};

} // namespace engine
