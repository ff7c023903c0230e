// Sprite: a node that shows a rectangle of a texture (a picture file, a texture or an
// atlas's sprite frame), tinted by its displayed colour and faded by its opacity. Its
// content size is the picture's untrimmed size; the anchor starts at the centre.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    /// Autoreleased; an empty sprite (no texture).
    static Sprite* create();
    /// The whole picture file through the texture cache. Null (one log line) when the file
    /// cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    /// rect in points.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// Null, and "Invalid spriteFrameName: <name>" logged, when the frame cache lacks it.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithFile(const std::string& file);

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture.get(); }
    /// rect in points; the content size becomes untrimmedSize.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    const Rect& getTextureRect() const { return textureRect; }
    bool isTextureRectRotated() const { return textureRectRotated; }
    /// Shows another frame (texture, rectangle, trim offset). The frame is retained while
    /// it is shown, so the owner of a shared texture (the text atlas) keeps its room.
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// The frame shown now: the one given to setDisplayFrame while it is still shown, else
    /// one made from the texture and rectangle (autoreleased).
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX; }
    bool isFlipY() const { return flipY; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc; }
    /// Null draws with the standard position-texture-colour program.
    void setShaderProgram(GLProgram* program) { shaderProgram.reset(program); }
    GLProgram* getShaderProgram() const { return shaderProgram.get(); }

    /// The quad in node space, with the displayed colour.
    Quad getQuad() const;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;

    /// The quad mapped through transform, ready for the renderer.
    Quad worldQuad(const AffineTransform& transform) const;

private:
    void updateTextureCoords(Quad& quad) const;

    RefPtr<Texture2D> texture;
    RefPtr<SpriteFrame> shownFrame;
    RefPtr<GLProgram> shaderProgram;
    Rect textureRect;
    bool textureRectRotated = false;
    // Where the trimmed rectangle sits inside the untrimmed content.
    Point offsetPosition;
    Point unflippedOffsetInPixels;
    bool flipX = false;
    bool flipY = false;
    BlendFunc blendFunc = BlendFunc::alphaPremultiplied();
};

} // namespace engine
