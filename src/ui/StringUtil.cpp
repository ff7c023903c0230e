/*
 * Cuts text into engine string objects and converts between integers and text, through one lazily
 * created instance that holds no data.
 */
#include "ui/StringUtil.h"

#include <climits>
#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/String.h"

namespace {
StringUtil* instance = nullptr;
}

StringUtil* StringUtil::sharedStrUtil()
{
    if (!instance)
        instance = new StringUtil();
    return instance;
}

void StringUtil::purgeSharedStrUtil()
{
    delete instance;
    instance = nullptr;
}

engine::Array* StringUtil::split(const std::string& text, const std::string& separator) const
{
    engine::Array* pieces = engine::Array::create();
    std::string rest = text;
    if (separator.size() == 1) {
        size_t found = rest.find(separator);
        // A separator at index 0 ends the loop: "a,,b" gives "a" and then ",b" as the last piece.
        while (found != std::string::npos && found > 0) {
            pieces->addObject(engine::String::create(rest.substr(0, found)));
            rest = rest.substr(found + 1);
            found = rest.find(separator);
        }
    }
    // Text ending in a separator leaves nothing over, so "a," gives one piece.
    if (!rest.empty())
        pieces->addObject(engine::String::create(rest));
    return pieces;
}

engine::String* StringUtil::transIntToStrObject(int n) const
{
    return engine::String::createWithFormat("%d", n);
}

std::string StringUtil::transIntToStr(int n) const
{
    return std::to_string(n);
}

int StringUtil::transCharToInt(const std::string& text) const
{
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, "3000000000" fits it but not an int, and is cut to INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
