/*
 * Gathers submitted geometry into one pending batch and passes it to the backend's drawBatch()
 * once the state changes, a clip is pushed or popped, the projection changes or the frame ends.
 * Between beginFrame() and endFrame(), the draw calls append to that batch, and flush() is the one
 * place where it is drawn, counted and emptied. A registry of live renderers, keyed by context id,
 * routes the release of textures and programs to the device that made them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/render/null/NullRenderer.h"

namespace engine {

namespace {

Renderer* currentRenderer = nullptr;
// Starts at 1, so no renderer begins with context id 0.
uint32_t nextContextId = 1;

// Live renderers by context id, so a texture freed after its renderer is gone (or while
// another one is current) neither leaks into nor corrupts the wrong device. Never
// destroyed: the caches' textures are freed at exit, after any static list would be.
std::vector<Renderer*>& liveRenderers()
{
    static auto* renderers = new std::vector<Renderer*>();
    return *renderers;
}

Renderer* findRenderer(uint32_t context)
{
    for (Renderer* renderer : liveRenderers()) {
        if (renderer->getContextId() == context)
            return renderer;
    }
    return nullptr;
}

NullRenderer& sharedNullRenderer()
{
    static NullRenderer* renderer = new NullRenderer();
    return *renderer;
}

} // namespace

Renderer* Renderer::getCurrent()
{
    return currentRenderer ? currentRenderer : &sharedNullRenderer();
}

void Renderer::setCurrent(Renderer* renderer)
{
    currentRenderer = renderer;
}

Renderer::Renderer() : contextId(nextContextId++)
{
    liveRenderers().push_back(this);
}

// Leaving the registry makes later releases under this context id do nothing, and getCurrent()
// falls back to the shared null renderer instead of a dangling pointer.
Renderer::~Renderer()
{
    auto& renderers = liveRenderers();
    renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
    if (currentRenderer == this)
        currentRenderer = nullptr;
}

void Renderer::setProjection(const Size& world, const Rect& viewportPixels, const Size& drawable)
{
    ENGINE_ASSERT(world.width > 0 && world.height > 0);
    if (world.width <= 0 || world.height <= 0)
        return;
    // The pending batch was submitted under the old projection, so it has to be drawn before the
    // sizes change.
    flush();
    worldSize = world;
    viewport = viewportPixels;
    drawableSize = drawable;
}

void Renderer::renewContextId()
{
    contextId = nextContextId++;
}

float Renderer::getPixelsPerPoint() const
{
    // Taken from the widths alone: a 480-point world in a 960-pixel viewport gives 2.
    // worldToPixels() uses the same scale for heights.
    return viewport.size.width / worldSize.width;
}

void Renderer::beginFrame(const Color4F& clearColor)
{
    // Geometry still pending from before the frame is dropped here, not drawn.
    batch = Batch();
    stats = RenderStats();
    ENGINE_ASSERT(scissorStack.empty());
    scissorStack.clear();
    clear(clearColor);
}

void Renderer::endFrame()
{
    flush();
    ENGINE_ASSERT(scissorStack.empty());
    scissorStack.clear();
    lastFrameStats = stats;
}

bool Renderer::batchAccepts(BatchKind kind, Texture2D* texture, const BlendFunc& blend, GLProgram* program) const
{
    // Scissor state needs no comparison: pushScissor() and popScissor() flush, which sets the kind
    // to None, so the next submission starts a new batch.
    return batch.kind == kind && batch.texture.get() == texture && batch.program.get() == program && batch.blend == blend;
}

void Renderer::startBatch(BatchKind kind, Texture2D* texture, const BlendFunc& blend, GLProgram* program)
{
    // Must come first, while the batch still holds the state its geometry was submitted with. It
    // also leaves the geometry vectors empty for the new batch.
    flush();
    batch.kind = kind;
    batch.texture.reset(texture);
    batch.program.reset(program);
    batch.blend = blend;
    batch.scissorEnabled = isScissorEnabled();
    batch.scissorPixels = batch.scissorEnabled ? worldToPixels(getScissorRect()) : Rect();
}

void Renderer::drawQuads(const Quad* quads, size_t count, Texture2D* texture, const BlendFunc& blend, GLProgram* program)
{
    ENGINE_ASSERT(texture != nullptr);
    if (!texture || !quads || count == 0)
        return;
    if (!batchAccepts(BatchKind::Quads, texture, blend, program))
        startBatch(BatchKind::Quads, texture, blend, program);
    batch.quads.insert(batch.quads.end(), quads, quads + count);
}

void Renderer::drawTriangles(const ColorVertex* vertices, size_t vertexCount, const BlendFunc& blend)
{
    ENGINE_ASSERT(vertexCount % 3 == 0);
    // Drops an incomplete last triangle where the assertion doesn't stop the program: 7 vertices
    // become 6.
    vertexCount -= vertexCount % 3;
    if (!vertices || vertexCount == 0)
        return;
    if (!batchAccepts(BatchKind::Triangles, nullptr, blend, nullptr))
        startBatch(BatchKind::Triangles, nullptr, blend, nullptr);
    batch.triangles.insert(batch.triangles.end(), vertices, vertices + vertexCount);
}

void Renderer::pushScissor(const Rect& worldRect)
{
    flush();
    Rect clip = worldRect;
    if (!scissorStack.empty())
        clip = scissorStack.back().intersection(worldRect);
    // A negative extent becomes zero, so the clip stays on the stack as an empty rectangle and its
    // popScissor() still matches.
    clip.size.width = std::max(0.f, clip.size.width);
    clip.size.height = std::max(0.f, clip.size.height);
    scissorStack.push_back(clip);
}

void Renderer::popScissor()
{
    ENGINE_ASSERT(!scissorStack.empty());
    if (scissorStack.empty())
        return;
    flush();
    scissorStack.pop_back();
}

Rect Renderer::getScissorRect() const
{
    return scissorStack.empty() ? Rect(Point(), worldSize) : scissorStack.back();
}

void Renderer::flush()
{
    if (batch.kind == BatchKind::None)
        return;
    bool hasGeometry = batch.kind == BatchKind::Quads ? !batch.quads.empty() : !batch.triangles.empty();
    if (hasGeometry) {
        drawBatch(batch);
        ++stats.drawCalls;
        stats.quads += unsigned(batch.quads.size());
        // One sum serves both kinds, since the other vector is empty: 10 quads count as 20
        // triangles, 9 loose vertices as 3.
        stats.triangles += unsigned(batch.quads.size() * 2 + batch.triangles.size() / 3);
    }
    // Clearing the vectors keeps their capacity for the next batch, while the texture and program
    // references are let go.
    batch.kind = BatchKind::None;
    batch.texture = nullptr;
    batch.program = nullptr;
    batch.quads.clear();
    batch.triangles.clear();
}

Rect Renderer::worldToPixels(const Rect& worldRect) const
{
    float scale = getPixelsPerPoint();
    // The 0.001 absorbs float error, so an edge computed as 19.9999 floors to 20, not 19. At scale
    // 2 with the viewport at 0, x from 10.25 to 20.25 gives 20.5 to 40.5 and so pixels 20 to 41.
    float left = std::floor(viewport.origin.x + worldRect.getMinX() * scale + 0.001f);
    float bottom = std::floor(viewport.origin.y + worldRect.getMinY() * scale + 0.001f);
    float right = std::ceil(viewport.origin.x + worldRect.getMaxX() * scale - 0.001f);
    float top = std::ceil(viewport.origin.y + worldRect.getMaxY() * scale - 0.001f);
    return Rect(left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom));
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    rgba.clear();
    width = height = 0;
    return false;
}

bool Renderer::prepareProgram(GLProgram*)
{
    return true;
}

void Renderer::invalidateDeviceObjects()
{
    // Releases that still carry the old id find no renderer, so they can't delete a new object
    // that happens to reuse the same name.
    renewContextId();
}

void Renderer::deleteTexture(uint32_t) {}

void Renderer::deleteProgram(uint32_t) {}

void Renderer::releaseDeviceTexture(uint32_t context, uint32_t name)
{
    if (Renderer* renderer = findRenderer(context))
        renderer->deleteTexture(name);
}

void Renderer::releaseDeviceProgram(uint32_t context, uint32_t name)
{
    if (Renderer* renderer = findRenderer(context))
        renderer->deleteProgram(name);
}

} // namespace engine
