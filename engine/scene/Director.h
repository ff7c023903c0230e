// Director: runs the game's frames and owns what they share: the scene stack, the
// action manager, the touch and keypad dispatchers, and the view (the window's frame in
// pixels, the design resolution in points and how one maps onto the other).
//
// One frame (step): dispatch the queued input, step the actions, run the scheduler,
// switch to the next scene if one was asked for, draw, drain the autorelease pool; after a
// switch, the textures and text pages nothing holds any more are let go.
// Scene changes asked during a frame therefore take effect before that frame is drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Scheduler;
class TouchDispatcher;

/// How the design resolution fills the frame.
enum class ResolutionPolicy {
    /// Uniform scale, the whole design visible, letterboxed where the proportions differ.
    ShowAll,
    /// Each axis scaled on its own to fill the frame.
    ExactFit,
    /// Uniform scale filling the frame; the design is cropped where the proportions differ.
    NoBorder,
};

/// Where one frame's time went. Game: the input handlers and the scheduler's callbacks (the
/// game's code, and what the engine does for it there, such as reading a screen's pictures);
/// engine: the actions, the scene walk and quad building, the autorelease drain; device:
/// the GL calls (drawing, sending textures); raster: waiting for the pixels, when measured
/// (see Renderer::setMeasuresRasterisation()).
struct FrameTimes {
    double gameSeconds = 0;
    double engineSeconds = 0;
    double deviceSeconds = 0;
    double rasterSeconds = 0;
    unsigned textureUploads = 0;
    size_t textureUploadBytes = 0;
    double outsideRasterisation() const { return gameSeconds + engineSeconds + deviceSeconds; }
};

class Director {
public:
    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Scenes.
    Scene* getRunningScene() const { return runningScene.get(); }
    /// The first scene (with no running scene yet).
    void runWithScene(Scene* scene);
    /// Replaces the top of the stack; the old scene is cleaned up.
    void replaceScene(Scene* scene);
    /// Puts scene above the running one, which waits (not cleaned up) beneath it.
    void pushScene(Scene* scene);
    /// Back to the scene beneath; popping the last scene ends the director.
    void popScene();
    size_t getSceneCount() const { return sceneStack.size(); }
    /// Whether the scene being left is cleaned up (transitions read it when they finish).
    bool isSendCleanupToScene() const { return sendCleanupToScene; }

    // View.
    /// The window's drawable size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The window in design points (the design resolution once one is set).
    const Size& getWinSize() const { return winSize; }
    /// The part of the design area that is on screen, and where it starts.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    /// Where the design area lies in the frame, in pixels, origin bottom-left.
    const Rect& getViewport() const { return viewport; }
    /// A point of the window in pixels, y downwards, as the platform reports touches,
    /// to world points.
    Point convertFramePointToWorld(const Point& framePixels) const;
    /// Between y-down and y-up design points.
    Point convertToGL(const Point& uiPoint) const;
    Point convertToUI(const Point& glPoint) const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const;

    // Frame loop.
    /// Seconds between frames the platform loop aims for.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval; }
    void startAnimation() { animating = true; }
    /// While stopped, step() does nothing (the app is in the background).
    void stopAnimation() { animating = false; }
    bool isAnimating() const { return animating; }
    /// Leaves every scene at the next frame; the platform loop then quits.
    void end() { ending = true; }
    bool hasEnded() const { return ended; }
    /// One frame of dt seconds: input, actions, scheduled updates, then the frame drawn
    /// unless drawing is off.
    void step(float dt);
    /// Off, step() runs the game without drawing: a headless session whose frames nothing
    /// reads. Game time, input and every update run as with drawing on.
    void setDrawsFrames(bool on) { drawsFrames = on; }
    bool getDrawsFrames() const { return drawsFrames; }
    unsigned getTotalFrames() const { return totalFrames; }
    /// The last step()'s times.
    const FrameTimes& getLastFrameTimes() const { return lastFrameTimes; }
    float getDeltaTime() const { return deltaTime; }
    /// Draw the running scene without stepping time (screenshots, tests).
    void drawScene();

    ActionManager* getActionManager() const { return actionManager.get(); }
    Scheduler* getScheduler() const;
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher.get(); }

    /// Leaves and cleans up every scene, stops all actions and scheduled callbacks,
    /// drops all handlers and restores the default view: a fresh director for tests.
    void reset();

private:
    Director();

    void setNextScene();
    void releaseUnusedPictures();
    void purgeScenes();
    void updateViewport();

    std::vector<RefPtr<Scene>> sceneStack;
    RefPtr<Scene> runningScene;
    RefPtr<Scene> nextScene;
    bool sendCleanupToScene = false;

    Size frameSize = Size(480, 800);
    Size designSize = Size(480, 800);
    ResolutionPolicy policy = ResolutionPolicy::ShowAll;
    bool designSet = false;
    Size winSize = Size(480, 800);
    Rect viewport = Rect(0, 0, 480, 800);
    float scaleX = 1;
    float scaleY = 1;

    double animationInterval = 1.0 / 60;
    bool animating = true;
    bool drawsFrames = true;
    bool ending = false;
    bool ended = false;
    unsigned totalFrames = 0;
    FrameTimes lastFrameTimes;
    float deltaTime = 0;

    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<TouchDispatcher> touchDispatcher;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher;
};

} // namespace engine
