/*
 * Checks the JSON reader and writer behind one QVJSON object: the trees they build, the text they
 * write, and the errors they leave. A failed call returns null and fills an error trace, in which
 * the innermost failure comes first and each enclosing level adds its own entry; the overloads
 * with an error pointer report the last one. The fixture's helpers flatten that trace into pairs
 * of code and message. Each call starts a new trace, so it has to be read before the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "formats/QVError.h"
#include "formats/QVJSON.h"
#include "formats/QVNull.h"
#include "formats/QVNumber.h"

using namespace engine;
using namespace quenvale;

namespace {

class QVJSONTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->drain(); }

    // Copies the trace into plain pairs that can be compared as a whole. No trace counts as an
    // empty list, and the domain of each entry is checked on the way.
    std::vector<std::pair<int, std::string>> trail(QVJsonBase* json)
    {
        std::vector<std::pair<int, std::string>> messages;
        if (!json->errorTrace())
            return messages;
        for (const auto& entry : *json->errorTrace()) {
            auto* error = refCast<QVError>(entry.get());
            EXPECT_EQ(error->getDomain(), "QVJsonErrorDomain");
            messages.emplace_back(error->getCode(), error->localizedDescription()->getString());
        }
        return messages;
    }

    // Finds the pair anywhere in the trace; tests that care about the order compare the whole
    // trail instead.
    bool trailHas(QVJsonBase* json, int code, const std::string& message)
    {
        for (const auto& entry : trail(json)) {
            if (entry.first == code && entry.second == message)
                return true;
        }
        return false;
    }

    Array* parseArray(const std::string& text)
    {
        // The cast gives null both for a failed parse and for a tree that is not an array, so one
        // check covers the two.
        auto* array = refCast<Array>(json->objectWithString(text));
        EXPECT_NE(array, nullptr) << text;
        return array;
    }

    QVNumber* numberAt(Array* array, size_t index)
    {
        return refCast<QVNumber>(array->objectAtIndex(index));
    }

    // A refused write becomes "<null>", so a comparison fails with readable output instead of
    // following a null pointer.
    std::string write(Ref* object)
    {
        String* text = json->stringWithObject(object);
        return text ? text->getString() : "<null>";
    }

    // GoogleTest builds a new fixture for each test, so a depth limit or a readable layout set in
    // one test does not reach another. The pool is drained only in TearDown, after the last use.
    QVJSON* json = QVJSON::create();
};

struct FailureCase {
    const char* text;
    // Codes 1, 7 and 12 do not appear in the table below: they belong to refused writes, to
    // nesting and to a null text, which have their own checks further down.
    int code;
    const char* message;
};

// Each text fails, and the trail holds this message with its code.
const FailureCase kFailures[] = {
    {"[01]", 2, "Leading 0 disallowed in number"},
    {"[-]", 2, "No digits after initial minus"},
    {"[1.]", 2, "No digits after decimal point"},
    {"[1e+]", 2, "No digits after exponent"},
    {"[+1]", 2, "Leading + disallowed in number"},
    {"[tru]", 3, "Expected 'true'"},
    {"[fals", 3, "Expected 'false'"},
    {"[nil]", 3, "Expected 'null'"},
    {"{1:2}", 3, "Object key string expected"},
    {"{\"a\" 1}", 3, "Expected ':' separating key and value"},
    {"{\"a\":}", 3, "Object value expected for key: a"},
    {"[?]", 3, "Unrecognised leading character"},
    {"[1,?]", 3, "Expected value while parsing array"},
    {"42", 4, "Valid fragment, but not JSON"},
    {"\"text\"", 4, "Valid fragment, but not JSON"},
    {"[\"a\x01\"]", 5, "Unescaped control character '0x1'"},
    {"[\"abc", 5, "Unescaped control character '0x0'"},
    {"[\"long plain run then \x1f\"]", 5, "Unescaped control character '0x1f'"},
    {"[\"\\u12G4\"]", 6, "Missing hex digit in quad"},
    {"[\"\\u12\"]", 6, "Missing hex quad"},
    {"[\"\\ud800x\"]", 6, "Missing low character in surrogate pair"},
    {"[\"\\ud800\\u00\"]", 6, "Missing low character in surrogate pair"},
    {"[\"\\ud800\\u0041\"]", 6, "Invalid low surrogate char"},
    {"[\"\\udc00\"]", 6, "Invalid high character in surrogate pair"},
    {"[\"\\u", 6, "Broken unicode character"},
    {"[\"\\x\"]", 8, "Illegal escape sequence '0x78'"},
    {"{\"a\":1, }", 9, "Trailing comma disallowed in object"},
    {"[1,\n]", 9, "Trailing comma disallowed in array"},
    {"{}x", 10, "Garbage after JSON"},
    {"[] []", 10, "Garbage after JSON"},
    {"", 11, "Unexpected end of string"},
    {"[\"\\n", 11, "Unexpected EOF while parsing string"},
    {"{\"a\":1", 11, "End of input while parsing object"},
    {"[1", 11, "End of input while parsing array"},
};

} // namespace

TEST_F(QVJSONTest, EveryParseFailureLeavesItsMessage)
{
    for (const FailureCase& failure : kFailures) {
        EXPECT_EQ(json->objectWithString(std::string(failure.text)), nullptr) << failure.text;
        EXPECT_TRUE(trailHas(json, failure.code, failure.message)) << failure.text;
    }
    // The text ends at a zero byte even when more follows it.
    EXPECT_EQ(json->objectWithString(std::string("[\"long plain run\0\"]", 20)), nullptr);
    // The explicit length carries the string past its zero byte. The reader stops there and
    // reports the zero as a control character, just as it does for a string that is never closed,
    // such as ["abc.
    EXPECT_TRUE(trailHas(json, 5, "Unescaped control character '0x0'"));
    // The cast picks the overload for a String pointer, since a std::string is accepted too.
    EXPECT_EQ(json->objectWithString(static_cast<const String*>(nullptr)), nullptr);
    // Comparing the whole trail also shows that nothing is left over from the earlier failures.
    EXPECT_EQ(trail(json), (std::vector<std::pair<int, std::string>>{{12, "Json string is NULL"}}));
}

TEST_F(QVJSONTest, ABrokenKeyIsTheReportedError)
{
    // The facade reports the last error of the trail: for a key that is a broken string
    // that is what broke it, not a guess at the structure.
    const FailureCase brokenKeys[] = {
        {"{\"a\x01\":1}", 5, "Unescaped control character '0x1'"},
        {"{\"k\\q\":1}", 8, "Illegal escape sequence '0x71'"},
        {"{\"k\\u00\":1}", 6, "Broken unicode character"},
        {"{\"k\\", 11, "Unexpected EOF while parsing string"},
        {"{1:2}", 3, "Object key string expected"},
    };
    for (const FailureCase& failure : brokenKeys) {
        // Reset to null in each round, so an error left by the previous text cannot pass for this
        // one.
        QVError* error = nullptr;
        EXPECT_EQ(json->objectWithString(String::create(failure.text), &error), nullptr) << failure.text;
        ASSERT_NE(error, nullptr) << failure.text;
        EXPECT_EQ(error->getCode(), failure.code) << failure.text;
        EXPECT_EQ(error->localizedDescription()->getString(), failure.message) << failure.text;
    }
}

TEST_F(QVJSONTest, TextEndingInAnEscapeIsAnEndOfInput)
{
    // Cut off at the backslash or right after the escape letter: the end of the text,
    // not an escape made of the terminating zero.
    for (const char* text : {"[\"\\", "[\"abc\\", "[\"\\t"}) {
        EXPECT_EQ(json->objectWithString(std::string(text)), nullptr) << text;
        // A cut after plain characters, as in ["abc, gives code 5 with '0x0' instead; code 11 is
        // for a cut at a backslash or right after a one-letter escape.
        EXPECT_TRUE(trailHas(json, 11, "Unexpected EOF while parsing string")) << text;
        EXPECT_FALSE(trailHas(json, 8, "Illegal escape sequence '0x0'")) << text;
    }
}

TEST_F(QVJSONTest, MessagesKeepKeysWithZeroBytesWhole)
{
    const std::string key("a\0b", 3);
    // The zero is written as an escape, so the text itself holds no zero byte and is not cut short
    // there.
    EXPECT_EQ(json->objectWithString(std::string("{\"a\\u0000b\":}")), nullptr);
    EXPECT_TRUE(trailHas(json, 3, "Object value expected for key: " + key));

    Dictionary* object = Dictionary::create();
    // The engine's Integer is a value the writer does not accept, which brings the key into the
    // message.
    object->setObject(Integer::create(1), key);
    EXPECT_EQ(json->stringWithObject(object), nullptr);
    EXPECT_TRUE(trailHas(json, 1, "Unsupported value for key " + key + " in object"));
}

TEST_F(QVJSONTest, InnerFailuresComeFirstInTheTrail)
{
    EXPECT_EQ(json->objectWithString(std::string("{\"k\":[\"\\u12G4\"]}")), nullptr);
    // The failure travels outwards: the hex digit, the quad and the escape give the three entries
    // with code 6, then the array and finally the object each report the value they could not get.
    std::vector<std::pair<int, std::string>> expected = {
        {6, "Missing hex digit in quad"},
        {6, "Missing hex quad"},
        {6, "Broken unicode character"},
        {3, "Expected value while parsing array"},
        {3, "Object value expected for key: k"},
    };
    EXPECT_EQ(trail(json), expected);

    // The caller's error is the last entry of the trail, here the trailing comma.
    QVError* error = nullptr;
    EXPECT_EQ(json->objectWithString(String::create("[1,]"), &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->getCode(), 9);
    EXPECT_EQ(error->localizedDescription()->getString(), "Trailing comma disallowed in array");

    // Success leaves the caller's error pointer alone.
    QVError* untouched = QVError::create();
    // A second pointer to the same error, so that any write through &kept shows up in the
    // comparison.
    QVError* kept = untouched;
    EXPECT_NE(json->objectWithString(String::create("[]"), &kept), nullptr);
    EXPECT_EQ(kept, untouched);
}

TEST_F(QVJSONTest, NumbersKeepTheKindOfTheirText)
{
    // Whole numbers are Int, or Int64 past 2147483647, and -0 stays an Int. An exponent makes 1e3
    // a Double although its value is whole. 2.5, which a float holds exactly, comes back as Float,
    // while 0.7, which it cannot hold exactly, is a Double.
    Array* array = parseArray("[1, 2.5, -0, 1e3, 3000000000, 0.7, true, false, null]");
    ASSERT_EQ(array->count(), 9u);
    const QVNumberType types[] = {QVNumberTypeInt,    QVNumberTypeFloat, QVNumberTypeInt,
                                  QVNumberTypeDouble, QVNumberTypeInt64, QVNumberTypeDouble,
                                  QVNumberTypeBool,   QVNumberTypeBool};
    // Stops at eight because the ninth item is null, which is a QVNull and not a number.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(numberAt(array, i)->valueType(), types[i]) << i;
    EXPECT_EQ(numberAt(array, 3)->intValue(), 1000);
    EXPECT_EQ(numberAt(array, 4)->int64Value(), 3000000000LL);
    EXPECT_TRUE(numberAt(array, 6)->boolValue());
    EXPECT_FALSE(numberAt(array, 7)->boolValue());
    EXPECT_NE(refCast<QVNull>(array->objectAtIndex(8)), nullptr);
}

TEST_F(QVJSONTest, StructureIsForgiving)
{
    // Vertical tab and form feed count as white space, and the comma between values may be
    // missing.
    Array* array = parseArray(" \t\n\v\f\r[1 2]\r\n");
    ASSERT_EQ(array->count(), 2u);
    EXPECT_EQ(numberAt(array, 1)->intValue(), 2);

    auto* object = refCast<Dictionary>(
        json->objectWithString(std::string("{\"a\":1 \"b\":{\"c\":[]}, \"a\":3}")));
    ASSERT_NE(object, nullptr);
    // The second "a" replaces the value of the first but keeps its place: two entries, "a" still
    // in front, now with the value 3.
    EXPECT_EQ(object->count(), 2u);
    EXPECT_EQ(refCast<QVNumber>(object->objectForKey("a"))->intValue(), 3);
    EXPECT_EQ(object->begin()->textKey, "a");
    auto* inner = refCast<Dictionary>(object->objectForKey("b"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(refCast<Array>(inner->objectForKey("c"))->count(), 0u);
}

TEST_F(QVJSONTest, StringEscapesBecomeUtf8)
{
    Array* array = parseArray(
        "[\"\\u00e9\", \"\\ud83c\\udf4e\", \"\\\"\\\\\\/\\b\\f\\n\\r\\t\", \"caf\xc3\xa9\", "
        "\"\\uDBFF\\uDFFF\", \"\\u0000z\", \"a long run before\\tand \\\"quoted\\\" text\"]");
    ASSERT_EQ(array->count(), 7u);
    // Returns the bytes as they are, so embedded zeros take part in the comparison.
    auto text = [&](size_t i) { return refCast<String>(array->objectAtIndex(i))->getString(); };
    EXPECT_EQ(text(0), "\xc3\xa9");
    // The pair D83C DF4E is one code point: 0x10000 + (0x3C << 10) + 0x34E = 0x1F34E, which takes
    // four bytes.
    EXPECT_EQ(text(1), "\xf0\x9f\x8d\x8e");
    EXPECT_EQ(text(2), "\"\\/\b\f\n\r\t");
    EXPECT_EQ(text(3), "caf\xc3\xa9");
    // The highest surrogate pair gives U+10FFFF, the last code point of Unicode.
    EXPECT_EQ(text(4), "\xf4\x8f\xbf\xbf");
    // The explicit length is needed, as the literal would otherwise end at its zero byte.
    EXPECT_EQ(text(5), std::string("\0z", 2));
    EXPECT_EQ(text(6), "a long run before\tand \"quoted\" text");
}

// Plain runs are read many bytes at a time: an escape, a closing quote or a control byte
// is found wherever it falls in the run, and bytes above 0x7F (UTF-8) are plain text, as
// keys and as values.
TEST_F(QVJSONTest, StopsAtTheFirstSpecialByteWhereverItFalls)
{
    const std::string utf8Run = "\xe6\xb0\xb4\xe6\x9e\x9c\xc3\xa9\xf0\x9f\x8d\x8e";
    // Offsets 0 to 39 reach every position within a block of 32 bytes, and some beyond it.
    for (size_t at = 0; at < 40; ++at) {
        std::string before;
        // Every fifth byte lies above 0x7F. It is picked singly from the run of 12 bytes, so it
        // does not form a whole character: at i = 4 the index is 16 % 12 = 4, the byte 0x9E. The
        // others are letters.
        for (size_t i = 0; i < at; ++i)
            before += (i % 5 == 4) ? utf8Run[(i * 4) % utf8Run.size()] : char('a' + i % 26);
        SCOPED_TRACE("special byte at " + std::to_string(at));
        // The run appears four times, so an escape and a closing quote are each met after exactly
        // this many plain bytes, in the key and in the value.
        auto* object = refCast<Dictionary>(json->objectWithString("{\"" + before + "\\n" + before + "\":\"" + before +
                                                                  "\\\"" + before + "\"}"));
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(object->count(), 1u);
        auto* value = refCast<String>(object->objectForKey(before + "\n" + before));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getString(), before + "\"" + before);
        // 0x1F is the last control character before the space, the upper edge of what must be
        // refused.
        EXPECT_EQ(json->objectWithString("[\"" + before + "\x1f\"]"), nullptr);
        EXPECT_TRUE(trailHas(json, 5, "Unescaped control character '0x1f'"));
    }
}

TEST_F(QVJSONTest, NestingStopsPastTheLimit)
{
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // The default limit is 512 levels, and a text that reaches it exactly is still read.
    EXPECT_NE(json->objectWithString(nested(512)), nullptr);
    EXPECT_EQ(json->objectWithString(nested(513)), nullptr);
    EXPECT_TRUE(trailHas(json, 7, "Nested too deep"));

    Array* deepest = Array::create();
    Array* outer = deepest;
    // Counts from 1 because the innermost array is already a level: 512 wrappers make 513 levels,
    // one too many.
    for (int i = 1; i < 513; ++i) {
        Array* wrapper = Array::create();
        wrapper->addObject(outer);
        outer = wrapper;
    }
    EXPECT_EQ(json->stringWithObject(outer), nullptr);
    EXPECT_TRUE(trailHas(json, 7, "Nested too deep"));
    // Zero lifts the limit that can be set, for reading and writing alike; 600 levels stay below
    // the hard limit tested next.
    json->setMaxDepth(0);
    EXPECT_NE(json->objectWithString(nested(600)), nullptr);
    EXPECT_NE(json->stringWithObject(outer), nullptr);
}

TEST_F(QVJSONTest, LiftedLimitStillStopsBeforeTheStackRunsOut)
{
    // Reading, writing and freeing a tree take stack in proportion to its depth, so a
    // hard limit holds whatever the setting.
    json->setMaxDepth(0);
    const unsigned deepest = QVJsonBase::kDeepestNesting;
    // Builds exactly as many objects as asked for; the 1 in the middle is a plain value and adds
    // no level.
    auto nestedObjects = [](size_t levels) {
        std::string text;
        for (size_t i = 0; i < levels; ++i)
            text += "{\"a\":";
        return text + "1" + std::string(levels, '}');
    };
    EXPECT_NE(json->objectWithString(nestedObjects(deepest)), nullptr);
    // One level too many shows where the limit lies; 100000 shows that the reader gives up on the
    // way down instead of following the whole text.
    for (size_t levels : {size_t{deepest} + 1, size_t{100000}}) {
        EXPECT_EQ(json->objectWithString(nestedObjects(levels)), nullptr) << levels;
        EXPECT_TRUE(trailHas(json, 7, "Nested too deep")) << levels;
    }
    EXPECT_EQ(json->objectWithString(std::string(100000, '[') + std::string(100000, ']')), nullptr);
    EXPECT_TRUE(trailHas(json, 7, "Nested too deep"));
    // A setting above the hard limit does not raise it.
    json->setMaxDepth(deepest * 4);
    EXPECT_EQ(json->objectWithString(nestedObjects(deepest + 1)), nullptr);

    Array* outer = Array::create();
    // Starts from one array and adds as many wrappers as the limit allows levels, so the tree is
    // one level too deep for the writer.
    for (unsigned i = 0; i < deepest; ++i) {
        Array* wrapper = Array::create();
        wrapper->addObject(outer);
        outer = wrapper;
    }
    json->setMaxDepth(0);
    EXPECT_EQ(json->stringWithObject(outer), nullptr);
    EXPECT_TRUE(trailHas(json, 7, "Nested too deep"));
}

// The keys come out in the order they were added, which here is not alphabetical.
TEST_F(QVJSONTest, WritesCompactTextInKeyOrder)
{
    Dictionary* object = Dictionary::create();
    // A double is written with six decimals even when it is whole, so this gives 2.000000 and not
    // 2.
    object->setObject(QVNumber::create(2.0), "a");
    object->setObject(QVNumber::create(static_cast<int32_t>(-5)), "int");
    object->setObject(QVNumber::create(5000000000LL), "big");
    object->setObject(QVNumber::create(0.25f), "float");
    object->setObject(QVNumber::create(true), "yes");
    object->setObject(QVNull::create(), "none");
    object->setObject(String::create("q\"\n\\/\x01\x1f\xc3\xa9"), "text");
    Array* list = Array::create();
    list->addObject(Dictionary::create());
    list->addObject(Array::create());
    object->setObject(list, "list");

    EXPECT_EQ(write(object),
              "{\"a\":2.000000,\"int\":-5,\"big\":5000000000,\"float\":0.250000,\"yes\":true,"
              "\"none\":null,\"text\":\"q\\\"\\n\\\\/\\u0001\\u001f\xc3\xa9\",\"list\":[{},[]]}");
}

TEST_F(QVJSONTest, HumanReadableIndentsByDepth)
{
    Dictionary* object = Dictionary::create();
    Array* list = Array::create();
    list->addObject(QVNumber::create(static_cast<int32_t>(1)));
    object->setObject(list, "list");
    object->setObject(Dictionary::create(), "empty");
    json->setHumanReadable(true);
    EXPECT_TRUE(json->humanReadable());
    // Each level indents by two spaces and the colon has a space on both sides, but an empty
    // container stays on one line as {}.
    EXPECT_EQ(write(object), "{\n  \"list\" : [\n    1\n  ],\n  \"empty\" : {}\n}");
}

TEST_F(QVJSONTest, WriterRefusesWhatJsonCannotHold)
{
    // The top of a JSON text must be a dictionary or an array here, so a lone String is refused,
    // just as the reader refuses "text".
    EXPECT_EQ(json->stringWithObject(String::create("top")), nullptr);
    EXPECT_EQ(trail(json), (std::vector<std::pair<int, std::string>>{{4, "Not valid type for JSON"}}));
    EXPECT_EQ(json->stringWithObject(nullptr), nullptr);

    Dictionary* object = Dictionary::create();
    // The writer takes QVNumber, not the engine's Integer. QVCoder::getEncodeDictionary makes that
    // conversion, so a tree of engine values has to go through it first.
    object->setObject(Integer::create(1), "count");
    QVError* error = nullptr;
    EXPECT_EQ(json->stringWithObject(object, &error), nullptr);
    // As with reading, the inner failure comes first and the top level adds the last entry, which
    // is the one the caller's error receives.
    std::vector<std::pair<int, std::string>> expected = {
        {1, "JSON serialisation not supported"},
        {1, "Unsupported value for key count in object"},
        {4, "Not valid type for JSON"},
    };
    EXPECT_EQ(trail(json), expected);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->getCode(), 4);

    Dictionary* numbered = Dictionary::create();
    // An integer key is refused rather than turned into text; that too is done by the coder's
    // encoding step.
    numbered->setObject(String::create("x"), 3);
    EXPECT_EQ(json->stringWithObject(numbered), nullptr);
    EXPECT_TRUE(trailHas(json, 1, "JSON object key must be string"));
}

TEST_F(QVJSONTest, NonFiniteNumbersAreWrittenAsNull)
{
    // JSON has no notation for NaN or infinity. The write succeeds with null in their place, so
    // reading the text back gives QVNull and not a number.
    Array* list = Array::create();
    list->addObject(QVNumber::create(std::nan("")));
    list->addObject(QVNumber::create(-HUGE_VAL));
    EXPECT_EQ(write(list), "[null,null]");
}

TEST_F(QVJSONTest, WrittenTextParsesBackToTheSameTree)
{
    const std::string text =
        "{\"user\":{\"CodingClass\":\"QVCoder\",\"CodingValue\":{\"CoinsCount\":1200,"
        "\"LastGetCoinTime\":1700000000.500000,\"Saved\":true}},\"list\":[\"a\\u0001\","
        "-7,123456789012,[],{},null],\"name\":\"\xe6\xb0\xb4\xe6\x9e\x9c\"}";
    Ref* tree = json->objectWithString(text);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(write(tree), text);
}
