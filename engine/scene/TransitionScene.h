// TransitionScene: a scene that plays the change from the running scene to a new one.
// While it runs both scenes are on the stage and touches are not dispatched; when the
// subclass calls finish(), the director switches to the new scene, which has already
// entered, and the old one gets its exit (and cleanup, for a replacement).
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    /// Autoreleased; a plain cut after duration seconds. Null when scene is null.
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    Scene* getInScene() const { return inScene.get(); }
    Scene* getOutScene() const { return outScene.get(); }
    float getDuration() const { return duration; }

    /// The animation is over: hand over to the new scene at the next scheduler step.
    void finish();

protected:
    TransitionScene() = default;

    /// Starts the animation, which ends by calling finish(); the base just waits.
    virtual void runTransition();
    void hideOutShowIn();

    RefPtr<Scene> inScene;
    RefPtr<Scene> outScene;
    float duration = 0;
    bool inSceneOnTop = true;

private:
    void setNewScene(float dt);

    bool sendCleanupToScene = false;
};

} // namespace engine
