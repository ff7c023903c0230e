/*
 * Reads and writes values inside nested dictionaries, following a path one key at a time. The
 * overloads without a separator turn dots into slashes and pass on to those that walk. The typed
 * getters go through objectAtPath with a null default, then convert what was found or use their
 * own default. Reading adds nothing to the dictionaries; setObjectAtPath creates the levels it
 * needs, and setKeyValues calls it pair by pair.
 */
#include "ui/DictionaryPath.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "ui/StringFunctions.h"

using engine::Dictionary;
using engine::Ref;
using engine::refCast;

namespace {

const std::string kDefaultSeparator = "/";

// Works on its own copy, so the caller's path is unchanged. A key that itself contains a dot, such
// as coin1.png, is split in two by this and needs the overload that takes a separator.
std::string withDefaultSeparator(std::string path)
{
    replace_all(path, ".", kDefaultSeparator);
    return path;
}

// Toward zero; a number beyond the range of int gives its nearest end (a plain cast
// would be undefined), and one that is not a number gives the default.
int truncatedInt(double value, int defaultValue)
{
    // Every comparison with a NaN is false, so without this test it would pass both range checks
    // and reach the cast.
    if (std::isnan(value))
        return defaultValue;
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

Ref* objectAtPath(Dictionary* dictionary, const std::string& path, const std::string& separator,
                  Ref* defaultValue)
{
    std::vector<std::string> segments = split(path, separator, "");
    if (segments.empty() || dictionary == nullptr)
        return nullptr;
    Dictionary* current = dictionary;
    bool named = false;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].empty())
            continue;
        named = true;
        Ref* found = current->objectForKey(segments[i]);
        if (found == nullptr)
            return nullptr;
        // The final entry is returned whatever its type. If a/b holds an integer, the path a/b
        // returns it, but a/b/ ends in an empty segment, so b must then be a dictionary and the
        // result is null.
        if (i + 1 == segments.size())
            return found;
        current = refCast<Dictionary>(found);
        if (current == nullptr)
            return nullptr;
    }
    // Only a trailing separator gets here: the last named entry was a dictionary.
    return named ? current : defaultValue;
}

Ref* objectAtPath(Dictionary* dictionary, const std::string& path, Ref* defaultValue)
{
    return objectAtPath(dictionary, withDefaultSeparator(path), kDefaultSeparator, defaultValue);
}

Dictionary* dictionaryAtPath(Dictionary* dictionary, const std::string& path, Dictionary* defaultValue)
{
    auto* found = refCast<Dictionary>(objectAtPath(dictionary, path, nullptr));
    return found ? found : defaultValue;
}

engine::Array* arrayAtPath(Dictionary* dictionary, const std::string& path, engine::Array* defaultValue)
{
    auto* found = refCast<engine::Array>(objectAtPath(dictionary, path, nullptr));
    return found ? found : defaultValue;
}

engine::String* stringAtPath(Dictionary* dictionary, const std::string& path, const std::string& defaultText)
{
    Ref* found = objectAtPath(dictionary, path, nullptr);
    // A stored string is handed out itself, so changing it changes the entry; the other branches
    // make new strings. A float of 2.5 gives 2.500000.
    if (auto* text = refCast<engine::String>(found))
        return text;
    if (auto* flag = refCast<engine::Bool>(found))
        return engine::String::create(flag->getValue() ? "1" : "0");
    if (auto* integer = refCast<engine::Integer>(found))
        return engine::String::createWithFormat("%d", integer->getValue());
    if (auto* real = refCast<engine::Float>(found))
        return engine::String::createWithFormat("%f", real->getValue());
    if (auto* real = refCast<engine::Double>(found))
        return engine::String::createWithFormat("%f", real->getValue());
    return engine::String::create(defaultText);
}

int intAtPath(Dictionary* dictionary, const std::string& path, int defaultValue)
{
    Ref* found = objectAtPath(dictionary, path, nullptr);
    if (auto* flag = refCast<engine::Bool>(found))
        return flag->getValue() ? 1 : 0;
    if (auto* integer = refCast<engine::Integer>(found))
        return integer->getValue();
    if (auto* real = refCast<engine::Float>(found))
        return truncatedInt(real->getValue(), defaultValue);
    if (auto* real = refCast<engine::Double>(found))
        return truncatedInt(real->getValue(), defaultValue);
    // A string entry never leads to the default: whatever intValue makes of the text is returned.
    if (auto* text = refCast<engine::String>(found))
        return text->intValue();
    return defaultValue;
}

double doubleAtPath(Dictionary* dictionary, const std::string& path, double defaultValue)
{
    Ref* found = objectAtPath(dictionary, path, nullptr);
    if (auto* flag = refCast<engine::Bool>(found))
        return flag->getValue() ? 1.0 : 0.0;
    if (auto* integer = refCast<engine::Integer>(found))
        return integer->getValue();
    if (auto* real = refCast<engine::Float>(found))
        return real->getValue();
    if (auto* real = refCast<engine::Double>(found))
        return real->getValue();
    if (auto* text = refCast<engine::String>(found))
        return text->doubleValue();
    return defaultValue;
}

bool boolAtPath(Dictionary* dictionary, const std::string& path, bool defaultValue)
{
    Ref* found = objectAtPath(dictionary, path, nullptr);
    if (auto* flag = refCast<engine::Bool>(found))
        return flag->getValue();
    if (auto* integer = refCast<engine::Integer>(found))
        return integer->getValue() != 0;
    if (auto* real = refCast<engine::Float>(found))
        return real->getValue() != 0;
    if (auto* real = refCast<engine::Double>(found))
        return real->getValue() != 0;
    // Any other text, 0 included, gives the default and not false.
    if (auto* text = refCast<engine::String>(found))
        return text->getString() == "1" ? true : defaultValue;
    return defaultValue;
}

bool setObjectAtPath(Dictionary* dictionary, Ref* object, const std::string& path, const std::string& separator)
{
    if (path.empty() || dictionary == nullptr || object == nullptr)
        return false;
    std::vector<std::string> segments = split(path, separator, "");
    // With no segments, the path as given becomes a single key at the top level.
    if (segments.empty()) {
        dictionary->setObject(object, path);
        return true;
    }
    // Only existing dictionaries can block the walk, and they all come before the first one
    // created here, so a blocked path leaves the dictionary as it was.
    Dictionary* current = dictionary;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i].empty())
            continue;
        Ref* existing = current->objectForKey(segments[i]);
        if (existing == nullptr) {
            Dictionary* created = Dictionary::create();
            // Linked into its parent before the walk goes down, so the object is reachable from
            // the top in the end. Storing at a.b.c in an empty dictionary creates a, then b inside
            // it, and puts the object under c.
            current->setObject(created, segments[i]);
            current = created;
        } else if (auto* inner = refCast<Dictionary>(existing)) {
            current = inner;
        } else {
            return false;
        }
    }
    // What is already stored under the last key is not looked at, so its type cannot block the
    // store.
    current->setObject(object, segments.back());
    return true;
}

bool setObjectAtPath(Dictionary* dictionary, Ref* object, const std::string& path)
{
    return setObjectAtPath(dictionary, object, withDefaultSeparator(path), kDefaultSeparator);
}

// Arguments are read two at a time as pointers to Ref, so the list must end with nullptr where a
// key is due; a plain 0 has the wrong type. Keys are paths: a.b stores into the dictionary a.
// Pairs stored before a failure stay stored.
bool setKeyValues(Dictionary* dictionary, Ref* firstKey, ...)
{
    va_list arguments;
    va_start(arguments, firstKey);
    bool stored = true;
    for (Ref* key = firstKey; key != nullptr; key = va_arg(arguments, Ref*)) {
        auto* keyText = refCast<engine::String>(key);
        Ref* value = va_arg(arguments, Ref*);
        // A key that is not a string object, or a null value, ends the list as the terminator does
        // and leaves the result true.
        if (keyText == nullptr || value == nullptr)
            break;
        if (!setObjectAtPath(dictionary, value, keyText->getString())) {
            stored = false;
            break;
        }
    }
    // The loop leaves by break, not return, so that va_end runs on every way out.
    va_end(arguments);
    return stored;
}
