// StringUtil: the toolkit's string helpers on engine string objects.
#pragma once

#include <string>

namespace engine {
class Array;
class String;
}

class StringUtil {
public:
    static StringUtil* sharedStrUtil();
    static void purgeSharedStrUtil();

    /// Autoreleased array of autoreleased string objects: the pieces between
    /// one-character separators. A leading or doubled separator, or a longer separator,
    /// ends the splitting and the rest of the text becomes the last piece.
    engine::Array* split(const std::string& text, const std::string& separator) const;
    /// Autoreleased string object of n ("%d").
    engine::String* transIntToStrObject(int n) const;
    std::string transIntToStr(int n) const;
    /// The leading integer of the text, 0 when there is none.
    int transCharToInt(const std::string& text) const;

private:
    StringUtil() = default;
};
