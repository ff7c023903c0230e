/*
 * Draws a layer as one filled rectangle. The colour and opacity are the node's own and the size is
 * its content size, so draw reads the current values on each call and the change methods only have
 * to set a new size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size& win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    return autoreleasedIfInitialized(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init())
        return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the size to the window's.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Color4B color = displayedColor4B(blendFunc == BlendFunc::alphaPremultiplied());
    // With premultiplied blending a zero alpha leaves the picture as it was, so nothing is sent.
    // Other blend functions may still change it at zero alpha and go on to be drawn.
    if (color.a == 0 && blendFunc == BlendFunc::alphaPremultiplied())
        return;
    const Size& size = getContentSize();
    const Point corners[4] = {transform.apply(Point(0, 0)), transform.apply(Point(size.width, 0)),
        transform.apply(Point(0, size.height)), transform.apply(Point(size.width, size.height))};
    ColorVertex vertices[6];
    // Two triangles, 0-1-2 and 1-3-2, share the diagonal from corner 1 to corner 2. For a 100 by
    // 50 layer the corners before the transform are (0,0), (100,0), (0,50) and (100,50).
    const int order[6] = {0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i) {
        vertices[i].x = corners[order[i]].x;
        vertices[i].y = corners[order[i]].y;
        vertices[i].color = color;
    }
    renderer.drawTriangles(vertices, 6, blendFunc);
}

} // namespace engine
