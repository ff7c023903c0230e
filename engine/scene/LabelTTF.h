// LabelTTF: a text drawn with a TrueType font ("Arial" is the system font; other names
// are font files among the assets), optionally wrapped in a box with alignment and a
// drop shadow. The text is drawn whenever it or its look changes, onto the shared pages of
// the text atlas, so the labels of a screen draw together in one batch.
#pragma once

#include <string>

#include "engine/scene/LabelProtocol.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontDefinition.h"

namespace engine {

class LabelTTF : public Sprite, public LabelProtocol {
public:
    /// Autoreleased; an empty label in "Arial" 12.
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    /// dimensions (points): a width above 0 wraps to it; see FontDefinition.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
        const Size& dimensions, TextAlignment alignment,
        VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);
    static LabelTTF* createWithFontDefinition(const std::string& text, const FontDefinition& definition);
    bool initWithString(const std::string& text, const FontDefinition& definition);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return definition.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return definition.fontSize; }
    void setDimensions(const Size& box);
    const Size& getDimensions() const { return definition.dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    void setVerticalAlignment(VerticalTextAlignment alignment);
    /// offset in points (y up); opacity 0 to 1. blur is accepted for callers that pass it.
    void enableShadow(const Size& offset, float opacity, float blur = 0);
    void disableShadow();
    /// The glyphs' own colour (the node colour still tints on top of it).
    void setFontFillColor(const Color3B& color);
    const FontDefinition& getTextDefinition() const { return definition; }
    void setTextDefinition(const FontDefinition& value);

protected:
    LabelTTF() = default;

private:
    void updateTexture();

    std::string text;
    FontDefinition definition;
};

} // namespace engine
