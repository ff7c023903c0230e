#include "engine/base/Dictionary.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace engine {

namespace {

// Zero can mean empty because slots store the position plus one: element 0 is stored as 1.
constexpr uint32_t kEmptySlot = 0;
constexpr uint32_t kRemovedSlot = UINT32_MAX;

// A slot keeps the key's hash in its high half beside the position: a probe that meets
// another key's slot is told apart without reaching that key's text, which for a large
// dictionary is a cache miss each.
uint32_t positionOf(uint64_t slot)
{
    return static_cast<uint32_t>(slot);
}

uint32_t tagOf(size_t hash)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32) ^ static_cast<uint32_t>(hash);
}

uint64_t slotOf(size_t position, size_t hash)
{
    return static_cast<uint64_t>(tagOf(hash)) << 32 | static_cast<uint32_t>(position + 1);
}

// Most keys of a record differ in length or first byte: those are told apart without a
// call to compare the bytes.
bool sameText(const std::string& a, const std::string& b)
{
    size_t size = a.size();
    return size == b.size() && (size == 0 || (a[0] == b[0] && std::memcmp(a.data(), b.data(), size) == 0));
}

size_t hashText(const std::string& key)
{
    return std::hash<std::string_view>{}(key);
}

size_t hashInteger(long key)
{
    // Fibonacci hashing: the slot is taken from the low bits, which a plain integer key
    // would fill badly for keys that step by a power of two.
    uint64_t mixed = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ULL;
    // The low bits of the product depend only on the low bits of the key: multiples of 64 would
    // all start at slot 0 of a 64-slot table. Folding in the high half spreads them.
    return static_cast<size_t>(mixed ^ (mixed >> 32));
}

} // namespace

Dictionary* Dictionary::create()
{
    return autoreleased(new Dictionary());
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other)
{
    Dictionary* dictionary = create();
    if (other) {
        // The index is copied as it stands, so positions must match in both. Closing the gaps
        // first also lets the copy keep its hole count of zero.
        other->closeGaps();
        dictionary->keyType = other->keyType;
        dictionary->elements = other->elements;
        dictionary->slots = other->slots;
        dictionary->usedSlots = other->usedSlots;
    }
    return dictionary;
}

Ref* Dictionary::objectForKey(const std::string& key) const
{
    long index = findText(key);
    return index < 0 ? nullptr : elements[static_cast<size_t>(index)].value.get();
}

Ref* Dictionary::objectForKey(long key) const
{
    long index = findInteger(key);
    return index < 0 ? nullptr : elements[static_cast<size_t>(index)].value.get();
}

const String* Dictionary::valueForKey(const std::string& key) const
{
    // The cast gives null both for an absent key and for a value of another class.
    if (auto* text = dynamic_cast<String*>(objectForKey(key)))
        return text;
    return String::create("");
}

void Dictionary::setObject(Ref* object, const std::string& key)
{
    setTextObject(object, key);
}

void Dictionary::setObject(Ref* object, std::string&& key)
{
    setTextObject(object, std::move(key));
}

template <typename Key>
void Dictionary::setTextObject(Ref* object, Key&& key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    if (!acceptKeyType(KeyType::Text))
        return;
    long index = findText(key);
    if (index >= 0) {
        elements[static_cast<size_t>(index)].value.reset(object);
        return;
    }
    Element& element = append();
    // Copied, or taken over when the caller gave the key away.
    element.textKey = std::forward<Key>(key);
    element.value.reset(object);
    indexLast();
}

void Dictionary::setObject(Ref* object, long key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    if (!acceptKeyType(KeyType::Integer))
        return;
    long index = findInteger(key);
    if (index >= 0) {
        elements[static_cast<size_t>(index)].value.reset(object);
        return;
    }
    Element& element = append();
    element.integerKey = key;
    element.value.reset(object);
    indexLast();
}

void Dictionary::removeObjectForKey(const std::string& key)
{
    eraseAt(findText(key));
}

void Dictionary::removeObjectForKey(long key)
{
    eraseAt(findInteger(key));
}

void Dictionary::removeAllObjects()
{
    // Moved out first: a value's destructor may use this dictionary again.
    Storage released;
    // The old values are released when the local goes out of scope, after every field below has
    // been reset.
    released.swap(elements);
    holes = 0;
    slots.clear();
    usedSlots = 0;
    keyType = KeyType::None;
}

void Dictionary::reserve(size_t keys)
{
    elements.reserve(keys);
    // Indexed at the final size now, so that the keys coming rebuild nothing.
    if (keys >= kIndexedFrom && slots.size() < keys * 2)
        rebuildIndex(keys);
}

Array* Dictionary::allKeys() const
{
    Array* keys = Array::createWithCapacity(count());
    for (const Element& element : *this) {
        if (keyType == KeyType::Integer)
            keys->addObject(Integer::create(static_cast<int>(element.integerKey)));
        else
            keys->addObject(String::create(element.textKey));
    }
    return keys;
}

bool Dictionary::acceptKeyType(KeyType type)
{
    if (keyType == type)
        return true;
    if (keyType == KeyType::None || count() == 0) {
        // Holes and index entries of the old kind of key mean nothing for the new one; an
        // index made by reserve() keeps its size.
        elements.clear();
        holes = 0;
        if (usedSlots > 0)
            std::fill(slots.begin(), slots.end(), kEmptySlot);
        usedSlots = 0;
        keyType = type;
        return true;
    }
    log("Dictionary refuses a %s key: it holds %s keys", type == KeyType::Text ? "text" : "integer",
        keyType == KeyType::Text ? "text" : "integer");
    return false;
}

template <typename Matches>
long Dictionary::findIndexed(size_t hash, Matches matches) const
{
    const size_t mask = slots.size() - 1;
    const uint32_t tag = tagOf(hash);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        uint64_t slot = slots[at];
        uint32_t position = positionOf(slot);
        if (position == kEmptySlot)
            return -1;
        if (position != kRemovedSlot && static_cast<uint32_t>(slot >> 32) == tag && matches(elements[position - 1]))
            return static_cast<long>(position - 1);
    }
}

long Dictionary::findText(const std::string& key) const
{
    if (keyType != KeyType::Text)
        return -1;
    if (!slots.empty())
        return findIndexed(hashText(key), [&](const Element& element) { return sameText(element.textKey, key); });
    for (size_t i = 0; i < elements.size(); ++i) {
        if (sameText(elements[i].textKey, key) && elements[i].value != nullptr)
            return static_cast<long>(i);
    }
    return -1;
}

long Dictionary::findInteger(long key) const
{
    if (keyType != KeyType::Integer)
        return -1;
    if (!slots.empty())
        return findIndexed(hashInteger(key), [&](const Element& element) { return element.integerKey == key; });
    for (size_t i = 0; i < elements.size(); ++i) {
        // A hole keeps its old integer key, so without the value check a removed key would still
        // be found.
        if (elements[i].integerKey == key && elements[i].value != nullptr)
            return static_cast<long>(i);
    }
    return -1;
}

// Reads the key from the element itself, so the key must still be in place when an element is
// indexed or unindexed.
size_t Dictionary::hashAt(size_t position) const
{
    const Element& element = elements[position];
    return keyType == KeyType::Integer ? hashInteger(element.integerKey) : hashText(element.textKey);
}

Dictionary::Element& Dictionary::append()
{
    // Records hold a handful of fields: one allocation for them beats doubling up to it.
    if (elements.capacity() == 0)
        elements.reserve(8);
    return elements.emplace_back();
}

void Dictionary::indexLast()
{
    // The sixteenth live key builds the index for all elements at once; later keys are added one
    // at a time.
    if (!slots.empty())
        indexPosition(elements.size() - 1);
    else if (count() >= kIndexedFrom)
        rebuildIndex();
}

void Dictionary::eraseAt(long index)
{
    if (index < 0)
        return;
    auto position = static_cast<size_t>(index);
    // Must come before the key is cleared below, because the slot is found by hashing that key.
    if (!slots.empty())
        unindexPosition(position);
    Element& element = elements[position];
    // Released last: the value's destructor may use this dictionary again.
    RefPtr<Ref> value = std::move(element.value);
    std::string().swap(element.textKey);
    ++holes;
    // Holes at the end are dropped at once, so the last element is always live. Removing the
    // newest key therefore leaves no hole.
    while (!elements.empty() && elements.back().value == nullptr) {
        elements.pop_back();
        --holes;
    }
    // With 10 keys, removing the first five leaves 5 holes and 5 keys, which is tolerated; the
    // sixth makes it 6 to 4 and compacts.
    if (holes > count())
        removeHoles();
}

void Dictionary::removeHoles() const
{
    size_t kept = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].value == nullptr)
            continue;
        // Skips moving an element onto itself while no hole has been passed yet.
        if (kept != i)
            elements[kept] = std::move(elements[i]);
        ++kept;
    }
    elements.erase(elements.begin() + static_cast<long>(kept), elements.end());
    holes = 0;
    // Elements have moved, so every stored position is out of date.
    rebuildIndex();
}

void Dictionary::rebuildIndex(size_t keys) const
{
    slots.clear();
    usedSlots = 0;
    keys = std::max(keys, count());
    if (keys < kIndexedFrom)
        return;
    // At most a quarter full after a rebuild, so that many keys can follow before the next.
    size_t size = 64;
    while (size < keys * 4)
        size *= 2;
    slots.assign(size, kEmptySlot);
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].value != nullptr)
            indexPosition(i);
    }
}

void Dictionary::indexPosition(size_t position) const
{
    // Removed slots count as used, so a table that has seen many removals is rebuilt too.
    if ((usedSlots + 1) * 2 > slots.size()) {
        rebuildIndex();
        return;
    }
    const size_t mask = slots.size() - 1;
    const size_t hash = hashAt(position);
    size_t at = hash & mask;
    while (positionOf(slots[at]) != kEmptySlot && positionOf(slots[at]) != kRemovedSlot)
        at = (at + 1) & mask;
    if (positionOf(slots[at]) == kEmptySlot)
        ++usedSlots;
    slots[at] = slotOf(position, hash);
}

void Dictionary::unindexPosition(size_t position) const
{
    const size_t mask = slots.size() - 1;
    for (size_t at = hashAt(position) & mask; positionOf(slots[at]) != kEmptySlot; at = (at + 1) & mask) {
        if (positionOf(slots[at]) == position + 1) {
            slots[at] = kRemovedSlot;
            return;
        }
    }
}

} // namespace engine
