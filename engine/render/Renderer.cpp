/*
 * Collects world-space quads and triangles into batches and passes them to a backend's drawBatch()
 * in an order that keeps the picture unchanged while saving draw calls. A submission is boxed,
 * placed by batchFor() in a ring of pending batches, and leaves through drawOldestPending() when
 * the ring is full, too many boxes wait, or flush() runs. State that shapes a batch (scissor,
 * texture, blend, program) is captured at submission, whereas the projection is shared, so
 * changing it flushes first. Drawing belongs between beginFrame(), which discards leftovers, and
 * endFrame(), which flushes and publishes the statistics. A list of live renderers keyed by
 * context id routes the release of device objects to their owner.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/render/null/NullRenderer.h"

namespace engine {

namespace {

// The steady clock doesn't run backwards, so differences of two readings can be taken unsigned
// without wrapping.
uint64_t steadyNanoseconds()
{
    return uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Null stands for the shared null renderer, see getCurrent().
Renderer* currentRenderer = nullptr;
// Starts at 1 because a program's context id is 0 until it is compiled, so 0 matches no renderer
// here.
uint32_t nextContextId = 1;

// Live renderers by context id, so a texture freed after its renderer is gone (or while
// another one is current) neither leaks into nor corrupts the wrong device. Never
// destroyed: the caches' textures are freed at exit, after any static list would be.
std::vector<Renderer*>& liveRenderers()
{
    static auto* renderers = new std::vector<Renderer*>();
    return *renderers;
}

// Null for an id whose renderer is destroyed or has since taken a new id; the release functions
// then do nothing.
Renderer* findRenderer(uint32_t context)
{
    for (Renderer* renderer : liveRenderers()) {
        if (renderer->getContextId() == context)
            return renderer;
    }
    return nullptr;
}

// Made on first use and not destroyed, so getCurrent() still has something to return while static
// objects are torn down.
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

Renderer::Renderer() : window(kDefaultBatchLookAhead), contextId(nextContextId++)
{
    liveRenderers().push_back(this);
}

// Leaving the list stops later releases from reaching a dead object. Batches still pending are
// dropped undrawn.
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
    // getPixelsPerPoint() divides by the world width, so an empty world is turned away and the old
    // projection stays.
    if (world.width <= 0 || world.height <= 0)
        return;
    // Pending vertices are still in world points but their scissor rectangles are already in
    // pixels of the old mapping, so they must go out before it changes.
    flush();
    worldSize = world;
    viewport = viewportPixels;
    drawableSize = drawable;
}

// Ids come from one counter, so objects stamped with the old id no longer match this renderer, and
// releasing them finds no owner.
void Renderer::renewContextId()
{
    contextId = nextContextId++;
}

float Renderer::getPixelsPerPoint() const
{
    return viewport.size.width / worldSize.width;
}

void Renderer::beginFrame(const Color4F& clearColor)
{
    // Whatever an unfinished frame left pending is dropped, as its batch always was.
    for (size_t i = 0; i < pendingCount; ++i)
        pendingAt(i) = PendingBatch();
    firstPending = pendingCount = pendingBoxes = 0;
    // The ring is resized only here, where it is empty: slot positions are taken modulo its size,
    // and batchFor() hands out references into it.
    if (window.size() != requestedLookAhead)
        window.assign(requestedLookAhead, PendingBatch());
    stats = RenderStats();
    ENGINE_ASSERT(scissorStack.empty());
    scissorStack.clear();
    clear(clearColor);
}

void Renderer::endFrame()
{
    // Comes before the figures are copied, so that the last batches count in this frame.
    flush();
    ENGINE_ASSERT(scissorStack.empty());
    scissorStack.clear();
    stats.rasterSeconds = 0;
    if (measuresRasterisation) {
        const uint64_t started = steadyNanoseconds();
        finishDrawing();
        stats.rasterSeconds = double(steadyNanoseconds() - started) * 1e-9;
    }
    stats.deviceSeconds = deviceSeconds;
    stats.textureUploads = textureUploads;
    stats.textureUploadBytes = textureUploadBytes;
    // Reset here and not in beginFrame(), so uploads made between two frames land in the next
    // frame's figures.
    deviceSeconds = 0;
    textureUploads = 0;
    textureUploadBytes = 0;
    lastFrameStats = stats;
}

Renderer::DeviceTime::DeviceTime(Renderer& owner) : renderer(owner), started(steadyNanoseconds()) {}

// Two of these alive at once on one renderer would count the shared time twice.
Renderer::DeviceTime::~DeviceTime()
{
    renderer.deviceSeconds += double(steadyNanoseconds() - started) * 1e-9;
}

void Renderer::noteTextureUpload(size_t bytes)
{
    ++textureUploads;
    textureUploadBytes += bytes;
}

void Renderer::Box::include(const Box& other)
{
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

bool Renderer::batchAccepts(const Batch& candidate, BatchKind kind, Texture2D* texture, const BlendFunc& blend,
    GLProgram* program) const
{
    if (candidate.kind != kind || candidate.texture.get() != texture || candidate.program.get() != program
        || !(candidate.blend == blend) || candidate.scissorEnabled != isScissorEnabled())
        return false;
    // Clips are compared after rounding to pixels, so two world rectangles that cover the same
    // pixels can share a batch.
    return !candidate.scissorEnabled || candidate.scissorPixels == worldToPixels(getScissorRect());
}

Renderer::Box Renderer::boxQuads(const Quad* quads, size_t count)
{
    // One pixel in world points: 720 pixels over 480 points is 1.5 pixels a point, so the pad is
    // about 0.67. The lower bound avoids dividing by zero when the viewport has no width.
    const float pad = 1 / std::max(getPixelsPerPoint(), 1e-3f);
    scratchBoxes.clear();
    Box all{0, 0, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        const QuadVertex* corners[] = {&quads[i].bottomLeft, &quads[i].bottomRight, &quads[i].topLeft, &quads[i].topRight};
        Box box{corners[0]->x, corners[0]->y, corners[0]->x, corners[0]->y};
        for (const QuadVertex* corner : corners)
            box.include(Box{corner->x, corner->y, corner->x, corner->y});
        box = Box{box.left - pad, box.bottom - pad, box.right + pad, box.top + pad};
        // The first box replaces the zero box; including it instead would stretch the result to
        // the world's origin.
        if (i == 0)
            all = box;
        else
            all.include(box);
        scratchBoxes.push_back(box);
    }
    return all;
}

Renderer::Box Renderer::boxTriangles(const ColorVertex* vertices, size_t vertexCount)
{
    const float pad = 1 / std::max(getPixelsPerPoint(), 1e-3f);
    scratchBoxes.clear();
    Box all{0, 0, 0, 0};
    // Steps over whole triangles; one or two leftover vertices get no box.
    for (size_t i = 0; i + 2 < vertexCount; i += 3) {
        Box box{vertices[i].x, vertices[i].y, vertices[i].x, vertices[i].y};
        for (size_t corner = i + 1; corner < i + 3; ++corner)
            box.include(Box{vertices[corner].x, vertices[corner].y, vertices[corner].x, vertices[corner].y});
        box = Box{box.left - pad, box.bottom - pad, box.right + pad, box.top + pad};
        if (i == 0)
            all = box;
        else
            all.include(box);
        scratchBoxes.push_back(box);
    }
    return all;
}

namespace {
// Past this many quads and triangles kept back, the oldest batch goes out: the search
// for a place stays short on screens of many small pieces.
constexpr size_t kMaxPendingBoxes = 1024;
} // namespace

// With batches A (atlas 1) and B (atlas 2) pending, a new atlas 1 quad that misses every box of B
// joins A; if it touches one, it opens a third batch. The search comes before any eviction, so a
// full ring can still take the geometry without drawing.
Renderer::PendingBatch& Renderer::batchFor(BatchKind kind, Texture2D* texture, const BlendFunc& blend,
    GLProgram* program, const Box& bounds)
{
    // Walk back from the newest batch: the first one of this state takes the geometry,
    // unless a batch between it and the end overlaps the geometry, which must then stay
    // drawn after that batch.
    for (size_t back = pendingCount; back-- > 0;) {
        PendingBatch& candidate = pendingAt(back);
        if (batchAccepts(candidate.batch, kind, texture, blend, program))
            return candidate;
        // The box around the whole batch is a cheap first test; only when it overlaps are the
        // single boxes worth checking.
        if (!candidate.bounds.overlaps(bounds))
            continue;
        bool blocked = false;
        for (const Box& box : candidate.boxes) {
            if (box.overlaps(bounds)) {
                blocked = true;
                break;
            }
        }
        // Joining anything older would draw the geometry underneath this batch, so the search ends
        // even if a matching batch lies further back.
        if (blocked)
            break;
    }
    // Evicting from the oldest end keeps the drawing order. The box limit is checked only when a
    // new batch is needed, so joining an existing one can exceed it.
    while (pendingCount >= window.size() || (pendingCount > 0 && pendingBoxes > kMaxPendingBoxes))
        drawOldestPending();
    PendingBatch& fresh = pendingAt(pendingCount++);
    fresh.batch.kind = kind;
    fresh.batch.texture.reset(texture);
    fresh.batch.program.reset(program);
    fresh.batch.blend = blend;
    fresh.batch.scissorEnabled = isScissorEnabled();
    fresh.batch.scissorPixels = fresh.batch.scissorEnabled ? worldToPixels(getScissorRect()) : Rect();
    fresh.bounds = bounds;
    return fresh;
}

void Renderer::drawQuads(const Quad* quads, size_t count, Texture2D* texture, const BlendFunc& blend, GLProgram* program)
{
    ENGINE_ASSERT(texture != nullptr);
    if (!texture || !quads || count == 0)
        return;
    // Fills scratchBoxes, which must stay untouched until they are appended to the chosen batch
    // below.
    const Box bounds = boxQuads(quads, count);
    PendingBatch& pending = batchFor(BatchKind::Quads, texture, blend, program, bounds);
    pending.batch.quads.insert(pending.batch.quads.end(), quads, quads + count);
    pending.boxes.insert(pending.boxes.end(), scratchBoxes.begin(), scratchBoxes.end());
    // Needed when an existing batch was joined: bounds that missed the new quads would let later
    // geometry slip beneath them.
    pending.bounds.include(bounds);
    pendingBoxes += count;
}

void Renderer::drawTriangles(const ColorVertex* vertices, size_t vertexCount, const BlendFunc& blend)
{
    ENGINE_ASSERT(vertexCount % 3 == 0);
    // Drops an incomplete last triangle: 7 vertices are drawn as 6.
    vertexCount -= vertexCount % 3;
    if (!vertices || vertexCount == 0)
        return;
    const Box bounds = boxTriangles(vertices, vertexCount);
    PendingBatch& pending = batchFor(BatchKind::Triangles, nullptr, blend, nullptr, bounds);
    pending.batch.triangles.insert(pending.batch.triangles.end(), vertices, vertices + vertexCount);
    pending.boxes.insert(pending.boxes.end(), scratchBoxes.begin(), scratchBoxes.end());
    pending.bounds.include(bounds);
    pendingBoxes += vertexCount / 3;
}

void Renderer::pushScissor(const Rect& worldRect)
{
    // Each batch keeps the clip it was made under, so a clip changes nothing pending.
    Rect clip = worldRect;
    if (!scissorStack.empty())
        clip = scissorStack.back().intersection(worldRect);
    // A clip without area is still pushed, as zero size, so that it hides everything and its pop
    // stays balanced.
    clip.size.width = std::max(0.f, clip.size.width);
    clip.size.height = std::max(0.f, clip.size.height);
    scissorStack.push_back(clip);
}

void Renderer::popScissor()
{
    ENGINE_ASSERT(!scissorStack.empty());
    if (scissorStack.empty())
        return;
    scissorStack.pop_back();
}

Rect Renderer::getScissorRect() const
{
    return scissorStack.empty() ? Rect(Point(), worldSize) : scissorStack.back();
}

void Renderer::flush()
{
    while (pendingCount > 0)
        drawOldestPending();
    firstPending = 0;
}

// Precondition: at least one batch is pending. Ten quads count as one draw call, 10 quads and 20
// triangles.
void Renderer::drawOldestPending()
{
    PendingBatch& oldest = pendingAt(0);
    Batch& batch = oldest.batch;
    bool hasGeometry = batch.kind == BatchKind::Quads ? !batch.quads.empty() : !batch.triangles.empty();
    if (hasGeometry) {
        drawBatch(batch);
        ++stats.drawCalls;
        stats.quads += unsigned(batch.quads.size());
        stats.triangles += unsigned(batch.quads.size() * 2 + batch.triangles.size() / 3);
    }
    // Must precede clearing the boxes, whose number is what this batch added to the total.
    pendingBoxes -= oldest.boxes.size();
    // The slot is used again: its vectors keep their room.
    batch.kind = BatchKind::None;
    batch.texture = nullptr;
    batch.program = nullptr;
    batch.quads.clear();
    batch.triangles.clear();
    oldest.boxes.clear();
    firstPending = (firstPending + 1) % window.size();
    --pendingCount;
}

// The 0.001 absorbs float error, so an edge meant to lie on a pixel boundary doesn't gain a pixel.
// At 1.5 pixels a point and a viewport at 0, x from 10 to 21 gives floor(15.001) = 15 and
// ceil(31.499) = 32.
Rect Renderer::worldToPixels(const Rect& worldRect) const
{
    float scale = getPixelsPerPoint();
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

// The new id alone marks the old objects as stale; nothing is deleted here.
void Renderer::invalidateDeviceObjects()
{
    renewContextId();
}

void Renderer::deleteTexture(uint32_t) {}

void Renderer::deleteProgram(uint32_t) {}

// Goes by the context id and not by the current renderer, since the same name may denote another
// object on another device.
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
