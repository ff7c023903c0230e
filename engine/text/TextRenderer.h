// TextRenderer: turns a text into an RGBA picture for the scene graph's TTF labels. The
// desktop backend (sdlttf/) draws with SDL2_ttf: the system font "Arial" is Liberation Sans,
// and text with Chinese characters uses WenQuanYi Micro Hei when the chosen font has none.
#pragma once

#include <string>
#include <vector>

#include "engine/text/FontDefinition.h"

namespace engine {

class Image;
class Texture2D;

class TextRenderer {
public:
    /// An autoreleased texture of the text (premultiplied alpha). Null for an empty text,
    /// and null with one log line when no font can be opened. The text is the texture's
    /// pixel source: its CPU copy goes once the device has it.
    static Texture2D* createTexture(const std::string& utf8Text, const FontDefinition& definition);
    /// The same picture as an image (premultiplied), for callers that want the pixels.
    static Image* renderImage(const std::string& utf8Text, const FontDefinition& definition);
    /// The same at a given content scale instead of the current one.
    static Image* renderImage(const std::string& utf8Text, const FontDefinition& definition, float contentScale);
    /// A texture of the picture that renders it again from the text when its pixels are wanted.
    static Texture2D* createTextureOf(Image* picture, const std::string& utf8Text, const FontDefinition& definition,
        float contentScale);

    /// The font file used for the text: the asset file of that name when there is one, the
    /// Chinese fall-back when the text needs it, else the system font. "" when none exists.
    static std::string fontFileFor(const std::string& fontName, const std::string& utf8Text);
    /// Where the system and Chinese fonts are looked for, first found wins.
    static void setSystemFontFiles(const std::vector<std::string>& latin, const std::vector<std::string>& chinese);

    /// True when the text holds a CJK ideograph, kana or CJK punctuation.
    static bool containsChinese(const std::string& utf8Text);
};

} // namespace engine
