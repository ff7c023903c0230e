/*
 * Lays out text as child sprites of a batch node, one sprite per character that has a frame. A
 * text change stores the string, hides all the children and runs the layout, which splits the text
 * into lines, places them from the bottom up and fetches each sprite by tag. Sprites are reused
 * and shown again rather than recreated. Colour and opacity setters run the same layout, because
 * that is where the values are written to the sprites.
 */
#include "ui/LabelSpriteFrame.h"

#include <algorithm>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

using engine::Color3B;
using engine::Point;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;

namespace {

/// The text's lines: a trailing piece after the last newline is a line, an empty one is not.
std::vector<std::string> splitLines(const std::string& text)
{
    // "12\n\n3" gives "12", "" and "3", since an empty line between newlines is kept. "12\n" gives
    // only "12", and an empty text gives no lines.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Multiplies two channel values as fractions of 255 and truncates: 200 under a parent of 128 is
// 25600 / 255 = 100.39, so 100. A parent of 255 leaves the value unchanged.
uint8_t scaled(uint8_t value, uint8_t parent)
{
    return static_cast<uint8_t>(value * parent / 255.0);
}

} // namespace

LabelSpriteFrame* LabelSpriteFrame::create(const std::string& text, const char* prefix, const std::string& textureFile)
{
    return create(text, prefix, textureFile, nullptr);
}

LabelSpriteFrame* LabelSpriteFrame::create(const std::string& text, const char* prefix, const std::string& textureFile,
                                           const char* infix)
{
    auto* label = new LabelSpriteFrame();
    return engine::autoreleasedIfInitialized(label, label->initWithString(text, prefix, textureFile, infix));
}

bool LabelSpriteFrame::initWithString(const std::string& text, const char* prefixText, const std::string& textureFile,
                                      const char* infixText)
{
    if (!initWithFile(textureFile, kDefaultCapacity))
        return false;
    // Null is accepted for both parts and stored as an empty string, because a std::string must
    // not be built from a null pointer.
    prefix = prefixText ? prefixText : "";
    infix = infixText ? infixText : "";
    setContentSize(Size());
    setAnchorPoint(Point(0.5f, 0.5f));
    // Has to be in place before setString(), whose layout reads it. Assigning the field directly
    // avoids an extra layout.
    characterOffset = Point(0, 1);
    setString(text);
    return true;
}

void LabelSpriteFrame::setString(const std::string& text)
{
    string = text;
    // Hiding everything first takes care of shorter texts: going from "123" to "45" reuses tags 0
    // and 1, and the sprite with tag 2 stays hidden.
    for (const auto& child : getChildren())
        child->setVisible(false);
    layOutCharacters();
}

void LabelSpriteFrame::setCharacterOffset(const Point& offset)
{
    if (offset == characterOffset)
        return;
    characterOffset = offset;
    // Passes the member to a method that assigns it to itself, which std::string allows.
    setString(string);
}

void LabelSpriteFrame::layOutCharacters()
{
    const std::vector<std::string> lines = splitLines(string);
    if (lines.empty())
        return;
    // Tags count characters in reading order; lines are placed from the bottom one up.
    std::vector<int> firstTags(lines.size());
    // For "12\n345\n6" the first tags are 0, 2 and 5. They are worked out top down beforehand
    // because the placing loop below runs the other way.
    for (size_t i = 1; i < lines.size(); ++i)
        firstTags[i] = firstTags[i - 1] + int(lines[i - 1].size());
    float y = 0;
    float widest = 0;
    float totalHeight = 0;
    // The test comes before the decrement, so the body sees the last index down to 0 and the
    // unsigned counter never wraps inside it.
    for (size_t i = lines.size(); i-- > 0;) {
        const LineSize line = layOutLine(lines[i], firstTags[i], y);
        widest = std::max(widest, line.width);
        totalHeight += line.height + (i == 0 ? 0 : characterOffset.y);
        y += line.height + characterOffset.y;
    }
    setContentSize(Size(widest, totalHeight));
}

// Places one line with its lower edge at y and returns the size it takes up. Tags advance with the
// character index even where nothing is drawn, so "1 2" uses tags 0 and 2.
LabelSpriteFrame::LineSize LabelSpriteFrame::layOutLine(const std::string& line, int firstTag, float y)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const size_t n = line.size();
    float x = 0;
    float widestCharacter = 0;
    LineSize size;
    for (size_t i = 0; i < n; ++i) {
        // A space is never looked up. With prefix "num_" and an empty infix, the character 7 asks
        // for "num_7.png".
        SpriteFrame* frame = line[i] == ' ' ? nullptr
                                            : frames->getSpriteFrameByName(prefix + infix + line[i] + ".png");
        if (!frame) {
            // After characters 10 and 14 wide the gap is 14. Before the first drawn character the
            // widest is still 0, so a leading space takes no room.
            x += widestCharacter;
            size.width += widestCharacter;
            continue;
        }
        Sprite* sprite = characterSprite(firstTag + int(i), frame);
        if (!sprite)
            continue;
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(x, y);
        const Size& box = sprite->getContentSize();
        widestCharacter = std::max(widestCharacter, box.width);
        size.height = std::max(size.height, box.height);
        // The offset after the last two characters of a line is not counted in its width.
        size.width += box.width + (i + 2 < n ? characterOffset.x : 0);
        x += box.width + characterOffset.x;
    }
    return size;
}

Sprite* LabelSpriteFrame::characterSprite(int tag, SpriteFrame* frame)
{
    // The cast yields null both for a missing child and for one that is not a sprite, so one test
    // covers both.
    auto* sprite = dynamic_cast<Sprite*>(getChildByTag(tag));
    if (sprite) {
        sprite->setDisplayFrame(frame);
        sprite->setVisible(true);
        // A reused sprite may still carry an earlier, lower opacity. It goes back to full here,
        // and the label's own value is applied below if it differs.
        sprite->setOpacity(255);
    } else {
        sprite = Sprite::createWithSpriteFrame(frame);
        if (!sprite)
            return nullptr;
        addChild(sprite, 0, tag);
        if (sprite->getParent() != this)
            return nullptr;  // a frame of another atlas: refused by the batch
    }
    sprite->setColor(color);
    if (opacity != 255)
        sprite->setOpacity(opacity);
    return sprite;
}

void LabelSpriteFrame::setColor(const Color3B& value)
{
    // With cascading on, the displayed colour is then scaled by the parent's; white stands in as
    // the neutral value when there is no parent or the parent does not cascade.
    color = displayedColor = value;
    if (cascadeColor) {
        engine::Node* parent = getParent();
        updateDisplayedColor(parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::white());
    }
    layOutCharacters();
}

void LabelSpriteFrame::updateDisplayedColor(const Color3B& parentColor)
{
    // Computed from the label's own colour, not from the last displayed one, so repeated calls do
    // not darken it step by step.
    displayedColor = Color3B(scaled(color.r, parentColor.r), scaled(color.g, parentColor.g), scaled(color.b, parentColor.b));
    for (const auto& child : getChildren())
        child->updateDisplayedColor(displayedColor);
}

void LabelSpriteFrame::setOpacity(uint8_t value)
{
    // Works like setColor(), with 255 as the neutral parent value.
    opacity = displayedOpacity = value;
    if (cascadeOpacity) {
        engine::Node* parent = getParent();
        updateDisplayedOpacity(parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255);
    }
    layOutCharacters();
}

void LabelSpriteFrame::updateDisplayedOpacity(uint8_t parentOpacity)
{
    displayedOpacity = scaled(opacity, parentOpacity);
    for (const auto& child : getChildren())
        child->updateDisplayedOpacity(displayedOpacity);
}

void LabelSpriteFrame::setOpacityModifyRGB(bool modify)
{
    opacityModifyRGB = modify;
    for (const auto& child : getChildren())
        child->setOpacityModifyRGB(modify);
}
