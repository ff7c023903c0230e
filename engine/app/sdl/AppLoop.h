// AppLoop: drives the director from SDL. Each frame it turns window events into the
// engine's input (left mouse button as touch 0, Escape or the Android back key as the back
// key, the menu key as the menu key), tells the application when the window is minimised
// (background) and restored (foreground), keeps the director's frame size on the
// drawable, steps one frame and shows it.
//
// Headless, sound goes to SDL's dummy driver, and every frame is exactly one animation
// interval of game time and runs without waiting; with a window, frames are paced to the director's animation interval and step
// by the time that really passed (capped, so a stall does not jump the game ahead).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/sdl/GLView.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

class AppLoop {
public:
    /// Makes the view and renderer (GL ES 2, or the null renderer when options.openGL is
    /// false), makes the renderer current and gives the director the drawable's size. Null
    /// (logged) when there is no window or no GL ES context.
    static std::unique_ptr<AppLoop> create(const GLViewOptions& options);
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    /// Runs frames until the window closes, the director ends, quit() is called or
    /// maxFrames frames have run (0: no limit). Returns the number of frames run.
    unsigned run(unsigned maxFrames = 0);
    /// One frame of dt seconds; false (and no frame) once the window was closed or quit()
    /// was called since the last frame, or the director has ended.
    bool runFrame(float dt);
    /// Stops run() before its next frame.
    void quit() { quitting = true; }
    /// Called from the frame callback: the frame in progress steps the game by no time.
    void holdTime() { timeHeld = true; }

    /// Called at the start of every frame with the frame's number (from 0) and the game
    /// time so far, before input is handled: the host's scripted input goes here.
    void setFrameCallback(std::function<void(unsigned frame, double gameTime)> callback);
    /// Key presses by name: "back" (Escape, the Android back key), "menu", "0".."9" (the
    /// keypad's too), "a".."z", "space", "enter", "tab", "shift-tab", "left", "right", "up", "down",
    /// "f1".."f12".
    /// Once set, every press goes here, the back and menu keys too, instead of the keypad
    /// dispatcher.
    void setKeyCallback(std::function<void(const std::string& key)> callback);
    /// The mouse's finger events, in world points; once set, they go here instead of the
    /// touch dispatcher.
    void setTouchCallback(std::function<void(const TouchDispatcher::TouchEvent& event)> callback);
    /// Minimising (true) and restoring (false) the window; once set, they go here instead of
    /// to the application's background and foreground hooks.
    void setLifecycleCallback(std::function<void(bool toBackground)> callback);
    /// Queues the window event of a minimise (true) or a restore, as the window manager sends
    /// it; this frame's input handling takes it.
    void postWindowState(bool minimised);
    /// Every frame then steps exactly one animation interval, in a window too (still paced
    /// to real time), so that a session replays headless frame for frame.
    void setFixedStep(bool on) { fixedStep = on; }
    /// Headless frames then wait out their interval too, still stepping exactly one
    /// interval each, so that what an audio driver records keeps pace with the game.
    void setRealTime(bool on) { realTime = on; }

    /// The current frame (the running scene drawn again without stepping time) as a PNG;
    /// false (logged) on failure.
    bool saveScreenshot(const std::string& path);
    /// Loses the GL context and makes a new one, as on Android when the surface is destroyed
    /// and made again: the renderer forgets the old context's objects, and every texture,
    /// text page, program and buffer is made again from its source when next drawn. false
    /// (logged) when no new context could be made.
    bool recreateContext();

    GLView& getView() { return *view; }
    Renderer& getRenderer() { return *renderer; }
    bool isInBackground() const { return inBackground; }

private:
    AppLoop() = default;

    void pollEvents();
    void handleWindowEvent(const void* event);
    void handleMouse(int phase, int x, int y);
    void enterBackground();
    void enterForeground();
    void syncFrameSize();
    void waitForNextFrame(uint64_t frameStart);

    std::unique_ptr<GLView> view;
    std::unique_ptr<Renderer> renderer;
    void handleKey(int keycode, unsigned modifiers);

    std::function<void(unsigned, double)> frameCallback;
    std::function<void(const std::string&)> keyCallback;
    std::function<void(const TouchDispatcher::TouchEvent&)> touchCallback;
    std::function<void(bool)> lifecycleCallback;
    bool fixedStep = false;
    bool realTime = false;
    bool quitting = false;
    bool timeHeld = false;
    bool mouseDown = false;
    bool inBackground = false;
    unsigned frame = 0;
    double gameTime = 0;
};

} // namespace engine
