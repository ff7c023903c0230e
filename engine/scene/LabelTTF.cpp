/*
 * Keeps a text and its font definition and shows them through a sprite frame obtained from the
 * shared text atlas. The create functions fill a definition and end in initWithString(); after
 * that each setter stores its value and calls updateTexture(), which asks the atlas for a frame
 * again. Setters that compare first skip that work when nothing has changed.
 */
#include "engine/scene/LabelTTF.h"

#include "engine/text/TextAtlas.h"

namespace engine {

LabelTTF* LabelTTF::create()
{
    // An empty text needs no atlas frame, so this label has size zero until setString() gives it a
    // text.
    return create("", "Arial", 12);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    // Fields not set here keep the defaults of FontDefinition.
    FontDefinition definition;
    definition.fontName = fontName;
    definition.fontSize = fontSize;
    return createWithFontDefinition(text, definition);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
    const Size& dimensions, TextAlignment alignment, VerticalTextAlignment verticalAlignment)
{
    FontDefinition definition;
    definition.fontName = fontName;
    definition.fontSize = fontSize;
    definition.dimensions = dimensions;
    definition.alignment = alignment;
    definition.verticalAlignment = verticalAlignment;
    return createWithFontDefinition(text, definition);
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& text, const FontDefinition& definition)
{
    auto* label = new LabelTTF();
    return autoreleasedIfInitialized(label, label->initWithString(text, definition));
}

bool LabelTTF::initWithString(const std::string& value, const FontDefinition& fontDefinition)
{
    // The sprite must be set up before updateTexture() gives it a texture or a frame.
    if (!Sprite::init())
        return false;
    definition = fontDefinition;
    text = value;
    updateTexture();
    return true;
}

void LabelTTF::updateTexture()
{
    // An empty text (or a font that cannot be opened, logged by the text renderer)
    // leaves an empty label of size zero.
    SpriteFrame* frame = text.empty() ? nullptr : TextAtlas::getInstance()->getSpriteFrame(text, definition);
    if (!frame) {
        // Clears both texture and rectangle, so nothing of the previous text remains when a label
        // is emptied.
        setTexture(nullptr);
        setTextureRect(Rect());
        return;
    }
    setDisplayFrame(frame);
}

void LabelTTF::setString(const std::string& value)
{
    if (value == text)
        return;
    text = value;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& name)
{
    if (name == definition.fontName)
        return;
    definition.fontName = name;
    updateTexture();
}

void LabelTTF::setFontSize(float size)
{
    if (size == definition.fontSize)
        return;
    definition.fontSize = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& box)
{
    if (box == definition.dimensions)
        return;
    definition.dimensions = box;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment)
{
    if (alignment == definition.alignment)
        return;
    definition.alignment = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment)
{
    if (alignment == definition.verticalAlignment)
        return;
    definition.verticalAlignment = alignment;
    updateTexture();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float)
{
    // Does not compare with the old values, so each call looks up the frame again.
    definition.shadowEnabled = true;
    definition.shadowOffset = offset;
    definition.shadowOpacity = opacity;
    updateTexture();
}

void LabelTTF::disableShadow()
{
    // Offset and opacity stay in the definition; enableShadow() overwrites both.
    if (!definition.shadowEnabled)
        return;
    definition.shadowEnabled = false;
    updateTexture();
}

void LabelTTF::setFontFillColor(const Color3B& color)
{
    if (color == definition.fillColor)
        return;
    definition.fillColor = color;
    updateTexture();
}

void LabelTTF::setTextDefinition(const FontDefinition& value)
{
    // Replaces all settings at once with a single update, where separate setters would each ask
    // for a new frame.
    definition = value;
    updateTexture();
}

} // namespace engine
