#include <gtest/gtest.h>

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
    dictionary->setObject(String::create("b"), "seven");
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_TRUE(capture.contains("refuses a text key"));
    EXPECT_NE(dictionary->objectForKey(7), nullptr);
    EXPECT_EQ(dictionary->objectForKey("7"), nullptr);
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
        EXPECT_EQ(array->getReferenceCount(), 2u);
    }
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_STREQ(refCast<String>(kept->objectAtIndex(0))->getCString(), "x");
    EXPECT_EQ(refCast<Integer>(kept->objectAtIndex(0)), nullptr);
}

TEST(Array, AppendingItselfDoublesTheList)
{
    Array* array = Array::create();
    array->addObject(Integer::create(1));
    array->addObject(Integer::create(2));
    array->addObjectsFromArray(array);
    ASSERT_EQ(array->count(), 4u);
    EXPECT_EQ(array->objectAtIndex(2), array->objectAtIndex(0));
    LogCapture capture;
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
        auto get = [&](int key) -> Integer* {
            return integerKeys ? refCast<Integer>(dictionary->objectForKey(static_cast<long>(key)))
                               : refCast<Integer>(dictionary->objectForKey("k" + std::to_string(key)));
        };
        for (int key = 0; key < 40; ++key)
            set(key, key);
        for (int key = 0; key < 40; key += 3) {
            if (integerKeys)
                dictionary->removeObjectForKey(static_cast<long>(key));
            else
                dictionary->removeObjectForKey("k" + std::to_string(key));
        }
        set(7, 700);
        set(100, 1000);
        for (int key = 0; key < 40; ++key) {
            if (key % 3 == 0)
                EXPECT_EQ(get(key), nullptr) << key;
            else
                ASSERT_NE(get(key), nullptr) << key;
        }
        EXPECT_EQ(get(7)->getValue(), 700);
        EXPECT_EQ(get(100)->getValue(), 1000);
        EXPECT_EQ(refCast<Integer>((dictionary->end() - 1)->value.get())->getValue(), 1000);
        AutoreleasePool::getInstance()->drain();
    }
}
