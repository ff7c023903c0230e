/*
 * Turns one JSON document into the game's configuration files. Its "archive" object holds the
 * tables and its "files" object maps table names to output paths. Each mapped table is converted
 * recursively into a property list. The tables are then dumped together as JSON, encrypted with
 * RC4, encoded as Base64 and wrapped in a one-entry property list. The tables are written before
 * the key is checked, so they appear even when the archive cannot be made.
 */
#include "GameConfigFiles.h"

#include "Files.h"
#include "Plist.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace assetgen {
namespace {

using Json = nlohmann::ordered_json;

// Integers are tested before general numbers because is_number accepts both, and 5 would otherwise
// become a real. Null turns into an empty string, as no branch for it exists.
PlistValue toPlist(const Json& value)
{
    if (value.is_object()) {
        PlistValue dict;
        for (auto it = value.begin(); it != value.end(); ++it)
            dict.set(it.key(), toPlist(it.value()));
        return dict;
    }
    if (value.is_array()) {
        PlistValue array = PlistValue::array();
        for (const Json& item : value)
            array.push(toPlist(item));
        return array;
    }
    if (value.is_boolean())
        return PlistValue::boolean(value.get<bool>());
    if (value.is_number_integer())
        return PlistValue::integer(value.get<int64_t>());
    if (value.is_number())
        return PlistValue::real(value.get<double>());
    return PlistValue::string(value.is_string() ? value.get<std::string>() : std::string());
}

} // namespace

// RC4 is its own inverse: the same call with the same key restores the text. The key must not be
// empty, because its length is the divisor in the key schedule.
std::string rc4(const std::string& data, const std::string& key)
{
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    std::string out(data.size(), '\0');
    for (size_t n = 0, i = 0, j = 0; n < data.size(); ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        out[n] = static_cast<char>(static_cast<unsigned char>(data[n]) ^ s[(s[i] + s[j]) & 0xff]);
    }
    return out;
}

// Full groups of three bytes give four characters; a remainder of one or two is padded with "=".
// "M" is 77, so v >> 18 is 19 and the next six bits are 16, giving "TQ==". "Ma" gives "TWE=".
std::string base64Encode(const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string archiveText(const std::string& json, const std::string& key)
{
    PlistValue root;
    // The cipher output is arbitrary bytes, which XML text cannot carry, hence the Base64 step.
    root.set("kQVKeyedArchiverKey", PlistValue::string(base64Encode(rc4(json, key))));
    return root.toXml();
}

bool writeGameConfig(const Output& out)
{
    std::string text;
    if (!readTextFile(out.sourcePath("config/GameCfg.json"), text))
        return false;
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("archive") || !doc.contains("files")) {
        std::fprintf(stderr, "assetgen: config/GameCfg.json is not a configuration document\n");
        return false;
    }
    const Json& tables = doc["archive"];
    bool ok = true;
    for (auto it = doc["files"].begin(); it != doc["files"].end(); ++it) {
        // Each entry of "files" must be a string, or get throws. An empty path, or a name without
        // a table, is skipped without an error.
        const std::string file = it.value().get<std::string>();
        if (!file.empty() && tables.contains(it.key()))
            ok = toPlist(tables[it.key()]).writeFile(out.rootPath(file)) && ok;
    }
    if (out.configKey.empty()) {
        std::fprintf(stderr, "assetgen: no configuration key given\n");
        return false;
    }
    return writeTextFile(out.rootPath("GameCfg/GameCfg.bin"), archiveText(tables.dump(), out.configKey)) && ok;
}

} // namespace assetgen
