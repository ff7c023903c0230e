/*
 * Reads the text form of a bitmap font line by line into lookup tables and keeps each successful
 * result by file name. configurationFor() answers from the cache or loads the text and passes it
 * to parse(), which splits each line into a tag and its key=value pairs and lets readLine() store
 * what the tag calls for. Glyphs are then found by code point, and kernings by a key packed from
 * two code points.
 */
#include "engine/scene/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::unique_ptr<BMFontConfiguration>>& cache()
{
    // Allocated once and never deleted, so it still works for code that runs while the process
    // exits.
    static auto* files = new std::unordered_map<std::string, std::unique_ptr<BMFontConfiguration>>();
    return *files;
}

// Splits `key=value key="quoted value"` pairs.
std::unordered_map<std::string, std::string> readPairs(const std::string& rest)
{
    std::unordered_map<std::string, std::string> values;
    size_t at = 0;
    while (at < rest.size()) {
        while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t'))
            ++at;
        const size_t equals = rest.find('=', at);
        if (equals == std::string::npos)
            break;
        std::string key = rest.substr(at, equals - at);
        size_t end;
        std::string value;
        // In `id=0 file="a b.png"` the quotes let the value keep its blank. An unclosed quote
        // takes the rest of the line, and the extra step past it only ends the loop.
        if (equals + 1 < rest.size() && rest[equals + 1] == '"') {
            end = rest.find('"', equals + 2);
            if (end == std::string::npos)
                end = rest.size();
            value = rest.substr(equals + 2, end - equals - 2);
            ++end;
        } else {
            end = rest.find_first_of(" \t", equals + 1);
            if (end == std::string::npos)
                end = rest.size();
            value = rest.substr(equals + 1, end - equals - 1);
        }
        values[key] = value;
        at = end;
    }
    return values;
}

float number(const std::unordered_map<std::string, std::string>& values, const char* key)
{
    auto found = values.find(key);
    return found == values.end() ? 0.f : std::strtof(found->second.c_str(), nullptr);
}

// A character id of the file; false for one no code point can have (negative, too
// large, not a number), whose line is then skipped rather than converted.
bool characterId(const std::unordered_map<std::string, std::string>& values, const char* key, uint32_t& id)
{
    const float value = number(values, key);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // upper limit, 1114111, is below 2^24, so a float holds each whole id exactly.
    if (!(value >= 0 && value <= 0x10FFFF))
        return false;
    id = uint32_t(value);
    return true;
}

} // namespace

const BMFontConfiguration* BMFontConfiguration::configurationFor(const std::string& fntFile)
{
    auto found = cache().find(fntFile);
    if (found != cache().end())
        return found->second.get();
    const std::string text = FileUtils::getInstance()->getStringFromFile(fntFile);
    // Failures are not cached, so a later call tries the file again.
    if (text.empty()) {
        log("LabelBMFont: cannot read the font file \"%s\"", fntFile.c_str());
        return nullptr;
    }
    std::unique_ptr<BMFontConfiguration> parsed = parse(text, fntFile);
    if (!parsed)
        return nullptr;
    // Taken before the move, which leaves parsed empty.
    const BMFontConfiguration* kept = parsed.get();
    cache()[fntFile] = std::move(parsed);
    return kept;
}

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text, const std::string& source)
{
    std::unique_ptr<BMFontConfiguration> config(new BMFontConfiguration());
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Files with Windows line ends leave a carriage return that would otherwise stick to the
        // last value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tagEnd = line.find_first_of(" \t");
        const std::string tag = line.substr(0, tagEnd);
        if (tag.empty())
            continue;
        config->readLine(tag, readPairs(tagEnd == std::string::npos ? "" : line.substr(tagEnd)));
    }
    if (!config->hasCommon || config->pageFile.empty()) {
        log("LabelBMFont: \"%s\" has no common line or no page", source.c_str());
        return nullptr;
    }
    return config;
}

void BMFontConfiguration::readLine(const std::string& tag, const std::unordered_map<std::string, std::string>& values)
{
    if (tag == "common") {
        hasCommon = true;
        lineHeight = number(values, "lineHeight");
        base = number(values, "base");
    } else if (tag == "page") {
        // A missing id reads as 0, so it counts as the first page; other pages are ignored.
        if (number(values, "id") == 0 && values.count("file"))
            pageFile = values.at("file");
    } else if (tag == "char") {
        Glyph glyph;
        glyph.rect = Rect(number(values, "x"), number(values, "y"), number(values, "width"), number(values, "height"));
        glyph.xOffset = number(values, "xoffset");
        glyph.yOffset = number(values, "yoffset");
        glyph.xAdvance = number(values, "xadvance");
        uint32_t id;
        if (characterId(values, "id", id))
            glyphs[id] = glyph;
    } else if (tag == "kerning") {
        uint32_t first, second;
        // The first id fills the upper 32 bits, so the pairs (65, 86) and (86, 65) get different
        // keys. It is widened before the shift, which would be undefined on 32 bits.
        if (characterId(values, "first", first) && characterId(values, "second", second))
            kernings[(uint64_t(first) << 32) | second] = number(values, "amount");
    }
}

void BMFontConfiguration::purgeCache()
{
    // Pointers handed out by configurationFor() are no longer valid after this.
    cache().clear();
}

const BMFontConfiguration::Glyph* BMFontConfiguration::glyphFor(uint32_t codePoint) const
{
    auto found = glyphs.find(codePoint);
    return found == glyphs.end() ? nullptr : &found->second;
}

float BMFontConfiguration::kerning(uint32_t first, uint32_t second) const
{
    auto found = kernings.find((uint64_t(first) << 32) | second);
    return found == kernings.end() ? 0.f : found->second;
}

} // namespace engine
