#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace engine {

Dictionary* Dictionary::create()
{
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other)
{
    Dictionary* dictionary = create();
    if (other) {
        dictionary->keyType = other->keyType;
        dictionary->elements = other->elements;
        dictionary->indexOfKey = other->indexOfKey;
    }
    return dictionary;
}

Ref* Dictionary::objectForKey(const std::string& key) const
{
    if (keyType != KeyType::Text)
        return nullptr;
    auto found = indexOfKey.find(key);
    return found == indexOfKey.end() ? nullptr : elements[found->second].value.get();
}

Ref* Dictionary::objectForKey(long key) const
{
    if (keyType != KeyType::Integer)
        return nullptr;
    auto found = indexOfKey.find(std::to_string(key));
    return found == indexOfKey.end() ? nullptr : elements[found->second].value.get();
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
    Element element;
    element.textKey = key;
    element.value.reset(object);
    insertOrReplace(std::move(element), key);
}

void Dictionary::setObject(Ref* object, long key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    if (!acceptKeyType(KeyType::Integer))
        return;
    Element element;
    element.integerKey = key;
    element.value.reset(object);
    insertOrReplace(std::move(element), std::to_string(key));
}

void Dictionary::removeObjectForKey(const std::string& key)
{
    if (keyType == KeyType::Text)
        eraseAt(key);
}

void Dictionary::removeObjectForKey(long key)
{
    if (keyType == KeyType::Integer)
        eraseAt(std::to_string(key));
}

void Dictionary::removeAllObjects()
{
    elements.clear();
    indexOfKey.clear();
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

void Dictionary::insertOrReplace(Element element, const std::string& indexKey)
{
    auto found = indexOfKey.find(indexKey);
    if (found != indexOfKey.end()) {
        elements[found->second].value = std::move(element.value);
        return;
    }
    indexOfKey.emplace(indexKey, elements.size());
    elements.push_back(std::move(element));
}

void Dictionary::eraseAt(const std::string& indexKey)
{
    auto found = indexOfKey.find(indexKey);
    if (found == indexOfKey.end())
        return;
    size_t index = found->second;
    indexOfKey.erase(found);
    elements.erase(elements.begin() + static_cast<long>(index));
    for (auto& entry : indexOfKey) {
        if (entry.second > index)
            --entry.second;
    }
}

} // namespace engine
