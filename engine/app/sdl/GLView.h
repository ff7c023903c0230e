// GLView: the SDL window (or SDL's offscreen surface, for headless runs) with its
// OpenGL ES 2 context (or none, for the null renderer). Made once by the host, or by tests that draw; everything that
// draws runs on the thread that made it.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

struct GLViewOptions {
    /// SDL's offscreen video driver: drawing works (on Mesa's llvmpipe, on the calling
    /// thread unless LP_NUM_THREADS says otherwise) without a display.
    bool headless = false;
    /// false: the window (or offscreen surface) has no GL context, for the null renderer;
    /// no GL driver is loaded at all.
    bool openGL = true;
    int width = 480;
    int height = 800;
    bool resizable = true;
    /// The window covers the screen (it can be toggled later).
    bool fullscreen = false;
    /// The least size the window can be resized to (0: no limit).
    int minWidth = 0;
    int minHeight = 0;
    std::string title = "Jubilora";
};

class GLView {
public:
    /// Null and one log line (with SDL's reason) when no window or context can be made.
    /// A window is refused when SDL finds no display and would draw it invisibly instead
    /// (its offscreen or dummy driver); the log line says so.
    static std::unique_ptr<GLView> create(const GLViewOptions& options);
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    /// The drawable in pixels as the GL surface really is (the window's size, times the
    /// display scale on high-DPI), even while SDL still reports a size the window was not
    /// given.
    Size getDrawableSize() const;
    /// The window size in screen coordinates, which mouse events use.
    Size getWindowSize() const;
    /// Pixels per screen coordinate (above 1 on high-DPI), for mapping mouse events.
    Size getPixelsPerPoint() const;
    bool isHeadless() const { return headless; }
    bool hasContext() const { return context != nullptr; }

    void makeCurrent();
    /// Shows the frame. Headless, the offscreen surface shows nothing and the swap would
    /// queue frames without end: the frame's commands are flushed to the driver instead.
    void swapBuffers();
    /// Destroys the GL context, with every object in it, and makes a new one for the same
    /// window, as Android does when the surface goes away and comes back. false (logged)
    /// when no new context can be made; the view then has none until a later call succeeds.
    bool recreateContext();
    /// Paces frames to the display's refresh when true (ignored headless).
    void setVSync(bool on);
    /// The SDL window id, to match window events.
    unsigned getWindowId() const;
    /// Covers the screen (desktop resolution) or goes back to the window; ignored headless.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    /// The window's icon from straight-alpha RGBA rows, top to bottom; ignored headless.
    void setIcon(const unsigned char* rgba, int width, int height);

private:
    GLView() = default;
    Size getReportedDrawableSize() const;

    void* window = nullptr;   // SDL_Window
    void* context = nullptr;  // SDL_GLContext
    bool headless = false;
    bool openGL = false;
};

} // namespace engine
