// NullRenderer: a renderer without a device, for tests and headless logic. It batches
// exactly as a device renderer does and keeps every batch it would have drawn since the
// last beginFrame() (so a long headless run does not grow). Textures are taken as a
// device takes them: their CPU copies are released on first draw where they have a
// pixel source, and made again after invalidateDeviceObjects().
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    /// What one draw call would have drawn.
    struct RecordedBatch {
        bool textured = false;
        RefPtr<Texture2D> texture;
        RefPtr<GLProgram> program;  // null: the standard program of the kind
        BlendFunc blend;
        bool scissorEnabled = false;
        Rect scissorPixels;
        std::vector<Quad> quads;
        std::vector<ColorVertex> triangles;
    };

    NullRenderer() = default;

    bool uploadTexture(Texture2D* texture) override;

    const std::vector<RecordedBatch>& getBatches() const { return batches; }
    void clearRecording() { batches.clear(); }
    unsigned getFramesCleared() const { return framesCleared; }
    /// Textures (whole or changed regions) taken since the renderer was made.
    unsigned getUploads() const { return uploads; }

protected:
    void clear(const Color4F& clearColor) override;
    void drawBatch(const Batch& batch) override;

private:
    bool takeTexture(Texture2D& texture);

    std::vector<RecordedBatch> batches;
    unsigned framesCleared = 0;
    unsigned uploads = 0;
    uint32_t nextTextureName = 1;
};

} // namespace engine
