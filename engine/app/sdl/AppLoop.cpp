/*
 * Runs the director's frames from SDL's event queue and clock. create builds the view, then the
 * renderer on its context; run works out each frame's time and hands it to runFrame, which calls
 * the host, drains events, steps the director and swaps. Input and lifecycle changes go to the
 * host's callback when one is set, otherwise to the engine's dispatchers or the application. The
 * flags quitting and timeHeld are requests that runFrame uses up, while mouseDown and inBackground
 * pair each start with one end.
 */
#include "engine/app/sdl/AppLoop.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/app/Screenshot.h"
#include "engine/base/Log.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// A stalled frame (a debugger, a slow disk) steps the game by at most this much.
constexpr float kMaxFrameSeconds = 0.25f;

// Counted from 0, which leaves negative phases free: handleMouse takes one as a cancelled press.
enum MousePhase { kMouseDown, kMouseMove, kMouseUp };

} // namespace

std::unique_ptr<AppLoop> AppLoop::create(const GLViewOptions& options)
{
    // Headless runs are silent unless the environment names a driver (a test's disk driver).
    if (options.headless && !SDL_getenv("SDL_AUDIODRIVER"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The view comes before the renderer because GLES2Renderer needs a current context to become
    // ready. On an early return the unique_ptrs release whatever was made so far.
    std::unique_ptr<GLView> view = GLView::create(options);
    if (!view)
        return nullptr;
    std::unique_ptr<Renderer> renderer;
    if (options.openGL) {
        auto gles = std::make_unique<GLES2Renderer>();
        if (!gles->isReady())
            return nullptr;
        renderer = std::move(gles);
    } else {
        renderer = std::make_unique<NullRenderer>();
    }
    std::unique_ptr<AppLoop> loop(new AppLoop());
    loop->view = std::move(view);
    loop->renderer = std::move(renderer);
    Renderer::setCurrent(loop->renderer.get());
    // waitForNextFrame does the pacing; a swap that waited for the display as well would add its
    // own delay to each frame.
    loop->view->setVSync(false);
    loop->syncFrameSize();
    return loop;
}

AppLoop::~AppLoop()
{
    // Only this loop's own renderer is taken down, so one made current later by another loop
    // stays. The members then go in reverse order of declaration: the renderer is destroyed while
    // the view still exists.
    if (Renderer::getCurrent() == renderer.get())
        Renderer::setCurrent(nullptr);
}

void AppLoop::setFrameCallback(std::function<void(unsigned, double)> callback)
{
    frameCallback = std::move(callback);
}

void AppLoop::setKeyCallback(std::function<void(const std::string&)> callback)
{
    keyCallback = std::move(callback);
}

void AppLoop::setTouchCallback(std::function<void(const TouchDispatcher::TouchEvent&)> callback)
{
    touchCallback = std::move(callback);
}

void AppLoop::postWindowState(bool minimised)
{
    // Goes through SDL's queue rather than calling enterBackground directly, so it is handled in
    // order with other events. SDL copies the event, so a local one will do.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    event.window.windowID = view->getWindowId();
    SDL_PushEvent(&event);
}

void AppLoop::setLifecycleCallback(std::function<void(bool)> callback)
{
    lifecycleCallback = std::move(callback);
}

unsigned AppLoop::run(unsigned maxFrames)
{
    unsigned ran = 0;
    uint64_t last = SDL_GetPerformanceCounter();
    while (maxFrames == 0 || ran < maxFrames) {
        const float interval = float(Director::getInstance()->getAnimationInterval());
        uint64_t start = SDL_GetPerformanceCounter();
        float dt = interval;
        // Measured from one frame's start to the next, so the wait at the end of the previous
        // frame is included. A gap of 0.4 s gives 0.25 s.
        if (!view->isHeadless() && !fixedStep)
            dt = std::min(kMaxFrameSeconds, float(double(start - last) / double(SDL_GetPerformanceFrequency())));
        last = start;
        // Before the first frame there is no earlier start to measure from: last was read just
        // ahead of the loop and would give nearly 0, so a whole interval is used.
        if (!runFrame(ran == 0 ? interval : dt))
            break;
        ++ran;
        if (!view->isHeadless() || realTime)
            waitForNextFrame(start);
    }
    return ran;
}

bool AppLoop::runFrame(float dt)
{
    Director* director = Director::getInstance();
    // Comes before pollEvents, so events the callback queues are handled in this same frame, and a
    // quit() from it stops the loop before the step.
    if (frameCallback)
        frameCallback(frame, gameTime);
    pollEvents();
    if (quitting || director->hasEnded()) {
        // The request is honoured by stopping here; a later run starts afresh.
        quitting = false;
        return false;
    }
    // Before the step, so the scene is laid out and drawn for the drawable's present size.
    syncFrameSize();
    view->makeCurrent();
    // A hold lasts one frame: it is read and cleared before the step, so a holdTime() made during
    // the step applies to the next frame.
    const float stepped = timeHeld ? 0.f : dt;
    timeHeld = false;
    director->step(stepped);
    // Asked after the step, so a step that stops the animation does not add its time to gameTime.
    if (director->isAnimating())
        gameTime += stepped;
    // An undrawn frame has nothing to show.
    if (director->getDrawsFrames())
        view->swapBuffers();
    ++frame;
    return !director->hasEnded();
}

void AppLoop::waitForNextFrame(uint64_t frameStart)
{
    const double interval = Director::getInstance()->getAnimationInterval();
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    // The cast cuts to whole milliseconds: with an interval of 1/60 s and 5 ms spent, 11.67
    // becomes 11. A frame that overran does not wait, and the test keeps a negative value out of
    // the unsigned cast.
    if (spent < interval)
        SDL_Delay(Uint32((interval - spent) * 1000));
}

void AppLoop::syncFrameSize()
{
    Size drawable = view->getDrawableSize();
    Director* director = Director::getInstance();
    // A drawable without area is ignored, and an unchanged size does not reach setFrameSize, which
    // matters because this runs every frame.
    if (drawable.width > 0 && drawable.height > 0 && drawable != director->getFrameSize())
        director->setFrameSize(drawable);
}

void AppLoop::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quitting = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(&event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                handleMouse(kMouseDown, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            handleMouse(kMouseMove, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                handleMouse(kMouseUp, event.button.x, event.button.y);
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press; the system's repeats are dropped.
            if (!event.key.repeat)
                handleKey(event.key.keysym.sym, event.key.keysym.mod);
            break;
        default:
            break;
        }
    }
}

namespace {

/// The name a key press goes by (see setKeyCallback); empty for keys without one.
std::string keyName(SDL_Keycode key, Uint16 modifiers)
{
    // Tab is the one key whose name depends on a modifier; letters keep their lower-case name with
    // Shift held.
    if (key == SDLK_TAB)
        return (modifiers & KMOD_SHIFT) ? "shift-tab" : "tab";
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        return "back";
    if (key == SDLK_MENU)
        return "menu";
    // SDL's codes for these keys are their ASCII characters, so the code itself is the name.
    if ((key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_a && key <= SDLK_z))
        return std::string(1, char(key));
    // The keypad codes run from 1 to 9 with 0 after them, hence the separate case below. Keypad 3
    // is 2 past SDLK_KP_1, and '1' + 2 is '3'.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return std::string(1, char('1' + (key - SDLK_KP_1)));
    if (key == SDLK_KP_0)
        return "0";
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return "f" + std::to_string(1 + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE: return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "enter";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    default: return {};
    }
}

} // namespace

void AppLoop::handleKey(int keycode, unsigned modifiers)
{
    const std::string name = keyName(keycode, Uint16(modifiers));
    // With a callback set, a key without a name is dropped here and nothing reaches the keypad
    // dispatcher.
    if (keyCallback) {
        if (!name.empty())
            keyCallback(name);
        return;
    }
    if (name == "back")
        Director::getInstance()->getKeypadDispatcher()->postKey(KeypadDispatcher::Key::Back);
    else if (name == "menu")
        Director::getInstance()->getKeypadDispatcher()->postKey(KeypadDispatcher::Key::Menu);
}

void AppLoop::handleWindowEvent(const void* raw)
{
    // raw must point to an SDL_Event of type SDL_WINDOWEVENT, since only then is its window member
    // the valid one.
    const auto& event = static_cast<const SDL_Event*>(raw)->window;
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // One restore may send both events; enterForeground ignores the second, and a window first
    // shown without having been in the background.
    case SDL_WINDOWEVENT_SHOWN:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        syncFrameSize();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A press cannot finish once the window lost the mouse: end it as cancelled.
        if (mouseDown)
            handleMouse(-1, 0, 0);
        break;
    default:
        break;
    }
}

void AppLoop::handleMouse(int phase, int x, int y)
{
    Director* director = Director::getInstance();
    // Mouse positions are in window coordinates; the frame is in drawable pixels.
    const Size scale = view->getPixelsPerPoint();
    Point world = director->convertFramePointToWorld(Point(float(x) * scale.width, float(y) * scale.height));
    using Phase = TouchDispatcher::Phase;
    Phase touch;
    // mouseDown makes each touch a run of Began, any number of Moved, then one Ended or Cancelled.
    // Hovering, a second press and a release without a press match no branch and send nothing.
    if (phase == kMouseDown && !mouseDown) {
        mouseDown = true;
        touch = Phase::Began;
    } else if (phase == kMouseMove && mouseDown) {
        touch = Phase::Moved;
    } else if (phase == kMouseUp && mouseDown) {
        mouseDown = false;
        touch = Phase::Ended;
    } else if (phase < 0 && mouseDown) {
        // The cancel's position is the one converted from window point (0, 0), not the pointer's
        // last place, so receivers should not read it as a movement.
        mouseDown = false;
        touch = Phase::Cancelled;
    } else {
        return;
    }
    const TouchDispatcher::TouchEvent event{touch, 0, world};
    if (touchCallback)
        touchCallback(event);
    else
        director->getTouchDispatcher()->postEvent(event);
}

void AppLoop::enterBackground()
{
    if (inBackground)
        return;
    // Set before the hook, so a repeated minimise, even one raised from inside it, is not reported
    // twice.
    inBackground = true;
    if (lifecycleCallback)
        lifecycleCallback(true);
    else if (Application* application = Application::getInstance())
        application->applicationDidEnterBackground();
}

void AppLoop::enterForeground()
{
    if (!inBackground)
        return;
    inBackground = false;
    if (lifecycleCallback)
        lifecycleCallback(false);
    else if (Application* application = Application::getInstance())
        application->applicationWillEnterForeground();
}

bool AppLoop::recreateContext()
{
    if (!view->recreateContext())
        return false;
    // Done only once the new context exists; the old object names mean nothing in it and must not
    // be used or deleted there.
    renderer->invalidateDeviceObjects();
    auto* gles = dynamic_cast<GLES2Renderer*>(renderer.get());
    // The null renderer has no context to check, so it counts as a success.
    return !gles || gles->isReady();
}

bool AppLoop::saveScreenshot(const std::string& path)
{
    // After a swap the back buffer's contents are undefined: draw the frame again, unstepped.
    view->makeCurrent();
    // No swap follows, so the frame is still in the back buffer when the pixels are read.
    Director::getInstance()->drawScene();
    return Screenshot::saveToPng(*renderer, path);
}

} // namespace engine
