// BMFontConfiguration: the glyphs of an AngelCode bitmap font (.fnt, text format, one
// page), as docs/formats.md describes. Parsed files are kept by name, so labels of one
// font share them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"

namespace engine {

class BMFontConfiguration {
public:
    /// In pixels, y down from the page's top.
    struct Glyph {
        Rect rect;
        float xOffset = 0;
        float yOffset = 0;
        float xAdvance = 0;
    };

    /// The cached configuration of the file, parsed on first use; null (one log line)
    /// when it cannot be read or has no common line or page.
    static const BMFontConfiguration* configurationFor(const std::string& fntFile);
    /// Parses text; source names the file in the log line. Null when refused.
    static std::unique_ptr<BMFontConfiguration> parse(const std::string& text, const std::string& source);
    static void purgeCache();

    float getLineHeight() const { return lineHeight; }
    float getBase() const { return base; }
    /// The page picture, relative to the .fnt file's folder.
    const std::string& getPageFile() const { return pageFile; }
    const Glyph* glyphFor(uint32_t codePoint) const;
    /// Pixels added to the advance between first and second.
    float kerning(uint32_t first, uint32_t second) const;
    size_t getGlyphCount() const { return glyphs.size(); }

private:
    BMFontConfiguration() = default;

    void readLine(const std::string& tag, const std::unordered_map<std::string, std::string>& values);

    float lineHeight = 0;
    float base = 0;
    bool hasCommon = false;
    std::string pageFile;
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, float> kernings;
};

} // namespace engine
