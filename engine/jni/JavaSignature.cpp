/*
 * Reads a method descriptor from left to right with one index that readType moves past each type,
 * then compares values with the kinds it collected. valid is set only after the whole text has
 * been consumed, so every early return yields a signature that accepts nothing.
 */
#include "engine/jni/JavaSignature.h"

namespace engine {

namespace {

constexpr const char* kStringType = "Ljava/lang/String;";
constexpr const char* kStringArrayType = "[Ljava/lang/String;";

bool startsWithAt(const std::string& text, size_t at, const char* prefix)
{
    // compare stops at the end of the text, so a tail shorter than the prefix is simply unequal.
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

/// Reads one type at position at; advances at past it. False for an unsupported type.
bool readType(const std::string& descriptor, size_t& at, JavaSignature::Kind& kind, bool allowVoid)
{
    using Kind = JavaSignature::Kind;
    if (at >= descriptor.size())
        return false;
    switch (descriptor[at]) {
    case 'V':
        kind = Kind::Void;
        ++at;
        // Void is accepted as a result but refused as an argument.
        return allowVoid;
    case 'Z': kind = Kind::Boolean; ++at; return true;
    case 'I': kind = Kind::Int; ++at; return true;
    case 'F': kind = Kind::Float; ++at; return true;
    case 'D': kind = Kind::Double; ++at; return true;
    default: break;
    }
    for (auto [text, textKind] : {std::pair{kStringType, Kind::String}, std::pair{kStringArrayType, Kind::StringArray}}) {
        if (startsWithAt(descriptor, at, text)) {
            kind = textKind;
            at += std::char_traits<char>::length(text);
            return true;
        }
    }
    return false;
}

} // namespace

JavaSignature JavaSignature::parse(const std::string& descriptor)
{
    JavaSignature signature;
    if (descriptor.empty() || descriptor[0] != '(')
        return signature;
    size_t at = 1;
    while (at < descriptor.size() && descriptor[at] != ')') {
        Kind kind;
        if (!readType(descriptor, at, kind, false))
            return signature;
        signature.argumentKinds.push_back(kind);
    }
    if (at >= descriptor.size())
        return signature;
    ++at;
    // Nothing may follow the result type. In "(ILjava/lang/String;)Z" the index goes 1, 2, 20 at
    // the bracket, 21, then 22, which is the size.
    if (!readType(descriptor, at, signature.resultKind, true) || at != descriptor.size())
        return signature;
    signature.valid = true;
    return signature;
}

bool JavaSignature::acceptsArguments(const std::vector<JavaValue>& arguments) const
{
    if (!valid || arguments.size() != argumentKinds.size())
        return false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Kinds must be equal, with no conversion: an int for an F argument is refused.
        if (kindOf(arguments[i]) != argumentKinds[i])
            return false;
    }
    return true;
}

bool JavaSignature::acceptsResult(const JavaValue& value) const
{
    return valid && kindOf(value) == resultKind;
}

const char* JavaSignature::kindName(Kind kind)
{
    // Indexed by Kind, so the names must stay in the order of that enum.
    constexpr const char* names[] = {"void", "boolean", "int", "float", "double", "String", "String[]"};
    return names[static_cast<int>(kind)];
}

} // namespace engine
