// A readable text table of assets/: one "Key | English | Chinese" line per text, "#" comments,
// "\n" for a line break. The string tables and the captions on pictures come from these.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace assetgen {

class TextTable {
public:
    struct Entry {
        std::string key, english, chinese;
    };

    /// False (with a message naming the file and line) when the file is missing or malformed.
    bool load(const std::string& path);
    const std::vector<Entry>& entries() const { return rows; }
    /// The text of a key in one language; an unknown key is reported and gives the key itself.
    std::string text(const std::string& key, bool chinese) const;
    /// Whether some lookup asked for a key the table does not have (the run then fails).
    bool missedAKey() const { return missed; }
    /// The string table property list: key -> {"En": english, "Zh": chinese}.
    bool writePlist(const std::string& path) const;

private:
    std::string file;
    std::vector<Entry> rows;
    mutable std::atomic<bool> missed{false};
};

} // namespace assetgen
