/*
 * Holds the text of the renderer's GLSL programs as plain string constants, which are joined and
 * compiled elsewhere. A vertex body hands values to a fragment body through out and in variables
 * that must agree in name and type, so a rename on one side has to be made on the other. Attribute
 * locations are written into the vertex bodies and must match the vertex and instance layouts
 * bound when drawing. The fragment bodies that call Shade or Haze, or read uTime or uEye without
 * declaring them, compile only with kLighting placed before them.
 */
#include "render/ShaderSource.h"

namespace shader_source {

// GLSL ES wants the #version line before anything else, so this string starts with no line break
// and must come first; the raw strings below all open with one. The precision line is needed
// because fragment programs have no default precision for float.
const char* const kHeader = "#version 300 es\nprecision highp float;\n";

// Shade expects n and uSunDir to be unit vectors, with uSunDir pointing toward the sun. The wrap
// lets light reach past the edge of shadow: a surface side-on to the sun (dot 0) still gets 0.25,
// and light ends at a dot of -1/3. Ambient runs from the ground's colour at n.y = -1 to the sky's
// at 1. Glint and rim are added outside the albedo, so they show on dark surfaces too. Haze is
// none at distance uFog.x and full at uFog.y, and x must be the smaller, since smoothstep is
// undefined otherwise.
const char* const kLighting = R"(
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uEye;
uniform float uTime;

vec3 Shade(vec3 albedo, vec3 n, vec3 world, float shininess, float specular) {
    float wrap = clamp(dot(n, uSunDir) * 0.75 + 0.25, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uEye - world);
    vec3 halfway = normalize(toEye + uSunDir);
    float glint = pow(max(dot(n, halfway), 0.0), shininess) * specular;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    return albedo * (ambient + uSunColor * wrap) + uSunColor * glint + uSkyAmbient * rim;
}

vec3 Haze(vec3 color, vec3 world) {
    float fog = smoothstep(uFog.x, uFog.y, distance(uEye, world));
    return mix(color, uFogColor, fog);
}
)";

// The size is applied here and not in the model matrix, so normals are divided by it to stay
// square to stretched faces; the 1e-4 floor avoids dividing by zero on a flat shape. They leave
// here without unit length, and the fragment program normalizes them. For a capsule of size (1, 3,
// 1) the diameter is 1, and a vertex at aPos.y 0.5 with tag 1 lands at 0.5 + 1 = 1.5, half the
// height. One lower than it is wide keeps its halves together.
const char* const kShapeVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aTag;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iSize;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vKind;
out vec2 vUv;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 size = iSize.xyz;
    vec3 p = aPos * size;
    vec3 normalScale = size;
    if (aTag != 0.0) {
        // A capsule: round ends of the smaller width, the halves slid apart to its height.
        float diameter = min(size.x, size.z);
        p.y = aPos.y * diameter + aTag * max(0.0, 0.5 * (size.y - diameter));
        normalScale.y = diameter;
    }
    vec4 world = model * vec4(p, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * (aNormal / max(normalScale, vec3(1e-4)));
    vColor = iColor;
    vKind = iSize.w;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

// aPlace.w packs figure * 16 + joint: 37 is figure 2, joint 5, an elbow of side 0. The figure
// picks the texture row, whose first three texels are the rows of its root matrix, hence the
// transpose. Move and Turn work in the frame reached so far, so the order of steps is the
// skeleton: an elbow goes through body, chest and shoulder, while legs branch off before the chest
// and ignore its lean. aPlace.xyz is the part's place in its joint's frame. The outputs follow
// ShapeInstance's members: four model columns, size, colour.
const char* const kFigurePoseVertex = R"(
layout(location = 0) in vec4 aPlace;
layout(location = 1) in vec4 aSize;
layout(location = 2) in vec4 aColor;
// A figure a row (see FigureDraw).
uniform highp sampler2D uFigures;
// A shape's instance, captured.
out vec4 oModel0;
out vec4 oModel1;
out vec4 oModel2;
out vec4 oModel3;
out vec4 oSize;
out vec4 oColor;

void Move(inout mat4 m, vec3 by) {
    m[3] += m[0] * by.x + m[1] * by.y + m[2] * by.z;
}
// The rotation of a frame from axis `along` toward axis `toward`.
void Turn(inout vec4 along, inout vec4 toward, float degrees) {
    float c = cos(radians(degrees));
    float s = sin(radians(degrees));
    vec4 from = along;
    along = from * c + toward * s;
    toward = toward * c - from * s;
}
void TurnX(inout mat4 m, float degrees) {
    Turn(m[1], m[2], degrees);
}
void TurnY(inout mat4 m, float degrees) {
    Turn(m[2], m[0], degrees);
}
void TurnZ(inout mat4 m, float degrees) {
    Turn(m[0], m[1], degrees);
}

// Of a pair of a side's values, the one of `side` (0 left).
float Side(vec2 pair, int side) {
    return side == 0 ? pair.x : pair.y;
}

void main() {
    int code = int(aPlace.w);
    int figure = code / 16;
    int joint = code - figure * 16;
    vec4 t[12];
    for (int i = 0; i < 12; ++i)
        t[i] = texelFetch(uFigures, ivec2(i, figure), 0);
    mat4 m = transpose(mat4(t[0], t[1], t[2], vec4(0.0, 0.0, 0.0, 1.0)));
    Move(m, t[3].xyz);
    TurnY(m, t[4].x);
    TurnX(m, t[4].y);
    TurnZ(m, t[4].z);
    Move(m, vec3(0.0, -t[3].w, 0.0));
    // Joints: 0 body, 1 chest, 2 head, 3-4 shoulders, 5-6 elbows, 7-8 hips, 9-10 knees.
    if (joint >= 7) {
        int side = (joint - 7) % 2;
        float sign = side == 0 ? -1.0 : 1.0;
        Move(m, vec3(sign * t[11].y, t[11].z, 0.0));
        TurnX(m, Side(t[6].xy, side));
        TurnZ(m, Side(t[6].zw, side));
        if (joint >= 9) {
            Move(m, vec3(0.0, t[11].w, 0.0));
            TurnX(m, Side(t[7].xy, side));
        }
    } else if (joint >= 1) {
        Move(m, vec3(0.0, t[10].x, 0.0));
        TurnY(m, t[5].x);
        TurnX(m, t[5].y);
        TurnZ(m, t[5].z);
        if (joint == 2) {
            Move(m, vec3(0.0, t[10].y, 0.0));
            TurnX(m, t[5].w);
            TurnZ(m, t[4].w);
        } else if (joint >= 3) {
            int side = (joint - 3) % 2;
            float sign = side == 0 ? -1.0 : 1.0;
            Move(m, vec3(sign * t[10].z, t[10].w, 0.0));
            TurnX(m, Side(t[7].zw, side));
            TurnZ(m, Side(t[8].xy, side));
            TurnY(m, Side(t[8].zw, side));
            if (joint >= 5) {
                Move(m, vec3(0.0, t[11].x, 0.0));
                TurnX(m, Side(t[9].xy, side));
            }
        }
    }
    oModel0 = m[0];
    oModel1 = m[1];
    oModel2 = m[2];
    oModel3 = m * vec4(aPlace.xyz, 1.0);
    oSize = aSize;
    oColor = aColor;
    gl_Position = vec4(0.0);
}
)";

// A GLSL ES program does not link without a fragment stage, so the pose program needs one even
// though only its captured outputs matter. It calls nothing from kLighting and can do without it.
const char* const kDiscardFragment = R"(
out vec4 outColor;
void main() {
    outColor = vec4(0.0);
}
)";

// Interpolation and the size scaling both change the normal's length, so it is normalized again
// before lighting. Back faces get it flipped, which lights a thin shape such as a plane correctly
// from either side. Haze comes after shading so that glints fade with distance too, and the
// instance's alpha passes through unchanged.
const char* const kShapeFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    outColor = vec4(Haze(Shade(vColor.rgb, n, vWorld, 24.0, 0.22), vWorld), vColor.a);
}
)";

// vKind carries SurfaceLook as a float, and the test at 1.5 falls midway between Water (1) and Mud
// (2), so small interpolation errors do no harm. Patterns are taken from world x and z, so they
// run on unbroken across neighbouring shapes of any size. Only faces with n.y above 0.5 ripple;
// the sides of a water block keep their own normal. Water's alpha is raised to at least 0.55 seen
// head-on and 0.95 at a grazing angle, while mud keeps the instance's alpha.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vKind;
out vec4 outColor;

vec3 WaterNormal(vec2 p, float t) {
    float dx = cos(p.x * 1.7 + t * 1.9) * 0.09 + cos((p.x + p.y) * 3.1 - t * 2.7) * 0.05;
    float dz = cos(p.y * 2.1 - t * 1.3) * 0.09 + cos((p.x - p.y) * 2.6 + t * 2.2) * 0.05;
    return normalize(vec3(dx, 1.0, dz));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 color;
    float alpha = vColor.a;
    if (vKind > 1.5) {
        // Mud: slow heavy bulges, wet and glossy.
        vec2 p = vWorld.xz;
        float bulge = sin(p.x * 2.3 + uTime * 0.7) * sin(p.y * 2.7 - uTime * 0.5);
        vec3 bumped = normalize(n + vec3(cos(p.x * 2.3) * 0.25, 0.0, cos(p.y * 2.7) * 0.25));
        vec3 albedo = vColor.rgb * (0.85 + 0.25 * bulge);
        color = Shade(albedo, bumped, vWorld, 40.0, 0.35);
    } else {
        // Water: moving ripples, deeper colour head-on and the sky's colour at grazing angles.
        vec3 rippled = n.y > 0.5 ? WaterNormal(vWorld.xz, uTime) : n;
        vec3 toEye = normalize(uEye - vWorld);
        float fresnel = pow(1.0 - max(dot(rippled, toEye), 0.0), 3.0);
        vec3 albedo = mix(vColor.rgb, vec3(0.7, 0.92, 1.0), 0.1 + 0.55 * fresnel);
        color = Shade(albedo, rippled, vWorld, 120.0, 0.9);
        alpha = max(alpha, 0.55 + 0.4 * fresnel);
    }
    outColor = vec4(Haze(color, vWorld), alpha);
}
)";

// Positions and normals are used as they come, with no model matrix, so the track's mesh must
// already be in world space. The attributes sit at the same locations as the mesh part of
// kShapeVertex, but here the tag only goes on to the fragment program, to tell the surfaces apart.
const char* const kTrackVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aTag;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vTag;
void main() {
    vWorld = aPos;
    vNormal = aNormal;
    vUv = aUv;
    vTag = aTag;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Tags below 0.5 mark the running surface and higher ones the sides, which off a slide darken to
// 0.7 above 1.5. vUv.x goes 0 to 1 across, so the curb takes the outer 7% at each edge, and it
// fades out once its smoothing width gets near that size. Band splits vUv.y: with period 4, a
// value of 1 gives uTop and 3 gives uTopAlt. The curb has its own shorter period of 1.6.
const char* const kTrackFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vTag;
uniform float uSlide;
uniform vec3 uTop;
uniform vec3 uTopAlt;
uniform vec3 uEdge;
uniform vec3 uEdgeAlt;
uniform vec3 uSide;
out vec4 outColor;

// Alternate halves of each period, 0 then 1, smoothed over a pixel; far away, where a period
// shrinks to a few pixels, it fades to its average instead of flickering.
float Band(float v, float period) {
    float x = v / period;
    float w = fwidth(x);
    float f = fract(x);
    float band = smoothstep(0.5 - w, 0.5 + w, f) * (1.0 - smoothstep(1.0 - w, 1.0, f));
    return mix(band, 0.5, smoothstep(0.15, 0.4, w));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo;
    float shininess = 20.0;
    float specular = 0.15;
    if (uSlide > 0.5) {
        if (vTag < 0.5) {
            // The wet inside of the slide: water streaming down it.
            float flow = sin(vUv.y * 1.6 + uTime * 9.0 + sin(vUv.x * 18.0) * 0.8);
            float streak = smoothstep(0.6, 1.0, flow);
            albedo = mix(uTop, vec3(0.92, 0.98, 1.0), streak * 0.45);
            shininess = 70.0;
            specular = 0.9;
        } else {
            albedo = uSide;
            specular = 0.4;
        }
    } else if (vTag < 0.5) {
        float across = min(vUv.x, 1.0 - vUv.x);
        albedo = mix(uTop, uTopAlt, Band(vUv.y, 4.0));
        float w = fwidth(across) * 1.5;
        float curb = 1.0 - smoothstep(0.07 - w, 0.07 + w, across);
        curb *= 1.0 - smoothstep(0.05, 0.12, w);
        albedo = mix(albedo, mix(uEdge, uEdgeAlt, Band(vUv.y, 1.6)), curb);
    } else {
        albedo = uSide * (vTag > 1.5 ? 0.7 : 1.0);
    }
    outColor = vec4(Haze(Shade(albedo, n, vWorld, shininess, specular), vWorld), 1.0);
}
)";

// Reads vColor and vUv, both written by kShapeVertex. Alpha is full out to 0.3 of the radius, half
// at 0.65 and none at the rim. Neither light nor haze is applied, so the colour comes out as
// given.
const char* const kShadowFragment = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 outColor;
void main() {
    // uv.x runs from the disc's centre (0) to its rim (1): a soft edge all round.
    outColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.3, 1.0, vUv.x)));
}
)";

// aPos is taken as clip space directly, so the mesh has to cover -1 to 1 in x and y whatever the
// camera does. With z equal to w the depth is exactly 1, the usual clear value, so the depth test
// must accept equal depths or no sky appears.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aPos;
out vec2 vNdc;
void main() {
    vNdc = aPos.xy;
    // On the far plane: behind everything, and drawn only where nothing else was.
    gl_Position = vec4(aPos.xy, 1.0, 1.0);
}
)";

// Turns each pixel back into a view direction by unprojecting its point on the far plane; the
// division by w undoes the perspective. uInverseViewProj and uEye must belong to the same camera
// as the world's matrix, or the sky slides against the scene. It declares uEye and uSunDir itself,
// so kLighting cannot be put in front of it. The horizon colour holds up to just below level and
// gives way fully to the zenith at dir.y 0.55, about 33 degrees up.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
out vec4 outColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float up = clamp(dir.y, -1.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, smoothstep(-0.02, 0.55, up));
    float sun = pow(max(dot(dir, uSunDir), 0.0), 64.0);
    sky += vec3(1.0, 0.95, 0.8) * sun * 0.6;
    outColor = vec4(sky, 1.0);
}
)";

// Lays a flat mesh, given in x and z, along the camera's right and up axes so that it faces the
// viewer. The stretch by iLook.z comes after the turn by iLook.y, so it follows the camera's up
// and not the particle's own axis. vCorner is left unturned, so the pattern turns with the mesh.
// vShape packs two values into one: shape 2 with iLook.w at 1 becomes 12.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iPlace;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iLook;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
    float c = cos(iLook.y);
    float s = sin(iLook.y);
    vec2 corner = vec2(aPos.x * c - aPos.z * s, aPos.x * s + aPos.z * c);
    corner.y *= iLook.z;
    vec3 world = iPlace.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * iPlace.w;
    vCorner = aPos.xz * 2.0;
    vColor = iColor;
    vShape = iLook.x + 10.0 * iLook.w;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Undoes the packing of kParticleVertex: 12 gives additive 1 and shape 2. This works only while
// shape numbers stay below 5. The colour is multiplied by alpha here, which calls for blending
// with ONE and ONE_MINUS_SRC_ALPHA: an additive particle then writes alpha 0 and keeps all of what
// lies behind it, so both kinds can share one draw. Shapes are a soft disc, a full square and a
// star with its points along the axes.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 outColor;
void main() {
    float additive = vShape > 5.0 ? 1.0 : 0.0;
    float shape = vShape - additive * 10.0;
    float r = length(vCorner);
    float alpha;
    if (shape < 0.5) {
        alpha = 1.0 - smoothstep(0.35, 1.0, r);
    } else if (shape < 1.5) {
        alpha = 1.0;
    } else {
        vec2 a = abs(vCorner);
        float star = min(a.x, a.y) * 3.0 + max(a.x, a.y) * 0.6;
        alpha = 1.0 - smoothstep(0.5, 0.75, star);
    }
    alpha *= vColor.a;
    if (alpha < 0.003) discard;
    outColor = vec4(vColor.rgb * alpha, alpha * (1.0 - additive));
}
)";

// Maps positions from 0..uFrame to -1..1 with y up: in a 1920 by 1080 frame, (960, 540) lands in
// the centre. Everything gets the same depth, so overlap has to be settled by drawing order. All
// corners of an element need the same aSize and aMode, since both are interpolated on the way to
// the fragment program.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in float aMode;
uniform vec2 uFrame;
out vec2 vUv;
out vec2 vLocal;
out vec2 vSize;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vSize = aSize;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPos / uFrame * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each shape function is negative inside its outline, and Coverage turns that into an edge about
// one pixel wide at any size. Positions are measured from the element's centre, and round shapes
// use half its shorter side: a 100 by 60 element in mode 7 is a disc of radius 30 with a darker
// ring around 21.6. A mode without a branch, such as 0, fills the whole rectangle. Mode 8 widens
// the glyph from 0.5 out to 0.28 for its rim. Colour is not multiplied by alpha here, unlike in
// kParticleFragment, so the blending must differ.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec2 vSize;
in vec4 vColor;
in float vMode;
uniform sampler2D uFont;
out vec4 outColor;

// Signed distance, in frame pixels, to a rectangle of rounded corners centred on the element.
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float Coverage(float distance) {
    float w = max(fwidth(distance), 1e-3);
    return 1.0 - smoothstep(-w * 0.5, w * 0.5, distance);
}

// A five-pointed star of outer radius r, points up.
float Star(vec2 p, float r) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-0.809016994, -0.587785252);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0;
    vec2 e1 = p2 - p1;
    vec2 e2 = p0 - p2;
    vec2 v0 = p - p0;
    vec2 v1 = p - p1;
    vec2 v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

// A speech bubble: a rounded body over the top four fifths, its tail down at the left.
float Bubble(vec2 p, vec2 h) {
    vec2 body = vec2(h.x, h.y * 0.8);
    float d = RoundedBox(p - vec2(0.0, h.y * 0.2), body, min(body.x, body.y) * 0.6);
    float tail = Triangle(p, vec2(-0.5 * h.x, -0.5 * h.y), vec2(-0.1 * h.x, -0.5 * h.y),
                          vec2(-0.6 * h.x, -h.y));
    return min(d, tail);
}

// The classic heart curve, lobes up; not a true distance, but Coverage evens it out.
float Heart(vec2 p, float r) {
    p = p / r * 1.3;
    p.y += 0.15;
    float q = p.x * p.x + p.y * p.y - 1.0;
    return q * q * q - p.x * p.x * p.y * p.y * p.y;
}

float Segment(vec2 p, vec2 a, vec2 b, float halfWidth) {
    vec2 pa = p - a;
    vec2 ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - halfWidth;
}

// A stretch of ring of radius ra and half thickness rb with round ends, reaching the angle whose
// sine and cosine are sc to either side of +x.
float Arc(vec2 p, vec2 sc, float ra, float rb) {
    p = vec2(abs(p.y), p.x);
    return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * ra) : abs(length(p) - ra)) - rb;
}

// An isosceles trapezoid along y, half as wide as r1 at y = -he and r2 at y = he.
float Trapezoid(vec2 p, float r1, float r2, float he) {
    vec2 k1 = vec2(r2, he);
    vec2 k2 = vec2(r2 - r1, 2.0 * he);
    p.x = abs(p.x);
    vec2 ca = vec2(p.x - min(p.x, p.y < 0.0 ? r1 : r2), abs(p.y) - he);
    vec2 cb = p - k1 + k2 * clamp(dot(k1 - p, k2) / dot(k2, k2), 0.0, 1.0);
    float s = (cb.x < 0.0 && ca.y < 0.0) ? -1.0 : 1.0;
    return s * sqrt(min(dot(ca, ca), dot(cb, cb)));
}

// A loudspeaker facing right, sized for a disc of radius r: two sound waves come out of it, or
// while muted a cross stands in their place. The box reaches well into the cone, so no seam
// shows where they meet.
float Speaker(vec2 p, float r, bool muted) {
    float box = RoundedBox(p - vec2(-0.37, 0.0) * r, vec2(0.18, 0.2) * r, 0.035 * r);
    vec2 q = p - vec2(-0.14, 0.0) * r;
    float cone = Trapezoid(vec2(q.y, q.x), 0.2 * r, 0.48 * r, 0.16 * r);
    float speaker = min(box, cone);
    if (muted) {
        vec2 m = vec2(0.33, 0.0) * r;
        float s = 0.16 * r;
        float w = 0.063 * r;
        float cross = min(Segment(p, m + vec2(-s, -s), m + vec2(s, s), w),
                          Segment(p, m + vec2(-s, s), m + vec2(s, -s), w));
        return min(speaker, cross);
    }
    vec2 o = p - vec2(-0.05, 0.0) * r;
    vec2 sc = vec2(0.7071, 0.7071);
    return min(speaker, min(Arc(o, sc, 0.29 * r, 0.058 * r), Arc(o, sc, 0.51 * r, 0.058 * r)));
}

void main() {
    vec2 p = (vLocal - 0.5) * vSize;
    vec2 halfSize = vSize * 0.5;
    float radius = min(halfSize.x, halfSize.y);
    float alpha = 1.0;
    vec3 color = vColor.rgb;
    int mode = int(vMode + 0.5);
    if (mode == 1 || mode == 8) {
        // Glyphs are distance fields: 0.5 is the outline of the letter.
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d), 1e-3) * 0.7;
        alpha = smoothstep(0.5 - w, 0.5 + w, d);
        if (mode == 8) {
            // Light letters get a dark rim so they read over any scene.
            color = mix(color * 0.18, color, alpha);
            alpha = smoothstep(0.28 - w, 0.28 + w, d);
        }
    } else if (mode == 2) {
        alpha = Coverage(length(p) - radius);
    } else if (mode == 3) {
        alpha = Coverage(RoundedBox(p, halfSize, radius * 0.35));
    } else if (mode == 4) {
        alpha = Coverage(RoundedBox(p, halfSize, radius));
    } else if (mode == 5) {
        alpha = Coverage(Star(p, radius));
    } else if (mode == 6) {
        alpha = Coverage(Heart(p, radius));
    } else if (mode == 9) {
        alpha = Coverage(Bubble(p, halfSize));
    } else if (mode == 10 || mode == 11) {
        alpha = Coverage(Speaker(p, radius, mode == 11));
    } else if (mode == 7) {
        float d = length(p);
        alpha = Coverage(d - radius);
        float ring = abs(d - radius * 0.72) - radius * 0.06;
        color = mix(color, color * 0.7, Coverage(ring));
    }
    alpha *= vColor.a;
    if (alpha < 0.003) discard;
    outColor = vec4(color, alpha);
}
)";

}  // namespace shader_source
