/*
 * Exercises reading and writing values in nested dictionaries through a path of keys held in one
 * string. Reads walk the path to an object, and the typed getters then convert what was found or
 * return the caller's default. Writes walk the same way but create the dictionaries that are
 * missing, and report whether the value was stored. The read tests share one small tree that is
 * rebuilt for each test, while several write tests start from an empty dictionary so that they can
 * count its entries.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "ui/DictionaryPath.h"

using namespace engine;

namespace {

class DictionaryPath : public ::testing::Test {
protected:
    // {"a": {"b": "42", "flag": true, "int": 7, "float": 2.75f, "double": -3.5,
    //        "one": "1", "zero": "0", "list": [], "inner": {"c": "deep"}},
    //  "text": "plain"}
    void SetUp() override
    {
        root = Dictionary::create();
        Dictionary* a = Dictionary::create();
        a->setObject(String::create("42"), "b");
        a->setObject(Bool::create(true), "flag");
        a->setObject(Integer::create(7), "int");
        a->setObject(Float::create(2.75f), "float");
        a->setObject(Double::create(-3.5), "double");
        a->setObject(String::create("1"), "one");
        a->setObject(String::create("0"), "zero");
        a->setObject(Array::create(), "list");
        Dictionary* inner = Dictionary::create();
        inner->setObject(String::create("deep"), "c");
        a->setObject(inner, "inner");
        root->setObject(a, "a");
        root->setObject(String::create("plain"), "text");
    }
    void TearDown() override { AutoreleasePool::getInstance()->drain(); }

    // Holds no reference of its own: the autorelease pool keeps the tree alive until `TearDown`
    // drains it, so a test must not drain the pool while it still uses `root`.
    Dictionary* root = nullptr;
};

} // namespace

TEST_F(DictionaryPath, FindsObjectsByDottedOrSlashedPaths)
{
    Ref* deep = objectAtPath(root, "a.inner.c", nullptr);
    ASSERT_NE(refCast<String>(deep), nullptr);
    EXPECT_EQ(refCast<String>(deep)->getString(), "deep");
    EXPECT_EQ(objectAtPath(root, "a/inner/c", nullptr), deep);
    // The dot is a separator here as well as the slash, so "/./" is three separators in a row and
    // not a sign for the current level.
    EXPECT_EQ(objectAtPath(root, "a//inner/./c", nullptr), deep); // empty segments are skipped
    EXPECT_EQ(objectAtPath(root, "a|inner|c", "|", nullptr), deep);
    // With an explicit separator a dot is part of the key.
    EXPECT_EQ(objectAtPath(root, "a.inner", "|", nullptr), nullptr);
}

TEST_F(DictionaryPath, MissingOrBlockedPathsGiveNullAndEmptyPathsTheDefault)
{
    // A default that differs from null, so each check can tell "not found" from "default
    // returned".
    Ref* fallback = String::create("fallback");
    EXPECT_EQ(objectAtPath(root, "a.missing", fallback), nullptr);
    EXPECT_EQ(objectAtPath(root, "text.b", fallback), nullptr); // text is not a dictionary
    EXPECT_EQ(objectAtPath(root, "a.b.c", fallback), nullptr);
    EXPECT_EQ(objectAtPath(root, "", fallback), nullptr);     // no segments at all
    // The default is returned only when the path does split into segments but all of them are
    // empty. A key that cannot be found gives null even though a default was passed.
    EXPECT_EQ(objectAtPath(root, "./", fallback), fallback);  // only empty segments
    // An empty separator turns off splitting, so "a.b" is looked up as one key of the root, which
    // has none by that name.
    EXPECT_EQ(objectAtPath(root, "a.b", "", fallback), nullptr);
}

TEST_F(DictionaryPath, TypedGettersConvertOrFallBack)
{
    EXPECT_EQ(intAtPath(root, "a.b", 7), 42);
    // `objectAtPath` reports a missing key as null, but the typed getters turn that into the
    // caller's default.
    EXPECT_EQ(intAtPath(root, "nothing.b", 7), 7);
    EXPECT_EQ(intAtPath(root, "a.flag", 7), 1);
    // The fraction is cut towards zero, so -3.5 gives -3 and not -4.
    EXPECT_EQ(intAtPath(root, "a.double", 0), -3);
    EXPECT_EQ(intAtPath(root, "a.list", 5), 5);

    // Converting a floating-point value outside the range of int is undefined in C++, so such
    // values have to be caught before the cast. Too large or too small values stop at the nearest
    // limit; NaN has no nearest limit and gives the default.
    Dictionary* extremes = Dictionary::create();
    extremes->setObject(Double::create(1e20), "huge");
    extremes->setObject(Float::create(-1e20f), "tiny");
    extremes->setObject(Double::create(std::nan("")), "nan");
    EXPECT_EQ(intAtPath(extremes, "huge", 7), INT_MAX);
    EXPECT_EQ(intAtPath(extremes, "tiny", 7), INT_MIN);
    EXPECT_EQ(intAtPath(extremes, "nan", 7), 7);

    EXPECT_DOUBLE_EQ(doubleAtPath(root, "a.float", 0), 2.75);
    EXPECT_DOUBLE_EQ(doubleAtPath(root, "a.int", 0), 7.0);
    EXPECT_DOUBLE_EQ(doubleAtPath(root, "a.b", 0), 42.0);
    // A dictionary has no numeric value, so the default is used just as for a missing key.
    EXPECT_DOUBLE_EQ(doubleAtPath(root, "a.inner", 1.5), 1.5);

    EXPECT_TRUE(boolAtPath(root, "a.one", false));
    // False comes from the default here, not from the "0"; the next check passes the other default
    // and gets true.
    EXPECT_FALSE(boolAtPath(root, "a.zero", false));
    EXPECT_TRUE(boolAtPath(root, "a.zero", true)); // a string other than "1" gives the default
    // Numbers count as true when they are not zero, negative ones included.
    EXPECT_TRUE(boolAtPath(root, "a.double", false));
    EXPECT_TRUE(boolAtPath(root, "a.missing", true));

    EXPECT_EQ(stringAtPath(root, "a.flag", "x")->getString(), "1");
    EXPECT_EQ(stringAtPath(root, "a.int", "x")->getString(), "7");
    // Floating-point numbers are written with six decimals, as `std::to_string` does.
    EXPECT_EQ(stringAtPath(root, "a.float", "x")->getString(), "2.750000");
    EXPECT_EQ(stringAtPath(root, "a.double", "x")->getString(), "-3.500000");
    EXPECT_EQ(stringAtPath(root, "a.list", "x")->getString(), "x");
    // A stored string is returned as the same object, not as a copy.
    EXPECT_EQ(stringAtPath(root, "text", "x"), root->objectForKey("text"));

    EXPECT_EQ(dictionaryAtPath(root, "a.inner", nullptr), objectAtPath(root, "a.inner", nullptr));
    // These two getters do not convert: an object of another type gives the default.
    EXPECT_EQ(dictionaryAtPath(root, "a.b", nullptr), nullptr);
    EXPECT_NE(arrayAtPath(root, "a.list", nullptr), nullptr);
    Array* fallback = Array::create();
    EXPECT_EQ(arrayAtPath(root, "a.inner", fallback), fallback);
}

TEST_F(DictionaryPath, SetObjectCreatesMissingDictionaries)
{
    Dictionary* empty = Dictionary::create();
    Ref* value = Integer::create(5);
    // "x" does not exist yet, so the call has to create that dictionary before it can store "y" in
    // it.
    EXPECT_TRUE(setObjectAtPath(empty, value, "x/y"));
    auto* x = refCast<Dictionary>(empty->objectForKey("x"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->objectForKey("y"), value);

    // An existing value at the end of the path is replaced, even by one of another type: a string
    // gives way to an integer.
    EXPECT_TRUE(setObjectAtPath(root, value, "a.inner.c"));
    EXPECT_EQ(objectAtPath(root, "a.inner.c", nullptr), value);
    EXPECT_TRUE(setObjectAtPath(root, value, "a|new|d", "|"));
    EXPECT_EQ(objectAtPath(root, "a.new.d", nullptr), value);
    // As with lookups, an empty separator makes the whole text one key, so the dot ends up inside
    // the key in the root.
    EXPECT_TRUE(setObjectAtPath(root, value, "whole.path", ""));
    EXPECT_EQ(root->objectForKey("whole.path"), value);
}

TEST_F(DictionaryPath, SetObjectThroughANonDictionaryStoresNothing)
{
    Dictionary* numbers = Dictionary::create();
    numbers->setObject(Integer::create(3), "x");
    // "x" holds a number, which blocks the path. The call must fail without replacing it by a
    // dictionary, or the number would be lost.
    EXPECT_FALSE(setObjectAtPath(numbers, String::create("v"), "x/y"));
    EXPECT_EQ(numbers->count(), 1u);
    EXPECT_NE(refCast<Integer>(numbers->objectForKey("x")), nullptr);
    // An empty path names no key to store under, so it fails too.
    EXPECT_FALSE(setObjectAtPath(numbers, String::create("v"), ""));
    EXPECT_EQ(numbers->count(), 1u);
}

TEST_F(DictionaryPath, SetKeyValuesStoresPairsUntilTheEndOrAFailure)
{
    Dictionary* target = Dictionary::create();
    // Arguments alternate between key and value, and the closing `nullptr` is needed because a
    // variadic function cannot tell how many it was given. Keys are paths: "a.b" creates a
    // dictionary under "a".
    EXPECT_TRUE(setKeyValues(target, String::create("a.b"), Integer::create(1), String::create("c"),
                             Integer::create(2), nullptr));
    EXPECT_EQ(intAtPath(target, "a.b", 0), 1);
    EXPECT_EQ(intAtPath(target, "c", 0), 2);

    // "c" holds a number, so "c.d" fails and the pair after it is never stored.
    EXPECT_FALSE(setKeyValues(target, String::create("c.d"), Integer::create(3), String::create("e"),
                              Integer::create(4), nullptr));
    EXPECT_EQ(target->objectForKey("e"), nullptr);

    // A key that is not a string object ends the list.
    EXPECT_TRUE(setKeyValues(target, String::create("f"), Integer::create(5), Integer::create(9),
                             Integer::create(6), nullptr));
    EXPECT_EQ(intAtPath(target, "f", 0), 5);
    // The entries are "a", "c" and "f"; neither the failed call nor the one that ended early left
    // anything else behind.
    EXPECT_EQ(target->count(), 3u);
}
