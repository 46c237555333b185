/*
 * Builds the renderer's OpenGL programs and holds their GLSL source as strings. Each function in
 * GlShaders returns one whole shader: Header first, then the shared Lighting block where the
 * shader lights or fogs, then its own body. Build compiles a vertex and fragment pair and links
 * them into id; after that Use makes the program current and Uniform finds locations by name. The
 * two shaders of a pair meet through their v variables, so a change to one side's outputs needs
 * the same change to the other's inputs. Attribute locations are fixed in the source, and vertex
 * buffers have to be laid out to match.
 */
#include "platform/sdl/GlShaders.h"

#include <vector>

#include <epoxy/gl.h>

namespace {

// Returns a shader the caller must delete, or 0 with the stage and the driver's log in error. The
// failed shader is deleted here, so a caller that gets 0 has nothing to release.
unsigned Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer non-empty and zero-terminated even when the driver reports a
    // log length of 0, so reading it as a C string below still works.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

// GLSL wants the version line before anything but blanks and comments, so this has to stay the
// first piece of each source, ahead of Lighting.
const char* Header = "#version 330 core\n";

// Sun, ambient, up to four lamps and linear fog, all in world space.
const char* Lighting = R"(
uniform vec3 uSunDirection;     // the way the sunlight travels
uniform vec3 uSunColor;         // colour times intensity; black without a sun
uniform vec3 uAmbient;
uniform int uLampCount;
uniform vec4 uLampPosition[4];  // xyz, w = range
uniform vec3 uLampColor[4];
uniform vec3 uCameraPosition;
uniform vec3 uFog;              // start, end, 1 when on
uniform vec3 uFogColor;

vec3 LightAt(vec3 position, vec3 normal) {
    vec3 light = uAmbient + uSunColor * max(dot(normal, -uSunDirection), 0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLampPosition[i].xyz - position;
        float distance = length(toLamp);
        float fade = clamp(1.0 - distance / max(uLampPosition[i].w, 0.001), 0.0, 1.0);
        light += uLampColor[i] * fade * fade * max(dot(normal, toLamp / max(distance, 0.0001)), 0.0);
    }
    return light;
}

vec3 Fogged(vec3 colour, vec3 position) {
    if (uFog.z < 0.5) return colour;
    float distance = length(position - uCameraPosition);
    float amount = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return mix(colour, uFogColor, amount);
}
)";

} // namespace

// Deleting a built program needs its OpenGL context still current, so the object has to go before
// the context does. An id of 0 means nothing was built.
GlProgram::~GlProgram() {
    if (id) glDeleteProgram(id);
}

// Fails at the first stage that goes wrong, so the fragment shader isn't tried after a bad vertex
// shader. The given name leads the message: with "sky" it reads "sky vertex shader: " and then the
// log.
bool GlProgram::Build(const char* name, const std::string& vertex, const std::string& fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) {
        error = std::string(name) + " " + error;
        return false;
    }
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // No program exists yet to take over the vertex shader, so it's released by hand.
        glDeleteShader(vs);
        error = std::string(name) + " " + error;
        return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // OpenGL only marks an attached shader for deletion: both live on until the program itself is
    // deleted, and need no further care whether linking worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetProgramInfoLog(id, length, nullptr, log.data());
    error = std::string(name) + " program: " + log.data();
    glDeleteProgram(id);
    // Back to 0, so that the destructor doesn't delete the program a second time and Id() shows
    // that there is none.
    id = 0;
    return false;
}

// Uniform values go to the program in use, so call this before setting them with glUniform.
void GlProgram::Use() const { glUseProgram(id); }

// Asks the driver once per name and keeps the answer, -1 included, so a missing name isn't looked
// up again either. Locations are settled by linking, so Build must have succeeded first. OpenGL
// ignores values set at -1.
int GlProgram::Uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    const int location = glGetUniformLocation(id, name);
    uniforms.emplace(name, location);
    return location;
}

namespace GlShaders {

// The model matrix arrives as four columns in locations 3 to 6. With a scale of (2, 1, 1) the
// cofactor matrix is diagonal (1, 2, 2), so a normal (1, 1, 0) becomes (1, 2, 0): it leans away
// from the stretched axis, as it should. Its length is no longer 1, so the fragment shader
// normalizes it.
std::string MeshVertex() {
    return std::string(Header) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iTilingOffset;
uniform mat4 uViewProjection;
out vec3 vPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix turns normals right under any scale, at three cross products.
    vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
    vPosition = world.xyz;
    vUv = aUv * iTilingOffset.xy + iTilingOffset.zw;
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";
}

// An unlit mesh skips LightAt but still gets fog. A lamp's light falls with the square of what is
// left of its range: at 5 metres from a lamp of range 10 the fade is 0.5, which gives 0.25. Fog is
// linear: from 20 to 120, a point 70 away is half fog colour. Alpha passes through neither.
std::string MeshFragment() {
    return std::string(Header) + Lighting + R"(
in vec3 vPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    vec4 colour = vColor;
    if (uTextured != 0) colour *= texture(uTexture, vUv);
    vec3 rgb = uUnlit != 0 ? colour.rgb : colour.rgb * LightAt(vPosition, normalize(vNormal));
    fragColor = vec4(Fogged(rgb, vPosition), colour.a);
}
)";
}

// Needs no vertex buffer, just three vertices: numbers 0, 1 and 2 give the corners (-1, -1), (3,
// -1) and (-1, 3), a triangle that holds the whole screen. Its depth is the far plane, so a strict
// less-than depth test against a buffer cleared to 1 would reject it.
std::string SkyVertex() {
    return std::string(Header) + R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

std::string SkyFragment() {
    return std::string(Header) + R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uBrightness;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float y = direction.y;
    vec3 colour = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.6)) : mix(uHorizon, uGround, pow(-y, 0.4));
    float sun = max(dot(direction, -uSunDirection), 0.0);
    colour += uSunColor * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(colour * uBrightness, 1.0);
}
)";
}

// Particles are square and ignore iHeight; grass takes width and height apart. The tiny x added to
// the flattened right vector keeps normalize from a zero vector when the camera's right points
// straight up or down. Distance is measured from the instance's own position, not the corner, so a
// quad goes or stays as a whole.
std::string BillboardVertex() {
    return std::string(Header) + R"(
layout(location = 0) in vec2 aCorner;          // 0..1
layout(location = 1) in vec4 iPositionWidth;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iHeight;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uStanding;                          // grass: stands on its foot, turns about y only
uniform float uMaxDistance;                     // above zero: nothing further from the camera is drawn
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out vec3 vPosition;
void main() {
    vec3 world;
    if (uStanding != 0) {
        vec3 right = normalize(vec3(uCameraRight.x, 0.0, uCameraRight.z) + vec3(1e-5, 0.0, 0.0));
        world = iPositionWidth.xyz + right * (aCorner.x - 0.5) * iPositionWidth.w + vec3(0.0, aCorner.y * iHeight, 0.0);
    } else {
        world = iPositionWidth.xyz + (uCameraRight * (aCorner.x - 0.5) + uCameraUp * (aCorner.y - 0.5)) * iPositionWidth.w;
    }
    vUv = aCorner;
    vColor = iColor;
    vPosition = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
    if (uMaxDistance > 0.0 && distance(iPositionWidth.xyz, uCameraPosition) > uMaxDistance)
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);   // outside the clip volume: dropped
}
)";
}

// Grass is cut out by discard and written with alpha 1, so it needs no sorting. Without a texture,
// each third of the quad is a blade whose half-width shrinks from 0.47 of that third at the foot
// to 0.02 at the tip. Grass is lit as if facing straight up and darkened to 0.6 at the foot;
// particles get fog but no light.
std::string BillboardFragment() {
    return std::string(Header) + Lighting + R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uStanding;
out vec4 fragColor;
void main() {
    vec4 colour = vColor;
    if (uStanding != 0) {
        if (uTextured != 0) {
            vec4 picture = texture(uTexture, vUv);
            if (picture.a < 0.5) discard;
            colour.rgb *= picture.rgb;
        } else {
            // Three blades narrowing to their tips.
            float blade = abs(fract(vUv.x * 3.0) - 0.5);
            if (blade > (1.0 - vUv.y) * 0.45 + 0.02) discard;
        }
        colour.rgb *= LightAt(vPosition, vec3(0.0, 1.0, 0.0)) * (0.6 + 0.4 * vUv.y);
        fragColor = vec4(Fogged(colour.rgb, vPosition), 1.0);
        return;
    }
    if (uTextured != 0) colour *= texture(uTexture, vUv);
    else colour.a *= smoothstep(0.5, 0.15, length(vUv - vec2(0.5)));
    if (colour.a <= 0.002) discard;
    fragColor = vec4(Fogged(colour.rgb, vPosition), colour.a);
}
)";
}

// There is no model matrix, so positions must already be in the space that uViewProjection starts
// from.
std::string SpriteVertex() {
    return std::string(Header) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// Applies neither light nor fog and discards nothing: fully clear pixels still write depth if
// depth writes are on.
std::string SpriteFragment() {
    return std::string(Header) + R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
    vec4 colour = vColor;
    if (uTextured != 0) colour *= texture(uTexture, vUv);
    fragColor = colour;
}
)";
}

// The untransformed position goes along as vLocal, so that textures are laid out in the terrain's
// own metres and stay put on the ground when uModel moves it.
std::string TerrainVertex() {
    return std::string(Header) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aSplat;           // layers 0..3
layout(location = 4) in vec4 aSplatMore;       // layers 4..7
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vPosition;
out vec3 vLocal;
out vec3 vNormal;
out vec4 vSplat;
out vec4 vSplatMore;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    mat3 m = mat3(uModel);
    vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
    vPosition = world.xyz;
    vLocal = aPosition;
    vSplat = aSplat;
    vSplatMore = aSplatMore;
    gl_Position = uViewProjection * world;
}
)";
}

// Blends up to eight layers and divides by the weights used, so they needn't add up to 1: weights
// 0.6 and 0.2 count as 0.75 and 0.25. Weights beyond uLayerCount are left out of both sums. With 4
// metres per repeat and an offset of 2, local x = 10 reads the texture at 3.0. No weight at all
// gives a plain green.
std::string TerrainFragment() {
    return std::string(Header) + Lighting + R"(
in vec3 vPosition;
in vec3 vLocal;
in vec3 vNormal;
in vec4 vSplat;
in vec4 vSplatMore;
uniform int uLayerCount;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform sampler2D uLayer4;
uniform sampler2D uLayer5;
uniform sampler2D uLayer6;
uniform sampler2D uLayer7;
uniform vec4 uLayerTile[8];                    // metres per repeat (x, z), offset in metres
uniform int uLayerTextured[8];
uniform vec3 uLayerColor[8];                   // what a layer without a texture shows
out vec4 fragColor;
vec3 Layer(int i, sampler2D tex) {
    if (uLayerTextured[i] == 0) return uLayerColor[i];
    return texture(tex, (vLocal.xz + uLayerTile[i].zw) / max(uLayerTile[i].xy, vec2(0.001))).rgb;
}
void main() {
    vec3 colour = vec3(0.0);
    float total = 0.0;
    // Only the layers that weigh anything here are read.
    if (uLayerCount <= 0) { colour = vec3(0.42, 0.5, 0.3); total = 1.0; }
    if (uLayerCount > 0 && vSplat.x > 0.0) { colour += Layer(0, uLayer0) * vSplat.x; total += vSplat.x; }
    if (uLayerCount > 1 && vSplat.y > 0.0) { colour += Layer(1, uLayer1) * vSplat.y; total += vSplat.y; }
    if (uLayerCount > 2 && vSplat.z > 0.0) { colour += Layer(2, uLayer2) * vSplat.z; total += vSplat.z; }
    if (uLayerCount > 3 && vSplat.w > 0.0) { colour += Layer(3, uLayer3) * vSplat.w; total += vSplat.w; }
    if (uLayerCount > 4 && vSplatMore.x > 0.0) { colour += Layer(4, uLayer4) * vSplatMore.x; total += vSplatMore.x; }
    if (uLayerCount > 5 && vSplatMore.y > 0.0) { colour += Layer(5, uLayer5) * vSplatMore.y; total += vSplatMore.y; }
    if (uLayerCount > 6 && vSplatMore.z > 0.0) { colour += Layer(6, uLayer6) * vSplatMore.z; total += vSplatMore.z; }
    if (uLayerCount > 7 && vSplatMore.w > 0.0) { colour += Layer(7, uLayer7) * vSplatMore.w; total += vSplatMore.w; }
    colour = total > 0.0 ? colour / total : vec3(0.42, 0.5, 0.3);
    vec3 rgb = colour * LightAt(vPosition, normalize(vNormal));
    fragColor = vec4(Fogged(rgb, vPosition), 1.0);
}
)";
}

} // namespace GlShaders
