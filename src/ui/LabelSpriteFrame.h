// LabelSpriteFrame: a label whose characters are sprite frames of one atlas, the frame of a
// character being named prefix + infix + character + ".png" (the digit counters). Lines
// split at newlines stack upwards with the last line at the bottom; the k-th character
// (newlines not counted) is the child sprite with tag k, so a counter that changes its
// digits reuses its sprites. Characters without a frame leave a gap as wide as the widest
// earlier character of their line. Callers load the atlas's frames first.
#pragma once

#include <string>

#include "engine/scene/LabelProtocol.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

class LabelSpriteFrame : public engine::SpriteBatchNode, public engine::LabelProtocol {
public:
    /// Autoreleased; null when the texture file cannot be loaded.
    static LabelSpriteFrame* create(const std::string& text, const char* prefix, const std::string& textureFile);
    static LabelSpriteFrame* create(const std::string& text, const char* prefix, const std::string& textureFile,
                                    const char* infix);

    /// Hides every character sprite and lays the text out again.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return string; }

    bool isOpacityModifyRGB() const override { return opacityModifyRGB; }
    void setOpacityModifyRGB(bool modify) override;
    uint8_t getOpacity() const override { return opacity; }
    uint8_t getDisplayedOpacity() const override { return displayedOpacity; }
    void setOpacity(uint8_t value) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    /// Always false: the flag only decides whether setOpacity takes the parent's into account.
    bool isCascadeOpacityEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool enabled) override { cascadeOpacity = enabled; }
    const engine::Color3B& getColor() const override { return color; }
    const engine::Color3B& getDisplayedColor() const override { return displayedColor; }
    void setColor(const engine::Color3B& value) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    /// Always false, as for opacity.
    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeColorEnabled(bool enabled) override { cascadeColor = enabled; }

    /// The gap after each character (x) and between lines (y); a change lays the text out again.
    void setCharacterOffset(const engine::Point& offset);
    const engine::Point& getCharacterOffset() const { return characterOffset; }

protected:
    LabelSpriteFrame() = default;
    bool initWithString(const std::string& text, const char* prefix, const std::string& textureFile, const char* infix);

    /// Places every character sprite and sets the content size.
    void layOutCharacters();

private:
    struct LineSize {
        float width = 0;
        float height = 0;
    };
    LineSize layOutLine(const std::string& line, int firstTag, float y);
    engine::Sprite* characterSprite(int tag, engine::SpriteFrame* frame);

    std::string string;
    std::string prefix;
    std::string infix;
    engine::Point characterOffset;
    uint8_t displayedOpacity = 255;
    uint8_t opacity = 255;
    engine::Color3B displayedColor;
    engine::Color3B color;
    bool cascadeColor = false;
    bool cascadeOpacity = false;
    bool opacityModifyRGB = false;
};
