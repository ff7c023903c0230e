/*
 * Keeps shader sources and attribute bindings as plain data and makes no GL calls of its own.
 * link() hands the program to the current renderer, and setDeviceName records the resulting
 * program object, its context and whether compiling failed. The destructor gives that object back
 * together with its context, since a GL name means nothing outside the context it came from.
 */
#include "engine/render/GLProgram.h"

#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The varyings must match the fragment source below in name and type, or the pair does not link.
constexpr const char* kTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kTextureColorFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

constexpr const char* kColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

constexpr const char* kColorFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

} // namespace

const char* GLProgram::positionTextureColorVertexSource() { return kTextureColorVertex; }
const char* GLProgram::positionTextureColorFragmentSource() { return kTextureColorFragment; }
const char* GLProgram::positionColorVertexSource() { return kColorVertex; }
const char* GLProgram::positionColorFragmentSource() { return kColorFragment; }

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (vertexSource.empty() || fragmentSource.empty())
        return nullptr;
    auto* program = new GLProgram();
    program->vertexSource = vertexSource;
    program->fragmentSource = fragmentSource;
    // Colour-only programs get the texture coordinate binding too; GL accepts a binding for a name
    // the shader does not use.
    program->attributes = {{"a_position", kVertexAttribPosition}, {"a_color", kVertexAttribColor},
        {"a_texCoord", kVertexAttribTexCoords}};
    program->autorelease();
    return program;
}

GLProgram::~GLProgram()
{
    // Name 0 means that no device program exists, so there is nothing to release.
    if (deviceName != 0)
        Renderer::releaseDeviceProgram(deviceContext, deviceName);
}

// A known name gets the new index in place, so the list holds each name once. Call this before
// link(), because GL applies attribute bindings only when a program is linked.
void GLProgram::bindAttribLocation(const std::string& name, unsigned index)
{
    for (auto& attribute : attributes) {
        if (attribute.first == name) {
            attribute.second = index;
            return;
        }
    }
    attributes.emplace_back(name, index);
}

bool GLProgram::link()
{
    return Renderer::getCurrent()->prepareProgram(this);
}

void GLProgram::setDeviceName(uint32_t name, uint32_t context, bool compileFailed)
{
    deviceName = name;
    deviceContext = context;
    failed = compileFailed;
}

} // namespace engine
