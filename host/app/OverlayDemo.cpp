// The "overlays" demo: the host's own scene with the stand-in's bottom banner and an
// alert over it, asked for through the game's own advert and alert calls.
#include "host/app/HostDemos.h"
#include "host/app/PlaceholderScene.h"
#include "platform/QVAdController.h"
#include "platform/QVGameCommon.h"

namespace {

HostDemo overlays("overlays", "the banner and an alert of the desktop stand-in", [] {
    engine::Scene* scene = PlaceholderScene::create();
    quenvale::QVAdController::showBannerAd(quenvale::AdAnimationTypeBottom);
    quenvale::QVGameCommon::showAlert("Sandbox", "Adverts, purchases and alerts are drawn by the desktop host.", "OK");
    return scene;
});

} // namespace
