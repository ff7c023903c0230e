/*
 * Draws batches of textured quads and coloured triangles with OpenGL ES 2. clear() sets up the
 * viewport, blending and projection that later batches rely on; drawBatch() then applies scissor,
 * blend and program before streaming the vertices. Programs and textures reach the device on first
 * use and are tagged with the context id, so names from a lost context are not used again. The
 * current program, texture, blend and scissor are mirrored in members to skip repeated GL calls,
 * so code that changes this GL state must update the mirror too. Without a GL context ready stays
 * false and the drawing methods do nothing.
 */
#include "engine/render/gles2/GLES2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/ShaderCache.h"

namespace engine {

namespace {

// 16-bit indices address 65536 vertices: larger batches go out in chunks of this many quads.
constexpr size_t kMaxQuadsPerDraw = 16383;

std::string shaderLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in length and may report 0 for no log; at least one byte
    // keeps &text[0] usable.
    std::string text(size_t(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, &text[0]) : glGetShaderInfoLog(object, length, nullptr, &text[0]);
    // Cuts at the first zero byte, so an empty log becomes an empty string. Newlines then turn
    // into spaces to keep the message on one log line.
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Returns 0 on failure with the shader object already deleted, so the caller has nothing to
// release.
GLuint compileShader(GLenum kind, const std::string& source, std::string& error)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shaderLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles and links; 0 with the compiler's or linker's message in error on failure.
GLuint buildProgram(const GLProgram& program, std::string& error)
{
    GLuint vertex = compileShader(GL_VERTEX_SHADER, program.getVertexSource(), error);
    // The fragment shader is compiled only after the vertex shader succeeds, so error keeps the
    // first failure.
    GLuint fragment = vertex ? compileShader(GL_FRAGMENT_SHADER, program.getFragmentSource(), error) : 0;
    GLuint linked = 0;
    if (vertex && fragment) {
        linked = glCreateProgram();
        glAttachShader(linked, vertex);
        glAttachShader(linked, fragment);
        // Attribute locations take effect at the next link, so they are bound before
        // glLinkProgram(). They have to agree with the GLProgram::kVertexAttrib constants that the
        // draw methods enable.
        for (const auto& attribute : program.getAttributes())
            glBindAttribLocation(linked, attribute.second, attribute.first.c_str());
        glLinkProgram(linked);
        GLint status = 0;
        glGetProgramiv(linked, GL_LINK_STATUS, &status);
        if (!status) {
            error = "link: " + shaderLog(linked, true);
            glDeleteProgram(linked);
            linked = 0;
        }
    }
    // A linked program keeps its attached shaders alive until it is deleted itself, so both can be
    // released here whether or not linking worked.
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
    return linked;
}

// Column-major orthographic projection of the world rectangle onto clip space.
std::vector<float> orthographic(float width, float height)
{
    // The last four values are the translation. With a width of 480, x = 0 gives -1 and x = 480
    // gives 480 * 2 / 480 - 1 = 1; y works the same way, with 0 at the bottom. Neither side may be
    // 0.
    return {2.f / width, 0, 0, 0, 0, 2.f / height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
}

} // namespace

GLES2Renderer::GLES2Renderer()
{
    // glGetString() returns null when no context is current, which serves as the test here and in
    // invalidateDeviceObjects().
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        log("GLES2Renderer: no current GL context");
        return;
    }
    createBuffers();
    // Set between the two calls: warmUp() needs the buffers, and its drawBatch() calls would
    // return at once while ready is false.
    ready = true;
    warmUp();
}

void GLES2Renderer::warmUp()
{
    // A software driver (Mesa's llvmpipe) compiles machine code for each program with each
    // blend function and texture filter at the first draw that uses them, which took a
    // tenth of a second a time out of the first frames: those combinations are drawn once
    // here, one pixel each, and cleared away before the first frame.
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    RefPtr<Texture2D> smooth(Texture2D::createWithData(white, 2, 2, true));
    RefPtr<Texture2D> exact(Texture2D::createWithData(white, 2, 2, true));
    exact->setAliasTexParameters();
    glViewport(0, 0, 1, 1);
    glEnable(GL_BLEND);
    blendKnown = false;
    // clear() normally sets the projection but has not run yet, so a world of 1 x 1 is mapped onto
    // the one-pixel viewport.
    projection = orthographic(1, 1);
    Batch batch;
    batch.quads.resize(1);
    Quad& quad = batch.quads[0];
    quad.bottomRight = {1, 0, Color4B(), 1, 1};
    quad.topLeft = {0, 1, Color4B(), 0, 0};
    quad.topRight = {1, 1, Color4B(), 1, 0};
    batch.triangles = {{0, 0, Color4B()}, {1, 0, Color4B()}, {0, 1, Color4B()}};
    const BlendFunc blends[] = {
        BlendFunc::alphaPremultiplied(), BlendFunc::alphaNonPremultiplied(), BlendFunc::additive()};
    // Each blend function gets three draws: quads with the smooth texture, quads with the
    // nearest-filtered one, and untextured triangles, nine in all. The batch has no program of its
    // own, so programFor() supplies the standard one for its kind.
    for (const BlendFunc& blend : blends) {
        batch.blend = blend;
        batch.kind = BatchKind::Quads;
        for (Texture2D* texture : {smooth.get(), exact.get()}) {
            batch.texture.reset(texture);
            drawBatch(batch);
        }
        batch.kind = BatchKind::Triangles;
        batch.texture = nullptr;
        drawBatch(batch);
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Waits until the driver has really carried out the draws; otherwise their cost could still
    // fall into the first frames.
    glFinish();
    forgetDeviceWork();
}

GLES2Renderer::~GLES2Renderer()
{
    if (!ready)
        return;
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

void GLES2Renderer::createBuffers()
{
    // The index pattern is the same for every batch, so it is built once and only vertices are
    // streamed later. Quad 1 has base 4 and gets 4, 5, 6, 5, 7, 6; the last quad has base 65528
    // and reaches index 65531, which still fits 16 bits.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (size_t quad = 0; quad < kMaxQuadsPerDraw; ++quad) {
        // Corners are stored bottomLeft, bottomRight, topLeft, topRight.
        const GLushort base = GLushort(quad * 4);
        const GLushort pattern[6] = {base, GLushort(base + 1), GLushort(base + 2), GLushort(base + 1),
            GLushort(base + 3), GLushort(base + 2)};
        std::copy(pattern, pattern + 6, &indices[quad * 6]);
    }
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(), GL_STATIC_DRAW);
}

void GLES2Renderer::invalidateDeviceObjects()
{
    // The old context's names mean nothing now: forget them without deleting.
    Renderer::invalidateDeviceObjects();
    // A new context may hand out the same program names again, and old uniform locations would
    // then be taken for those of a new program.
    uniforms.clear();
    // Zero matches no live object, so the next use of a program or texture makes a real GL call.
    // Scissoring is off in a fresh context, which scissorOn mirrors below.
    currentProgram = currentTexture = 0;
    blendKnown = false;
    scissorOn = false;
    ready = glGetString(GL_VERSION) != nullptr;
    if (ready)
        createBuffers();
}

void GLES2Renderer::clear(const Color4F& clearColor)
{
    if (!ready)
        return;
    const Size& drawable = getDrawableSize();
    const Rect& view = getViewport();
    // A scissor left on by the last batch would confine the first clear, which has to blacken the
    // whole drawable, including the bars around the view.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, GLsizei(drawable.width), GLsizei(drawable.height));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear() ignores the viewport but respects the scissor, so the view's own colour is
    // confined to its rectangle this way.
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(view.origin.x), GLint(view.origin.y), GLsizei(view.size.width), GLsizei(view.size.height));
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    scissorOn = false;
    currentScissor = view;
    glViewport(GLint(view.origin.x), GLint(view.origin.y), GLsizei(view.size.width), GLsizei(view.size.height));
    glEnable(GL_BLEND);
    // Makes the first batch after the clear set its blend function even if it equals the mirrored
    // one.
    blendKnown = false;
    projection = orthographic(getWorldSize().width, getWorldSize().height);
}

bool GLES2Renderer::prepareProgram(GLProgram* program)
{
    // A null program gives false. With no usable context a real program gives true, although
    // nothing has been compiled, because it has not failed.
    if (!program || !ready)
        return program != nullptr;
    // Success and failure are both remembered per context, so a broken program is compiled and
    // logged once per context instead of at every draw.
    if (program->getDeviceContext() == getContextId() && (program->getDeviceName() != 0 || program->hasFailed()))
        return !program->hasFailed();
    std::string error;
    GLuint linked = buildProgram(*program, error);
    if (!linked) {
        log("GLES2Renderer: shader program failed (%s)", error.c_str());
        program->setDeviceName(0, getContextId(), true);
        return false;
    }
    // A location is -1 when the program does not use that uniform; useProgram() skips those.
    uniforms[linked] = {glGetUniformLocation(linked, "u_MVPMatrix"), glGetUniformLocation(linked, "u_texture")};
    program->setDeviceName(linked, getContextId(), false);
    return true;
}

GLProgram* GLES2Renderer::programFor(const Batch& batch)
{
    if (batch.program)
        return batch.program.get();
    const char* name = batch.kind == BatchKind::Quads ? GLProgram::kPositionTextureColor : GLProgram::kPositionColor;
    // An unknown name gives null here, which prepareProgram() turns into false, so the batch is
    // skipped.
    return ShaderCache::getInstance()->getProgram(name);
}

bool GLES2Renderer::useProgram(GLProgram* program)
{
    if (!prepareProgram(program))
        return false;
    GLuint name = program->getDeviceName();
    if (name != currentProgram) {
        glUseProgram(name);
        currentProgram = name;
    }
    const ProgramUniforms& found = uniforms[name];
    // Uniform values belong to the program object, and the projection may have changed since this
    // program was last used, so the matrix is sent on every call, even when the program is already
    // current.
    if (found.mvp >= 0)
        glUniformMatrix4fv(found.mvp, 1, GL_FALSE, projection.data());
    // Sampler 0 refers to GL_TEXTURE0, the unit that bindTexture() selects.
    if (found.texture >= 0)
        glUniform1i(found.texture, 0);
    return true;
}

bool GLES2Renderer::uploadTexture(Texture2D* texture)
{
    if (!texture || !ready)
        return false;
    DeviceTime timed(*this);
    return bindTexture(texture);
}

// Handles three cases: a texture already up to date is just bound, one with changed rectangles
// gets only those, and a new one, or one with a full change, gets its whole picture. False means
// it must not be drawn. The texture must not be null.
bool GLES2Renderer::bindTexture(Texture2D* texture)
{
    const uint32_t context = getContextId();
    // A name made in another context means nothing in this one, so it counts as 0 and a new one is
    // generated below.
    const bool onDevice = texture->getDeviceContext() == context && texture->getDeviceName() != 0;
    GLuint name = onDevice ? texture->getDeviceName() : 0;
    if (texture->isUploadedTo(context)) {
        if (name != currentTexture) {
            glBindTexture(GL_TEXTURE_2D, name);
            currentTexture = name;
        }
        return true;
    }
    const bool whole = texture->needsWholeUpload(context);
    // Without its pixels (a source that failed) the texture is not drawn.
    if (whole && !texture->preparePixels())
        return false;
    // Generated only after preparePixels() has succeeded, so a failing source leaves no unused
    // texture object behind.
    if (!name)
        glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    currentTexture = name;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!whole) {
        for (const Texture2D::Region& region : texture->getDirtyRegions())
            uploadRegion(*texture, region);
        // Pending regions carry their own pixels because the CPU copy is released. They go up
        // oldest first, so where two overlap the newer one wins.
        for (const Texture2D::PendingRegion& pending : texture->getPendingRegions()) {
            const Texture2D::Region& region = pending.region;
            glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA,
                GL_UNSIGNED_BYTE, pending.rgba.data());
        }
        // Comes after both loops because it clears the region lists they walk through.
        texture->setDeviceName(name, context, texture->getRevision());
        return true;
    }
    // Filters are set only on this path, which is why a change of filtering has to count as a full
    // revision.
    GLint filter = texture->isSmooth() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // ES 2 samples a texture whose sides are not powers of two only with clamped edges and a
    // filter without mipmaps; otherwise it reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0, GL_RGBA,
        GL_UNSIGNED_BYTE, texture->getPixels().data());
    noteTextureUpload(size_t(texture->getPixelsWide()) * size_t(texture->getPixelsHigh()) * 4);
    // Must come after glTexImage2D(), since it may drop the CPU copy that call reads from.
    texture->setDeviceName(name, context, texture->getRevision());
    return true;
}

void GLES2Renderer::uploadRegion(const Texture2D& texture, const Texture2D::Region& region)
{
    const size_t textureRow = size_t(texture.getPixelsWide()) * 4;
    // With a texture 100 pixels wide, a region at x = 10, y = 2 starts at byte 2 * 400 + 10 * 4 =
    // 840.
    const uint8_t* first = &texture.getPixels()[size_t(region.y) * textureRow + size_t(region.x) * 4];
    // A region as wide as the texture starts at x = 0 and its rows lie back to back, so it is sent
    // straight from the CPU copy.
    if (region.width == texture.getPixelsWide()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE, first);
        return;
    }
    // ES 2 has no row length for unpacking: the rectangle's rows are packed first.
    const size_t row = size_t(region.width) * 4;
    // A region of 20 x 3 packs into 3 rows of 80 bytes. The buffer is a member so its memory is
    // reused; GL has copied the bytes when the call returns.
    uploadScratch.resize(row * size_t(region.height));
    for (int y = 0; y < region.height; ++y)
        std::memcpy(&uploadScratch[size_t(y) * row], first + size_t(y) * textureRow, row);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
        uploadScratch.data());
}

void GLES2Renderer::applyBlend(const BlendFunc& blend)
{
    // While blendKnown is false the mirrored value says nothing about GL's state, so the function
    // is set regardless.
    if (blendKnown && blend == currentBlend)
        return;
    glBlendFunc(blend.src, blend.dst);
    currentBlend = blend;
    blendKnown = true;
}

void GLES2Renderer::applyScissor(const Batch& batch)
{
    if (!batch.scissorEnabled) {
        if (scissorOn)
            glDisable(GL_SCISSOR_TEST);
        scissorOn = false;
        return;
    }
    bool wasOn = scissorOn;
    if (!wasOn)
        glEnable(GL_SCISSOR_TEST);
    scissorOn = true;
    // The rectangle is sent when scissoring has just been turned on or when it differs from the
    // last one. Its values are pixels from the drawable's bottom-left, and the casts drop
    // fractions: 10.7 becomes 10.
    if (!wasOn || batch.scissorPixels != currentScissor) {
        const Rect& clip = batch.scissorPixels;
        glScissor(GLint(clip.origin.x), GLint(clip.origin.y), GLsizei(clip.size.width), GLsizei(clip.size.height));
        currentScissor = clip;
    }
}

void GLES2Renderer::drawBatch(const Batch& batch)
{
    if (!ready)
        return;
    DeviceTime timed(*this);
    applyScissor(batch);
    applyBlend(batch.blend);
    // A batch without a working program is dropped here. Scissor and blend have already changed by
    // then, but their mirrors have too, so the next batch is unaffected.
    if (!useProgram(programFor(batch)))
        return;
    // glBufferData() and glVertexAttribPointer() act on the buffer bound at the time, so this
    // precedes both draw methods.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (batch.kind == BatchKind::Quads)
        drawQuadBatch(batch);
    else
        drawTriangleBatch(batch);
}

void GLES2Renderer::drawQuadBatch(const Batch& batch)
{
    if (!bindTexture(batch.texture.get()))
        return;
    static_assert(sizeof(QuadVertex) == 20, "QuadVertex is packed as 2 floats, 4 bytes, 2 floats");
    glEnableVertexAttribArray(GLProgram::kVertexAttribPosition);
    glEnableVertexAttribArray(GLProgram::kVertexAttribColor);
    glEnableVertexAttribArray(GLProgram::kVertexAttribTexCoords);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // 20000 quads go out as 16383 and then 3617; an empty batch draws nothing.
    for (size_t first = 0; first < batch.quads.size(); first += kMaxQuadsPerDraw) {
        size_t count = std::min(kMaxQuadsPerDraw, batch.quads.size() - first);
        // Orphaning the buffer lets the driver keep drawing the previous contents.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Quad)), &batch.quads[first], GL_STREAM_DRAW);
        // With a buffer bound, the last argument is a byte offset into it: 0 for the position, 8
        // for the colour and 12 for the texture coordinates. GL_TRUE for the colour maps bytes 0
        // to 255 onto 0 to 1.
        glVertexAttribPointer(GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
            reinterpret_cast<void*>(offsetof(QuadVertex, x)));
        glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
            reinterpret_cast<void*>(offsetof(QuadVertex, color)));
        glVertexAttribPointer(GLProgram::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
            reinterpret_cast<void*>(offsetof(QuadVertex, u)));
        // Each chunk's vertices replace the buffer from its start, so the indices begin at 0
        // again.
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
    }
}

void GLES2Renderer::drawTriangleBatch(const Batch& batch)
{
    static_assert(sizeof(ColorVertex) == 12, "ColorVertex is packed as 2 floats and 4 bytes");
    glEnableVertexAttribArray(GLProgram::kVertexAttribPosition);
    glEnableVertexAttribArray(GLProgram::kVertexAttribColor);
    // A quad batch leaves this array enabled with a stride of 20 bytes; left on, the draw could
    // fetch beyond the smaller triangle data.
    glDisableVertexAttribArray(GLProgram::kVertexAttribTexCoords);
    // Triangles are drawn without indices, so the 16-bit limit does not apply and the whole batch
    // goes in one draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.triangles.size() * sizeof(ColorVertex)), batch.triangles.data(),
        GL_STREAM_DRAW);
    glVertexAttribPointer(GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
        reinterpret_cast<void*>(offsetof(ColorVertex, x)));
    glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColorVertex),
        reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch.triangles.size()));
}

void GLES2Renderer::finishDrawing()
{
    if (ready)
        glFinish();
}

bool GLES2Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    // glReadPixels() sees only what has been drawn, so waiting batches are flushed first. On
    // failure the caller gets an empty vector and a size of 0 x 0.
    flush();
    rgba.clear();
    width = int(getDrawableSize().width);
    height = int(getDrawableSize().height);
    if (!ready || width <= 0 || height <= 0) {
        width = height = 0;
        return false;
    }
    std::vector<uint8_t> flipped(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // GL rows run bottom to top; images run top to bottom.
    rgba.resize(flipped.size());
    const size_t rowBytes = size_t(width) * 4;
    // With a height of 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * rowBytes], &flipped[size_t(height - 1 - y) * rowBytes], rowBytes);
    return true;
}

void GLES2Renderer::deleteTexture(uint32_t name)
{
    if (!ready)
        return;
    GLuint texture = name;
    glDeleteTextures(1, &texture);
    // GL unbinds a deleted texture and may give its name to a new one; a stale mirror would then
    // skip a bind that is needed.
    if (currentTexture == name)
        currentTexture = 0;
}

void GLES2Renderer::deleteProgram(uint32_t name)
{
    if (!ready)
        return;
    glDeleteProgram(name);
    // The name can be reused by a later program, so its uniform locations and the mirror go with
    // it. The next useProgram() then calls glUseProgram() even if the name is the same.
    uniforms.erase(name);
    if (currentProgram == name)
        currentProgram = 0;
}

} // namespace engine
