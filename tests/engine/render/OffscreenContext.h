// A GL ES context on SDL's offscreen driver for tests that probe pixels, shared by the
// whole test program; world and drawable are both size x size.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/sdl/GLView.h"
#include "engine/render/gles2/GLES2Renderer.h"

namespace rendertest {

constexpr int kSide = 64;

struct Pixel {
    int r, g, b, a;
};

class OffscreenContext {
public:
    static OffscreenContext* get()
    {
        static OffscreenContext* context = new OffscreenContext();
        return context->renderer ? context : nullptr;
    }

    engine::GLES2Renderer& getRenderer() { return *renderer; }

    /// Destroys the GL context (and every object in it) and makes a new one, as Android
    /// does with a destroyed surface, then tells the renderer.
    bool recreate()
    {
        if (!view->recreateContext())
            return false;
        renderer->invalidateDeviceObjects();
        return renderer->isReady();
    }

    /// Starts a frame over the whole kSide x kSide drawable.
    void begin(const engine::Color4F& clear = engine::Color4F(0, 0, 0, 1))
    {
        renderer->setProjection(engine::Size(kSide, kSide), engine::Rect(0, 0, kSide, kSide), engine::Size(kSide, kSide));
        renderer->beginFrame(clear);
    }

    /// The pixel at world point (x, y), origin bottom-left, after flushing.
    Pixel at(int x, int y)
    {
        renderer->flush();
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        renderer->readPixels(rgba, width, height);
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    OffscreenContext()
    {
        engine::GLViewOptions options;
        options.headless = true;
        options.width = kSide;
        options.height = kSide;
        view = engine::GLView::create(options);
        if (!view)
            return;
        renderer = std::make_unique<engine::GLES2Renderer>();
        if (!renderer->isReady())
            renderer.reset();
        else
            engine::Renderer::setCurrent(renderer.get());
    }

    std::unique_ptr<engine::GLView> view;
    std::unique_ptr<engine::GLES2Renderer> renderer;
};

} // namespace rendertest

// Fails (rather than skips) without a context: these machines have one, and a silent
// skip would hide a broken driver set-up.
#define REQUIRE_OFFSCREEN_CONTEXT(name)                                      \
    rendertest::OffscreenContext* name = rendertest::OffscreenContext::get(); \
    ASSERT_NE(name, nullptr) << "no offscreen GL ES context"
