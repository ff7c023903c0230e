/*
 * Checks the coder that stores fields under text keys and turns object trees into plain
 * dictionaries, arrays, strings and numbers, and back. Encoding replaces a record with a small
 * marker dictionary; decoding turns that marker into a QVCoder, from which the caller fills a
 * record through initWithCoder. The tests cover typed reads with fallbacks, null input, conversion
 * of engine values, unsupported objects and nested records. Objects come from autoreleasing
 * factories and live until the fixture drains the pool.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"
#include "formats/QVCoding.h"
#include "formats/QVNull.h"
#include "formats/QVNumber.h"

using namespace engine;
using namespace quenvale;

namespace {

// A record with one field of each kind and an optional dictionary of child records.
class Sample : public QVCoding {
public:
    // The result is autoreleased: it lasts until the pool drains unless something retains it, as a
    // container does.
    static Sample* create(int coins, const std::string& name)
    {
        auto* sample = new Sample();
        sample->coins = coins;
        sample->name = name;
        sample->autorelease();
        return sample;
    }
    void encodeWithCoder(QVCoder* coder) override
    {
        coder->encodeIntForKey(coins, "Coins");
        coder->encodeStringForKey(name, "Name");
        // The pointer may be null; the coder then writes no entry, so a record without children
        // has no "Children" key.
        coder->encodeDictionaryForKey(children.get(), "Children");
    }
    // Restores the two plain fields; the nested records are read straight from the coder by the
    // test that needs them.
    void initWithCoder(QVCoder* coder) override
    {
        coins = coder->decodeIntForKey("Coins");
        // The empty String as fallback keeps the getString() call valid when the key is absent,
        // since the coder would otherwise give null.
        name = coder->decodeStringForKey("Name", String::create(""))->getString();
    }

    int coins = 0;
    std::string name;
    RefPtr<Dictionary> children;
};

// Derives from Ref alone, with no QVCoding, so the encoder has no plain form for it.
class Unsupported : public Ref {
public:
    static Unsupported* create()
    {
        auto* object = new Unsupported();
        object->autorelease();
        return object;
    }
};

class QVCoderTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->drain(); }
};

} // namespace

TEST_F(QVCoderTest, FieldsReadBackAsWrittenWithNumberConversions)
{
    QVCoder* coder = QVCoder::create();
    coder->encodeIntForKey(-7, "int");
    // Needs more than 32 bits, so a path through int would change it.
    coder->encodeInt64ForKey(5000000000LL, "int64");
    coder->encodeFloatForKey(2.5f, "float");
    // Near 1.7e9 neighbouring float values are 128 apart, so this reads back exactly only if it is
    // held as a double.
    coder->encodeDoubleForKey(1700000000.75, "double");
    coder->encodeBoolForKey(true, "bool");
    coder->encodeStringForKey(String::create("hello"), "string");

    EXPECT_EQ(coder->decodeIntForKey("int"), -7);
    EXPECT_EQ(coder->decodeInt64ForKey("int64"), 5000000000LL);
    EXPECT_EQ(coder->decodeFloatForKey("float"), 2.5f);
    EXPECT_EQ(coder->decodeDoubleForKey("double"), 1700000000.75);
    EXPECT_TRUE(coder->decodeBoolForKey("bool"));
    EXPECT_EQ(coder->decodeStringForKey("string")->getString(), "hello");
    // Between number kinds the number's own views answer.
    EXPECT_EQ(coder->decodeIntForKey("double"), 1700000000);
    EXPECT_EQ(coder->decodeDoubleForKey("int"), -7.0);
    // A bool answers as a number too: true reads as 1.
    EXPECT_EQ(coder->decodeIntForKey("bool"), 1);
}

TEST_F(QVCoderTest, MissingOrMistypedKeysGiveTheFallback)
{
    QVCoder* coder = QVCoder::create();
    coder->encodeStringForKey(String::create("42"), "text");
    coder->encodeIntForKey(3, "number");

    // Text is not parsed as a number: "42" read as an int gives the fallback, which is 0 unless
    // the caller passes one.
    EXPECT_EQ(coder->decodeIntForKey("text"), 0);
    EXPECT_EQ(coder->decodeIntForKey("text", 9), 9);
    EXPECT_EQ(coder->decodeInt64ForKey("absent", -1), -1);
    EXPECT_EQ(coder->decodeDoubleForKey("text", 0.5), 0.5);
    EXPECT_FALSE(coder->decodeBoolForKey("text"));
    // The rule holds the other way round: a number is not turned into text, and the result is null
    // because no fallback was given.
    EXPECT_EQ(coder->decodeStringForKey("number"), nullptr);
    String* fallback = String::create("fallback");
    // The comparison is by pointer: the very object passed as fallback comes back.
    EXPECT_EQ(coder->decodeStringForKey("absent", fallback), fallback);
    EXPECT_EQ(coder->decodeDictionaryForKey("number"), nullptr);
    EXPECT_EQ(coder->decodeArrayForKey("text"), nullptr);
    EXPECT_EQ(coder->decodeObjectForKey("number"), nullptr);
}

TEST_F(QVCoderTest, NullValuesLeaveExistingEntriesUntouched)
{
    QVCoder* coder = QVCoder::create();
    coder->encodeStringForKey(String::create("kept"), "name");
    // The cast names the String overload, as the method also accepts a std::string.
    coder->encodeStringForKey(static_cast<String*>(nullptr), "name");
    coder->encodeObjectForKey(nullptr, "name");
    coder->encodeArrayForKey(nullptr, "name");
    coder->encodeDictionaryForKey(nullptr, "name");
    EXPECT_EQ(coder->decodeStringForKey("name")->getString(), "kept");
    // One entry proves that the four null writes neither removed "name" nor added anything.
    EXPECT_EQ(coder->getEncodeDic()->count(), 1u);

    EXPECT_EQ(QVCoder::getEncodeDictionary(nullptr), nullptr);
    EXPECT_EQ(QVCoder::getEncodeArray(nullptr), nullptr);
    EXPECT_EQ(QVCoder::getDecodeDictionary(nullptr), nullptr);
    EXPECT_EQ(QVCoder::getObjectDictionary(nullptr), nullptr);
    // A null dictionary still gives a usable coder that starts empty.
    EXPECT_EQ(QVCoder::create(nullptr)->getEncodeDic()->count(), 0u);
}

TEST_F(QVCoderTest, EncodingMakesPlainValuesAndTextKeys)
{
    Dictionary* numbered = Dictionary::create();
    // The key is the integer 5; after encoding the same entry must be found under the text "5".
    numbered->setObject(String::create("five"), 5);
    Dictionary* source = Dictionary::create();
    source->setObject(numbered, "numbered");
    source->setObject(Integer::create(12), "integer");
    source->setObject(Float::create(0.25f), "float");
    source->setObject(Double::create(1.5e9), "double");
    source->setObject(Bool::create(true), "bool");
    // QVNull is a value of its own and is kept, unlike a null pointer, which writes nothing.
    source->setObject(QVNull::create(), "null");

    Dictionary* plain = QVCoder::getEncodeDictionary(source);

    auto* five = refCast<Dictionary>(plain->objectForKey("numbered"));
    ASSERT_NE(five, nullptr);
    // The conversion of keys reaches nested dictionaries, not just the outermost one.
    ASSERT_NE(refCast<String>(five->objectForKey("5")), nullptr);
    struct Expected {
        const char* key;
        QVNumberType type;
        double value;
    };
    // The engine's four number classes all become QVNumber, and the type tag records which kind
    // each one was. The values are exact in their own type (0.25 is a power of two), so comparing
    // them as doubles needs no tolerance.
    const Expected expected[] = {{"integer", QVNumberTypeInt, 12},
                                 {"float", QVNumberTypeFloat, 0.25},
                                 {"double", QVNumberTypeDouble, 1.5e9},
                                 {"bool", QVNumberTypeBool, 1}};
    for (const Expected& entry : expected) {
        auto* number = refCast<QVNumber>(plain->objectForKey(entry.key));
        ASSERT_NE(number, nullptr) << entry.key;
        EXPECT_EQ(number->valueType(), entry.type) << entry.key;
        EXPECT_EQ(number->doubleValue(), entry.value) << entry.key;
    }
    auto* flag = refCast<QVNumber>(plain->objectForKey("bool"));
    EXPECT_TRUE(flag->boolValue());
    EXPECT_EQ(flag->intValue(), 1);
    EXPECT_NE(refCast<QVNull>(plain->objectForKey("null")), nullptr);
}

TEST_F(QVCoderTest, UnsupportedValuesAreDroppedWithOneLineEach)
{
    // Must exist before the encoding call, since the dropped values are reported in the log.
    LogCapture capture;
    Array* list = Array::create();
    list->addObject(Integer::create(1));
    list->addObject(Unsupported::create());
    list->addObject(String::create("last"));
    Dictionary* source = Dictionary::create();
    source->setObject(Unsupported::create(), "odd");
    source->setObject(list, "list");

    Dictionary* plain = QVCoder::getEncodeDictionary(source);

    // "odd" is left out altogether, with no null in its place; "list" is the one entry that
    // remains.
    EXPECT_EQ(plain->count(), 1u);
    auto* encodedList = refCast<Array>(plain->objectForKey("list"));
    ASSERT_NE(encodedList, nullptr);
    // An array closes up over a dropped item: "last" was at index 2 and is now at index 1, so
    // positions in the plain array may differ from the source.
    ASSERT_EQ(encodedList->count(), 2u);
    EXPECT_EQ(refCast<String>(encodedList->objectAtIndex(1))->getString(), "last");
    // One line for the dictionary value and one for the array item; the text says "dictionary" in
    // both cases.
    EXPECT_EQ(capture.countContaining("QVCoder unsupport object found in dictionary"), 2u);
}

TEST_F(QVCoderTest, NestedRecordsComeBackAsCodersInTheSamePlace)
{
    // Two levels of records: the parent sits in the root dictionary and the child in the parent's
    // own dictionary, so encoding has to go through a record to reach the second one.
    Sample* parent = Sample::create(100, "parent");
    parent->children.reset(Dictionary::create());
    parent->children->setObject(Sample::create(7, "child"), "first");
    Dictionary* root = Dictionary::create();
    root->setObject(parent, "record");

    Dictionary* plain = QVCoder::getEncodeDictionary(root);
    auto* marker = refCast<Dictionary>(plain->objectForKey("record"));
    ASSERT_NE(marker, nullptr);
    // A record becomes a dictionary of two entries, the class name and the field values.
    // CodingClass comes first, and it names QVCoder rather than Sample.
    ASSERT_EQ(marker->count(), 2u);
    EXPECT_EQ(marker->begin()->textKey, "CodingClass");
    EXPECT_EQ(refCast<String>(marker->objectForKey("CodingClass"))->getString(), "QVCoder");

    Dictionary* decoded = QVCoder::getDecodeDictionary(plain);
    // Decoding does not create a Sample. The coder stands under the key the record had, and the
    // caller decides which type to fill from it.
    QVCoder* parentCoder = refCast<QVCoder>(decoded->objectForKey("record"));
    ASSERT_NE(parentCoder, nullptr);
    Dictionary* children = parentCoder->decodeDictionaryForKey("Children");
    ASSERT_NE(children, nullptr);
    // The child is a coder already, so markers nested inside another marker's values are decoded
    // as well.
    auto* childCoder = refCast<QVCoder>(children->objectForKey("first"));
    ASSERT_NE(childCoder, nullptr);

    // Starts with values other than the expected ones, so the checks pass only if initWithCoder
    // really read them.
    Sample* child = Sample::create(0, "");
    child->initWithCoder(childCoder);
    EXPECT_EQ(child->coins, 7);
    EXPECT_EQ(child->name, "child");
    EXPECT_EQ(parentCoder->decodeIntForKey("Coins"), 100);
}

TEST_F(QVCoderTest, OnlyTheQVCoderMarkerBecomesACoder)
{
    // Has the same shape as a marker but another class name, so it must stay a dictionary with
    // both of its keys.
    Dictionary* other = Dictionary::create();
    other->setObject(String::create("GameUser"), "CodingClass");
    other->setObject(Dictionary::create(), "CodingValue");
    Dictionary* marker = Dictionary::create();
    marker->setObject(String::create("QVCoder"), "CodingClass");
    marker->setObject(Dictionary::create(), "CodingValue");
    Array* list = Array::create();
    list->addObject(other);
    list->addObject(marker);

    Array* decoded = QVCoder::getDecodeArray(list);

    // Decoding keeps the order of the array, so index 0 is the foreign dictionary and index 1 the
    // marker.
    auto* plain = refCast<Dictionary>(decoded->objectAtIndex(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(refCast<String>(plain->objectForKey("CodingClass"))->getString(), "GameUser");
    EXPECT_NE(refCast<Dictionary>(plain->objectForKey("CodingValue")), nullptr);
    EXPECT_NE(refCast<QVCoder>(decoded->objectAtIndex(1)), nullptr);
}
