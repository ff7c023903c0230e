#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace engine {

Dictionary* Dictionary::create()
{
    return autoreleased(new Dictionary());
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other)
{
    Dictionary* dictionary = create();
    if (other) {
        dictionary->keyType = other->keyType;
        dictionary->elements = other->elements;
        dictionary->textIndex = other->textIndex;
        dictionary->integerIndex = other->integerIndex;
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
    if (auto* text = dynamic_cast<String*>(objectForKey(key)))
        return text;
    return String::create("");
}

void Dictionary::setObject(Ref* object, const std::string& key)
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
    Element element;
    element.textKey = key;
    element.value.reset(object);
    append(std::move(element));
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
    Element element;
    element.integerKey = key;
    element.value.reset(object);
    append(std::move(element));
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
    elements.clear();
    textIndex.clear();
    integerIndex.clear();
    keyType = KeyType::None;
}

Array* Dictionary::allKeys() const
{
    Array* keys = Array::createWithCapacity(elements.size());
    for (const Element& element : elements) {
        if (keyType == KeyType::Integer)
            keys->addObject(Integer::create(static_cast<int>(element.integerKey)));
        else
            keys->addObject(String::create(element.textKey));
    }
    return keys;
}

bool Dictionary::acceptKeyType(KeyType type)
{
    if (keyType == KeyType::None || elements.empty())
        keyType = type;
    if (keyType != type) {
        log("Dictionary refuses a %s key: it holds %s keys",
            type == KeyType::Text ? "text" : "integer",
            keyType == KeyType::Text ? "text" : "integer");
        return false;
    }
    return true;
}

long Dictionary::findText(const std::string& key) const
{
    if (keyType != KeyType::Text)
        return -1;
    if (elements.size() >= kIndexedFrom) {
        auto found = textIndex.find(key);
        return found == textIndex.end() ? -1 : static_cast<long>(found->second);
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].textKey == key)
            return static_cast<long>(i);
    }
    return -1;
}

long Dictionary::findInteger(long key) const
{
    if (keyType != KeyType::Integer)
        return -1;
    if (elements.size() >= kIndexedFrom) {
        auto found = integerIndex.find(key);
        return found == integerIndex.end() ? -1 : static_cast<long>(found->second);
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].integerKey == key)
            return static_cast<long>(i);
    }
    return -1;
}

void Dictionary::append(Element element)
{
    // Records hold a handful of fields: one allocation for them beats doubling up to it.
    if (elements.capacity() == 0)
        elements.reserve(8);
    elements.push_back(std::move(element));
    if (elements.size() == kIndexedFrom) {
        rebuildIndex();
    } else if (elements.size() > kIndexedFrom) {
        const Element& added = elements.back();
        if (keyType == KeyType::Text)
            textIndex.emplace(added.textKey, elements.size() - 1);
        else
            integerIndex.emplace(added.integerKey, elements.size() - 1);
    }
}

void Dictionary::eraseAt(long index)
{
    if (index < 0)
        return;
    elements.erase(elements.begin() + index);
    rebuildIndex();
}

void Dictionary::rebuildIndex()
{
    textIndex.clear();
    integerIndex.clear();
    if (elements.size() < kIndexedFrom)
        return;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (keyType == KeyType::Text)
            textIndex.emplace(elements[i].textKey, i);
        else
            integerIndex.emplace(elements[i].integerKey, i);
    }
}

} // namespace engine
