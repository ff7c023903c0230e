// QVAdLayer: a base for layers that make room for the banner advert: it tells its
// subclass when a banner appears and when it goes, once each.
#pragma once

#include "engine/scene/Layer.h"

namespace quenvale {

class QVAdLayer : public engine::Layer {
public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void onBannerShown(engine::Ref* object) = 0;
    virtual void onBannerDismissed(engine::Ref* object) = 0;
    virtual void willShowAd(engine::Ref* object);
    virtual void willDismissAd(engine::Ref* object);

    bool isBannerShown() const { return bannerShown; }

protected:
    QVAdLayer() = default;

private:
    bool bannerShown = false;
};

} // namespace quenvale
