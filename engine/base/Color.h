// Colours: 8-bit RGB and RGBA, and float RGBA (0 to 1) for the renderer.
#pragma once

#include <cstdint>

namespace engine {

// Plain colour values that are copied freely and own nothing. All three types start as white,
// opaque where they have an alpha. Conversion runs one way, from Color3B with an added alpha to
// Color4B and from there to Color4F.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    Color3B() = default;
    Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Color3B& other) const { return !(*this == other); }

    static Color3B white() { return {255, 255, 255}; }
    static Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    Color4B() = default;
    Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    Color4B(const Color3B& color, uint8_t alpha) : r(color.r), g(color.g), b(color.b), a(alpha) {}
    bool operator==(const Color4B& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
    bool operator!=(const Color4B& other) const { return !(*this == other); }
};

// Equality compares the floats exactly, so a computed colour can differ from a constant that looks
// the same.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    Color4F() = default;
    Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Maps 0 to 0 and 255 to exactly 1; 51 becomes 0.2. Explicit, so bytes never turn into floats
    // unnoticed.
    explicit Color4F(const Color4B& color)
        : r(color.r / 255.f), g(color.g / 255.f), b(color.b / 255.f), a(color.a / 255.f) {}
    bool operator==(const Color4F& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
};

} // namespace engine
