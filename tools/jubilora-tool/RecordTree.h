// RecordTree: the value trees of the game's archives and property lists seen as JSON, and
// back. A record (a QVCoder as the archive reader returns it, or a StoredRecord) shows as
// the object of its fields.
#pragma once

#include <string>

#include "nlohmann/json.hpp"

namespace engine {
class Dictionary;
class Ref;
} // namespace engine

class RecordTree {
public:
    static nlohmann::ordered_json toJson(engine::Ref* value);
    /// A copy of a decoded tree in which every record is a StoredRecord, ready to be
    /// archived again (autoreleased).
    static engine::Ref* toArchivable(engine::Ref* decoded);
    /// A plain engine tree of a JSON value: objects, arrays, strings, QVNumber (integers as
    /// int, or 64-bit beyond its range; other numbers as double; booleans) and QVNull.
    static engine::Ref* fromJson(const nlohmann::ordered_json& value);
    /// JSON text (indented when indent is 0 or more); text that is not UTF-8, which the
    /// game's files may hold, shows its bad bytes as U+FFFD instead of failing.
    static std::string dump(const nlohmann::ordered_json& value, int indent = -1);
    /// The fields of a record in either form; null for anything else.
    static engine::Dictionary* recordFields(engine::Ref* value);
};
