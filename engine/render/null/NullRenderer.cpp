#include "engine/render/null/NullRenderer.h"

namespace engine {

void NullRenderer::clear(const Color4F&)
{
    batches.clear();
    ++framesCleared;
}

void NullRenderer::drawBatch(const Batch& batch)
{
    RecordedBatch recorded;
    recorded.textured = batch.kind == BatchKind::Quads;
    recorded.texture = batch.texture;
    recorded.program = batch.program;
    recorded.blend = batch.blend;
    recorded.scissorEnabled = batch.scissorEnabled;
    recorded.scissorPixels = batch.scissorPixels;
    recorded.quads = batch.quads;
    recorded.triangles = batch.triangles;
    batches.push_back(std::move(recorded));
}

} // namespace engine
