/*
 * Checks colour conversion between hue, saturation and value and 8-bit RGB, together with the
 * scaling of a unit scalar to a byte. Each test runs a table of inputs with hand-computed results
 * and prints the failing input. Results in bytes are compared exactly, while those in floats get a
 * small tolerance.
 */
#include <gtest/gtest.h>

#include "ui/ColorUtil.h"
#include "ui/CommonUtil.h"

using engine::Color3B;

TEST(ColorUtil, UnitScalarToByteClampsAndScales)
{
    const struct {
        float scalar;
        // 0.5 and 0.25 rule out multiplying by 255 and cutting off the fraction, which would give
        // 127 and 63.
        int byte;
    } cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.5f, 128}, {0.999f, 255}, {1.0f, 255}, {7.0f, 255}, {0.25f, 64}};
    for (const auto& c : cases)
        EXPECT_EQ(CommonUtil::UnitScalarToByte(c.scalar), c.byte) << c.scalar;
}

TEST(ColorUtil, HsvToRgbCoversEverySector)
{
    // The multiples of 60 are the sector borders, where every channel is fully on or off. Hue 30
    // lies halfway from red to yellow, so green is 0.5, or 128.
    const struct {
        ColorHSV hsv;
        Color3B rgb;
    } cases[] = {
        {{0, 1, 1}, {255, 0, 0}},     {{60, 1, 1}, {255, 255, 0}},  {{120, 1, 1}, {0, 255, 0}},
        {{180, 1, 1}, {0, 255, 255}}, {{240, 1, 1}, {0, 0, 255}},   {{300, 1, 1}, {255, 0, 255}},
        {{0, 0, 0.5f}, {128, 128, 128}},
        {{360, 1, 1}, {255, 0, 0}},   {{-30, 1, 1}, {255, 0, 0}},   // outside 0..360 counts as 0
        {{30, 1, 1}, {255, 128, 0}},
    };
    for (const auto& c : cases) {
        Color3B rgb = ColorUtil::hsvToRgb(c.hsv);
        EXPECT_EQ(rgb, c.rgb) << c.hsv.hue << " " << int(rgb.r) << "," << int(rgb.g) << "," << int(rgb.b);
    }
}

TEST(ColorUtil, RgbToHsvFindsHueFromTheLargestChannel)
{
    // For 200, 100, 50 the spread is 150: hue 60 * (100 - 50) / 150 = 20, saturation 150 / 200 =
    // 0.75. For 255, 0, 128 the hue is -30.12 before 360 is added. Greys have no spread, and black
    // has no maximum to divide by either, so these come out as 0.
    const struct {
        Color3B rgb;
        ColorHSV hsv;
    } cases[] = {
        {{255, 0, 0}, {0, 1, 1}},       {{0, 255, 0}, {120, 1, 1}},   {{0, 0, 255}, {240, 1, 1}},
        {{255, 0, 128}, {329.88235f, 1, 1}}, // negative hue wraps round
        {{51, 51, 51}, {0, 0, 0.2f}},   {{0, 0, 0}, {0, 0, 0}},
        {{200, 100, 50}, {20, 0.75f, 200 / 255.0f}},
    };
    for (const auto& c : cases) {
        ColorHSV hsv = ColorUtil::rgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.hue, c.hsv.hue, 1e-3) << int(c.rgb.r) << "," << int(c.rgb.g) << "," << int(c.rgb.b);
        EXPECT_NEAR(hsv.saturation, c.hsv.saturation, 1e-6);
        EXPECT_NEAR(hsv.value, c.hsv.value, 1e-6);
    }
}
