// LayerColor: a layer filled with one colour (the alpha is the layer's opacity), the
// window's size unless given another.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    /// Autoreleased.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blendFunc = BlendFunc::alphaPremultiplied();
};

} // namespace engine
