// The running light, its trailing lights and the lucky lights are one picture, shown at full
// opacity and faded for the tails: a lamp that frames the square it stands on, clearly even as
// the faintest tail, and brightens the square without hiding its symbol or changing its colours.
#include <algorithm>
#include <cmath>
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

/// The hue in degrees (0 to 360) of a colour with some saturation.
double hue(const Rgb& c)
{
    const double top = std::max({c.r, c.g, c.b}), bottom = std::min({c.r, c.g, c.b}), span = top - bottom;
    double h = top == c.r ? std::fmod((c.g - c.b) / span, 6.0) : top == c.g ? (c.b - c.r) / span + 2 : (c.r - c.g) / span + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

/// The frame's rounded corners reach further in than its sides: a point of the square
/// (x, y from its top-left) within 14 points of a corner both ways is the frame's.
bool inRoundedCorner(int x, int y, int side)
{
    const auto near = [side](int v) { return v < 14 || v >= side - 14; };
    return near(x) && near(y);
}

double hueShift(const Rgb& a, const Rgb& b)
{
    const double d = std::fabs(hue(a) - hue(b));
    return std::min(d, 360 - d);
}

} // namespace

// The light marks its square by a bright frame, even as the faintest tail, and over the
// square only brightens: an orange stays orange, an apple red, a pear green.
TEST(Lights, TheLightFramesItsSquareAndBrightensItWithoutChangingItsColours)
{
    const LightPicture light = readLight();
    ASSERT_FALSE(light.rgba.empty());
    ASSERT_GE(light.frame.size.width, 56);
    // The square: 56 points centred in the frame; its lit edge is the outer 6 of them.
    const int side = 56, left = int(light.frame.size.width - side) / 2, top = int(light.frame.size.height - side) / 2;
    const int edge = 6;
    const struct {
        const char* what;
        double opacity;
        double frameBrighter; ///< the least the frame adds, along its middle
        double squareBrighter; ///< the least the light adds inside the frame
    } lights[] = {{"the light and the lucky lights", 1.0, 90, 20}, {"the first tail", 204 / 255.0, 75, 15},
        {"the last tail", 102 / 255.0, 40, 7}};
    // Fruit and tile colours of the ring: an orange, an apple, a pear, a blue tile.
    const Rgb colours[] = {{255, 140, 0}, {220, 30, 40}, {150, 200, 40}, {40, 70, 160}};
    for (const auto& l : lights) {
        SCOPED_TRACE(l.what);
        for (const Rgb& below : colours) {
            SCOPED_TRACE("over " + std::to_string(int(below.r)) + "," + std::to_string(int(below.g)) + ","
                + std::to_string(int(below.b)));
            double frameLeast = 1e9, squareLeast = 1e9, worstShift = 0;
            for (int i = edge; i < side - edge; ++i) {
                const int middle = edge / 2;
                for (const auto& [x, y] : {std::pair{left + middle, top + i}, std::pair{left + side - 1 - middle, top + i},
                         std::pair{left + i, top + middle}, std::pair{left + i, top + side - 1 - middle}})
                    frameLeast = std::min(frameLeast, light.over(below, x, y, l.opacity).luminance() - below.luminance());
            }
            for (int y = top + edge; y < top + side - edge; ++y)
                for (int x = left + edge; x < left + side - edge; ++x) {
                    if (inRoundedCorner(x - left, y - top, side))
                        continue;
                    const Rgb lit = light.over(below, x, y, l.opacity);
                    squareLeast = std::min(squareLeast, lit.luminance() - below.luminance());
                    worstShift = std::max(worstShift, hueShift(lit, below));
                }
            EXPECT_GE(frameLeast, l.frameBrighter) << "the frame shows where the light stands";
            EXPECT_GE(squareLeast, l.squareBrighter) << "the square is brighter";
            EXPECT_LE(worstShift, 6) << "the square keeps its colour's hue";
        }
    }
    double most = 0;
    for (int y = top + edge; y < top + side - edge; ++y)
        for (int x = left + edge; x < left + side - edge; ++x)
            if (!inRoundedCorner(x - left, y - top, side))
                most = std::max(most, light.coverage(x, y));
    EXPECT_LE(most, 0.2) << "the symbol shows through the light";
}
