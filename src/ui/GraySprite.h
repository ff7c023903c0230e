// GraySprite: a sprite drawn in greyscale (NTSC weights) by its own fragment shader, for
// buttons and pictures that are not available yet. Its colour and opacity do not change its
// pixels: only the texture's alpha does.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

class GraySprite : public engine::Sprite {
public:
    /// The name of the grey program in the shader cache.
    static constexpr const char* kShaderName = "ShaderPositionTextureGray";

    /// Autoreleased; null when the picture cannot be loaded.
    static GraySprite* create(const std::string& file);
    static GraySprite* createWithTexture(engine::Texture2D* texture);
    /// Null, and "Invalid spriteFrameName: <name>" logged, when the frame cache lacks it.
    static GraySprite* createWithSpriteFrameName(const std::string& name);

    using engine::Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;

    /// The greyscale program, shared by every grey sprite.
    static engine::GLProgram* grayProgram();

private:
    GraySprite() = default;
};
