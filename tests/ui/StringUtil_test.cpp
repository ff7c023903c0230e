/*
 * Checks splitting and number conversion of the shared StringUtil object, whose split returns an
 * engine array of engine strings. The texts helper unwraps such an array into a plain vector, so
 * that it can be compared with a literal list. Each test drains the shared autorelease pool only
 * after its last comparison, when no returned object is needed any more.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "ui/StringUtil.h"

namespace {

std::vector<std::string> texts(const engine::Array* array)
{
    std::vector<std::string> result;
    for (const auto& object : *array)
        result.push_back(engine::refCast<engine::String>(object.get())->getString());
    return result;
}

} // namespace

TEST(StringUtil, SplitsBetweenOneCharacterSeparators)
{
    StringUtil* util = StringUtil::sharedStrUtil();
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(texts(util->split("10,20,30", ",")), (Pieces{"10", "20", "30"}));
    // A separator at the very end adds no empty piece.
    EXPECT_EQ(texts(util->split("10,20,", ",")), (Pieces{"10", "20"}));
    EXPECT_EQ(texts(util->split("", ",")), Pieces{});
    // A doubled or leading separator ends the splitting; the rest is the last piece.
    EXPECT_EQ(texts(util->split("a,,b", ",")), (Pieces{"a", ",b"}));
    EXPECT_EQ(texts(util->split(",a,b", ",")), (Pieces{",a,b"}));
    EXPECT_EQ(texts(util->split("a::b", "::")), (Pieces{"a::b"}));
    engine::AutoreleasePool::getInstance()->drain();
}

TEST(StringUtil, ConvertsBetweenIntegersAndText)
{
    StringUtil* util = StringUtil::sharedStrUtil();
    EXPECT_EQ(util->transIntToStrObject(-42)->getString(), "-42");
    EXPECT_EQ(util->transIntToStr(1361), "1361");
    EXPECT_EQ(util->transCharToInt("120coins"), 120);
    EXPECT_EQ(util->transCharToInt("coins"), 0);
    EXPECT_EQ(util->transCharToInt("-7"), -7);
    // A number beyond the int range stops at the largest 32-bit value instead of wrapping.
    EXPECT_EQ(util->transCharToInt("99999999999"), 2147483647);
    engine::AutoreleasePool::getInstance()->drain();
}
