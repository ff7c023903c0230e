/*
 * Turns a string into positioned glyph sprites. initWithString() takes the shared font
 * configuration, loads the page texture from the font file's folder and sets up the batch before
 * the first layout(); changes of text or alignment run layout() again. That pass hides the old
 * sprites, places one per known character from left to right, then shifts each finished line with
 * alignLine(). A glyph's running index is also its sprite's child tag, which lets later layouts
 * reuse sprites and alignLine() find them.
 */
#include "engine/scene/LabelBMFont.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ContentScale.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// UTF-8 to code points; a broken sequence gives U+FFFD and moves on one byte.
std::vector<uint32_t> codePoints(const std::string& text)
{
    std::vector<uint32_t> result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start one.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            result.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte, then adds six from each following byte: C3 A9
        // gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        result.push_back(point);
        i += length;
    }
    return result;
}

std::string folderOf(const std::string& file)
{
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

} // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, TextAlignment alignment)
{
    auto* label = new LabelBMFont();
    return autoreleasedIfInitialized(label, label->initWithString(text, fntFile, alignment));
}

bool LabelBMFont::initWithString(const std::string& value, const std::string& fntFile, TextAlignment align)
{
    config = BMFontConfiguration::configurationFor(fntFile);
    if (!config)
        return false;
    const std::string page = folderOf(fntFile) + config->getPageFile();
    Texture2D* texture = TextureCache::getInstance()->addImage(page);
    if (!texture) {
        log("LabelBMFont: cannot load the page \"%s\" of \"%s\"", page.c_str(), fntFile.c_str());
        return false;
    }
    if (!initWithTexture(texture, kDefaultCapacity))
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    alignment = align;
    text = value;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& value)
{
    if (value == text)
        return;
    text = value;
    layout();
}

void LabelBMFont::setAlignment(TextAlignment value)
{
    if (value == alignment)
        return;
    alignment = value;
    layout();
}

void LabelBMFont::layout()
{
    // Sprites left over from a longer text stay as hidden children for later use.
    for (const auto& child : getChildren())
        child->setVisible(false);
    // Font metrics are in pixels; dividing by the scale gives points.
    const float scale = getContentScaleFactor();
    const std::vector<uint32_t> points = codePoints(text);
    const float lineHeight = config->getLineHeight() / scale;
    const size_t lines = 1 + size_t(std::count(points.begin(), points.end(), uint32_t('\n')));
    const float height = lines * lineHeight;
    struct Line {
        size_t first, end;
        float width;
    };
    std::vector<Line> placed;
    float penX = 0, lineTop = height, widest = 0;
    size_t glyphIndex = 0, lineFirst = 0;
    uint32_t previous = 0;
    for (uint32_t point : points) {
        if (point == '\n') {
            // Lines are kept as ranges of glyph indices, because their shift depends on the widest
            // line, known only at the end.
            placed.push_back({lineFirst, glyphIndex, penX});
            widest = std::max(widest, penX);
            penX = 0, lineTop -= lineHeight, previous = 0, lineFirst = glyphIndex;
            continue;
        }
        const BMFontConfiguration::Glyph* glyph = config->glyphFor(point);
        // A character the font lacks takes no space and no index, so tags stay consecutive.
        if (!glyph)
            continue;
        penX += config->kerning(previous, point) / scale;
        const Rect rect(glyph->rect.origin / scale, glyph->rect.size / scale);
        Sprite* sprite = static_cast<Sprite*>(getChildByTag(int(glyphIndex)));
        if (!sprite) {
            sprite = Sprite::createWithTexture(getTexture(), rect);
            sprite->setAnchorPoint(Point(0, 0));
            addChild(sprite, 0, int(glyphIndex));
        }
        sprite->setTextureRect(rect);
        sprite->setVisible(true);
        // The glyph's y offset runs down from the line's top, while the sprite is placed by its
        // bottom-left corner. With scale 1, line top 32, offset 4 and height 10, its bottom lies
        // at 18.
        sprite->setPosition(Point(penX + glyph->xOffset / scale, lineTop - (glyph->yOffset + glyph->rect.size.height) / scale));
        penX += glyph->xAdvance / scale;
        previous = point;
        ++glyphIndex;
    }
    placed.push_back({lineFirst, glyphIndex, penX});
    widest = std::max(widest, penX);
    for (const Line& line : placed)
        alignLine(line.first, line.end, line.width, widest);
    setContentSize(Size(widest, points.empty() ? 0 : height));
}

void LabelBMFont::alignLine(size_t firstGlyph, size_t endGlyph, float lineWidth, float widest)
{
    // For a 100 wide line in a 160 wide label, centering shifts by 30 and right alignment by 60.
    const float shift = alignment == TextAlignment::Left ? 0
        : alignment == TextAlignment::Center ? (widest - lineWidth) / 2 : widest - lineWidth;
    if (shift == 0)
        return;
    for (size_t i = firstGlyph; i < endGlyph; ++i) {
        Node* sprite = getChildByTag(int(i));
        sprite->setPosition(sprite->getPosition() + Point(shift, 0));
    }
}

} // namespace engine
