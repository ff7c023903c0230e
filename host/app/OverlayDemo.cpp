// The "overlays" demo: the host's own scene with the stand-in's bottom banner and an
// alert over it, asked for through the game's own advert and alert calls.
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "host/app/HostDemos.h"
#include "platform/QVAdController.h"
#include "platform/QVGameCommon.h"

namespace {

// A plain green table with the game's name, under the stand-in's overlays.
engine::Scene* backdrop()
{
    engine::Scene* scene = engine::Scene::create();
    engine::Size size = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::LayerColor::create(engine::Color4B(18, 70, 52, 255)));
    if (engine::LabelTTF* title = engine::LabelTTF::create("Jubilora", "Arial", 56)) {
        title->setPosition(size.width / 2, size.height * 0.62f);
        scene->addChild(title);
    }
    return scene;
}

HostDemo overlays("overlays", "the banner and an alert of the desktop stand-in", [] {
    engine::Scene* scene = backdrop();
    quenvale::QVAdController::showBannerAd(quenvale::AdAnimationTypeBottom);
    quenvale::QVGameCommon::showAlert("Sandbox", "Adverts, purchases and alerts are drawn by the desktop host.", "OK");
    return scene;
});

} // namespace
