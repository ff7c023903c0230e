// QVBannerView: the part of the GL view the banner advert is placed against: the
// viewport's origin and height in screen pixels and the view's vertical scale (pixels per
// design unit), as the director has fitted the design resolution into the frame.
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
};

} // namespace quenvale
