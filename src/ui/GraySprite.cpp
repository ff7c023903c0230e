/*
 * Builds sprites that draw through one shared greyscale program. Each factory allocates a sprite,
 * runs an initialiser on it and hands both to a helper that settles ownership. The program is
 * attached in the three-argument initWithTexture override, so an initialiser has to pass through
 * it for the sprite to turn grey. The program itself is compiled on first use and looked up by
 * name afterwards.
 */
#include "ui/GraySprite.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"

using engine::GLProgram;

namespace {

// The vertex colour arrives but is left out on purpose: greyed-out art keeps its look
// whatever tint or fade its parents pass down.
constexpr const char* kGrayFragmentSource = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texel.a);
}
)";

// The initialiser has already run when this is entered, as it is an argument of the call. On
// failure the creating reference is released here, so callers get null and have nothing to free.
GraySprite* autoreleased(GraySprite* sprite, bool initialised)
{
    if (!initialised) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

GraySprite* GraySprite::create(const std::string& file)
{
    auto* sprite = new GraySprite();
    return autoreleased(sprite, sprite->initWithFile(file));
}

GraySprite* GraySprite::createWithTexture(engine::Texture2D* texture)
{
    auto* sprite = new GraySprite();
    return autoreleased(sprite, sprite->initWithTexture(texture));
}

GraySprite* GraySprite::createWithSpriteFrameName(const std::string& name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        engine::log("Assert failed: Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    auto* sprite = new GraySprite();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame));
}

bool GraySprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated)
{
    if (!Sprite::initWithTexture(texture, rect, rotated))
        return false;
    // Set after the base initialiser, so the grey program is the one that stays on the sprite.
    setShaderProgram(grayProgram());
    return true;
}

// The weights sum to 1, so white stays white, while a pure red texel becomes 0.299 in all three
// channels.
GLProgram* GraySprite::grayProgram()
{
    // Built once and kept in the shader cache, which compiles it again after a lost context.
    static bool added = false;
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    if (!added) {
        GLProgram* program = GLProgram::createWithSources(GLProgram::positionTextureColorVertexSource(), kGrayFragmentSource);
        // Attribute locations take effect at the next link, so they are bound before link();
        // uniform locations exist only after it.
        program->bindAttribLocation("a_position", GLProgram::kVertexAttribPosition);
        program->bindAttribLocation("a_color", GLProgram::kVertexAttribColor);
        program->bindAttribLocation("a_texCoord", GLProgram::kVertexAttribTexCoords);
        program->link();
        program->updateUniforms();
        cache->addProgram(program, kShaderName);
        added = true;
    }
    return cache->getProgram(kShaderName);
}
