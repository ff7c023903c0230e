// QVBannerView: the part of the GL view the banner advert is placed against: the
// viewport's origin and height in screen pixels and the view's vertical scale (pixels per
// design unit). The desktop host and the app set it whenever the view is fitted.
#pragma once

namespace quenvale {

class QVBannerView {
public:
    struct Viewport {
        float originY = 0;
        float height = 0;
        float scaleY = 1;
    };

    static Viewport getViewport();
    static void setViewport(const Viewport& value);
};

} // namespace quenvale
