// Dictionary: retained objects under text keys or integer keys (one kind per dictionary,
// fixed by the first key stored), iterated in insertion order. Replacing a value keeps
// the key's place; removing a key closes the gap.
#pragma once

#include <string>
#include <unordered_map>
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

    size_t count() const { return elements.size(); }
    KeyType getKeyType() const { return keyType; }

    /// Null when absent.
    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(long key) const;
    /// The value when it is a String, else an empty string object (autoreleased).
    const String* valueForKey(const std::string& key) const;

    /// A null object removes the key. A key of the other kind is refused and logged.
    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, long key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(long key);
    void removeAllObjects();

    /// Autoreleased array of String or Integer keys, in insertion order.
    Array* allKeys() const;

    using Storage = std::vector<Element>;
    Storage::const_iterator begin() const { return elements.begin(); }
    Storage::const_iterator end() const { return elements.end(); }

private:
    Dictionary() = default;

    bool acceptKeyType(KeyType type);
    long findText(const std::string& key) const;
    long findInteger(long key) const;
    void append(Element element);
    void eraseAt(long index);
    void rebuildIndex();

    // Most dictionaries are records of a few fields: those are searched in order, which
    // beats hashing. Only past this size are keys indexed.
    static constexpr size_t kIndexedFrom = 16;

    KeyType keyType = KeyType::None;
    Storage elements;
    std::unordered_map<std::string, size_t> textIndex;
    std::unordered_map<long, size_t> integerIndex;
};

} // namespace engine
