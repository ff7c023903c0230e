// Vertices as the scene graph hands them to the renderer: positions in world space
// (design points, origin bottom-left, y up), 8-bit colours, texture coordinates 0 to 1
// with v = 0 at the top row of the image.
#pragma once

#include "engine/base/Color.h"

namespace engine {

/// One corner of a textured quad.
struct QuadVertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

/// A textured rectangle (or any convex quadrilateral), drawn as the two triangles
/// (bottomLeft, bottomRight, topLeft) and (bottomRight, topRight, topLeft).
struct Quad {
    QuadVertex bottomLeft, bottomRight, topLeft, topRight;

    /// Sets the same colour on all four corners.
    void setColor(const Color4B& color)
    {
        bottomLeft.color = bottomRight.color = topLeft.color = topRight.color = color;
    }
};

/// One corner of an untextured triangle (colour layers, solid shapes).
struct ColorVertex {
    float x = 0, y = 0;
    Color4B color;
};

/// The colour to put on vertices drawn over a premultiplied-alpha texture: the RGB
/// channels scaled by alpha, so that opacity fades the whole texel.
inline Color4B premultiplied(const Color4B& color)
{
    auto scale = [&](uint8_t channel) { return static_cast<uint8_t>(channel * color.a / 255); };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

} // namespace engine
