// TransitionFade: the running scene fades to a colour (black by default) in the first
// half of the duration, and the new scene fades in from it in the second half.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    /// Autoreleased; null when scene is null.
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    void onExit() override;

private:
    TransitionFade() = default;
    void runTransition() override;

    static constexpr int kFadeLayerTag = 0x7fade;
    Color3B fadeColor = Color3B::black();
};

} // namespace engine
