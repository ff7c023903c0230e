// TreePath: a field of an archive's tree named by its keys joined with dots
// ("gameUser.CoinsCount", "featureUnitList.0.appID"); a key that itself holds dots is found
// by trying the longest key first. Setting one keeps the kind of value the game stored.
#pragma once

#include <string>

namespace engine {
class Dictionary;
class Ref;
}

class TreePath {
public:
    /// The value at path, or null.
    static engine::Ref* find(engine::Dictionary* tree, const std::string& path);
    /// Sets the value at path from text, read as the kind of value already there (or, for
    /// a field the record's class writes but the file lacks, as that class writes it: give
    /// a fresh record's fields in templates, keyed like the tree). Returns the old value as
    /// text; throws ToolFailure naming the path when it is unknown or the text does not fit.
    static std::string set(engine::Dictionary* tree, const std::string& path, const std::string& text,
                           engine::Dictionary* templates);
    /// A plain value as text, as the JSON writer would show it.
    static std::string describe(engine::Ref* value);
};
