// Access to nested dictionaries by a path of keys such as "a.b.c". Without an explicit
// separator "." and "/" both separate keys; empty segments are skipped.
#pragma once

#include <string>

namespace engine {
class Array;
class Dictionary;
class Ref;
class String;
}

/// The object at the path, or null when a key is missing or an inner entry is not a
/// dictionary; defaultValue only when every segment is empty.
engine::Ref* objectAtPath(engine::Dictionary* dictionary, const std::string& path,
                          const std::string& separator, engine::Ref* defaultValue);
engine::Ref* objectAtPath(engine::Dictionary* dictionary, const std::string& path,
                          engine::Ref* defaultValue);

engine::Dictionary* dictionaryAtPath(engine::Dictionary* dictionary, const std::string& path,
                                     engine::Dictionary* defaultValue);
engine::Array* arrayAtPath(engine::Dictionary* dictionary, const std::string& path,
                           engine::Array* defaultValue);
/// A bool gives "1" or "0", an integer "%d", a float or double "%f", a string itself;
/// anything else a new autoreleased string of defaultText.
engine::String* stringAtPath(engine::Dictionary* dictionary, const std::string& path,
                             const std::string& defaultText);
/// Numbers truncated toward zero (beyond the range of int its nearest end, not a number
/// the default), strings parsed.
int intAtPath(engine::Dictionary* dictionary, const std::string& path, int defaultValue);
double doubleAtPath(engine::Dictionary* dictionary, const std::string& path, double defaultValue);
/// Numbers are true when not zero; a string only counts when it is "1".
bool boolAtPath(engine::Dictionary* dictionary, const std::string& path, bool defaultValue);

/// Stores object at the path, creating missing dictionaries on the way. False (nothing
/// stored) for an empty path or when an inner entry is something other than a dictionary.
bool setObjectAtPath(engine::Dictionary* dictionary, engine::Ref* object, const std::string& path,
                     const std::string& separator);
bool setObjectAtPath(engine::Dictionary* dictionary, engine::Ref* object, const std::string& path);

/// Key (string object), value, key, value, ..., ending with nullptr; each pair is stored
/// with setObjectAtPath. Stops at the first failed store and returns false.
bool setKeyValues(engine::Dictionary* dictionary, engine::Ref* firstKey, ...);
