// A custom fragment program for the engine's tests of custom shaders: the texel's
// luminance in grey, its alpha kept, the vertex colour left out (as the game's grey sprite
// does). One copy for every test that needs a program other than the engine's own.
#pragma once

namespace testsupport {

constexpr const char* kGreyFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texel.a);
}
)";

} // namespace testsupport
