// Renderer: what the scene graph draws through. Nodes submit geometry in WORLD space
// (design points, origin bottom-left, y up: the node-to-world transform is applied by the
// caller); the renderer maps the world rectangle set by setProjection() onto the viewport.
//
// Submissions are batched: quads that share texture, blend function, program and scissor
// state go to the device as one draw call. Consecutive ones always do; beyond that the
// renderer keeps the last few batches back (the look-ahead) and lets a submission join an
// earlier batch of its state when it overlaps nothing drawn between them, so sprites of
// two atlases that alternate in draw order still make few calls, and the picture is the
// same pixel for pixel (drawing order matters only where pixels are shared).
//
// Colours on quads over a premultiplied-alpha texture must themselves be premultiplied
// (see premultiplied() in Quad.h); the default blend function expects that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Counts of what reached the device in one frame. The device figures cover everything
/// since the previous frame ended (textures sent while a screen is made count too).
struct RenderStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
    unsigned triangles = 0;
    /// Seconds in the device's calls: drawing, and sending textures (whole or changed parts).
    double deviceSeconds = 0;
    /// Seconds waiting for the device to finish the frame's pixels, when measured.
    double rasterSeconds = 0;
    unsigned textureUploads = 0;
    size_t textureUploadBytes = 0;
};

class Renderer {
public:
    /// Never null: the shared null renderer until a backend is made current.
    static Renderer* getCurrent();
    /// Not owned. Null makes the shared null renderer current again.
    static void setCurrent(Renderer* renderer);

    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// worldSize (design points) fills viewport, a rectangle in pixels of the drawable
    /// (origin bottom-left); the drawable outside it is the letterbox, cleared to black.
    void setProjection(const Size& worldSize, const Rect& viewport, const Size& drawableSize);
    const Size& getWorldSize() const { return worldSize; }
    const Rect& getViewport() const { return viewport; }
    const Size& getDrawableSize() const { return drawableSize; }
    /// Pixels of the drawable per world point.
    float getPixelsPerPoint() const;

    /// Starts a frame: resets the statistics, clears the drawable and the viewport.
    void beginFrame(const Color4F& clearColor = Color4F(0, 0, 0, 1));
    /// Flushes; the frame's statistics move to getLastFrameStats().
    void endFrame();

    /// program null = the standard position-texture-colour program. A null texture is a
    /// programmer error (asserted; nothing is drawn).
    void drawQuads(const Quad* quads, size_t count, Texture2D* texture, const BlendFunc& blend, GLProgram* program = nullptr);
    void drawQuad(const Quad& quad, Texture2D* texture, const BlendFunc& blend, GLProgram* program = nullptr)
    {
        drawQuads(&quad, 1, texture, blend, program);
    }
    /// Untextured triangles with the position-colour program; vertexCount is a multiple of 3.
    void drawTriangles(const ColorVertex* vertices, size_t vertexCount, const BlendFunc& blend);

    /// Clips later drawing to worldRect intersected with the clip already in force;
    /// clips nest, and a clip that misses the enclosing one hides everything until popped.
    void pushScissor(const Rect& worldRect);
    /// Restores the clip in force before the matching push (asserted to be balanced).
    void popScissor();
    bool isScissorEnabled() const { return !scissorStack.empty(); }
    /// The clip in force, in world points (the whole world when none).
    Rect getScissorRect() const;

    /// Sends the pending batches to the device.
    void flush();

    /// How many batches a submission may look back over to join one of its state (1: only
    /// the last, no reordering at all). Takes effect at the next beginFrame().
    void setBatchLookAhead(size_t batches) { requestedLookAhead = batches < 1 ? 1 : batches; }
    size_t getBatchLookAhead() const { return requestedLookAhead; }
    static constexpr size_t kDefaultBatchLookAhead = 16;

    /// When on, each endFrame() waits for the device to finish the frame's pixels and counts
    /// that wait as rasterSeconds (for profiling: it stalls a real GPU's pipeline).
    void setMeasuresRasterisation(bool on) { measuresRasterisation = on; }
    /// Device seconds so far since the last frame ended.
    double getDeviceSecondsSinceLastFrame() const { return deviceSeconds; }

    const RenderStats& getStats() const { return stats; }
    const RenderStats& getLastFrameStats() const { return lastFrameStats; }

    /// Reads the drawable's pixels, RGBA rows top to bottom; false where the backend has
    /// no pixels (the null renderer).
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// A program for this renderer's device; see GLProgram::link().
    virtual bool prepareProgram(GLProgram* program);
    /// Sends the texture to the device now rather than at its first draw, so that a
    /// texture with a pixel source gives up its CPU copy at once. false when its pixels
    /// could not be had (a source that failed).
    virtual bool uploadTexture(Texture2D* texture) = 0;
    /// Called when the device context was lost and made again: every texture and program
    /// is uploaded or compiled anew on its next use (a texture whose CPU copy was released
    /// makes its pixels again from its source), and the backend's own buffers are made again.
    virtual void invalidateDeviceObjects();

    /// Identifies this renderer's device context in textures' and programs' device names.
    uint32_t getContextId() const { return contextId; }
    /// Frees a device object of the renderer with that context id, if it still exists.
    static void releaseDeviceTexture(uint32_t context, uint32_t name);
    static void releaseDeviceProgram(uint32_t context, uint32_t name);

protected:
    Renderer();

    enum class BatchKind { None, Quads, Triangles };
    /// One draw call's worth of state and geometry.
    struct Batch {
        BatchKind kind = BatchKind::None;
        RefPtr<Texture2D> texture;
        RefPtr<GLProgram> program;
        BlendFunc blend;
        bool scissorEnabled = false;
        Rect scissorPixels;
        std::vector<Quad> quads;
        std::vector<ColorVertex> triangles;
    };

    virtual void clear(const Color4F& clearColor) = 0;
    virtual void drawBatch(const Batch& batch) = 0;
    /// Waits until the device has drawn everything sent (see setMeasuresRasterisation()).
    virtual void finishDrawing() {}

    /// Adds the time it lives to the device seconds of the frame (a backend's device calls).
    class DeviceTime {
    public:
        explicit DeviceTime(Renderer& renderer);
        ~DeviceTime();
        DeviceTime(const DeviceTime&) = delete;
        DeviceTime& operator=(const DeviceTime&) = delete;

    private:
        Renderer& renderer;
        uint64_t started;
    };
    /// A backend sent a whole texture of this many bytes to the device.
    void noteTextureUpload(size_t bytes);
    /// Forgets the device work counted so far (a backend's own preparation before any frame).
    void forgetDeviceWork()
    {
        deviceSeconds = 0;
        textureUploads = 0;
        textureUploadBytes = 0;
    }
    virtual void deleteTexture(uint32_t name);
    virtual void deleteProgram(uint32_t name);

    /// Gives this renderer a new context id, so every texture and program made for the
    /// old context is uploaded or compiled anew (their old names died with that context).
    void renewContextId();
    /// The pixel rectangle of a world rectangle, rounded outwards to whole pixels.
    Rect worldToPixels(const Rect& worldRect) const;

private:
    /// Where a batch's geometry lies, in world points, one box per quad or triangle.
    struct Box {
        float left, bottom, right, top;
        bool overlaps(const Box& other) const
        {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
        void include(const Box& other);
    };
    /// A batch kept back, with the boxes of what it draws.
    struct PendingBatch {
        Batch batch;
        std::vector<Box> boxes;
        Box bounds{0, 0, 0, 0};
    };

    bool batchAccepts(const Batch& batch, BatchKind kind, Texture2D* texture, const BlendFunc& blend,
        GLProgram* program) const;
    /// The pending batch the geometry within bounds joins: the nearest one of its state
    /// that nothing in between overlaps, or a new one.
    PendingBatch& batchFor(BatchKind kind, Texture2D* texture, const BlendFunc& blend, GLProgram* program,
        const Box& bounds);
    PendingBatch& pendingAt(size_t index) { return window[(firstPending + index) % window.size()]; }
    void drawOldestPending();
    /// One box per quad or triangle in scratchBoxes, grown by a pixel so that neighbours
    /// sharing an edge count as overlapping; returns the box around them all.
    Box boxQuads(const Quad* quads, size_t count);
    Box boxTriangles(const ColorVertex* vertices, size_t vertexCount);

    Size worldSize = Size(480, 800);
    Rect viewport = Rect(0, 0, 480, 800);
    Size drawableSize = Size(480, 800);
    std::vector<Rect> scissorStack;
    // The batches kept back, oldest first, in a ring reused from frame to frame.
    std::vector<PendingBatch> window;
    size_t firstPending = 0;
    size_t pendingCount = 0;
    size_t requestedLookAhead = kDefaultBatchLookAhead;
    size_t pendingBoxes = 0;
    bool measuresRasterisation = false;
    // The device's share since the last frame ended.
    double deviceSeconds = 0;
    unsigned textureUploads = 0;
    size_t textureUploadBytes = 0;
    std::vector<Box> scratchBoxes;
    RenderStats stats;
    RenderStats lastFrameStats;
    uint32_t contextId;
};

} // namespace engine
