// JavaSignature: a JNI method descriptor taken apart into the kinds of its arguments and
// result, limited to the types the bridge speaks (void, boolean, int, float, double,
// String and String[]).
#pragma once

#include <string>
#include <vector>

#include "engine/jni/JavaMethod.h"

namespace engine {

class JavaSignature {
public:
    /// In the order of JavaValue's alternatives, so a value's index() is its kind.
    enum class Kind { Void, Boolean, Int, Float, Double, String, StringArray };

    /// isValid() is false for malformed descriptors and for types outside the list above.
    static JavaSignature parse(const std::string& descriptor);

    bool isValid() const { return valid; }
    const std::vector<Kind>& getArgumentKinds() const { return argumentKinds; }
    Kind getResultKind() const { return resultKind; }

    /// True when the values match the argument kinds one for one.
    bool acceptsArguments(const std::vector<JavaValue>& arguments) const;
    /// True when value is of the result kind (a void result accepts only "no value").
    bool acceptsResult(const JavaValue& value) const;

    static Kind kindOf(const JavaValue& value) { return static_cast<Kind>(value.index()); }
    static const char* kindName(Kind kind);

private:
    JavaSignature() = default;

    bool valid = false;
    std::vector<Kind> argumentKinds;
    Kind resultKind = Kind::Void;
};

} // namespace engine
