// GLProgram: a vertex and a fragment shader in GLSL ES 1.00. The renderer compiles it
// for its context on first use (or at link() when a GL renderer is current) and binds
// the three standard attributes: "a_position" 0, "a_color" 1, "a_texCoord" 2.
// Uniforms the renderer sets on every program: "u_MVPMatrix" (world to clip space) and
// "u_texture" (texture unit 0).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
public:
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* kPositionColor = "ShaderPositionColor";

    static constexpr unsigned kVertexAttribPosition = 0;
    static constexpr unsigned kVertexAttribColor = 1;
    static constexpr unsigned kVertexAttribTexCoords = 2;

    /// The standard vertex shader of textured drawing: passes v_fragmentColor and v_texCoord.
    static const char* positionTextureColorVertexSource();
    static const char* positionTextureColorFragmentSource();
    static const char* positionColorVertexSource();
    static const char* positionColorFragmentSource();

    /// Autoreleased; null for empty sources.
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    ~GLProgram() override;

    /// Adds an attribute binding beyond (or replacing) the standard three.
    void bindAttribLocation(const std::string& name, unsigned index);
    /// Compiles and links now when the current renderer has a GL context; false and one
    /// log line with the compiler's message when that fails. Without a GL context it
    /// returns true and the check happens on first use.
    bool link();
    /// Kept for the usual create-bind-link-update sequence: the renderer sets the standard
    /// uniforms on every draw, so there is nothing to cache here.
    void updateUniforms() {}

    const std::string& getVertexSource() const { return vertexSource; }
    const std::string& getFragmentSource() const { return fragmentSource; }
    const std::vector<std::pair<std::string, unsigned>>& getAttributes() const { return attributes; }

    /// The backend's program object in the renderer named by getDeviceContext(): 0 until
    /// compiled. A failed compile sets failed so it is not retried every frame.
    uint32_t getDeviceName() const { return deviceName; }
    uint32_t getDeviceContext() const { return deviceContext; }
    bool hasFailed() const { return failed; }
    void setDeviceName(uint32_t name, uint32_t context, bool compileFailed);

private:
    GLProgram() = default;

    std::string vertexSource;
    std::string fragmentSource;
    std::vector<std::pair<std::string, unsigned>> attributes;
    uint32_t deviceName = 0;
    uint32_t deviceContext = 0;
    bool failed = false;
};

} // namespace engine
