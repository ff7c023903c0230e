/*
 * Records draw calls instead of issuing them: each batch is copied into a list that clear()
 * empties, after its texture has gone through the same path that uploadTexture() uses. The upload
 * and clear counters keep running across frames.
 */
#include "engine/render/null/NullRenderer.h"

namespace engine {

void NullRenderer::clear(const Color4F&)
{
    batches.clear();
    ++framesCleared;
}

bool NullRenderer::uploadTexture(Texture2D* texture)
{
    return texture && takeTexture(*texture);
}

bool NullRenderer::takeTexture(Texture2D& texture)
{
    const uint32_t context = getContextId();
    if (texture.isUploadedTo(context))
        return true;
    if (texture.needsWholeUpload(context) && !texture.preparePixels())
        return false;
    // A texture that already has a name in this context keeps it when its pixels change; otherwise
    // it gets the next number, counted from 1 because 0 means no name.
    const uint32_t name = texture.getDeviceContext() == context && texture.getDeviceName() != 0
        ? texture.getDeviceName() : nextTextureName++;
    texture.setDeviceName(name, context, texture.getRevision());
    ++uploads;
    return true;
}

void NullRenderer::drawBatch(const Batch& batch)
{
    if (batch.texture)
        takeTexture(*batch.texture);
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
