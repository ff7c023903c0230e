/*
 * Checks that Dictionary keeps its insertion order, its lookups and its single kind of key through
 * replacing, removing, reserving and copying, at sizes on both sides of the point where it starts
 * to index its keys. Two shorter tests cover reference counts under the autorelease pool and an
 * Array appended to itself. Objects made with create() stay alive until the pool is drained, so
 * the tests drain it last, after their final look at a value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

using namespace engine;

TEST(Dictionary, IteratesInInsertionOrderAndKeepsPlaceOnReplace)
{
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(Integer::create(1), "zeta");
    dictionary->setObject(Integer::create(2), "alpha");
    dictionary->setObject(Integer::create(3), "mid");
    // A key already present keeps its place and takes the new value, while a new key goes to the
    // end. The list runs zeta 1, alpha 2, mid 3, then zeta becomes 4, alpha goes and last 5 is
    // appended.
    dictionary->setObject(Integer::create(4), "zeta");
    dictionary->removeObjectForKey("alpha");
    dictionary->setObject(Integer::create(5), "last");

    std::vector<std::string> keys;
    std::vector<int> values;
    for (const auto& element : *dictionary) {
        keys.push_back(element.textKey);
        values.push_back(refCast<Integer>(element.value.get())->getValue());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "mid", "last"}));
    EXPECT_EQ(values, (std::vector<int>{4, 3, 5}));
    EXPECT_EQ(refCast<Integer>(dictionary->objectForKey("mid"))->getValue(), 3);
    EXPECT_EQ(dictionary->objectForKey("alpha"), nullptr);
    AutoreleasePool::getInstance()->drain();
}

TEST(Dictionary, HoldsOneKindOfKey)
{
    LogCapture capture;
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(String::create("a"), 7);
    // The integer key above has settled the kind, so this entry is refused with a log line and the
    // count stays at 1.
    dictionary->setObject(String::create("b"), "seven");
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_TRUE(capture.contains("refuses a text key"));
    EXPECT_NE(dictionary->objectForKey(7), nullptr);
    // Keys aren't converted between kinds: the text "7" doesn't find the integer 7.
    EXPECT_EQ(dictionary->objectForKey("7"), nullptr);
    // A missing key yields an empty string object here, not null, so the result can be used
    // without a check. objectForKey returns null instead.
    EXPECT_STREQ(dictionary->valueForKey("missing")->getCString(), "");
    AutoreleasePool::getInstance()->drain();
}

TEST(Ref, AutoreleasedObjectsLiveUntilDrainUnlessRetained)
{
    RefPtr<Array> kept;
    {
        Array* array = Array::create();
        array->addObject(String::create("x"));
        kept.reset(array);
        // One reference belongs to the pool and one to kept. The drain below gives up the pool's,
        // which leaves 1.
        EXPECT_EQ(array->getReferenceCount(), 2u);
    }
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The string was autoreleased too; it outlives the drain because the array holds its own
    // reference.
    EXPECT_STREQ(refCast<String>(kept->objectAtIndex(0))->getCString(), "x");
    // refCast answers null when the object is of another class, so a wrong type shows up as a
    // missing value.
    EXPECT_EQ(refCast<Integer>(kept->objectAtIndex(0)), nullptr);
}

TEST(Array, AppendingItselfDoublesTheList)
{
    Array* array = Array::create();
    array->addObject(Integer::create(1));
    array->addObject(Integer::create(2));
    // Source and target are the same list, which grows while it is read. A copy loop that compared
    // against the live count would never reach its end.
    array->addObjectsFromArray(array);
    ASSERT_EQ(array->count(), 4u);
    // The appended entries are the same objects, not copies.
    EXPECT_EQ(array->objectAtIndex(2), array->objectAtIndex(0));
    LogCapture capture;
    // With four entries the last index is 3, so 4 is the first one refused.
    EXPECT_EQ(array->objectAtIndex(4), nullptr);
    EXPECT_TRUE(capture.contains("out of range"));
    AutoreleasePool::getInstance()->drain();
}

TEST(Dictionary, LargeDictionariesFindEveryKeyAfterRemovalsAndReplacements)
{
    // Past a few keys the dictionary indexes them; the index must follow every change.
    for (bool integerKeys : {false, true}) {
        Dictionary* dictionary = Dictionary::create();
        auto set = [&](int key, int value) {
            if (integerKeys)
                dictionary->setObject(Integer::create(value), static_cast<long>(key));
            else
                dictionary->setObject(Integer::create(value), "k" + std::to_string(key));
        };
        // Null can mean a missing key or a value that isn't an Integer; only Integers are stored
        // here, so it means missing.
        auto get = [&](int key) -> Integer* {
            return integerKeys ? refCast<Integer>(dictionary->objectForKey(static_cast<long>(key)))
                               : refCast<Integer>(dictionary->objectForKey("k" + std::to_string(key)));
        };
        for (int key = 0; key < 40; ++key)
            set(key, key);
        // Removes 0, 3, 6 up to 39, which is 14 of the 40 keys. Key 7 stays and is then replaced,
        // while 100 is new.
        for (int key = 0; key < 40; key += 3) {
            if (integerKeys)
                dictionary->removeObjectForKey(static_cast<long>(key));
            else
                dictionary->removeObjectForKey("k" + std::to_string(key));
        }
        set(7, 700);
        set(100, 1000);
        for (int key = 0; key < 40; ++key) {
            // The ASSERT for the surviving keys also protects the lines below, which use get(7)
            // without a null check.
            if (key % 3 == 0)
                EXPECT_EQ(get(key), nullptr) << key;
            else
                ASSERT_NE(get(key), nullptr) << key;
        }
        EXPECT_EQ(get(7)->getValue(), 700);
        EXPECT_EQ(get(100)->getValue(), 1000);
        // Key 100 is last because replacing 7 just before it moved nothing.
        EXPECT_EQ(refCast<Integer>((dictionary->end() - 1)->value.get())->getValue(), 1000);
        AutoreleasePool::getInstance()->drain();
    }
}

namespace {

// Reads textKey, so it is meant for dictionaries with text keys. The names are copied and remain
// valid after the pool is drained.
std::vector<std::string> keysOf(const Dictionary* dictionary)
{
    std::vector<std::string> keys;
    for (const auto& element : *dictionary)
        keys.push_back(element.textKey);
    return keys;
}

} // namespace

TEST(Dictionary, RemovedKeysLeaveNoTraceInCountOrderOrLookups)
{
    // Small (searched in order) and large (indexed) dictionaries, with removals at the
    // front, in the middle and at the end, and keys added back afterwards.
    for (int size : {5, 40}) {
        Dictionary* dictionary = Dictionary::create();
        std::vector<std::string> expected;
        for (int key = 0; key < size; ++key) {
            dictionary->setObject(Integer::create(key), "k" + std::to_string(key));
            expected.push_back("k" + std::to_string(key));
        }
        // For size 5 this removes k0, k2, k4 and k1, leaving only k3; for size 40 it removes k0,
        // k20, k39 and k1, leaving 36 keys.
        for (int key : {0, size / 2, size - 1, 1}) {
            dictionary->removeObjectForKey("k" + std::to_string(key));
            expected.erase(std::find(expected.begin(), expected.end(), "k" + std::to_string(key)));
            EXPECT_EQ(dictionary->count(), expected.size()) << size;
        }
        // k0 is already gone, so this second removal must change nothing. Added again, it goes to
        // the end and not back to the front.
        dictionary->removeObjectForKey("k0");
        dictionary->setObject(Integer::create(-1), "k0");
        // The empty text is a key like any other and takes part in the count and the order.
        dictionary->setObject(Integer::create(-2), "");
        expected.push_back("k0");
        expected.push_back("");
        EXPECT_EQ(dictionary->count(), expected.size()) << size;
        EXPECT_EQ(keysOf(dictionary), expected) << size;
        EXPECT_EQ(refCast<Integer>(dictionary->objectForKey("k0"))->getValue(), -1);
        EXPECT_EQ(dictionary->objectForKey("k1"), nullptr);

        Array* keys = dictionary->allKeys();
        ASSERT_EQ(keys->count(), expected.size());
        EXPECT_EQ(refCast<String>(keys->objectAtIndex(0))->getString(), expected.front());
        EXPECT_EQ(keysOf(Dictionary::createWithDictionary(dictionary)), expected) << size;
        AutoreleasePool::getInstance()->drain();
    }
}

TEST(Dictionary, ARemovedKeyIsNotFoundUnderTheEmptyKey)
{
    // Where a key was removed nothing is left to find, not even by the empty text.
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(Integer::create(1), "a");
    dictionary->setObject(Integer::create(2), "b");
    dictionary->setObject(Integer::create(3), "c");
    dictionary->removeObjectForKey("a");
    // If removal merely blanked the key and left its slot searchable, this lookup would match the
    // slot.
    EXPECT_EQ(dictionary->objectForKey(""), nullptr);
    dictionary->setObject(Integer::create(4), "");
    EXPECT_EQ(dictionary->count(), 3u);
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string>{"b", "c", ""}));

    Dictionary* numbered = Dictionary::create();
    numbered->setObject(Integer::create(1), 5L);
    numbered->setObject(Integer::create(2), 6L);
    numbered->setObject(Integer::create(3), 7L);
    numbered->removeObjectForKey(5L);
    // Key 5 lost its place when it was removed, so the order is now 6, 7, 5 and the last value is
    // 9.
    numbered->setObject(Integer::create(9), 5L);
    EXPECT_EQ(numbered->count(), 3u);
    EXPECT_EQ(refCast<Integer>(numbered->objectForKey(5L))->getValue(), 9);
    EXPECT_EQ(refCast<Integer>((numbered->end() - 1)->value.get())->getValue(), 9);
    AutoreleasePool::getInstance()->drain();
}

TEST(Dictionary, ReservedDictionaryKeepsOrderLookupsAndReplacementsAtEverySize)
{
    // A reader reserves the size it is told before the first key, and may reserve again
    // once keys are in: the index made ahead must hold the keys already there and those
    // that follow, and a key given twice keeps its first place.
    Dictionary* dictionary = Dictionary::create();
    dictionary->reserve(1000);
    auto keyOf = [](int i) { return "GPA.3312-5512-0042-" + std::to_string(i); };
    std::vector<std::string> expectedKeys;
    std::vector<int> expectedValues;
    for (int i = 0; i < 3000; ++i) {
        // At this point 1000 keys are in, so the second reserve has to carry them over.
        if (i == 1000)
            dictionary->reserve(5000);
        dictionary->setObject(Integer::create(i), keyOf(i));
        expectedKeys.push_back(keyOf(i));
        expectedValues.push_back(i);
        // Happens six times. At i = 499 key 249 gets the value -499; only the expected value
        // changes, since neither the order nor the count may.
        if (i % 500 == 499) {
            dictionary->setObject(Integer::create(-i), keyOf(i / 2)); // replaced in place
            expectedValues[static_cast<size_t>(i / 2)] = -i;
        }
    }
    EXPECT_EQ(dictionary->count(), expectedKeys.size());
    EXPECT_EQ(keysOf(dictionary), expectedKeys);
    for (int i = 0; i < 3000; ++i) {
        auto* value = refCast<Integer>(dictionary->objectForKey(keyOf(i)));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->getValue(), expectedValues[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(dictionary->objectForKey(keyOf(3000)), nullptr);
    AutoreleasePool::getInstance()->drain();
}

TEST(Dictionary, EmptiedDictionaryTakesEitherKindOfKey)
{
    Dictionary* dictionary = Dictionary::create();
    for (long key = 0; key < 20; ++key)
        dictionary->setObject(Integer::create(1), key);
    for (long key = 0; key < 20; ++key)
        dictionary->removeObjectForKey(key);
    EXPECT_EQ(dictionary->count(), 0u);
    // With no entries left the integer kind no longer binds, so a text key is accepted, unlike in
    // HoldsOneKindOfKey.
    dictionary->setObject(Integer::create(2), "text");
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(dictionary->getKeyType(), Dictionary::KeyType::Text);
    EXPECT_NE(dictionary->objectForKey("text"), nullptr);
    AutoreleasePool::getInstance()->drain();
}

TEST(Dictionary, ValueFreedByARemovalMayChangeTheDictionary)
{
    // A value's destructor that touches the dictionary it is removed from finds it whole.
    struct Watcher : Ref {
        // A plain pointer, because a counted one would make the dictionary and its value keep each
        // other alive.
        Dictionary* owner = nullptr;
        ~Watcher() override
        {
            if (owner)
                owner->setObject(Integer::create(7), "added by the destructor");
        }
    };
    RefPtr<Dictionary> dictionary(Dictionary::create());
    auto* watcher = new Watcher();
    watcher->owner = dictionary.get();
    dictionary->setObject(watcher, "watcher");
    // Gives up the reference that came with new. The dictionary now holds the last one, so
    // removing the entry runs the destructor.
    watcher->release();
    dictionary->setObject(Integer::create(1), "kept");
    // The destructor calls setObject while this removal is still under way. The entry has to be
    // out of the list before its value is released, or the new key would be added to a
    // half-changed dictionary.
    dictionary->removeObjectForKey("watcher");
    EXPECT_EQ(keysOf(dictionary.get()), (std::vector<std::string>{"kept", "added by the destructor"}));
    AutoreleasePool::getInstance()->drain();
}
