#include "platform/QVBannerView.h"

namespace quenvale {

namespace {

QVBannerView::Viewport viewport;

} // namespace

QVBannerView::Viewport QVBannerView::getViewport() { return viewport; }
void QVBannerView::setViewport(const Viewport& value) { viewport = value; }

} // namespace quenvale
