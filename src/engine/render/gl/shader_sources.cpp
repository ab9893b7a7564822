/*
 * Holds the GLSL text for three programs: the scene, the sky behind it and the interface on top.
 * In each pair the vertex shader's outputs must match the fragment shader's inputs by name and
 * type. Uniform names, attribute locations and mode numbers are tied by hand to the passes that
 * set them, so a change here needs the same change there. The texts have no #version line and do
 * not compile as ES 3 shaders on their own.
 */
#include "engine/render/gl/shader_sources.h"

namespace engine::gl {

// Light from the sky, the ground and the suns, and the fog, are worked out
// per vertex: smooth ground and flat-shaded props look the same that way, and
// a software renderer filling a whole screen each frame cannot afford more.
// Point and spot lights (flashlight, muzzle flash) stay per pixel, and cost
// nothing while there are none.
const char* const kSceneVertexShader = R"(
const int kMaxLights = 8;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform int u_mode;  // 0 lit, 1 unlit, 2 added to the picture, 3 lit ground
uniform vec3 u_cameraPosition;
uniform vec3 u_skyLight;
uniform vec3 u_groundLight;
uniform int u_sunCount;  // directional lights come first in the arrays
uniform vec4 u_lightDirection[kMaxLights];
uniform vec4 u_lightColor[kMaxLights];
uniform vec2 u_fog;  // start, 1 / (end - start)
out vec3 v_worldPosition;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_light;
out float v_fog;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // The cofactor matrix turns normals right under any scale, without an inverse.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 n = normalize(cross(c1, c2) * a_normal.x + cross(c2, c0) * a_normal.y + cross(c0, c1) * a_normal.z);
    vec3 light = vec3(1.0);
    if (u_mode == 0 || u_mode == 3) {
        light = mix(u_groundLight, u_skyLight, n.y * 0.5 + 0.5);
        for (int i = 0; i < u_sunCount; ++i)
            light += u_lightColor[i].rgb * max(dot(n, -u_lightDirection[i].xyz), 0.0);
    }
    v_worldPosition = world.xyz;
    v_normal = n;
    v_color = a_color * i_color;
    v_light = light;
    v_fog = clamp((length(world.xyz - u_cameraPosition) - u_fog.x) * u_fog.y, 0.0, 1.0);
    gl_Position = u_viewProjection * world;
}
)";

// Starts from the light worked out per vertex, so the loop begins at u_sunCount; starting at 0
// would add the suns twice. A lamp's reach is the square of 1 - d²/range²: at half range 0.75² =
// 0.56, and 0 from the range outward. Spots also fade between their outer and inner cosines. The
// ground's mottling changes the light by at most 12 percent. In mode 2 fog fades the colour to
// black, because mixing in the fog colour would add fog light to the picture.
const char* const kSceneFragmentShader = R"(
const int kMaxLights = 8;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_light;
in float v_fog;
uniform int u_mode;
uniform vec3 u_cameraPosition;
uniform int u_sunCount;
uniform int u_lightCount;
uniform vec4 u_lightPosition[kMaxLights];
uniform vec4 u_lightDirection[kMaxLights];
uniform vec4 u_lightColor[kMaxLights];
uniform vec4 u_lightShape[kMaxLights];  // type (1 point, 2 spot), range, cos outer, cos inner
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec3 light = v_light;
    if (u_mode == 3) {
        // The ground's detail up close: two sizes of soft mottling, fading out
        // by 30 m where the vertex colours carry the pattern on their own.
        float near = 1.0 - smoothstep(6.0, 30.0, length(v_worldPosition - u_cameraPosition));
        if (near > 0.0) {
            vec2 p = v_worldPosition.xz;
            float broad = sin(p.x * 1.9 + sin(p.y * 1.3)) * sin(p.y * 2.3 + sin(p.x * 1.1));
            float fine = sin(p.x * 9.1 + p.y * 3.7) * sin(p.y * 8.3 - p.x * 2.9);
            light *= 1.0 + near * (broad * 0.07 + fine * 0.05);
        }
    }
    if ((u_mode == 0 || u_mode == 3) && u_lightCount > u_sunCount) {
        vec3 n = normalize(v_normal);
        for (int i = u_sunCount; i < u_lightCount; ++i) {
            vec4 shape = u_lightShape[i];
            vec3 d = u_lightPosition[i].xyz - v_worldPosition;
            float distance = length(d);
            vec3 toLight = d / max(distance, 1e-4);
            float f = clamp(1.0 - (distance * distance) / (shape.y * shape.y), 0.0, 1.0);
            float reach = f * f;
            if (shape.x > 1.5) reach *= smoothstep(shape.z, shape.w, dot(-toLight, u_lightDirection[i].xyz));
            light += u_lightColor[i].rgb * (max(dot(n, toLight), 0.0) * reach);
        }
    }
    vec3 color = v_color.rgb * light;
    color = u_mode == 2 ? color * (1.0 - v_fog) : mix(color, u_fogColor, v_fog);
    o_color = vec4(color, v_color.a);
}
)";

// Setting z equal to w puts the sky at depth 1.0, the far end, which is why drawSky loosens the
// depth test to GL_LEQUAL. v_far is passed on before the division by w: the undivided value is
// linear across the screen, while the divided one in general is not.
const char* const kSkyVertexShader = R"(
uniform mat4 u_inverseViewProjection;
out vec4 v_far;
void main() {
    // One triangle that covers the screen, on the far plane, wound as a front face.
    vec2 p = vec2(float(gl_VertexID & 2), float((gl_VertexID << 1) & 2)) * 2.0 - 1.0;
    // Linear across the screen, so it can be interpolated instead of worked out per pixel.
    v_far = u_inverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Divides by w to get a world point on the far plane, then takes the direction to it from the
// camera. Both halves give u_horizon at up = 0, so they meet without a seam. Exponents below 1 put
// most of the change near the horizon: at up = 0.1 the zenith's share is already 0.28. The sun's
// disc and glow are cut off once the direction dips more than 0.02 below level.
const char* const kSkyFragmentShader = R"(
in vec4 v_far;
uniform vec3 u_cameraPosition;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec2 u_sunDisc;  // cosines of the glow's outer and the disc's edge
out vec4 o_color;
void main() {
    vec3 direction = normalize(v_far.xyz / v_far.w - u_cameraPosition);
    float up = direction.y;
    vec3 sky = up >= 0.0 ? mix(u_horizon, u_zenith, pow(up, 0.55)) : mix(u_horizon, u_ground, pow(-up, 0.35));
    float toSun = dot(direction, u_sunDirection);
    float disc = smoothstep(u_sunDisc.x, u_sunDisc.y, toSun);
    float glow = pow(max(toSun, 0.0), 60.0) * 0.3;
    sky += u_sunColor * (disc + glow) * step(0.0, up + 0.02);
    o_color = vec4(sky, 1.0);
}
)";

// Takes positions in pixels from the top left and flips y, since clip space points up: on a
// 1920x1080 screen pixel (480, 270) lands at (-0.5, 0.5). The mode is an integer and so must be
// flat; a quad's four corners carry the same one.
const char* const kInterfaceVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
flat out int v_mode;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_mode = int(a_mode + 0.5);
    vec2 ndc = a_position / u_screenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Plain quads and discs ignore the texture, which lets them share a draw with whichever one is
// bound. A disc's edge fades over about its last pixel: fwidth tells how much d changes per pixel,
// roughly 0.02 for a radius of 50, so the fade starts near d = 0.98. The floor of 1e-4 keeps the
// division away from zero.
const char* const kInterfaceFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
flat in int v_mode;  // 0 plain, 1 textured, 2 disc
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    if (v_mode == 1) {
        o_color = texture(u_texture, v_uv) * v_color;
    } else if (v_mode == 2) {
        float d = length(v_uv);
        float edge = max(fwidth(d), 1e-4);
        o_color = vec4(v_color.rgb, v_color.a * clamp((1.0 - d) / edge, 0.0, 1.0));
    } else {
        o_color = v_color;
    }
}
)";

}  // namespace engine::gl
