/*
 * Builds a property-list tree in memory and turns it into XML text. The static makers set the kind
 * and the field that goes with it, push and set fill the containers, and toXml puts the header and
 * footer around writeValue, which walks the tree recursively. writeValue chooses what to print by
 * kind alone, so items pushed into a value that is not an array stay out of the output, as do
 * entries set on one that is not a dictionary.
 */
#include "Plist.h"

#include "Files.h"

#include <cstdio>

namespace assetgen {

PlistValue PlistValue::string(std::string value)
{
    PlistValue v;
    v.kind = Kind::String;
    v.text = std::move(value);
    return v;
}

PlistValue PlistValue::integer(int64_t value)
{
    PlistValue v;
    v.kind = Kind::Integer;
    v.integerValue = value;
    return v;
}

PlistValue PlistValue::real(double value)
{
    PlistValue v;
    v.kind = Kind::Real;
    v.realValue = value;
    return v;
}

PlistValue PlistValue::boolean(bool value)
{
    PlistValue v;
    v.kind = Kind::Boolean;
    v.boolValue = value;
    return v;
}

PlistValue PlistValue::array()
{
    PlistValue v;
    v.kind = Kind::Array;
    return v;
}

PlistValue PlistValue::dictionary()
{
    return PlistValue();
}

PlistValue& PlistValue::push(PlistValue value)
{
    items.push_back(std::move(value));
    // The reference points into the vector, so a later push on the same array may move the item
    // and leave it dangling; finish filling a child before adding the next one.
    return items.back();
}

PlistValue& PlistValue::set(const std::string& key, PlistValue value)
{
    // The linear search keeps insertion order: a replaced key stays at its old place in the XML,
    // and a new one goes to the end.
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return entry.second;
        }
    }
    entries.emplace_back(key, std::move(value));
    return entries.back().second;
}

std::string xmlEscape(const std::string& text)
{
    // Quotes pass unchanged, because writeValue puts the text between tags and not into
    // attributes.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

void PlistValue::writeValue(std::string& out, int depth) const
{
    const std::string indent(static_cast<size_t>(depth), '\t');
    char number[64];
    switch (kind) {
    case Kind::String: out += indent + "<string>" + xmlEscape(text) + "</string>\n"; break;
    case Kind::Integer:
        std::snprintf(number, sizeof number, "%lld", static_cast<long long>(integerValue));
        out += indent + "<integer>" + number + "</integer>\n";
        break;
    case Kind::Real:
        // Ten significant digits are kept, so 0.1 prints as 0.1 and a third as 0.3333333333.
        std::snprintf(number, sizeof number, "%.10g", realValue);
        out += indent + "<real>" + number + "</real>\n";
        break;
    case Kind::Boolean: out += indent + (boolValue ? "<true/>\n" : "<false/>\n"); break;
    case Kind::Array:
        out += indent + "<array>\n";
        for (const auto& item : items)
            item.writeValue(out, depth + 1);
        out += indent + "</array>\n";
        break;
    case Kind::Dictionary:
        out += indent + "<dict>\n";
        for (const auto& entry : entries) {
            out += indent + "\t<key>" + xmlEscape(entry.first) + "</key>\n";
            entry.second.writeValue(out, depth + 1);
        }
        out += indent + "</dict>\n";
        break;
    }
}

std::string PlistValue::toXml() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    writeValue(out, 0);
    out += "</plist>\n";
    return out;
}

bool PlistValue::writeFile(const std::string& path) const
{
    return writeTextFile(path, toXml());
}

} // namespace assetgen
