/*
 * Reads the director's viewport afresh on each call and derives the scale: 1600 pixels over 800
 * design units give 2, a design height of 0 gives 0.
 */
#include "platform/QVBannerView.h"

#include "engine/scene/Director.h"

namespace quenvale {

QVBannerView::Viewport QVBannerView::getViewport()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect& viewport = director->getViewport();
    float designHeight = director->getWinSize().height;
    Viewport view;
    view.originY = viewport.origin.y;
    view.height = viewport.size.height;
    view.scaleY = designHeight > 0 ? viewport.size.height / designHeight : 0.f;
    return view;
}

} // namespace quenvale
