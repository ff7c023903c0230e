#include "engine/jni/TextEncoding.h"

#include <gtest/gtest.h>

using engine::utf16ToUtf8;
using engine::utf8ToUtf16;

TEST(TextEncoding, RoundTripsEveryPlane)
{
    // ASCII, Chinese (3-byte), an emoji outside the BMP (a surrogate pair in UTF-16), and NUL.
    const std::string texts[] = {"Jubilora", "\xe6\x81\xad\xe5\x96\x9c", "\xf0\x9f\x8d\x8e apple",
        std::string("a\0b", 3), ""};
    for (const std::string& text : texts)
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    EXPECT_EQ(utf8ToUtf16("\xf0\x9f\x8d\x8e"), std::u16string(u"\xD83C\xDF4E"));
    // The last code point there is, whose low surrogate is the last one too.
    EXPECT_EQ(utf8ToUtf16("\xf4\x8f\xbf\xbf"), std::u16string(u"\xDBFF\xDFFF"));
    EXPECT_EQ(utf16ToUtf8(u"\xDBFF\xDFFF"), "\xf4\x8f\xbf\xbf");
}

TEST(TextEncoding, ReplacesInvalidInputInsteadOfPassingItOn)
{
    const std::u16string replacement(1, u'\xFFFD');
    EXPECT_EQ(utf8ToUtf16("\xff"), replacement);
    EXPECT_EQ(utf8ToUtf16("\xc0\xaf"), replacement + replacement);  // overlong '/'
    EXPECT_EQ(utf8ToUtf16("\xe0\x80\xaf"), replacement);             // overlong '/' in three bytes
    EXPECT_EQ(utf8ToUtf16("\xf0\x80\x80\xaf"), replacement);         // and in four
    EXPECT_EQ(utf8ToUtf16("\xed\xa0\x80"), replacement);             // encoded surrogate
    EXPECT_EQ(utf8ToUtf16("ab\xe6\x81"), u"ab" + replacement);       // cut short
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, u'\xD800') + u"x"), "\xef\xbf\xbdx");  // lone surrogate
}
