// GLES2Renderer: the renderer on OpenGL ES 2. It draws into whatever GL context is
// current when it is made and when it draws (engine/app makes one); premultiplied alpha
// throughout, one indexed draw call per batch, GL state changed only when it differs.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GLES2Renderer : public Renderer {
public:
    /// Needs a current GL ES 2 context; check isReady() (false and one log line when the
    /// context cannot give what drawing needs).
    GLES2Renderer();
    ~GLES2Renderer() override;

    bool isReady() const { return ready; }

    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool prepareProgram(GLProgram* program) override;
    bool uploadTexture(Texture2D* texture) override;
    void invalidateDeviceObjects() override;

protected:
    void clear(const Color4F& clearColor) override;
    void drawBatch(const Batch& batch) override;
    void finishDrawing() override;
    void deleteTexture(uint32_t name) override;
    void deleteProgram(uint32_t name) override;

private:
    struct ProgramUniforms {
        int mvp = -1;
        int texture = -1;
    };

    GLProgram* programFor(const Batch& batch);
    bool useProgram(GLProgram* program);
    bool bindTexture(Texture2D* texture);
    void uploadRegion(const Texture2D& texture, const Texture2D::Region& region);
    void applyBlend(const BlendFunc& blend);
    void applyScissor(const Batch& batch);
    void drawQuadBatch(const Batch& batch);
    void drawTriangleBatch(const Batch& batch);
    void createBuffers();
    void warmUp();

    bool ready = false;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    std::map<uint32_t, ProgramUniforms> uniforms;
    // What the GL state holds now, to skip calls that change nothing.
    uint32_t currentProgram = 0;
    uint32_t currentTexture = 0;
    BlendFunc currentBlend = BlendFunc::disabled();
    bool blendKnown = false;
    bool scissorOn = false;
    Rect currentScissor;
    std::vector<float> projection;
    std::vector<uint8_t> uploadScratch;
};

} // namespace engine
