// NullRenderer: a renderer without a device, for tests and headless logic. It batches
// exactly as a device renderer does and keeps every batch it would have drawn since the
// last beginFrame() (so a long headless run does not grow).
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

    const std::vector<RecordedBatch>& getBatches() const { return batches; }
    void clearRecording() { batches.clear(); }
    unsigned getFramesCleared() const { return framesCleared; }

protected:
    void clear(const Color4F& clearColor) override;
    void drawBatch(const Batch& batch) override;

private:
    std::vector<RecordedBatch> batches;
    unsigned framesCleared = 0;
};

} // namespace engine
