// BlendFunc: the source and destination factors of alpha blending, as GL enum values
// (so that code above the renderer never includes GL headers).
#pragma once

#include <cstdint>

namespace engine {

struct BlendFunc {
    uint32_t src = 1;       // GL_ONE
    uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    static constexpr uint32_t kZero = 0;
    static constexpr uint32_t kOne = 1;
    static constexpr uint32_t kSrcAlpha = 0x0302;
    static constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
    static constexpr uint32_t kDstColor = 0x0306;

    /// The default: textures and vertex colours carry premultiplied alpha.
    static BlendFunc alphaPremultiplied() { return {kOne, kOneMinusSrcAlpha}; }
    static BlendFunc alphaNonPremultiplied() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
    /// Adds light: glows and particles.
    static BlendFunc additive() { return {kSrcAlpha, kOne}; }
    /// Overwrites the destination.
    static BlendFunc disabled() { return {kOne, kZero}; }

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }
};

} // namespace engine
