/*
 * Converts between the engine's reference-counted value trees and JSON, and prepares decoded trees
 * for archiving. Each conversion tests a value's type, recurses into containers and ends at plain
 * values. Going to JSON, records are reduced to their field dictionaries and types that are not
 * recognised become null. The way back builds only plain containers and values, so a tree that
 * passes through JSON loses its records and integer keys.
 */
#include "RecordTree.h"

#include <cstdint>
#include <limits>

#include "StoredRecord.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"
#include "formats/QVNull.h"
#include "formats/QVNumber.h"

using nlohmann::ordered_json;
using quenvale::QVNumber;

namespace {

ordered_json numberJson(QVNumber* number)
{
    // The stored type picks the getter, so a boolean prints as true and not 1, and a 64-bit
    // integer is not narrowed. A type outside these cases falls out of the switch and gives null.
    switch (number->valueType()) {
    case quenvale::QVNumberTypeBool:
        return number->boolValue();
    case quenvale::QVNumberTypeInt:
        return number->intValue();
    case quenvale::QVNumberTypeInt64:
        return number->int64Value();
    case quenvale::QVNumberTypeFloat:
    case quenvale::QVNumberTypeDouble:
        return number->doubleValue();
    }
    return nullptr;
}

ordered_json dictionaryJson(engine::Dictionary* dictionary)
{
    ordered_json object = ordered_json::object();
    for (const engine::Dictionary::Element& element : *dictionary) {
        // JSON keys are text, so integer key 7 becomes "7". The key type belongs to the whole
        // dictionary, and it decides which of the element's two key fields is read.
        std::string key = dictionary->getKeyType() == engine::Dictionary::KeyType::Integer
                              ? std::to_string(element.integerKey)
                              : element.textKey;
        // Recursion goes through toJson, which calls back here for nested dictionaries and
        // records.
        object[key] = RecordTree::toJson(element.value.get());
    }
    return object;
}

} // namespace

engine::Dictionary* RecordTree::recordFields(engine::Ref* value)
{
    if (auto* coder = engine::refCast<quenvale::QVCoder>(value))
        return coder->getEncodeDic();
    if (auto* record = engine::refCast<StoredRecord>(value))
        return record->getFields();
    return nullptr;
}

ordered_json RecordTree::toJson(engine::Ref* value)
{
    // Records are tried first, so both record forms share the dictionary path; a null result just
    // means trying the next type.
    if (engine::Dictionary* fields = recordFields(value))
        return dictionaryJson(fields);
    if (auto* dictionary = engine::refCast<engine::Dictionary>(value))
        return dictionaryJson(dictionary);
    if (auto* array = engine::refCast<engine::Array>(value)) {
        ordered_json list = ordered_json::array();
        for (const auto& element : *array)
            list.push_back(toJson(element.get()));
        return list;
    }
    if (auto* text = engine::refCast<engine::String>(value))
        return text->getString();
    if (auto* number = engine::refCast<QVNumber>(value))
        return numberJson(number);
    if (auto* integer = engine::refCast<engine::Integer>(value))
        return integer->getValue();
    if (auto* real = engine::refCast<engine::Double>(value))
        return real->getValue();
    if (auto* real = engine::refCast<engine::Float>(value))
        return real->getValue();
    if (auto* flag = engine::refCast<engine::Bool>(value))
        return flag->getValue();
    return nullptr;
}

engine::Ref* RecordTree::toArchivable(engine::Ref* decoded)
{
    // The field dictionary goes through this same function, so records nested inside a record are
    // converted as well. The cast is needed because the result comes back as a plain Ref.
    if (auto* coder = engine::refCast<quenvale::QVCoder>(decoded))
        return StoredRecord::create(engine::refCast<engine::Dictionary>(toArchivable(coder->getEncodeDic())));
    if (auto* dictionary = engine::refCast<engine::Dictionary>(decoded)) {
        engine::Dictionary* copy = engine::Dictionary::create();
        for (const engine::Dictionary::Element& element : *dictionary) {
            // Integer keys stay integers here, unlike in the JSON form, so the copy keeps the key
            // type of its source.
            if (dictionary->getKeyType() == engine::Dictionary::KeyType::Integer)
                copy->setObject(toArchivable(element.value.get()), element.integerKey);
            else
                copy->setObject(toArchivable(element.value.get()), element.textKey);
        }
        return copy;
    }
    if (auto* array = engine::refCast<engine::Array>(decoded)) {
        engine::Array* copy = engine::Array::createWithCapacity(array->count());
        for (const auto& element : *array)
            copy->addObject(toArchivable(element.get()));
        return copy;
    }
    // Whatever matched no type above is returned as the same object, so the copy has new
    // containers but shares its leaves with the decoded tree.
    return decoded;
}

engine::Ref* RecordTree::fromJson(const ordered_json& value)
{
    if (value.is_object()) {
        engine::Dictionary* dictionary = engine::Dictionary::create();
        for (auto it = value.begin(); it != value.end(); ++it)
            dictionary->setObject(fromJson(it.value()), it.key());
        return dictionary;
    }
    if (value.is_array()) {
        engine::Array* array = engine::Array::createWithCapacity(value.size());
        for (const ordered_json& element : value)
            array->addObject(fromJson(element));
        return array;
    }
    if (value.is_string())
        return engine::String::create(value.get<std::string>());
    if (value.is_boolean())
        return QVNumber::create(value.get<bool>());
    // Must come before the general number test, which is true for integers too and would turn them
    // into doubles. A value written as 5.0 is not an integer to the parser and stays a double.
    if (value.is_number_integer()) {
        // Values beyond the signed 64-bit range are capped: 18446744073709551615 becomes
        // 9223372036854775807. The unsigned test has to come first, since -1 read as unsigned
        // would look huge and be capped too.
        long long number = value.is_number_unsigned() && value.get<unsigned long long>() > INT64_MAX
                               ? std::numeric_limits<long long>::max()
                               : value.get<long long>();
        // 2147483647 is still stored as an int, while 2147483648 takes the 64-bit form below.
        if (number >= INT32_MIN && number <= INT32_MAX)
            return QVNumber::create(int32_t(number));
        return QVNumber::create(number);
    }
    if (value.is_number())
        return QVNumber::create(value.get<double>());
    // Only null is expected to get this far; it becomes an object so that containers can hold it,
    // and toJson shows it as null again.
    return quenvale::QVNull::create();
}

std::string RecordTree::dump(const ordered_json& value, int indent)
{
    return value.dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}
