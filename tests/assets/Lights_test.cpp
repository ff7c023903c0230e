// The running light, its trailing lights and the lucky lights are one picture, shown at full
// opacity and faded for the tails: a lamp that lights the whole square it stands on, clearly
// even as the faintest tail, without hiding the square's symbol.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "config/BuildSettings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"

namespace {

struct Rgb {
    double r, g, b;
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

/// The light's pixels (premultiplied RGBA) and where its frame lies in the atlas.
struct LightPicture {
    engine::PixelBuffer rgba;
    int atlasWidth = 0, atlasHeight = 0;
    engine::Rect frame;

    /// A pixel of the frame (x, y from its top-left) drawn at an opacity over a colour, blended
    /// as the engine blends premultiplied textures: source plus what lies below times one
    /// minus the source's alpha.
    Rgb over(const Rgb& below, int x, int y, double opacity) const
    {
        const size_t at = (size_t(frame.origin.y + y) * atlasWidth + size_t(frame.origin.x + x)) * 4;
        const double keep = 1 - rgba[at + 3] / 255.0 * opacity;
        return {rgba[at] * opacity + below.r * keep, rgba[at + 1] * opacity + below.g * keep,
            rgba[at + 2] * opacity + below.b * keep};
    }
    double coverage(int x, int y) const
    {
        return rgba[(size_t(frame.origin.y + y) * atlasWidth + size_t(frame.origin.x + x)) * 4 + 3] / 255.0;
    }
};

LightPicture readLight()
{
    assettest::useGeneratedTree();
    engine::TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
        kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    engine::TextureCache::setPvrImagesHavePremultipliedAlpha(true);
    LightPicture light;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->addSpriteFramesWithFile("GameLayer/GameLayer.plist"))
        return light;
    engine::SpriteFrame* frame = frames->getSpriteFrameByName("GameLayer/SymbolBorder.png");
    if (!frame || frame->isRotated())
        return light;
    light.frame = frame->getRectInPixels();
    const std::vector<unsigned char> file = engine::FileUtils::getInstance()->getDataFromFile("GameLayer/GameLayer.pvr.ccz");
    engine::TextureContainer::decode(file.data(), file.size(), "GameLayer.pvr.ccz", light.rgba, light.atlasWidth,
        light.atlasHeight);
    frames->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    return light;
}

} // namespace

TEST(Lights, TheLightLightsTheWholeSquareEvenAsTheFaintestTailAndKeepsItsSymbolInSight)
{
    const LightPicture light = readLight();
    ASSERT_FALSE(light.rgba.empty());
    ASSERT_GE(light.frame.size.width, 56);
    // The square under the light: 56 points, centred in the frame; its border is left out.
    const int side = 48, left = int(light.frame.size.width - side) / 2, top = int(light.frame.size.height - side) / 2;
    const struct {
        const char* what;
        double opacity;
        double brighter; ///< the least the light adds to any point of the square
    } lights[] = {{"the light and the lucky lights", 1.0, 60}, {"the first tail", 204 / 255.0, 45},
        {"the last tail", 102 / 255.0, 25}};
    // A blue, a red and a green square, as the ring's tiles are.
    const Rgb squares[] = {{40, 70, 160}, {170, 40, 50}, {30, 120, 60}};
    for (const auto& l : lights) {
        SCOPED_TRACE(l.what);
        for (const Rgb& square : squares) {
            double least = 1e9;
            for (int y = top; y < top + side; ++y)
                for (int x = left; x < left + side; ++x)
                    least = std::min(least, light.over(square, x, y, l.opacity).luminance() - square.luminance());
            EXPECT_GE(least, l.brighter) << "over the square " << square.r << "," << square.g << "," << square.b;
        }
    }
    double most = 0;
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
            most = std::max(most, light.coverage(x, y));
    EXPECT_LE(most, 0.5) << "at least half of the symbol shows through the light";
}
