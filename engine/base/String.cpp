/*
 * Makes autoreleased text objects and reads their text as numbers or a truth value. The number
 * readers parse the leading part and give 0 when there is none, so "0" and "abc" read alike.
 */
#include "engine/base/String.h"

#include <algorithm>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace engine {

String* String::create(const std::string& text)
{
    return autoreleased(new String(text));
}

String* String::create(std::string&& text)
{
    return autoreleased(new String(std::move(text)));
}

String* String::createWithFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    // Measuring uses up the copy, leaving the original arguments for the writing pass.
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        // One extra byte for the terminator: "abc" measures 3, is written into 4 and trimmed back
        // to 3.
        text.resize(static_cast<size_t>(size) + 1);
        std::vsnprintf(&text[0], text.size(), format, arguments);
        text.resize(static_cast<size_t>(size));
    }
    va_end(arguments);
    return create(text);
}

int String::intValue() const
{
    // Beyond the range of int the nearest end, not the low bits of a longer number.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float String::floatValue() const
{
    return std::strtof(text.c_str(), nullptr);
}

double String::doubleValue() const
{
    return std::strtod(text.c_str(), nullptr);
}

bool String::boolValue() const
{
    const char* value = text.c_str();
    // The whole text must match: "00" and " no" count as true.
    return !(text.empty() || text == "0" || strcasecmp(value, "false") == 0 ||
             strcasecmp(value, "no") == 0);
}

} // namespace engine
