// QVNumber: a JSON number or boolean, holding its value in every form at once together
// with the kind it was made from (which decides how the JSON writer prints it).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {
class String;
}

namespace quenvale {

enum QVNumberType : int32_t {
    QVNumberTypeBool = 0,
    QVNumberTypeInt = 1,
    QVNumberTypeFloat = 2,
    QVNumberTypeDouble = 3,
    QVNumberTypeInt64 = 4,
};

class QVNumber : public engine::Ref {
public:
    /// Autoreleased; an int 0.
    static QVNumber* create();
    /// Autoreleased. Integer views of a float or double are truncated towards zero
    /// (saturating at the type's range); the int view of a 64-bit value is its low 32 bits.
    static QVNumber* create(bool value);
    static QVNumber* create(int32_t value);
    static QVNumber* create(float value);
    static QVNumber* create(double value);
    static QVNumber* create(long long value);
    /// Autoreleased; reads number text ("12", "-0.5", "1e3", "true") the way the C
    /// library does, and picks the kind from its shape. Null gives an int 0.
    static QVNumber* create(const engine::String* text);
    /// Autoreleased; the same for text that is known to be a JSON number (the parser's
    /// case), which is read without the C library's locale-dependent routines.
    static QVNumber* createWithJsonNumber(const char* text, size_t length);

    void setValue(bool value);
    void setValue(int32_t value);
    void setValue(float value);
    void setValue(double value);
    void setValue(long long value);

    QVNumberType valueType() const { return type; }
    bool boolValue() const { return boolView; }
    int32_t intValue() const { return intView; }
    float floatValue() const { return floatView; }
    double doubleValue() const { return doubleView; }
    long long int64Value() const { return int64View; }

private:
    QVNumber() = default;
    void setFromText(const char* text);
    bool setFromJsonNumber(const char* text, size_t length);
    bool floatFromDouble(const char* text, const char* end);
    void setFromDecimalInteger(long long value, bool isZeroText);
    void chooseTextType(const char* text, size_t length);
    void setDecimalType(bool point, bool exponent);

    bool boolView = false;
    int32_t intView = 0;
    float floatView = 0.0f;
    double doubleView = 0.0;
    long long int64View = 0;
    QVNumberType type = QVNumberTypeInt;
};

} // namespace quenvale
