#include "engine/app/sdl/GLView.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {

/// SDL falls back to these when it finds no display: a window would exist but never show.
bool drawsInvisibly(const char* driver)
{
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

void askForGLES2Context()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The window (hidden when headless), with a surface for GL when asked; null (logged) when SDL refuses.
SDL_Window* openWindow(const GLViewOptions& options)
{
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.openGL)
        flags |= SDL_WINDOW_OPENGL;
    if (options.resizable && !options.headless)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.headless)
        flags |= SDL_WINDOW_HIDDEN;
    else if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        log("GLView: cannot create a %dx%d window (%s)", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    if (!options.headless && options.minWidth > 0 && options.minHeight > 0)
        SDL_SetWindowMinimumSize(window, options.minWidth, options.minHeight);
    return window;
}

} // namespace

std::unique_ptr<GLView> GLView::create(const GLViewOptions& options)
{
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Headless frames are flushed one at a time (see swapBuffers()), so Mesa's software
        // rasterizer gains little from threads of its own, and each thread would keep its
        // own scene buffers: it draws on this thread unless the environment says otherwise.
        setenv("LP_NUM_THREADS", "0", 0);
    } else {
        // Under Xvfb, and on some desktops, GLX offers no ES context while EGL does.
        SDL_SetHint("SDL_VIDEO_X11_FORCE_EGL", "1");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLView: cannot start SDL video (%s)", SDL_GetError());
        return nullptr;
    }
    if (!options.headless && drawsInvisibly(SDL_GetCurrentVideoDriver())) {
        log("GLView: no display for a window (SDL chose its %s driver)", SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (options.openGL)
        askForGLES2Context();
    SDL_Window* window = openWindow(options);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = nullptr;
    if (options.openGL && !(context = SDL_GL_CreateContext(window))) {
        log("GLView: cannot create a GL ES 2 context (%s)", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GLView> view(new GLView());
    view->window = window;
    view->context = context;
    view->openGL = options.openGL;
    view->headless = options.headless;
    view->makeCurrent();
    return view;
}

GLView::~GLView()
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size GLView::getDrawableSize() const
{
    // SDL reports the size it asked the window for; started full screen with no window
    // manager to grant it (or before one does), the surface keeps its first size. The EGL
    // surface's own size is what the frame really covers.
    if (context && !headless) {
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        EGLint width = 0, height = 0;
        if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &width)
            && eglQuerySurface(display, surface, EGL_HEIGHT, &height) && width > 0 && height > 0)
            return Size(float(width), float(height));
    }
    return getReportedDrawableSize();
}

Size GLView::getReportedDrawableSize() const
{
    int width = 0, height = 0;
    if (context)
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &width, &height);
    else
        SDL_GetWindowSizeInPixels(static_cast<SDL_Window*>(window), &width, &height);
    return Size(float(width), float(height));
}

Size GLView::getPixelsPerPoint() const
{
    const Size window = getWindowSize(), pixels = getReportedDrawableSize();
    return Size(window.width > 0 ? pixels.width / window.width : 1, window.height > 0 ? pixels.height / window.height : 1);
}

Size GLView::getWindowSize() const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window), &width, &height);
    return Size(float(width), float(height));
}

void GLView::makeCurrent()
{
    if (context)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), static_cast<SDL_GLContext>(context));
}

void GLView::swapBuffers()
{
    if (!context)
        return;
    if (headless)
        glFlush();
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}

bool GLView::recreateContext()
{
    if (!openGL)
        return true;
    auto* sdlWindow = static_cast<SDL_Window*>(window);
    SDL_GL_MakeCurrent(sdlWindow, nullptr);
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        log("GLView: cannot make a new GL ES 2 context (%s)", SDL_GetError());
        return false;
    }
    makeCurrent();
    return true;
}

void GLView::setVSync(bool on)
{
    if (!headless && context)
        SDL_GL_SetSwapInterval(on ? 1 : 0);
}

unsigned GLView::getWindowId() const
{
    return SDL_GetWindowID(static_cast<SDL_Window*>(window));
}

void GLView::setFullscreen(bool on)
{
    if (!headless && SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log("GLView: cannot %s full screen (%s)", on ? "go" : "leave", SDL_GetError());
}

bool GLView::isFullscreen() const
{
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GLView::setIcon(const unsigned char* rgba, int width, int height)
{
    if (headless || !rgba || width <= 0 || height <= 0)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("GLView: cannot make the window icon (%s)", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(static_cast<SDL_Window*>(window), surface);
    SDL_FreeSurface(surface);
}

} // namespace engine
