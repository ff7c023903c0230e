/*
 * Turns the platform's callbacks into calls on the director, its dispatchers and the application.
 * surfaceCreated has to come first, since it fixes the GL thread and makes the renderer that later
 * surfaces reuse. step measures from lastFrameTime, which counts only while stepped is set;
 * surfaceCreated and resume clear that flag so that a gap is not played as game time.
 */
#include "engine/app/SurfaceLoop.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

SurfaceLoop* SurfaceLoop::getInstance()
{
    static SurfaceLoop loop;
    return &loop;
}

bool SurfaceLoop::isOnGLThread() const
{
    return !glThreadKnown || std::this_thread::get_id() == glThread;
}

bool SurfaceLoop::checkGLThread(const char* name) const
{
    if (isOnGLThread())
        return true;
    log("%s called off the GL thread: ignored", name);
    return false;
}

bool SurfaceLoop::surfaceCreated(int width, int height)
{
    const bool first = !glThreadKnown;
    if (first) {
        // Recorded before the context is tested, so a context that fails still counts as the first
        // surface, and later surfaces do not try to make a renderer again.
        glThread = std::this_thread::get_id();
        glThreadKnown = true;
        auto gles = std::make_unique<GLES2Renderer>();
        if (gles->isReady()) {
            renderer = std::move(gles);
            Renderer::setCurrent(renderer.get());
        } else {
            log("SurfaceLoop: the surface has no GL ES 2 context; nothing will be drawn");
        }
    } else if (renderer) {
        // The names of the old context died with it: none is deleted, all are made again.
        renderer->invalidateDeviceObjects();
    }
    surface = true;
    stepped = false;
    surfaceChanged(width, height);
    return first;
}

void SurfaceLoop::surfaceChanged(int width, int height)
{
    // An empty size is dropped and the director keeps its last frame size.
    if (width > 0 && height > 0)
        Director::getInstance()->setFrameSize(Size(float(width), float(height)));
}

void SurfaceLoop::surfaceDestroyed()
{
    if (!surface)
        return;
    surface = false;
    if (renderer)
        renderer->invalidateDeviceObjects();
}

void SurfaceLoop::step()
{
    Director* director = Director::getInstance();
    const double now = elapsedRealtime();
    const double interval = director->getAnimationInterval();
    // A gap of 0.4 s steps 0.25 s, and a clock that went backwards steps 0 rather than a negative
    // time.
    const double dt = stepped ? std::clamp(now - lastFrameTime, 0.0, kMaxFrameSeconds) : interval;
    stepped = true;
    // Moved on even without a surface, so frames that were not drawn do not pile up into one long
    // step.
    lastFrameTime = now;
    if (surface)
        director->step(float(dt));
}

void SurfaceLoop::touches(TouchDispatcher::Phase phase, const int* ids, const float* xs, const float* ys, size_t count)
{
    Director* director = Director::getInstance();
    // Each array must hold count entries. Positions become world points now, by the director's
    // conversion at the time of posting, not when the frame dispatches them.
    for (size_t i = 0; i < count; ++i)
        director->getTouchDispatcher()->postEvent({phase, ids[i], director->convertFramePointToWorld(Point(xs[i], ys[i]))});
}

bool SurfaceLoop::keyDown(int keyCode)
{
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (keyCode == kKeyCodeBack)
        keypad->postKey(KeypadDispatcher::Key::Back);
    else if (keyCode == kKeyCodeMenu)
        keypad->postKey(KeypadDispatcher::Key::Menu);
    else
        return false;
    return true;
}

void SurfaceLoop::pause()
{
    if (paused)
        return;
    // Set before the hook runs, so a pause made from inside it returns at once.
    paused = true;
    if (Application* application = Application::getInstance())
        application->applicationDidEnterBackground();
}

void SurfaceLoop::resume()
{
    if (!paused)
        return;
    paused = false;
    // The time in the background is not game time: the next frame steps one interval.
    stepped = false;
    if (Application* application = Application::getInstance())
        application->applicationWillEnterForeground();
}

void SurfaceLoop::resetForTesting()
{
    // The current renderer is a plain pointer to the one owned here, so it is cleared before the
    // reset destroys it; another renderer made current since then is left alone.
    if (Renderer::getCurrent() == renderer.get() && renderer)
        Renderer::setCurrent(nullptr);
    renderer.reset();
    glThreadKnown = false;
    surface = false;
    paused = false;
    stepped = false;
    lastFrameTime = 0;
}

} // namespace engine
