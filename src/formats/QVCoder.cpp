/*
 * Converts between live object trees and plain ones made of dictionaries, arrays, strings,
 * QVNumber and QVNull. A record writes its fields into a QVCoder through the encode methods, and
 * the coder's dictionary is then wrapped in a marker dictionary that names the class. Decoding
 * walks the plain tree, recognises these markers and puts a QVCoder in their place, from which the
 * decode methods read the fields. encodeValue and decodeValue choose by type and recurse through
 * the dictionary and array methods, which build new containers and leave the source as it was.
 */
#include "formats/QVCoder.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "formats/QVCoding.h"
#include "formats/QVNull.h"
#include "formats/QVNumber.h"

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::refCast;
using engine::String;

namespace quenvale {

namespace {
const char* const kCodingClassKey = "CodingClass";
const char* const kCodingValueKey = "CodingValue";
const char* const kCodingClassName = "QVCoder";
} // namespace

QVCoder* QVCoder::create()
{
    return create(nullptr);
}

QVCoder* QVCoder::create(Dictionary* dictionary)
{
    auto* coder = new QVCoder();
    // A null argument becomes an empty dictionary, so the other methods can use the member without
    // checking it.
    coder->dictionary.reset(dictionary ? dictionary : Dictionary::create());
    coder->autorelease();
    return coder;
}

void QVCoder::encodeFloatForKey(float value, const std::string& key)
{
    dictionary->setObject(QVNumber::create(value), key);
}

void QVCoder::encodeDoubleForKey(double value, const std::string& key)
{
    dictionary->setObject(QVNumber::create(value), key);
}

void QVCoder::encodeIntForKey(int32_t value, const std::string& key)
{
    dictionary->setObject(QVNumber::create(value), key);
}

void QVCoder::encodeInt64ForKey(long long value, const std::string& key)
{
    dictionary->setObject(QVNumber::create(value), key);
}

void QVCoder::encodeBoolForKey(bool value, const std::string& key)
{
    dictionary->setObject(QVNumber::create(value), key);
}

void QVCoder::encodeStringForKey(String* value, const std::string& key)
{
    // A null string adds no entry, so an earlier value under the key stays; null records, arrays
    // and dictionaries are treated alike.
    if (value)
        dictionary->setObject(value, key);
}

void QVCoder::encodeStringForKey(const std::string& value, const std::string& key)
{
    dictionary->setObject(String::create(value), key);
}

void QVCoder::encodeObjectForKey(QVCoding* object, const std::string& key)
{
    if (object)
        dictionary->setObject(getObjectDictionary(object), key);
}

void QVCoder::encodeArrayForKey(Array* array, const std::string& key)
{
    encodeArrayForKeyTo(array, key, dictionary.get());
}

void QVCoder::encodeDictionaryForKey(Dictionary* value, const std::string& key)
{
    encodeDictionaryForKeyTo(value, key, dictionary.get());
}

void QVCoder::encodeArrayForKeyTo(Array* array, const std::string& key, Dictionary* target)
{
    if (array && target)
        target->setObject(getEncodeArray(array), key);
}

void QVCoder::encodeDictionaryForKeyTo(Dictionary* value, const std::string& key,
                                       Dictionary* target)
{
    if (value && target)
        target->setObject(getEncodeDictionary(value), key);
}

void QVCoder::encodeArrayToArray(Array* array, Array* target)
{
    if (array && target)
        target->addObject(getEncodeArray(array));
}

void QVCoder::encodeDictionaryToArray(Dictionary* value, Array* target)
{
    if (value && target)
        target->addObject(getEncodeDictionary(value));
}

Ref* QVCoder::valueForKey(const std::string& key) const
{
    return dictionary->objectForKey(key);
}

float QVCoder::decodeFloatForKey(const std::string& key, float fallback) const
{
    // A value of another type counts as absent and gives the fallback. QVNumber carries all
    // numeric forms, so a number stored as an integer can be read as a float here.
    auto* number = refCast<QVNumber>(valueForKey(key));
    return number ? number->floatValue() : fallback;
}

double QVCoder::decodeDoubleForKey(const std::string& key, double fallback) const
{
    auto* number = refCast<QVNumber>(valueForKey(key));
    return number ? number->doubleValue() : fallback;
}

int32_t QVCoder::decodeIntForKey(const std::string& key, int32_t fallback) const
{
    auto* number = refCast<QVNumber>(valueForKey(key));
    return number ? number->intValue() : fallback;
}

long long QVCoder::decodeInt64ForKey(const std::string& key, long long fallback) const
{
    auto* number = refCast<QVNumber>(valueForKey(key));
    return number ? number->int64Value() : fallback;
}

bool QVCoder::decodeBoolForKey(const std::string& key, bool fallback) const
{
    auto* number = refCast<QVNumber>(valueForKey(key));
    return number ? number->boolValue() : fallback;
}

String* QVCoder::decodeStringForKey(const std::string& key, String* fallback) const
{
    auto* text = refCast<String>(valueForKey(key));
    return text ? text : fallback;
}

Dictionary* QVCoder::decodeDictionaryForKey(const std::string& key, Dictionary* fallback) const
{
    auto* value = refCast<Dictionary>(valueForKey(key));
    return value ? value : fallback;
}

Array* QVCoder::decodeArrayForKey(const std::string& key, Array* fallback) const
{
    auto* value = refCast<Array>(valueForKey(key));
    return value ? value : fallback;
}

QVCoder* QVCoder::decodeObjectForKey(const std::string& key) const
{
    // Finds a record only in a decoded tree. Before decoding, the entry is still a marker
    // dictionary and the cast gives null.
    return refCast<QVCoder>(valueForKey(key));
}

Dictionary* QVCoder::getObjectDictionary(QVCoding* record)
{
    if (!record)
        return nullptr;
    // Each record gets its own coder, so its keys cannot collide with those of the record that
    // contains it. A record that encodes another one comes back here through encodeObjectForKey.
    QVCoder* coder = create();
    record->encodeWithCoder(coder);
    Dictionary* marker = Dictionary::create();
    marker->setObject(String::create(kCodingClassName), kCodingClassKey);
    // A record with one field hp of 5 becomes {"CodingClass":"QVCoder","CodingValue":{"hp":5}}.
    // decodeValue tests for these same names, so changing one makes stored records read as
    // ordinary dictionaries.
    marker->setObject(coder->getEncodeDic(), kCodingValueKey);
    return marker;
}

// One value of a tree in its plain form, or null (logged) when it has none.
Ref* QVCoder::encodeValue(Ref* value)
{
    // These are plain already and are returned as the same object, so the new tree shares them
    // with the source.
    if (refCast<QVNull>(value) || refCast<QVNumber>(value) || refCast<String>(value))
        return value;
    if (auto* array = refCast<Array>(value))
        return getEncodeArray(array);
    if (auto* inner = refCast<Dictionary>(value))
        return getEncodeDictionary(inner);
    if (auto* integer = refCast<engine::Integer>(value))
        return QVNumber::create(static_cast<int32_t>(integer->getValue()));
    if (auto* real = refCast<engine::Float>(value))
        return QVNumber::create(real->getValue());
    if (auto* flag = refCast<engine::Bool>(value))
        return QVNumber::create(flag->getValue());
    // Property lists give their reals as doubles; dropping them would lose table values.
    if (auto* real = refCast<engine::Double>(value))
        return QVNumber::create(real->getValue());
    if (auto* record = refCast<QVCoding>(value))
        return getObjectDictionary(record);
    engine::log("QVCoder unsupport object found in dictionary");
    return nullptr;
}

Dictionary* QVCoder::getEncodeDictionary(const Dictionary* source)
{
    if (!source)
        return nullptr;
    Dictionary* result = Dictionary::create();
    result->reserve(source->count());
    bool integerKeys = source->getKeyType() == Dictionary::KeyType::Integer;
    for (const Dictionary::Element& element : *source) {
        Ref* encoded = element.value ? encodeValue(element.value.get()) : nullptr;
        // A value without a plain form costs only its own entry, and the rest of the dictionary is
        // still encoded. The reserved size is therefore an upper bound.
        if (!encoded)
            continue;
        result->setObject(encoded,
                          integerKeys ? std::to_string(element.integerKey) : element.textKey);
    }
    return result;
}

Array* QVCoder::getEncodeArray(const Array* source)
{
    if (!source)
        return nullptr;
    Array* result = Array::createWithCapacity(source->count());
    for (const auto& element : *source) {
        // A dropped element closes the gap, so later ones move down: if the middle of three has no
        // plain form, the third ends up at index 1.
        if (Ref* encoded = encodeValue(element.get()))
            result->addObject(encoded);
    }
    return result;
}

Ref* QVCoder::decodeValue(Ref* value)
{
    if (auto* inner = refCast<Dictionary>(value)) {
        auto* codingValue = refCast<Dictionary>(inner->objectForKey(kCodingValueKey));
        auto* codingClass = refCast<String>(inner->objectForKey(kCodingClassKey));
        // Tested before the ordinary dictionary case, since a marker is a dictionary too. If
        // either entry is missing, has another type or names another class, the whole is decoded
        // as a plain dictionary.
        if (codingValue && codingClass && codingClass->getString() == kCodingClassName)
            return getDecodeObject(codingValue);
        return getDecodeDictionary(inner);
    }
    if (auto* array = refCast<Array>(value))
        return getDecodeArray(array);
    return value;
}

Dictionary* QVCoder::getDecodeDictionary(const Dictionary* source)
{
    if (!source)
        return nullptr;
    Dictionary* result = Dictionary::create();
    // Any key type other than Text gives an empty dictionary, while a null source gives null.
    // Trees from getEncodeDictionary have text keys throughout.
    if (source->getKeyType() != Dictionary::KeyType::Text)
        return result;
    result->reserve(source->count());
    for (const Dictionary::Element& element : *source) {
        if (element.value)
            result->setObject(decodeValue(element.value.get()), element.textKey);
    }
    return result;
}

Array* QVCoder::getDecodeArray(const Array* source)
{
    if (!source)
        return nullptr;
    Array* result = Array::createWithCapacity(source->count());
    // Nothing is dropped here, unlike in getEncodeArray, so elements keep their indexes.
    for (const auto& element : *source)
        result->addObject(decodeValue(element.get()));
    return result;
}

QVCoder* QVCoder::getDecodeObject(const Dictionary* dictionary)
{
    // The fields are decoded before the coder takes them, so a record inside this one is already a
    // QVCoder when decodeObjectForKey asks for it.
    return create(getDecodeDictionary(dictionary));
}

} // namespace quenvale
