// LabelBMFont: a text drawn from the glyph pictures of a bitmap font, one sprite per
// character on the font's page texture. Lines break at newlines and are aligned within
// the widest line. Colour and opacity cascade to the glyphs.
#pragma once

#include <string>

#include "engine/scene/LabelProtocol.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/FontDefinition.h"

namespace engine {

class BMFontConfiguration;

class LabelBMFont : public SpriteBatchNode, public LabelProtocol {
public:
    /// Autoreleased; null (one log line) when the font or its page cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
        TextAlignment alignment = TextAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntFile, TextAlignment alignment);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text; }
    void setAlignment(TextAlignment value);

private:
    LabelBMFont() = default;

    void layout();
    void alignLine(size_t firstGlyph, size_t endGlyph, float lineWidth, float widest);

    const BMFontConfiguration* config = nullptr;
    std::string text;
    TextAlignment alignment = TextAlignment::Left;
};

} // namespace engine
