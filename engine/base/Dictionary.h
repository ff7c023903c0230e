// Dictionary: retained objects under text keys or integer keys (one kind per dictionary,
// fixed by the first key stored), iterated in insertion order. Replacing a value keeps
// the key's place; removing a key closes the gap. Adding, finding and removing a key cost
// the same whatever the size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Array;
class String;

class Dictionary : public Ref {
public:
    enum class KeyType { None, Text, Integer };

    struct Element {
        std::string textKey;
        long integerKey = 0;
        RefPtr<Ref> value;
    };

    /// Autoreleased, empty.
    static Dictionary* create();
    /// Autoreleased shallow copy (values are shared).
    static Dictionary* createWithDictionary(const Dictionary* other);

    size_t count() const { return elements.size() - holes; }
    KeyType getKeyType() const { return keyType; }

    /// Null when absent.
    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(long key) const;
    /// The value when it is a String, else an empty string object (autoreleased).
    const String* valueForKey(const std::string& key) const;

    /// A null object removes the key. A key of the other kind is refused and logged.
    void setObject(Ref* object, const std::string& key);
    /// The same, taking a new key's text over instead of copying it.
    void setObject(Ref* object, std::string&& key);
    void setObject(Ref* object, long key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(long key);
    void removeAllObjects();
    /// Room for this many keys without growing (a reader that knows the size coming).
    void reserve(size_t keys);

    /// Autoreleased array of String or Integer keys, in insertion order.
    Array* allKeys() const;

    using Storage = std::vector<Element>;
    Storage::const_iterator begin() const
    {
        closeGaps();
        return elements.begin();
    }
    Storage::const_iterator end() const
    {
        closeGaps();
        return elements.end();
    }

private:
    Dictionary() = default;

    bool acceptKeyType(KeyType type);
    template <typename Key>
    void setTextObject(Ref* object, Key&& key);
    long findText(const std::string& key) const;
    long findInteger(long key) const;
    template <typename Matches>
    long findIndexed(size_t hash, Matches matches) const;
    size_t hashAt(size_t position) const;
    /// A new last element, not yet indexed: its key and value are set, then indexLast().
    Element& append();
    void indexLast();
    void eraseAt(long index);
    void closeGaps() const
    {
        if (holes > 0)
            removeHoles();
    }
    void removeHoles() const;
    /// Sized for at least the given number of keys (the count when fewer).
    void rebuildIndex(size_t keys = 0) const;
    void indexPosition(size_t position) const;
    void unindexPosition(size_t position) const;

    // Most dictionaries are records of a few fields: those are searched in order, which
    // beats hashing. Only from this size on are keys indexed.
    static constexpr size_t kIndexedFrom = 16;

    KeyType keyType = KeyType::None;
    // A removed key leaves a hole (an element without a value) so that nothing moves;
    // the holes are closed before the elements are walked, or once they outnumber the
    // keys. Closing them changes no key's order, so it may happen in a const walk.
    mutable Storage elements;
    mutable size_t holes = 0;
    // Open addressing over the elements: a slot holds a position plus one, 0 when empty
    // or kRemovedSlot where a key was removed, under part of its key's hash. Empty below
    // kIndexedFrom keys.
    mutable std::vector<uint64_t> slots;
    mutable size_t usedSlots = 0;
};

} // namespace engine
