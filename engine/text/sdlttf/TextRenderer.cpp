/*
 * Draws a UTF-8 text into a premultiplied RGBA canvas with SDL2_ttf and hands it out as an image,
 * or as a texture that can draw itself again. renderImage drives the work: fontFileFor picks a
 * file, openFont opens it at the scaled pixel size, planPicture breaks the text into lines and
 * fixes the canvas size, and drawLine blends the lines one after another. The plan has to come
 * before the canvas, whose size depends on the measured lines. Font lookups and open fonts live in
 * static caches shared by all calls.
 */
#include "engine/text/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ContentScale.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Upper limit in pixels for each side of a picture, so a canvas takes at most 4096 * 4096 * 4
// bytes = 64 MiB. planPicture cuts the size down to it, and blendCoverage drops the glyph pixels
// that then fall outside.
constexpr int kMaxSide = 4096;

// Order matters in both lists: firstExisting takes the first file that opens.
std::vector<std::string> latinFonts = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};
std::vector<std::string> chineseFonts = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
};

// The first file of the list that can be opened. Looked up once per list: the system
// fonts do not come and go while the game runs.
std::string firstExisting(const std::vector<std::string>& files)
{
    // Keyed by the contents of the list, so a list set later through setSystemFontFiles gets a
    // search of its own instead of an old answer.
    static std::map<std::vector<std::string>, std::string> found;
    auto known = found.find(files);
    if (known != found.end())
        return known->second;
    // This inserts an empty string before the search, so a list without a usable file is
    // remembered as "" and not searched again.
    std::string& result = found[files];
    for (const std::string& file : files) {
        if (SDL_RWops* handle = SDL_RWFromFile(file.c_str(), "rb")) {
            SDL_RWclose(handle);
            result = file;
            break;
        }
    }
    return result;
}

// Decodes UTF-8 into code points, each with its byte range; bad bytes become U+FFFD.
struct CodePoint {
    uint32_t value;
    // Byte offsets into the decoded text, end exclusive. Each begin equals the end of the point
    // before, so the points cover the text without gaps and any of them is a valid place to cut.
    size_t begin, end;
};

std::vector<CodePoint> decodeUtf8(const std::string& text)
{
    std::vector<CodePoint> points;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = text[i];
        // The high bits of the lead byte give the length; 0 marks a byte that cannot start a
        // character, such as a stray continuation byte. For E4 B8 AD the lead gives 3 bytes and
        // the value 4, then 0x138 after B8 and 0x4E2D after AD.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        uint32_t value = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            unsigned char next = text[i + k];
            valid = (next >> 6) == 2;
            value = (value << 6) | (next & 0x3f);
        }
        if (!valid) {
            // Only the one bad byte is consumed, so a good character right after a broken sequence
            // is still read: E4 followed by 'A' gives U+FFFD and then 'A'.
            points.push_back({0xfffd, i, i + 1});
            ++i;
            continue;
        }
        points.push_back({value, i, i + length});
        i += length;
    }
    return points;
}

bool isChinese(uint32_t c)
{
    // The first range also takes in kana and CJK punctuation, the third the full-width forms, the
    // last the ideographs beyond 16 bits. Hangul syllables (from U+AC00) lie outside.
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef)
        || (c >= 0x20000 && c <= 0x2fa1f);
}

TTF_Font* openFont(const std::string& file, int pixelSize)
{
    // Open fonts are kept for the whole run (never destroyed, so none is freed at exit
    // while a label might still ask for it).
    static auto* openFonts = new std::map<std::pair<std::string, int>, TTF_Font*>();
    std::map<std::pair<std::string, int>, TTF_Font*>& fonts = *openFonts;
    // The size is part of the key because an open TTF_Font is tied to one size; each size of a
    // file is opened once.
    auto key = std::make_pair(file, pixelSize);
    auto found = fonts.find(key);
    if (found != fonts.end())
        return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("TextRenderer: cannot start SDL_ttf (%s)", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        log("TextRenderer: cannot open font %s (%s)", file.c_str(), TTF_GetError());
        return nullptr;
    }
    // Only successes are stored, so a file that failed to open is tried, and logged, again at the
    // next call.
    fonts[key] = font;
    return font;
}

// Width in pixels. A text that cannot be measured counts as 0, which wrapParagraph takes as
// fitting.
int widthOf(TTF_Font* font, const std::string& text)
{
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0)
        return 0;
    return width;
}

// Turns a byte offset back into an index. Gives points.size() for an offset at the end of the
// text, which ends the loop in wrapParagraph.
size_t firstPointFrom(const std::vector<CodePoint>& points, size_t byte)
{
    size_t index = 0;
    while (index < points.size() && points[index].begin < byte)
        ++index;
    return index;
}

// Breaks one paragraph into lines no wider than maxWidth: after spaces, and before or
// after any Chinese character; a word wider than the box is cut where it must be.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& lines)
{
    const std::vector<CodePoint> points = decodeUtf8(paragraph);
    size_t lineStart = 0;
    // A byte offset like lineStart; npos while the current line has no place to break yet.
    size_t lastBreak = std::string::npos;
    bool afterChinese = false;
    for (size_t i = 0; i < points.size();) {
        const CodePoint& point = points[i];
        bool tooWide = widthOf(font, paragraph.substr(lineStart, point.end - lineStart)) > maxWidth;
        // A line takes at least one character even if that alone is too wide; otherwise a very
        // narrow box would never let the loop advance. A space never forces a break: it may hang
        // over the edge, as trailing spaces are trimmed anyway.
        if (tooWide && point.begin > lineStart && point.value != ' ') {
            // With 10 pixels per character and a box of 40, "aa bbb" overflows at the second b.
            // The break after the space (offset 3) wins, giving "aa", and the scan resumes at the
            // first b. Without a recorded break the cut falls before the overflowing character.
            size_t cut = lastBreak != std::string::npos && lastBreak > lineStart ? lastBreak : point.begin;
            std::string kept = paragraph.substr(lineStart, cut - lineStart);
            while (!kept.empty() && kept.back() == ' ')
                kept.pop_back();
            lines.push_back(kept);
            lineStart = cut;
            while (lineStart < paragraph.size() && paragraph[lineStart] == ' ')
                ++lineStart;
            // The old break belongs to the finished line. The index may move back here, since
            // characters between the cut and the overflow must be measured again as part of the
            // new line.
            lastBreak = std::string::npos;
            afterChinese = false;
            i = firstPointFrom(points, lineStart);
            continue;
        }
        bool chinese = isChinese(point.value);
        if ((chinese || afterChinese) && point.begin > lineStart)
            lastBreak = point.begin;
        if (point.value == ' ')
            lastBreak = point.end;
        afterChinese = chinese;
        ++i;
    }
    std::string rest = paragraph.substr(std::min(lineStart, paragraph.size()));
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();
    // Pushed even when empty, so a blank paragraph keeps its line height in the picture.
    lines.push_back(rest);
}

// Gives at least one line, and one for the empty piece after a final newline: "a\n" yields "a" and
// "". A maxWidth of 0 or less means no wrapping, and then trailing spaces stay.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t newline = text.find('\n', start);
        std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        if (maxWidth > 0)
            wrapParagraph(font, paragraph, maxWidth, lines);
        else
            lines.push_back(paragraph);
        if (newline == std::string::npos)
            break;
        start = newline + 1;
    }
    return lines;
}

// Lays coverage (0-255) of colour over the premultiplied canvas at (x, y); opacity 0-255.
// Integer arithmetic, rounded, as this runs for every pixel of every label change.
void blendCoverage(PixelBuffer& canvas, int width, int height, const SDL_Surface* glyphs, int x, int y,
    const Color3B& colour, unsigned opacity)
{
    const auto* pixels = static_cast<const uint8_t*>(glyphs->pixels);
    const unsigned colours[3] = {colour.r, colour.g, colour.b};
    for (int row = 0; row < glyphs->h; ++row) {
        int ty = y + row;
        // Clipping is done here, pixel by pixel, so callers may pass positions that are negative
        // or run past the canvas.
        if (ty < 0 || ty >= height)
            continue;
        // Rows are stepped by pitch, not by width * 4, because a surface may pad its rows.
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + size_t(row) * size_t(glyphs->pitch));
        for (int column = 0; column < glyphs->w; ++column) {
            int tx = x + column;
            if (tx < 0 || tx >= width)
                continue;
            // The top byte of an ARGB8888 value is its alpha. Adding 127 rounds the division:
            // coverage 128 at opacity 127 gives 16383 / 255 = 64. Opacity 255 leaves the coverage
            // unchanged.
            const unsigned alpha = ((source[column] >> 24) * opacity + 127) / 255;
            if (alpha == 0)
                continue;
            uint8_t* target = &canvas[(size_t(ty) * size_t(width) + size_t(tx)) * 4];
            const unsigned keep = 255 - alpha;
            for (int c = 0; c < 3; ++c)
                target[c] = uint8_t((colours[c] * alpha + target[c] * keep + 127) / 255);
            // Text of alpha 128 over a shadow of alpha 64 gives (32640 + 64 * 127 + 127) / 255 =
            // 160. The colours above use the same weights, so no channel ever exceeds the alpha,
            // as premultiplied pixels require.
            target[3] = uint8_t((255 * alpha + target[3] * keep + 127) / 255);
        }
    }
}

// Where everything of one text picture goes, in pixels.
struct TextPicture {
    std::vector<std::string> lines;
    int width = 0, height = 0;
    // Pixels from the top of one line to the top of the next.
    int lineSkip = 1;
    int textX = 0, textY = 0;  // top-left of the text block
    // Offset of the shadow from the text; either part may be negative.
    int shadowX = 0, shadowY = 0;  // y down
};

TextPicture planPicture(TTF_Font* font, const std::string& text, const FontDefinition& definition, float scale)
{
    TextPicture picture;
    // A box side that rounds to 0 leaves that side of the picture to follow the text.
    const int boxWidth = int(std::lround(definition.dimensions.width * scale));
    const int boxHeight = int(std::lround(definition.dimensions.height * scale));
    if (definition.shadowEnabled) {
        picture.shadowX = int(std::lround(definition.shadowOffset.width * scale));
        // The definition counts y upwards and canvas rows run downwards, hence the sign: an offset
        // of (2, -2) at scale 2 becomes (4, 4).
        picture.shadowY = -int(std::lround(definition.shadowOffset.height * scale));
    }
    picture.lines = layoutLines(font, text, boxWidth);
    picture.lineSkip = std::max(1, TTF_FontLineSkip(font));
    int textWidth = 0;
    for (const std::string& line : picture.lines)
        textWidth = std::max(textWidth, widthOf(font, line));
    const int textHeight = picture.lineSkip * int(picture.lines.size());
    // Without a box the picture grows by the shadow's reach. A text 100 wide with shadowX -4 gives
    // width 104 and textX 4, so the shadow starts at column 0. A box keeps its size, and the
    // shadow has to fit inside it.
    picture.width = std::min(kMaxSide, std::max(1, boxWidth > 0 ? boxWidth : textWidth + std::abs(picture.shadowX)));
    picture.height = std::min(kMaxSide, std::max(1, boxHeight > 0 ? boxHeight : textHeight + std::abs(picture.shadowY)));
    int top = 0;
    if (definition.verticalAlignment == VerticalTextAlignment::Center)
        top = (picture.height - textHeight) / 2;
    else if (definition.verticalAlignment == VerticalTextAlignment::Bottom)
        top = picture.height - textHeight;
    // The shadow sits on the side it points to; the text on the other.
    picture.textX = std::max(0, -picture.shadowX);
    picture.textY = top + std::max(0, -picture.shadowY);
    return picture;
}

// Renders one line's glyphs and lays them (and their shadow) on the canvas, aligned.
void drawLine(PixelBuffer& canvas, const TextPicture& picture, TTF_Font* font, size_t index,
    const FontDefinition& definition)
{
    const std::string& line = picture.lines[index];
    if (line.empty())
        return;
    // Drawn in white because only the coverage in the alpha channel is used; one surface thus
    // serves both the shadow and the text, each in its own colour.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* converted = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(glyphs);
    // A line that cannot be rendered stays blank, and the others are still drawn.
    if (!converted)
        return;
    // Alignment works within the width left beside the shadow, the same room planPicture added for
    // it.
    const int usable = picture.width - std::abs(picture.shadowX);
    int x = picture.textX;
    if (definition.alignment == TextAlignment::Center)
        x += (usable - converted->w) / 2;
    else if (definition.alignment == TextAlignment::Right)
        x += usable - converted->w;
    const int y = picture.textY + int(index) * picture.lineSkip;
    SDL_LockSurface(converted);
    if (definition.shadowEnabled) {
        // Laid down before the glyphs so that the text covers its own shadow. An opacity of 0.5
        // becomes 128 of 255.
        blendCoverage(canvas, picture.width, picture.height, converted, x + picture.shadowX, y + picture.shadowY,
            Color3B::black(), unsigned(std::lround(std::clamp(definition.shadowOpacity, 0.f, 1.f) * 255)));
    }
    blendCoverage(canvas, picture.width, picture.height, converted, x, y, definition.fillColor, 255);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
}

} // namespace

bool TextRenderer::containsChinese(const std::string& utf8Text)
{
    for (const CodePoint& point : decodeUtf8(utf8Text)) {
        if (isChinese(point.value))
            return true;
    }
    return false;
}

// Also reaches textures made earlier: their pixel source goes through renderImage, which looks the
// font file up anew.
void TextRenderer::setSystemFontFiles(const std::vector<std::string>& latin, const std::vector<std::string>& chinese)
{
    latinFonts = latin;
    chineseFonts = chinese;
}

std::string TextRenderer::fontFileFor(const std::string& fontName, const std::string& utf8Text)
{
    FileUtils* files = FileUtils::getInstance();
    bool chinese = containsChinese(utf8Text);
    // The name "Arial" skips the assets and goes straight to the system lists.
    if (!fontName.empty() && fontName != "Arial" && files->isFileExist(fontName)) {
        std::string asset = files->fullPathForFilename(fontName);
        if (!chinese)
            return asset;
        // An asset font without Chinese glyphs (the LED digits, say) would show boxes.
        TTF_Font* font = openFont(asset, 16);
        // The first Chinese character stands for all of them: a font that has it is used for the
        // whole text.
        uint32_t first = 0;
        for (const CodePoint& point : decodeUtf8(utf8Text)) {
            if (isChinese(point.value)) {
                first = point.value;
                break;
            }
        }
        // The lookup takes 16 bits, so a character above U+FFFF is not asked for and the text goes
        // to the Chinese fall-back.
        if (font && first <= 0xffff && TTF_GlyphIsProvided(font, Uint16(first)))
            return asset;
    }
    if (chinese) {
        std::string file = firstExisting(chineseFonts);
        if (!file.empty())
            return file;
    }
    // Also reached by Chinese text when no Chinese font is installed, so its other characters can
    // still be drawn.
    return firstExisting(latinFonts);
}

Image* TextRenderer::renderImage(const std::string& utf8Text, const FontDefinition& definition)
{
    return renderImage(utf8Text, definition, getContentScaleFactor());
}

Image* TextRenderer::renderImage(const std::string& utf8Text, const FontDefinition& definition, float scale)
{
    if (utf8Text.empty())
        return nullptr;
    const std::string file = fontFileFor(definition.fontName, utf8Text);
    // Rounded and kept at 1 or more: size 12.5 at scale 1.5 opens the font at 19 pixels.
    TTF_Font* font = file.empty() ? nullptr : openFont(file, std::max(1, int(std::lround(definition.fontSize * scale))));
    if (!font) {
        // openFont has already logged its own failure, so only the case without a file is logged
        // here, which keeps it to one line per call.
        if (file.empty())
            log("TextRenderer: no font for %s", definition.fontName.c_str());
        return nullptr;
    }
    TextPicture picture = planPicture(font, utf8Text, definition, scale);
    // All zero means fully transparent, the start that blendCoverage needs to build on.
    PixelBuffer canvas(size_t(picture.width) * size_t(picture.height) * 4, 0);
    for (size_t index = 0; index < picture.lines.size(); ++index)
        drawLine(canvas, picture, font, index, definition);
    Image* image = Image::create();
    image->initWithRawData(std::move(canvas), picture.width, picture.height, true);
    return image;
}

Texture2D* TextRenderer::createTexture(const std::string& utf8Text, const FontDefinition& definition)
{
    // Read once and used for both calls, so a later redraw matches the first picture even if the
    // content scale has changed since.
    const float scale = getContentScaleFactor();
    Image* image = renderImage(utf8Text, definition, scale);
    return image ? createTextureOf(image, utf8Text, definition, scale) : nullptr;
}

Texture2D* TextRenderer::createTextureOf(Image* picture, const std::string& utf8Text, const FontDefinition& definition,
    float contentScale)
{
    const int width = picture->getWidth(), height = picture->getHeight();
    Texture2D* texture = Texture2D::createWithPixels(picture->takeData(), width, height, true);
    if (!texture)
        return nullptr;
    // The captures are copies, since this may run long after the caller's text and definition are
    // gone. When the text cannot be rendered, pixels is left as it was and false is returned.
    texture->setPixelSource([utf8Text, definition, contentScale](PixelBuffer& pixels) {
        Image* again = renderImage(utf8Text, definition, contentScale);
        if (again)
            pixels = again->takeData();
        return again != nullptr;
    });
    return texture;
}

} // namespace engine
