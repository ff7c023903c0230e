/*
 * Advances the game one frame at a time over a stack of reference-counted scenes. Scene calls
 * change the stack at once but leave the switch as a request in nextScene, which step() carries
 * out after input, actions and scheduled callbacks, so the running scene is not swapped while
 * those run. Ending works the same way: a flag is set, and a later point in step() tears the
 * scenes down. Separately, frame size, design size and policy all feed updateViewport(), whose
 * scales and viewport the drawing and the point conversions then read.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/Scheduler.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/render/ContentScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "engine/text/TextAtlas.h"

namespace engine {

Director* Director::getInstance()
{
    // Never destroyed: nodes may still be released while the process exits.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : actionManager(std::make_unique<ActionManager>()),
      touchDispatcher(std::make_unique<TouchDispatcher>()),
      keypadDispatcher(std::make_unique<KeypadDispatcher>())
{
}

Scheduler* Director::getScheduler() const
{
    return Scheduler::getInstance();
}

void Director::runWithScene(Scene* scene)
{
    // runningScene is filled in by step(), not here, so it is still null right after this call.
    ENGINE_ASSERT(scene != nullptr);
    ENGINE_ASSERT(runningScene == nullptr);
    if (!scene)
        return;
    if (runningScene) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr);
    if (!scene)
        return;
    // With nothing to replace this is a push, which also leaves the cleanup flag off.
    if (sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    sendCleanupToScene = true;
    // Drops the stack's reference to the old top; runningScene still holds the scene on screen
    // until the switch, so its exit hooks can run.
    sceneStack.back().reset(scene);
    nextScene.reset(scene);
}

void Director::pushScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr);
    if (!scene)
        return;
    // The covered scene stays in the stack and is entered again on return, so it must not be
    // cleaned up.
    sendCleanupToScene = false;
    sceneStack.emplace_back(scene);
    nextScene.reset(scene);
}

void Director::popScene()
{
    ENGINE_ASSERT(runningScene != nullptr);
    if (sceneStack.empty())
        return;
    sceneStack.pop_back();
    // runningScene is left set here, so purgeScenes() can still run its exit hooks when step()
    // acts on the flag.
    if (sceneStack.empty()) {
        end();
        return;
    }
    sendCleanupToScene = true;
    nextScene = sceneStack.back();
}

void Director::setNextScene()
{
    // A transition takes over the leaving scene's hooks and calls them when it is done;
    // the scene a transition hands over to has already entered.
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene.get()) != nullptr;
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(nextScene.get()) != nullptr;
    // Holds the leaving scene past the assignment to runningScene, until the entering scene's
    // hooks have returned.
    RefPtr<Scene> leaving = runningScene;
    // Going from A through transition T to B: the first switch runs no exit hooks on A but enters
    // T; the second exits T and runs no enter hooks on B.
    if (!nextIsTransition && leaving) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        if (sendCleanupToScene)
            leaving->cleanup();
    }
    runningScene = nextScene;
    // Cleared before the enter hooks: a scene change asked from onEnter() stays queued for the
    // next step, where clearing afterwards would lose it.
    nextScene = nullptr;
    if (!runningIsTransition && runningScene) {
        runningScene->onEnter();
        runningScene->onEnterTransitionDidFinish();
    }
}

namespace {

// A steady clock, so a change of the system time cannot distort the differences taken in step().
double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void Director::step(float dt)
{
    if (ended || !animating)
        return;
    const double started = steadySeconds();
    // A negative dt counts as zero, so actions and callbacks never see time run backwards.
    deltaTime = std::max(dt, 0.f);
    touchDispatcher->dispatchPendingEvents();
    keypadDispatcher->dispatchPendingEvents();
    const double inputDone = steadySeconds();
    actionManager->update(deltaTime);
    const double actionsDone = steadySeconds();
    Scheduler::getInstance()->update(deltaTime);
    const double scheduled = steadySeconds();
    // Tested after the game's code has run, so end() called from a handler or callback takes
    // effect in this step, with no draw and no frame counted.
    if (ending) {
        purgeScenes();
        ended = true;
        AutoreleasePool::getInstance()->drain();
        return;
    }
    Renderer* renderer = Renderer::getCurrent();
    // The hooks of the scenes that leave and enter are the game's code too.
    const bool sceneChanged = nextScene != nullptr;
    if (sceneChanged)
        setNextScene();
    const double switched = steadySeconds();
    // Textures sent so far went while the game's code ran (a screen being made).
    const double deviceInGame = renderer->getDeviceSecondsSinceLastFrame();
    if (drawsFrames)
        drawScene();
    ++totalFrames;
    // Must come before the pictures are released: objects waiting in the pool may still hold
    // textures that would then count as used.
    AutoreleasePool::getInstance()->drain();
    if (sceneChanged)
        releaseUnusedPictures();
    const double finished = steadySeconds();
    // A frame not drawn sent nothing but what the game's code sent.
    RenderStats undrawn;
    undrawn.deviceSeconds = deviceInGame;
    const RenderStats& drawn = drawsFrames ? renderer->getLastFrameStats() : undrawn;
    lastFrameTimes.deviceSeconds = drawn.deviceSeconds;
    lastFrameTimes.rasterSeconds = drawn.rasterSeconds;
    lastFrameTimes.textureUploads = drawn.textureUploads;
    lastFrameTimes.textureUploadBytes = drawn.textureUploadBytes;
    lastFrameTimes.gameSeconds =
        std::max(0.0, (inputDone - started) + (scheduled - actionsDone) + (switched - scheduled) - deviceInGame);
    // Example in ms: input 2, actions 1, scheduler 3, switch 4, rest 10, with device 8 (5 of it in
    // game code) and raster 2. Game is 2+3+4-5 = 4, engine 1+10-(8-5)-2 = 6, and 4+6+8+2 gives
    // back the 20 of the whole step. The clamps absorb small timing mismatches.
    lastFrameTimes.engineSeconds = std::max(0.0,
        (actionsDone - inputDone) + (finished - switched) - (drawn.deviceSeconds - deviceInGame) - drawn.rasterSeconds);
}

void Director::releaseUnusedPictures()
{
    // The scene that left is gone with the drain: the pictures only it showed (a screen's
    // backgrounds read from files, the text pages of its labels) need not wait in memory
    // for its return, which reads them again (in the background, where the screens ask
    // for it). Pictures made from images decoded elsewhere (downloaded icons) stay.
    TextureCache::getInstance()->removeUnusedFileTextures();
    TextAtlas::getInstance()->removeUnusedPages();
}

void Director::drawScene()
{
    Renderer* renderer = Renderer::getCurrent();
    // Set on each draw, so a view change made earlier in the frame already applies.
    renderer->setProjection(winSize, viewport, frameSize);
    renderer->beginFrame();
    if (runningScene)
        runningScene->visit(*renderer, AffineTransform::identity());
    renderer->endFrame();
}

void Director::purgeScenes()
{
    if (runningScene) {
        runningScene->onExitTransitionDidStart();
        runningScene->onExit();
        runningScene->cleanup();
    }
    runningScene = nullptr;
    // A scene asked for but not yet switched to is dropped without being entered.
    nextScene = nullptr;
    sceneStack.clear();
}

void Director::reset()
{
    // First, so that exit hooks run while the dispatchers and their delegates are still in place.
    purgeScenes();
    actionManager->removeAllActions();
    Scheduler::getInstance()->unscheduleAll();
    touchDispatcher->removeAllDelegates();
    touchDispatcher->setDispatchEvents(true);
    // Replaced rather than emptied: a pointer taken earlier from getKeypadDispatcher() is no
    // longer valid after reset().
    keypadDispatcher = std::make_unique<KeypadDispatcher>();
    AutoreleasePool::getInstance()->drain();
    frameSize = Size(480, 800);
    designSet = false;
    policy = ResolutionPolicy::ShowAll;
    // Needs the frame size and designSet above; designSize may keep its old value, as it is not
    // read while designSet is false.
    updateViewport();
    animationInterval = 1.0 / 60;
    animating = true;
    drawsFrames = true;
    ending = ended = false;
    totalFrames = 0;
    deltaTime = 0;
    sendCleanupToScene = false;
    engine::setContentScaleFactor(1);
}

void Director::setFrameSize(const Size& pixels)
{
    // A zero size would give zero scales, by which convertFramePointToWorld() divides. The
    // previous size stays in force.
    if (pixels.width <= 0 || pixels.height <= 0) {
        log("Director: invalid frame size (%gx%g)", pixels.width, pixels.height);
        return;
    }
    frameSize = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy newPolicy)
{
    if (width <= 0 || height <= 0) {
        log("Director: invalid design resolution (%gx%g)", width, height);
        return;
    }
    designSize = Size(width, height);
    policy = newPolicy;
    designSet = true;
    updateViewport();
}

void Director::updateViewport()
{
    // Without a design resolution one point is one pixel and the viewport is the whole frame.
    if (!designSet) {
        winSize = frameSize;
        scaleX = scaleY = 1;
        viewport = Rect(0, 0, frameSize.width, frameSize.height);
        return;
    }
    winSize = designSize;
    scaleX = frameSize.width / designSize.width;
    scaleY = frameSize.height / designSize.height;
    // Design 480x800 in a 1080x1920 frame gives scales 2.25 and 2.4. ShowAll takes 2.25: viewport
    // 1080x1800 at (0, 60). NoBorder takes 2.4: 1152x1920 at (-36, 0), the negative origin being
    // the cropped part. ExactFit keeps both and fills the frame.
    if (policy == ResolutionPolicy::ShowAll)
        scaleX = scaleY = std::min(scaleX, scaleY);
    else if (policy == ResolutionPolicy::NoBorder)
        scaleX = scaleY = std::max(scaleX, scaleY);
    const float width = designSize.width * scaleX;
    const float height = designSize.height * scaleY;
    viewport = Rect((frameSize.width - width) / 2, (frameSize.height - height) / 2, width, height);
}

Size Director::getVisibleSize() const
{
    if (policy != ResolutionPolicy::NoBorder || !designSet)
        return winSize;
    // In the NoBorder example 1080/2.4 leaves 450 of the 480 points visible, and
    // getVisibleOrigin() centres them at x = 15.
    return Size(frameSize.width / scaleX, frameSize.height / scaleY);
}

Point Director::getVisibleOrigin() const
{
    if (policy != ResolutionPolicy::NoBorder || !designSet)
        return Point();
    Size visible = getVisibleSize();
    return Point((winSize.width - visible.width) / 2, (winSize.height - visible.height) / 2);
}

Point Director::convertFramePointToWorld(const Point& framePixels) const
{
    // The flip is done in frame pixels, before the viewport offset and scale are taken off. In the
    // ShowAll example a touch at (0, 1860) is 60 from the bottom and maps to (0, 0); touches in
    // the letterbox bars map outside the design area.
    const float fromBottom = frameSize.height - framePixels.y;
    return Point((framePixels.x - viewport.origin.x) / scaleX, (fromBottom - viewport.origin.y) / scaleY);
}

Point Director::convertToGL(const Point& uiPoint) const
{
    // Works in design points, not pixels, and is its own inverse, so convertToUI() has the same
    // formula.
    return Point(uiPoint.x, winSize.height - uiPoint.y);
}

Point Director::convertToUI(const Point& glPoint) const
{
    return Point(glPoint.x, winSize.height - glPoint.y);
}

void Director::setContentScaleFactor(float factor)
{
    if (factor <= 0) {
        log("Director: invalid content scale factor (%g)", factor);
        return;
    }
    // The engine:: prefix is needed: the bare name would find this member function and recurse.
    engine::setContentScaleFactor(factor);
}

float Director::getContentScaleFactor() const
{
    return engine::getContentScaleFactor();
}

void Director::setAnimationInterval(double seconds)
{
    // A refused value leaves the old interval. step() does not read it; it goes by the dt it is
    // given.
    if (seconds <= 0) {
        log("Director: invalid animation interval (%g)", seconds);
        return;
    }
    animationInterval = seconds;
}

} // namespace engine
