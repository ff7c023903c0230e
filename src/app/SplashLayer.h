// SplashLayer: the first screen. It shows the splash picture, and once it is on the
// stage starts the game's services in their fixed order and fades to the main menu.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class String;
}

class SplashLayer : public engine::Layer {
public:
    /// A new scene holding one new splash layer.
    static engine::Scene* scene();
    /// Autoreleased; null on failure.
    static SplashLayer* create();
    /// "Splash.jpg", or its Chinese variant "Splash_z.jpg" in Chinese (autoreleased).
    static engine::String* getSplashTextureFile();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    /// Loads the save data, starts the services and replaces the scene with the main menu.
    void loadAndEnterGame(float dt);

private:
    SplashLayer() = default;
    /// Replaces the scene with the main menu once its pictures are decoded (or after a
    /// fifth of a second at most), so the frame that makes the menu does not wait for them.
    void enterGameWhenPicturesAreReady(float dt);

    float waitedForPictures = 0;
};
