// A property-list value tree (strings, integers, reals, booleans, arrays, dictionaries in
// insertion order) and its XML form, the format the engine's property-list reader takes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class PlistValue {
public:
    enum class Kind { String, Integer, Real, Boolean, Array, Dictionary };

    PlistValue() : kind(Kind::Dictionary) {}
    static PlistValue string(std::string text);
    static PlistValue integer(int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue array();
    static PlistValue dictionary();

    /// Appends to an array.
    PlistValue& push(PlistValue value);
    /// Sets a dictionary entry, replacing an earlier one of the same key.
    PlistValue& set(const std::string& key, PlistValue value);

    Kind getKind() const { return kind; }
    std::string toXml() const;
    bool writeFile(const std::string& path) const;

private:
    void writeValue(std::string& out, int depth) const;

    Kind kind;
    std::string text;
    int64_t integerValue = 0;
    double realValue = 0.0;
    bool boolValue = false;
    std::vector<PlistValue> items;
    std::vector<std::pair<std::string, PlistValue>> entries;
};

/// Escapes &, < and > for XML text.
std::string xmlEscape(const std::string& text);

} // namespace assetgen
