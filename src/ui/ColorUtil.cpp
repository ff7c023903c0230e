/*
 * Converts colours both ways between RGB bytes and HSV. rgbToHsv finds the hue from the strongest
 * channel and the difference of the other two, while hsvToRgb mixes in integers within one of six
 * 60-degree sectors. Both treat greys apart.
 */
#include "ui/ColorUtil.h"

#include <algorithm>

#include "ui/CommonUtil.h"

ColorHSV ColorUtil::rgbToHsv(const engine::Color3B& rgb)
{
    float r = rgb.r, g = rgb.g, b = rgb.b;
    float max = std::max({r, g, b});
    float min = std::min({r, g, b});
    float delta = max - min;
    ColorHSV hsv;
    hsv.value = max / 255.0f;
    // Equal channels make delta 0, which the divisions below could not take; hue and saturation
    // stay 0.
    if (max == min)
        return hsv;
    hsv.saturation = delta / max;
    float sector;
    if (r == max)
        sector = (g - b) / delta;
    else if (g == max)
        sector = 2 + (b - r) / delta;
    else
        sector = 4 + (r - g) / delta;
    hsv.hue = 60 * sector;
    if (hsv.hue < 0)
        hsv.hue += 360;
    return hsv;
}

engine::Color3B ColorUtil::hsvToRgb(const ColorHSV& hsv)
{
    unsigned s = CommonUtil::UnitScalarToByte(hsv.saturation);
    unsigned v = CommonUtil::UnitScalarToByte(hsv.value);
    auto byte = [](unsigned x) { return static_cast<uint8_t>(x); };
    if (s == 0)
        return {byte(v), byte(v), byte(v)};

    float hue = (hsv.hue >= 0 && hsv.hue < 360) ? hsv.hue : 0;
    auto h = static_cast<unsigned>(hue / 60 * 65536);
    unsigned sector = h >> 16;
    unsigned f = h & 0xFFFF;
    unsigned w = v + 1;
    unsigned p = w * (255 - s) >> 8;
    unsigned q = w * (255 - (s * f >> 16)) >> 8;
    unsigned t = w * (255 - ((65536 - f) * s >> 16)) >> 8;
    // Hue 30 at full saturation and value gives sector 0, f 32768, p 0 and t 128, so the colour is
    // (255, 128, 0).
    switch (sector) {
    case 0: return {byte(v), byte(t), byte(p)};
    case 1: return {byte(q), byte(v), byte(p)};
    case 2: return {byte(p), byte(v), byte(t)};
    case 3: return {byte(p), byte(q), byte(v)};
    case 4: return {byte(t), byte(p), byte(v)};
    default: return {byte(v), byte(p), byte(q)};
    }
}
