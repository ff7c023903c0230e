// SurfaceLoop: the engine's loop when the platform owns the GL surface, its context and the
// thread that draws (Android's GLSurfaceView and its GL thread). The platform makes the
// context current and then calls in: once per frame, with each batch of touches, with the
// back and menu keys, when the app pauses and resumes, and when the surface is made,
// resized or destroyed. Nothing here paces or waits: the platform calls at its display's
// rate, and each frame steps the game by what the engine's clock says has passed.
//
// Every call belongs to the thread that made the first surface (the GL thread); a call from
// any other thread is refused with one log line, since nothing in the game is locked.
#pragma once

#include <cstddef>
#include <memory>
#include <thread>

#include "engine/events/TouchDispatcher.h"

namespace engine {

class Renderer;

class SurfaceLoop {
public:
    /// The platform's key codes of the two keys the engine takes (Android's
    /// AKEYCODE_BACK and AKEYCODE_MENU).
    static constexpr int kKeyCodeBack = 4;
    static constexpr int kKeyCodeMenu = 82;
    /// A stalled frame (the app was stopped in a debugger, a long garbage collection)
    /// steps the game by at most this much.
    static constexpr double kMaxFrameSeconds = 0.25;

    static SurfaceLoop* getInstance();

    /// A context is current for a new surface of width x height pixels. The first time,
    /// the GL ES 2 renderer is made on it and becomes the current one (true); a context
    /// without GL ES leaves the null renderer current (logged). Later (the old context
    /// was lost with its surface), the renderer forgets every object of the old one and
    /// makes its own buffers on this one; textures, text pages and programs come back from
    /// their sources when next used (false).
    bool surfaceCreated(int width, int height);
    /// The surface has a new size in pixels: the director's frame follows it.
    void surfaceChanged(int width, int height);
    /// The surface and its context are gone, or going: the renderer forgets its device
    /// objects without deleting them (their context frees them), and nothing is drawn
    /// until a surface is made again.
    void surfaceDestroyed();

    /// One frame: the queued touches and keys are dispatched, the game steps by the time
    /// since the last frame on the engine's clock (one animation interval for the first
    /// frame and the first after a resume, at most kMaxFrameSeconds), and the scene is drawn
    /// into the current surface (the platform shows it).
    void step();

    /// Touches of one phase, as the platform delivers them: pointer ids and positions in
    /// surface pixels (origin at the top left), queued for the next frame.
    void touches(TouchDispatcher::Phase phase, const int* ids, const float* xs, const float* ys, size_t count);
    /// A key pressed: the back and menu keys are queued for the next frame and taken
    /// (true); the platform handles any other key itself (false).
    bool keyDown(int keyCode);

    /// The app goes to the background: the application's background hook, once (it stops
    /// the director's animation, pauses the music and saves). A second pause does nothing.
    void pause();
    /// The app comes back: the application's foreground hook, once per pause.
    void resume();
    bool isPaused() const { return paused; }
    bool hasSurface() const { return surface; }
    /// A first surface was made (the GL thread is known).
    bool hasStarted() const { return glThreadKnown; }

    /// Whether the calling thread may call in: the GL thread, or any before the first surface.
    bool isOnGLThread() const;
    /// "NAME called off the GL thread: ignored", logged, and false when the calling thread
    /// is not the GL thread.
    bool checkGLThread(const char* name) const;

    /// The renderer made on the first surface, or null.
    Renderer* getRenderer() const { return renderer.get(); }

    /// Forgets the surfaces, the renderer and the GL thread (tests).
    void resetForTesting();

private:
    SurfaceLoop() = default;

    std::unique_ptr<Renderer> renderer;
    std::thread::id glThread;
    bool glThreadKnown = false;
    bool surface = false;
    bool paused = false;
    bool stepped = false;  // since the first surface or the last resume
    double lastFrameTime = 0;
};

} // namespace engine
