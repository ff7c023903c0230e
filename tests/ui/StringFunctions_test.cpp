/*
 * Pins down the edge cases of the UI's string functions: URL encoding and decoding, replacing
 * text, and cutting it by a whole separator or by any one of several delimiter characters. Each
 * case compares a result with a literal, and replace_all is also checked for changing its argument
 * in place. The last parameter of split and tokenize is the filler that stands in for an empty
 * piece.
 */
#include <gtest/gtest.h>

#include "ui/StringFunctions.h"

using Pieces = std::vector<std::string>;

TEST(StringFunctions, UrlEncodeEscapesOnlyHighBytesAndSpaces)
{
    EXPECT_EQ(UrlEncode("a b"), "a%20b");
    EXPECT_EQ(UrlEncode("k=v&x/y?"), "k=v&x/y?");
    EXPECT_EQ(UrlEncode("\xE4\xB8\xAD"), "%E4%B8%AD");
    EXPECT_EQ(UrlEncode(""), "");
}

TEST(StringFunctions, UrlDecodeKeepsEscapesOfSafeCharacters)
{
    const struct {
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"%41", "%41"},            // a letter stays encoded
        {"%30%40%2F%3d", "%30%40%2F%3d"},
        {"%7E", "~"},
        {"%7e%20%25", "~ %"},
        {"a+b", "a b"},
        {"%E4%B8%AD", "\xE4\xB8\xAD"},
        {"100%", "100%"},          // not followed by two hex digits
        {"%4", "%4"},
        {"%zz1", "%zz1"},
        {"%2B", "%2B"},            // the plus sign's escape stays, so it never turns into a space
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlDecode(c.encoded), c.decoded) << c.encoded;
}

TEST(StringFunctions, ReplaceAllSearchesReplacedTextAgain)
{
    std::string text = "aaab";
    // The first replacement leaves "aab", in which the search finds "aa" once more and ends at
    // "ab".
    EXPECT_EQ(replace_all(text, "aa", "a"), "ab");
    EXPECT_EQ(text, "ab");

    std::string distinct = "aaab";
    // The search goes on behind the inserted "a", so only the first pair shrinks and "ab" follows
    // unchanged.
    EXPECT_EQ(replace_all_distinct(distinct, "aa", "a"), "aab");

    std::string growing = "x.y.z";
    EXPECT_EQ(replace_all_distinct(growing, ".", ".."), "x..y..z");
}

TEST(StringFunctions, SplitFillsEmptyPieces)
{
    EXPECT_EQ(split("a//b", "/", ""), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("a/", "/", "f"), (Pieces{"a", "f"}));
    EXPECT_EQ(split("/a", "/", "f"), (Pieces{"f", "a"}));
    EXPECT_EQ(split("one::two", "::", ""), (Pieces{"one", "two"}));
    EXPECT_EQ(split("plain", "/", ""), (Pieces{"plain"}));
    // An empty text gives no pieces at all, not a single filler.
    EXPECT_TRUE(split("", "/", "f").empty());
    EXPECT_TRUE(split("a/b", "", "f").empty());
}

TEST(StringFunctions, TokenizeCutsAtAnyDelimiter)
{
    EXPECT_EQ(tokenize("a,,b;", ",;", true, "f"), (Pieces{"a", "b"}));
    EXPECT_EQ(tokenize("a,,b;", ",;", false, "f"), (Pieces{"a", "f", "b", "f"}));
    EXPECT_EQ(tokenize(";a", ",;", false, "f"), (Pieces{"f", "a"}));
    EXPECT_EQ(tokenize(",;", ",;", true, "f"), Pieces{});
    EXPECT_TRUE(tokenize("", ",", false, "f").empty());
    EXPECT_TRUE(tokenize("a,b", "", false, "f").empty());
}
