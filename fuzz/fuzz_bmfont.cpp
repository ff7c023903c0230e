// Bitmap-font (.fnt) files: any text is refused or read into a font whose glyphs and
// kernings can be asked for, and a label laid out with it on a real page picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/LabelBMFont.h"

namespace {
std::string folder;
int inputCount = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    folder = makeFuzzFolder();
    // Every page name the font may give resolves to this one picture when it exists.
    engine::Image* page = engine::Image::create();
    page->initWithRawData(std::vector<uint8_t>(64 * 64 * 4, 255), 64, 64, true);
    if (!page->saveToPng(folder + "page.png"))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<engine::BMFontConfiguration> font = engine::BMFontConfiguration::parse(text, "fuzz.fnt");
    if (font) {
        for (size_t i = 0; i + 1 < size && i < 64; ++i) {
            font->glyphFor(data[i]);
            font->kerning(data[i], data[i + 1]);
        }
    }
    // The cache keys fonts by file: a fresh name per input keeps each one's own parse.
    std::string file = folder + "font" + std::to_string(inputCount++ % 2) + ".fnt";
    engine::FileUtils::getInstance()->writeStringToFile(text, file);
    engine::BMFontConfiguration::purgeCache();
    if (engine::LabelBMFont* label = engine::LabelBMFont::create("Jubilora 1234\n\xE4\xB8\xAD x", file))
        label->setString(text.substr(0, 32));
    engine::BMFontConfiguration::purgeCache();
    return 0;
}
