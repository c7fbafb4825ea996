#include "render/StageRenderer.h"

#if CREASE_HAS_WINDOW

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "render/Gl.h"
#include "render/StageMeshes.h"
#include "render/TextureCache.h"

namespace crease::render {

namespace {

constexpr std::size_t kShapes = 4;
constexpr float kWideDisc = 3;  // metres across: drawn with the fine cylinder
// A figure's round shapes are drawn with fewer slices and stacks the fewer pixels they span
// (DetailFor): these many meshes of each, from 6 slices up in steps of 2, below the full one.
constexpr int kFewestSlices = 6;
constexpr std::size_t kDetailLevels = (kStageSlices - kFewestSlices) / 2;
constexpr std::size_t kMaxFlightDots = 256;  // more than the flight path ever has
constexpr Vec3 kHaze{0.70f, 0.80f, 0.88f};   // the far distance's colour
// The static stage is kept in its texture once it has looked the same for this many frames in a
// row. The world steps at 50 Hz under frames drawn faster, so a camera following the ball stays
// put for a frame now and then; keeping the picture in each of those pauses costs the whole
// stage twice over, for a picture used once.
constexpr int kStillFramesBeforeKept = 4;

const char* kSolidVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aU;
layout(location = 3) in float aEnd;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform float uCap;
invariant gl_Position;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vec3 p = aPos + vec3(0.0, aEnd * uCap, 0.0);
  vec4 world = uModel * vec4(p, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = vec2(aU, 0.5 - p.y / (1.0 + 2.0 * uCap));
  gl_Position = uViewProj * world;
}
)";

const char* kSolidFs = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uToSun;
uniform vec3 uEye;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 base = uColor.rgb * texture(uTex, vec2(fract(vUv.x), clamp(vUv.y, 0.0, 1.0))).rgb;
  float sun = max(dot(n, uToSun), 0.0);
  vec3 ambient = mix(vec3(0.30, 0.31, 0.27), vec3(0.50, 0.56, 0.66), 0.5 + 0.5 * n.y);
  vec3 lit = base * (ambient + vec3(1.0, 0.97, 0.90) * (0.74 * sun));
  // A rim of sky light keeps the figures' outlines readable against the grass.
  vec3 toEye = normalize(uEye - vWorld);
  lit += vec3(0.10, 0.12, 0.14) * pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  float haze = clamp((distance(uEye, vWorld) - 60.0) / 240.0, 0.0, 0.55);
  fragColor = vec4(mix(lit, uHaze, haze), 1.0);
}
)";

// The upward face of a flat piece of the field, lit as the solid shader lights a face whose
// normal is straight up (no texture): the sun and the sky's share are the same all over it and
// come in as one colour; only the rim light and the haze change with the distance to the eye.
// Its positions are worked out as the solid shader works them out, to the bit, so the face meets
// the piece's sides drawn by that shader without a crack or an overlap.
const char* kFlatVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in float aEnd;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform float uCap;
uniform vec3 uEye;
invariant gl_Position;
out vec3 vToEye;
void main() {
  vec3 p = aPos + vec3(0.0, aEnd * uCap, 0.0);
  vec4 world = uModel * vec4(p, 1.0);
  vToEye = uEye - world.xyz;
  gl_Position = uViewProj * world;
}
)";

const char* kFlatFs = R"(#version 300 es
precision highp float;
in vec3 vToEye;
uniform vec3 uLit;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
  // One reciprocal square root gives both the distance and the cosine: most of the frame's pixels
  // are the field's, so each operation here counts.
  float square = dot(vToEye, vToEye);
  float inverse = inversesqrt(square);
  float dist = square * inverse;
  float rim = 1.0 - max(vToEye.y * inverse, 0.0);
  vec3 lit = uLit + vec3(0.10, 0.12, 0.14) * (rim * rim * rim);
  float haze = clamp((dist - 60.0) / 240.0, 0.0, 0.55);
  fragColor = vec4(mix(lit, uHaze, haze), 1.0);
}
)";

// The shadow patches, all in one draw: quads on the ground, dark in the middle and fading to
// nothing at the rim. `aAt` runs -1 to 1 across each patch.
const char* kShadowVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aAt;
layout(location = 2) in float aAlpha;
uniform mat4 uViewProj;
out vec2 vAt;
flat out float vAlpha;
void main() {
  vAt = aAt;
  vAlpha = aAlpha;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kShadowFs = R"(#version 300 es
precision mediump float;
in vec2 vAt;
flat in float vAlpha;
out vec4 fragColor;
void main() {
  float r = length(vAt);
  fragColor = vec4(0.02, 0.05, 0.02, vAlpha * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

struct ShadowVertex {
  float x, y, z;
  float atX, atY;
  float alpha;
};
constexpr std::size_t kShadowCorners = 6;  // two triangles a patch

// One triangle over the whole screen; the sky's colour comes from each pixel's view direction.
const char* kSkyVs = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at unit distance
uniform vec3 uUp;     // likewise the half-height
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
  vec3 d = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float h = d.y;
  vec3 zenith = vec3(0.20, 0.42, 0.78);
  vec3 horizon = vec3(0.74, 0.84, 0.93);
  vec3 sky = mix(horizon, zenith, pow(clamp(h, 0.0, 1.0), 0.55));
  vec3 below = mix(horizon * 0.85, vec3(0.36, 0.42, 0.36), clamp(-h * 6.0, 0.0, 1.0));
  vec3 c = h >= 0.0 ? sky : below;
  float sun = max(dot(d, uToSun), 0.0);
  c += vec3(1.0, 0.92, 0.75) * (pow(sun, 300.0) * 0.9 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(c, 1.0);
}
)";

// The crowd: tiers of seats in blocks of colour, shaded by row and lit by the sun.
const char* kStandsVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aU;
layout(location = 3) in float aEnd;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vAt;
out float vLight;
uniform vec3 uToSun;
void main() {
  vAt = vec2(aU, aEnd);
  vLight = 0.55 + 0.45 * max(dot(normalize(mat3(uModel) * aNormal), uToSun), 0.0);
  gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

const char* kStandsFs = R"(#version 300 es
precision highp float;
in vec2 vAt;
in float vLight;
uniform sampler2D uCrowd;
out vec4 fragColor;
void main() {
  // Blocks of seats in the two house colours, the crowd over them from a mipmapped picture.
  float block = floor(vAt.x * 48.0);
  vec3 stand = mix(vec3(0.46, 0.20, 0.18), vec3(0.18, 0.27, 0.46), step(0.5, fract(block * 0.5)));
  vec3 crowd = texture(uCrowd, vec2(vAt.x * 40.0, vAt.y)).rgb;
  vec3 c = mix(stand, crowd, 0.55);
  // The front wall below the first row, and the roof's shade at the back.
  c = vAt.y < 0.06 ? vec3(0.10, 0.26, 0.18) : c;
  c *= mix(1.0, 0.6, smoothstep(0.6, 1.0, vAt.y));
  fragColor = vec4(c * vLight, 1.0);
}
)";

// The crowd as a small tiling picture: rows of seats, each person a random colour, made the same
// way every run.
std::vector<std::uint8_t> CrowdPixels(int width, int height) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height * 4));
  std::uint32_t state = 0x9e3779b9u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t r = next();
      const bool gap = (y % 4) == 3;  // the seat rows' edges
      const int shade = gap ? 60 : 110 + static_cast<int>(r % 120);
      const std::array<int, 3> shirt{static_cast<int>(r >> 8 & 0xff), static_cast<int>(r >> 16 & 0xff),
                                     static_cast<int>(r >> 24 & 0xff)};
      for (int c = 0; c < 3; ++c) {
        const int v = gap ? shade : (shirt[static_cast<std::size_t>(c)] + shade * 2) / 3;
        px[static_cast<std::size_t>((y * width + x) * 4 + c)] =
            static_cast<std::uint8_t>(std::clamp(v, 0, 255));
      }
      px[static_cast<std::size_t>((y * width + x) * 4 + 3)] = 255;
    }
  }
  return px;
}

const char* kDotsVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform float uSize;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  gl_PointSize = clamp(uSize / max(gl_Position.w, 0.1), 2.0, 18.0);
}
)";

const char* kDotsFs = R"(#version 300 es
precision mediump float;
uniform vec3 uColour;
out vec4 fragColor;
void main() {
  vec2 c = gl_PointCoord * 2.0 - 1.0;
  float r = dot(c, c);
  if (r > 1.0) discard;
  fragColor = vec4(uColour, 0.95 * (1.0 - smoothstep(0.7, 1.0, r)));
}
)";

struct Mesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  GLsizei topFirst = 0, topCount = 0;  // the face looking up, as in StageMesh
};

Mesh Upload(const StageMesh& m) {
  Mesh out;
  glGenVertexArrays(1, &out.vao);
  glBindVertexArray(out.vao);
  glGenBuffers(1, &out.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, out.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(StageVertex)),
               m.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &out.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint16_t)),
               m.indices.data(), GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(StageVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(StageVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(StageVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(StageVertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(StageVertex, end)));
  glBindVertexArray(0);
  out.count = static_cast<GLsizei>(m.indices.size());
  out.topFirst = static_cast<GLsizei>(m.topFirst);
  out.topCount = static_cast<GLsizei>(m.topCount);
  return out;
}

void Release(Mesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = {};
}

// The static stage drawn earlier, put back as it was: its colours and its depths, so what moves
// is hidden behind the stands and the field exactly as when all is drawn together.
const char* kCacheVs = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kCacheFs = R"(#version 300 es
precision highp float;
uniform sampler2D uColour;
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  fragColor = texelFetch(uColour, at, 0);
  gl_FragDepth = texelFetch(uDepth, at, 0).r;
}
)";

// The next smaller level of a mip chain: each pixel the mean of the 2 x 2 it covers.
std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& px, int width, int height) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const int sx = std::min(x * 2 + dx, width - 1), sy = std::min(y * 2 + dy, height - 1);
            sum += px[static_cast<std::size_t>((sy * width + sx) * 4 + c)];
          }
        }
        out[static_cast<std::size_t>((y * w + x) * 4 + c)] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

// The light a face looking straight up takes in the solid shader, times `colour`.
Vec3 LitUpward(Color colour, Vec3 toSun) {
  const float sun = 0.74f * std::max(toSun.y, 0.0f);
  return {colour.r * (0.50f + 1.0f * sun), colour.g * (0.56f + 0.97f * sun),
          colour.b * (0.66f + 0.90f * sun)};
}

// Whether a flat piece's upward face looks straight up in the world (turned about y at most) and
// shows no picture, so the flat shader draws it as the solid one would.
bool FlatTopped(const StageItem& item, const Mesh& mesh) {
  if (mesh.topCount == 0 || item.texture != nullptr || item.capOffset != 0) {
    return false;
  }
  const Vec3 x = item.model.Direction({1, 0, 0}), y = item.model.Direction({0, 1, 0}),
             z = item.model.Direction({0, 0, 1});
  return x.y == 0 && z.y == 0 && y.x == 0 && y.z == 0 && y.y > 0;
}

// Whether a wide disc of the field: drawn with the fine cylinder, whose edge shows no corners.
bool Wide(const StageItem& item) {
  return item.shape == PrimitiveShape::Cylinder && item.model.Direction({1, 0, 0}).Length() > kWideDisc;
}

// What the static stage's picture depends on; while it stays the same the picture is reused.
struct StaticKey {
  int width = 0, height = 0;
  Mat4 viewProj;
  Vec3 eye{}, forward{}, right{}, up{}, toSun{};
  Vec3 fieldCentre{};
  float fieldRadius = 0;

  bool operator==(const StaticKey& o) const {
    return width == o.width && height == o.height && viewProj.m == o.viewProj.m && Same(eye, o.eye) &&
           Same(forward, o.forward) && Same(right, o.right) && Same(up, o.up) && Same(toSun, o.toSun) &&
           Same(fieldCentre, o.fieldCentre) && fieldRadius == o.fieldRadius;
  }
  static bool Same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct GroundKey {
  Mat4 model;
  Color color;
  GLuint texture = 0;
  PrimitiveShape shape = PrimitiveShape::Box;
  float capOffset = 0;

  bool operator==(const GroundKey& o) const {
    return model.m == o.model.m && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a && texture == o.texture && shape == o.shape && capOffset == o.capOffset;
  }
};

// What a figure's or a ball's shape looks like on screen; while it stays the same its pixels do.
struct SolidKey {
  Mat4 model;
  Color color;
  GLuint texture = 0;
  const void* mesh = nullptr;
  float capOffset = 0;
  PixelRect rect;  // the pixels it covers, not compared

  bool operator==(const SolidKey& o) const {
    return model.m == o.model.m && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a && texture == o.texture && mesh == o.mesh && capOffset == o.capOffset;
  }
};

struct BlobKey {
  ShadowBlob blob;
  PixelRect rect;

  bool operator==(const BlobKey& o) const {
    const ShadowBlob &a = blob, &b = o.blob;
    return StaticKey::Same(a.centre, b.centre) && StaticKey::Same(a.along, b.along) && a.length == b.length &&
           a.width == b.width && a.alpha == b.alpha;
  }
};

// A margin for the rasteriser's rounding at a shape's outline, in pixels.
constexpr int kEdgeMargin = 2;
// Half the largest flight path dot, and a pixel more.
constexpr int kDotMargin = 10;

// The framebuffer pixels the points `corners` cover through `viewProj`; everything when one lies
// near or behind the eye (the rectangle cannot be told from its corners then).
template <std::size_t N>
PixelRect ScreenRect(const Mat4& toClip, const std::array<Vec3, N>& corners, int width, int height,
                     int margin) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec3& c : corners) {
    float w = 0;
    const Vec3 ndc = toClip.Project(c, &w);
    if (!(w > 0.05f)) {
      return {0, 0, width, height};
    }
    const float x = (ndc.x * 0.5f + 0.5f) * static_cast<float>(width);
    const float y = (ndc.y * 0.5f + 0.5f) * static_cast<float>(height);
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  return CoveringRect(x0, y0, x1, y1, margin);
}

// A unit shape's box, its caps moved apart as the solid shader moves them.
std::array<Vec3, 8> UnitCorners(float capOffset) {
  const float h = 0.5f + std::abs(capOffset);
  std::array<Vec3, 8> c{};
  for (std::size_t k = 0; k < 8; ++k) {
    c[k] = {(k & 1) != 0 ? 0.5f : -0.5f, (k & 2) != 0 ? h : -h, (k & 4) != 0 ? 0.5f : -0.5f};
  }
  return c;
}

}  // namespace

// The GL objects, and one operation per pass of the frame. Each pass sets the state it needs; the
// frame ends with GL's defaults put back, so no state is read from GL while drawing.
struct StageRenderer::Gl {
  GLuint solid = 0, flat = 0, shadow = 0, sky = 0, stands = 0, dots = 0, cache = 0;
  std::array<Mesh, kShapes> shapes{};
  std::array<std::array<Mesh, kDetailLevels>, kShapes> detailed{};  // for shapes spanning few pixels
  Mesh fineCylinder;  // the field's wide discs, whose edges would show a coarse one's corners
  Mesh standsMesh;
  StandsEdges standsEdges;  // where the stands' mesh starts and ends, for the sky's extent
  GLuint white = 0, crowd = 0;
  GLuint dotBuffer = 0, dotVao = 0, emptyVao = 0;
  GLuint shadowBuffer = 0, shadowVao = 0;
  std::size_t shadowCapacity = 0;  // patches the buffer holds
  GLsizei shadowVertices = 0;      // of the frame's patches, uploaded
  GLsizei dotCount = 0;            // of the flight path's dots, uploaded
  std::vector<ShadowVertex> shadowScratch;
  bool stencil = false;         // the framebuffer drawn into has a stencil buffer
  GLuint stencilChecked = ~0u;  // the framebuffer `stencil` was read for

  // Whether the framebuffer drawn into has a stencil, read once for each framebuffer.
  void CheckStencil(const FrameTarget& target) {
    if (target.framebuffer != stencilChecked) {
      GLint bits = 0;
      glGetIntegerv(GL_STENCIL_BITS, &bits);
      stencil = bits > 0;
      stencilChecked = target.framebuffer;
    }
  }

  // The static stage (sky, stands, the field's flat pieces) as last drawn into a texture.
  TextureTarget cacheTarget{TextureTarget::Depth::Texture};  // the static stage's picture and depths
  bool cacheUsable = true;                                   // false when this GL cannot make the target
  bool cacheHolds = false;  // the texture holds the static stage as it looks now
  StaticKey lastKey;
  std::vector<GroundKey> lastGround;

  // The last frame prepared: for how many frames in a row its static stage stayed as before (0:
  // it changed), and what moved on it.
  int stillFrames = 0;
  bool still() const { return stillFrames > 0; }
  bool hadStage = false;
  std::vector<SolidKey> solids;  // the shapes that are not part of the field, in drawing order
  std::vector<BlobKey> blobs;
  std::vector<Vec3> flightPath;
  PixelRect flightRect;

  struct {
    GLint viewProj, model, normalMat, cap, color, tex, toSun, eye, haze;
  } s{};
  struct {
    GLint viewProj, model, cap, lit, eye, haze;
  } fl{};
  struct {
    GLint viewProj;
  } sh{};
  struct {
    GLint forward, right, up, toSun;
  } k{};
  struct {
    GLint viewProj, model, toSun, crowd;
  } st{};
  struct {
    GLint viewProj, size, colour;
  } d{};

  // What one frame's passes share.
  struct View {
    const StageFrame* frame = nullptr;
    const FrameTarget* target = nullptr;
    Mat4 viewProj;
    Vec3 toSun{};
    Vec3 forward{}, right{}, up{};  // right and up scaled to the view's half-extent at unit distance
    float pixelsPerUnit = 0;        // framebuffer pixels per metre at unit distance
    int skyFrom = 0;                // the lowest framebuffer row the sky can show in
  };
  View view;  // the frame Prepare found, drawn by each Draw

  ~Gl() {
    for (Mesh& m : shapes) {
      Release(m);
    }
    for (auto& levels : detailed) {
      for (Mesh& m : levels) {
        Release(m);
      }
    }
    Release(fineCylinder);
    Release(standsMesh);
    for (GLuint p : {solid, flat, shadow, sky, stands, dots, cache}) {
      glDeleteProgram(p);
    }
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &crowd);
    glDeleteBuffers(1, &dotBuffer);
    glDeleteVertexArrays(1, &dotVao);
    glDeleteBuffers(1, &shadowBuffer);
    glDeleteVertexArrays(1, &shadowVao);
    glDeleteVertexArrays(1, &emptyVao);
  }

  // The texture target at the framebuffer's size, made again when that changes. False when this GL
  // cannot draw into it, and the static stage is then drawn every frame.
  bool CacheTarget(int width, int height) {
    bool remade = false;
    if (!cacheTarget.Fit(width, height, &remade)) {
      cacheUsable = false;
      cacheHolds = false;
      return false;
    }
    if (remade) {
      cacheHolds = false;
    }
    return true;
  }

  // Whether the static stage looks as in the frame before; remembers this frame's for the next.
  bool StaticStill(const View& v) {
    const StageFrame& f = *v.frame;
    StaticKey key;
    key.width = v.target->framebufferWidth;
    key.height = v.target->framebufferHeight;
    key.viewProj = v.viewProj;
    key.eye = f.camera.eye;
    key.forward = v.forward;
    key.right = v.right;
    key.up = v.up;
    key.toSun = v.toSun;
    key.fieldCentre = f.fieldCentre;
    key.fieldRadius = f.fieldRadius;
    bool same = key == lastKey;
    lastKey = key;
    std::size_t n = 0;
    for (const StageItem& item : f.items) {
      if (!item.ground) {
        continue;
      }
      const GroundKey g{item.model, item.color, TextureOf(item, *v.target), item.shape, item.capOffset};
      if (n < lastGround.size()) {
        same = same && lastGround[n] == g;
        lastGround[n] = g;
      } else {
        same = false;
        lastGround.push_back(g);
      }
      ++n;
    }
    same = same && n == lastGround.size();
    lastGround.resize(n);
    return same;
  }

  GLuint TextureOf(const StageItem& item, const FrameTarget& target) const {
    if (item.texture != nullptr && target.textures != nullptr) {
      if (const GLuint t = target.textures->Get(*item.texture); t != 0) {
        return t;
      }
    }
    return white;
  }

  // The state every pass starts from: depth tested, shapes' back faces culled.
  static void SolidState() {
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Shapes wind counter-clockwise in a right-handed frame; this world keeps x right with z into
    // the screen, which mirrors that on screen.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }

  // GL's defaults, as the UI and the next frame expect them.
  static void DefaultState() {
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, 0);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  // Sky, behind everything, where nothing else was drawn (its depth is the far plane's, the clear
  // value); it writes no depth.
  void DrawSky(const View& v) const {
    const int height = v.target->framebufferHeight;
    if (v.skyFrom >= height) {
      return;
    }
    // Only the rows it can show in: where the field and the stands cover the screen the sky's
    // pixels are still each tested against the depth, which costs a rasteriser in software much
    // of what drawing them does.
    const PixelRect* clip = v.target->clip;
    if (v.skyFrom > 0) {
      PixelRect rows{0, v.skyFrom, v.target->framebufferWidth, height};
      if (clip != nullptr) {
        rows = {std::max(rows.x0, clip->x0), std::max(rows.y0, clip->y0), std::min(rows.x1, clip->x1),
                std::min(rows.y1, clip->y1)};
        if (rows.empty()) {
          return;
        }
      }
      glEnable(GL_SCISSOR_TEST);
      glScissor(rows.x0, rows.y0, rows.x1 - rows.x0, rows.y1 - rows.y0);
    }
    DrawSkyTriangle(v);
    if (v.skyFrom > 0) {
      // The scissor as the region being drawn had it.
      if (clip != nullptr) {
        glScissor(clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
  }

  void DrawSkyTriangle(const View& v) const {
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(sky);
    glUniform3f(k.forward, v.forward.x, v.forward.y, v.forward.z);
    glUniform3f(k.right, v.right.x, v.right.y, v.right.z);
    glUniform3f(k.up, v.up.x, v.up.y, v.up.z);
    glUniform3f(k.toSun, v.toSun.x, v.toSun.y, v.toSun.z);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void DrawStands(const View& v) const {
    const StageFrame& f = *v.frame;
    if (f.fieldRadius <= 0) {
      return;
    }
    const Mat4 model = StandsPlacement(f);
    glUseProgram(stands);
    glUniformMatrix4fv(st.viewProj, 1, GL_FALSE, v.viewProj.m.data());
    glUniformMatrix4fv(st.model, 1, GL_FALSE, model.m.data());
    glUniform3f(st.toSun, v.toSun.x, v.toSun.y, v.toSun.z);
    glUniform1i(st.crowd, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, crowd);
    glBindVertexArray(standsMesh.vao);
    glDrawElements(GL_TRIANGLES, standsMesh.count, GL_UNSIGNED_SHORT, nullptr);
  }

  void UseSolid(const View& v) const {
    const StageView& cam = v.frame->camera;
    glUseProgram(solid);
    glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, v.viewProj.m.data());
    glUniform3f(s.toSun, v.toSun.x, v.toSun.y, v.toSun.z);
    glUniform3f(s.eye, cam.eye.x, cam.eye.y, cam.eye.z);
    glUniform3f(s.haze, kHaze.x, kHaze.y, kHaze.z);
    glUniform1i(s.tex, 0);
    glActiveTexture(GL_TEXTURE0);
  }

  // The mesh an item is drawn with: the fine cylinder for the field's wide discs, fewer slices and
  // stacks for a figure's round parts the fewer pixels they span.
  const Mesh& MeshOf(const StageItem& item, const View& v) const {
    if (Wide(item)) {
      return fineCylinder;
    }
    const auto shape = static_cast<std::size_t>(item.shape);
    if (!item.ground && item.shape != PrimitiveShape::Box) {
      // Across the shape's round section (a cylinder's and a capsule's long axis is y).
      float size =
          std::max(item.model.Direction({1, 0, 0}).Length(), item.model.Direction({0, 0, 1}).Length());
      if (item.shape == PrimitiveShape::Sphere) {
        size = std::max(size, item.model.Direction({0, 1, 0}).Length());
      }
      const float distance = Vec3::Distance(item.centre, v.frame->camera.eye);
      if (distance > 0) {
        const RoundDetail d = DetailFor(size * v.pixelsPerUnit / (2 * distance));
        if (d.slices < kStageSlices) {
          return detailed[shape][static_cast<std::size_t>((d.slices - kFewestSlices) / 2)];
        }
      }
    }
    return shapes[shape];
  }

  void DrawItem(const StageItem& item, const View& v) const { DrawItem(item, MeshOf(item, v), v, false); }

  // The item's mesh, all of it or (`skipTop`) all but its upward face.
  void DrawItem(const StageItem& item, const Mesh& mesh, const View& v, bool skipTop) const {
    glBindTexture(GL_TEXTURE_2D, TextureOf(item, *v.target));
    const std::array<float, 9> normal = NormalMatrix(item.model);
    glUniformMatrix4fv(s.model, 1, GL_FALSE, item.model.m.data());
    glUniformMatrix3fv(s.normalMat, 1, GL_FALSE, normal.data());
    glUniform1f(s.cap, item.capOffset);
    glUniform4f(s.color, item.color.r, item.color.g, item.color.b, item.color.a);
    glBindVertexArray(mesh.vao);
    if (!skipTop) {
      glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
      return;
    }
    const GLsizei after = mesh.topFirst + mesh.topCount;
    if (mesh.topFirst > 0) {
      glDrawElements(GL_TRIANGLES, mesh.topFirst, GL_UNSIGNED_SHORT, nullptr);
    }
    if (after < mesh.count) {
      glDrawElements(
          GL_TRIANGLES, mesh.count - after, GL_UNSIGNED_SHORT,
          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(after) * sizeof(std::uint16_t)));
    }
  }

  // The field's flat pieces, each pulled a little nearer than the one before in scene order. They
  // are drawn last first, each kept only where it lies strictly nearer than what is drawn, so a
  // pixel is shaded once and shows what drawing them in order over one another would show (the
  // last piece of those nearest).
  void DrawGround(const View& v) const {
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    const auto& items = v.frame->items;
    const auto layers = static_cast<float>(
        std::count_if(items.begin(), items.end(), [](const StageItem& i) { return i.ground; }));
    // Each piece keeps its own offset whichever pass draws it, so the nearest still wins each
    // pixel when the upward faces (most of the field's pixels, with the cheaper shader) go after
    // the rest; where a face and a side tie at their shared rim the side, drawn first, keeps it,
    // as when each piece was drawn whole.
    UseSolid(v);
    float layer = layers;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      if (!item->ground) {
        continue;
      }
      layer -= 1;
      const Mesh& mesh = MeshOf(*item, v);
      glPolygonOffset(-0.5f * layer, -2.0f * layer);
      DrawItem(*item, mesh, v, FlatTopped(*item, mesh));
    }
    const StageView& cam = v.frame->camera;
    glUseProgram(flat);
    glUniformMatrix4fv(fl.viewProj, 1, GL_FALSE, v.viewProj.m.data());
    glUniform3f(fl.eye, cam.eye.x, cam.eye.y, cam.eye.z);
    glUniform3f(fl.haze, kHaze.x, kHaze.y, kHaze.z);
    glUniform1f(fl.cap, 0);
    layer = layers;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      if (!item->ground) {
        continue;
      }
      layer -= 1;
      const Mesh& mesh = MeshOf(*item, v);
      if (FlatTopped(*item, mesh)) {
        glPolygonOffset(-0.5f * layer, -2.0f * layer);
        const Vec3 lit = LitUpward(item->color, v.toSun);
        glUniformMatrix4fv(fl.model, 1, GL_FALSE, item->model.m.data());
        glUniform3f(fl.lit, lit.x, lit.y, lit.z);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.topCount, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(mesh.topFirst) *
                                                     sizeof(std::uint16_t)));
      }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // What does not move while the camera is still: the sky, the stands and the field. Nearest
  // first, so hidden pixels are not shaded: the field, the stands where they stand in front of it
  // (strictly, as the field was drawn over them), then the sky wherever nothing was drawn.
  void DrawStatic(const View& v) const {
    SolidState();
    DrawGround(v);
    glDepthFunc(GL_LESS);
    DrawStands(v);
    DrawSky(v);
  }

  // The static stage's picture and depths laid over the whole framebuffer, and its stencil cleared
  // (the framebuffer is not cleared before it).
  void DrawCachedStatic() const {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    if (stencil) {
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xFF);
      glStencilFunc(GL_ALWAYS, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    glUseProgram(cache);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, cacheTarget.depthTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cacheTarget.colour());
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }

  // Whether the static stage is to be kept in its texture this frame: it has stayed as it was for
  // long enough, and the texture does not hold it yet.
  bool ToKeep() const { return stillFrames >= kStillFramesBeforeKept && cacheUsable && !cacheHolds; }

  // The static stage into its texture (all of it, whatever the clip of the frame's drawing).
  void KeepStatic(const View& v) {
    const FrameTarget& t = *v.target;
    if (!ToKeep() || !CacheTarget(t.framebufferWidth, t.framebufferHeight)) {
      return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, cacheTarget.framebuffer());
    glViewport(0, 0, t.framebufferWidth, t.framebufferHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawStatic(v);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    Gl::DefaultState();
    cacheHolds = true;
  }

  // The static stage: from its texture while it stays the same, else drawn straight.
  void DrawBackground(const View& v) const {
    if (still() && cacheHolds) {
      DrawCachedStatic();
    } else {
      DrawStatic(v);
    }
  }

  // Adds to `damage` where the moving things (figures, balls, their shadows, the flight path) are
  // now and were in the last frame, wherever they changed; remembers this frame's for the next.
  void NoteMoving(const View& v, Damage& damage) {
    const StageFrame& f = *v.frame;
    const int w = v.target->framebufferWidth, h = v.target->framebufferHeight;
    std::size_t n = 0;
    for (const StageItem& item : f.items) {
      if (item.ground) {
        continue;
      }
      SolidKey key{item.model, item.color, TextureOf(item, *v.target), &MeshOf(item, v), item.capOffset, {}};
      key.rect = ScreenRect(v.viewProj * item.model, UnitCorners(item.capOffset), w, h, kEdgeMargin);
      Note(solids, n++, key, damage);
    }
    Forget(solids, n, damage);
    n = 0;
    for (const ShadowBlob& b : f.shadows) {
      const Vec3 along = b.along * b.length;
      const Vec3 across = Vec3{-b.along.z, 0, b.along.x} * b.width;
      const std::array<Vec3, 4> corners{b.centre + along + across, b.centre + along - across,
                                        b.centre - along + across, b.centre - along - across};
      Note(blobs, n++, BlobKey{b, ScreenRect(v.viewProj, corners, w, h, kEdgeMargin)}, damage);
    }
    Forget(blobs, n, damage);
    const bool samePath = f.flightPath.size() == flightPath.size() &&
                          std::equal(f.flightPath.begin(), f.flightPath.end(), flightPath.begin(),
                                     [](Vec3 a, Vec3 b) { return StaticKey::Same(a, b); });
    if (!samePath) {
      damage.Add(flightRect);
      flightRect = {};
      for (const Vec3& p : f.flightPath) {
        const PixelRect r = ScreenRect(v.viewProj, std::array<Vec3, 1>{p}, w, h, kDotMargin);
        flightRect = flightRect.empty() ? r : flightRect.Union(r);
      }
      damage.Add(flightRect);
      flightPath.assign(f.flightPath.begin(), f.flightPath.end());
    }
  }

  template <class Key>
  static void Note(std::vector<Key>& last, std::size_t n, const Key& key, Damage& damage) {
    if (n < last.size()) {
      if (!(last[n] == key)) {
        damage.Add(last[n].rect);
        damage.Add(key.rect);
      }
      last[n] = key;
    } else {
      damage.Add(key.rect);
      last.push_back(key);
    }
  }
  template <class Key>
  static void Forget(std::vector<Key>& last, std::size_t n, Damage& damage) {
    for (std::size_t k = n; k < last.size(); ++k) {
      damage.Add(last[k].rect);
    }
    last.resize(std::min(n, last.size()));
  }

  // Every shape that is not part of the field, lit by the sun (those inside the clip).
  void DrawSolids(const View& v) const {
    SolidState();
    UseSolid(v);
    const PixelRect* clip = v.target->clip;
    std::size_t n = 0;
    for (const StageItem& item : v.frame->items) {
      if (!item.ground) {
        if (clip == nullptr || n >= solids.size() || solids[n].rect.Overlaps(*clip)) {
          DrawItem(item, v);
        }
        ++n;
      }
    }
  }

  // Shadows: a soft patch per figure and per ball, laid on the field before anything standing on
  // it is drawn (so what stands in front hides it, and the field's own layers cannot), darkening
  // the ground once where patches overlap (the stencil, clear until now, marks what is already
  // shaded).
  void DrawShadows(const View& v) const {
    const StageFrame& f = *v.frame;
    if (f.shadows.empty()) {
      return;
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (stencil) {
      glEnable(GL_STENCIL_TEST);
      // The stencil is clear: the renderer clears it with the depth at the start of the frame.
      glStencilMask(0xFF);
      glStencilFunc(GL_EQUAL, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    }
    glUseProgram(shadow);
    glUniformMatrix4fv(sh.viewProj, 1, GL_FALSE, v.viewProj.m.data());
    glBindVertexArray(shadowVao);
    glDrawArrays(GL_TRIANGLES, 0, shadowVertices);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
  }

  // The frame's shadow patches into their buffer, for every rectangle the frame draws.
  void UploadShadows(const StageFrame& f) {
    shadowScratch.clear();
    for (const ShadowBlob& b : f.shadows) {
      const Vec3 along = b.along * b.length;
      const Vec3 across = Vec3{-b.along.z, 0, b.along.x} * b.width;
      // The corners as a strip of two triangles would give them: (-1,-1) (1,-1) (-1,1), then
      // (1,-1) (-1,1) (1,1).
      for (const int corner : {0, 1, 2, 1, 2, 3}) {
        const float px = static_cast<float>((corner & 1) * 2 - 1), py = static_cast<float>((corner & 2) - 1);
        const Vec3 p = b.centre + along * px + across * py;
        shadowScratch.push_back({p.x, p.y, p.z, px, py, b.alpha});
      }
    }
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
    const std::size_t patches = f.shadows.size();
    if (patches > shadowCapacity) {
      shadowCapacity = std::max(patches, shadowCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(shadowCapacity * kShadowCorners * sizeof(ShadowVertex)), nullptr,
                   GL_DYNAMIC_DRAW);
    }
    if (!shadowScratch.empty()) {
      glBufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(shadowScratch.size() * sizeof(ShadowVertex)),
                      shadowScratch.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    shadowVertices = static_cast<GLsizei>(shadowScratch.size());
  }

  // The struck ball's flight path as dots, about 0.16 m across in the world.
  void DrawFlightPath(const View& v) const {
    if (dotCount == 0) {
      return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(dots);
    glUniformMatrix4fv(d.viewProj, 1, GL_FALSE, v.viewProj.m.data());
    glUniform1f(d.size, 0.16f * v.pixelsPerUnit);
    glUniform3f(d.colour, kFlightPathColour.r, kFlightPathColour.g, kFlightPathColour.b);
    glBindVertexArray(dotVao);
    glDrawArrays(GL_POINTS, 0, dotCount);
  }

  // The flight path's dots into their buffer once a frame, before anything draws: rewriting a
  // buffer a draw of this frame has used makes the driver finish that draw first.
  void UploadFlightPath(const StageFrame& f) {
    const std::size_t count = std::min<std::size_t>(f.flightPath.size(), kMaxFlightDots);
    dotCount = static_cast<GLsizei>(count);
    if (count == 0) {
      return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, dotBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Vec3)), f.flightPath.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }
};

StageRenderer::StageRenderer() = default;
StageRenderer::~StageRenderer() = default;

bool StageRenderer::Init(std::string& error) {
  auto gl = std::make_unique<Gl>();
  gl->solid = LinkProgram(kSolidVs, kSolidFs, error);
  gl->flat = gl->solid != 0 ? LinkProgram(kFlatVs, kFlatFs, error) : 0;
  gl->shadow = gl->flat != 0 ? LinkProgram(kShadowVs, kShadowFs, error) : 0;
  gl->sky = gl->shadow != 0 ? LinkProgram(kSkyVs, kSkyFs, error) : 0;
  gl->stands = gl->sky != 0 ? LinkProgram(kStandsVs, kStandsFs, error) : 0;
  gl->dots = gl->stands != 0 ? LinkProgram(kDotsVs, kDotsFs, error) : 0;
  gl->cache = gl->dots != 0 ? LinkProgram(kCacheVs, kCacheFs, error) : 0;
  if (gl->cache == 0) {
    error = "stage: " + error;
    return false;
  }
  auto& s = gl->s;
  s.viewProj = glGetUniformLocation(gl->solid, "uViewProj");
  s.model = glGetUniformLocation(gl->solid, "uModel");
  s.normalMat = glGetUniformLocation(gl->solid, "uNormalMat");
  s.cap = glGetUniformLocation(gl->solid, "uCap");
  s.color = glGetUniformLocation(gl->solid, "uColor");
  s.tex = glGetUniformLocation(gl->solid, "uTex");
  s.toSun = glGetUniformLocation(gl->solid, "uToSun");
  s.eye = glGetUniformLocation(gl->solid, "uEye");
  s.haze = glGetUniformLocation(gl->solid, "uHaze");
  gl->fl = {glGetUniformLocation(gl->flat, "uViewProj"), glGetUniformLocation(gl->flat, "uModel"),
            glGetUniformLocation(gl->flat, "uCap"),      glGetUniformLocation(gl->flat, "uLit"),
            glGetUniformLocation(gl->flat, "uEye"),      glGetUniformLocation(gl->flat, "uHaze")};
  gl->sh = {glGetUniformLocation(gl->shadow, "uViewProj")};
  gl->k = {glGetUniformLocation(gl->sky, "uForward"), glGetUniformLocation(gl->sky, "uRight"),
           glGetUniformLocation(gl->sky, "uUp"), glGetUniformLocation(gl->sky, "uToSun")};
  gl->st = {glGetUniformLocation(gl->stands, "uViewProj"), glGetUniformLocation(gl->stands, "uModel"),
            glGetUniformLocation(gl->stands, "uToSun"), glGetUniformLocation(gl->stands, "uCrowd")};
  gl->d = {glGetUniformLocation(gl->dots, "uViewProj"), glGetUniformLocation(gl->dots, "uSize"),
           glGetUniformLocation(gl->dots, "uColour")};
  glUseProgram(gl->cache);
  glUniform1i(glGetUniformLocation(gl->cache, "uColour"), 0);
  glUniform1i(glGetUniformLocation(gl->cache, "uDepth"), 1);
  glUseProgram(0);

  const std::array<PrimitiveShape, kShapes> order{PrimitiveShape::Box, PrimitiveShape::Sphere,
                                                  PrimitiveShape::Cylinder, PrimitiveShape::Capsule};
  for (std::size_t i = 0; i < kShapes; ++i) {
    gl->shapes[static_cast<std::size_t>(order[i])] = Upload(MakeStageMesh(order[i]));
    if (order[i] == PrimitiveShape::Box) {
      continue;
    }
    for (std::size_t level = 0; level < kDetailLevels; ++level) {
      const int slices = kFewestSlices + 2 * static_cast<int>(level);
      gl->detailed[static_cast<std::size_t>(order[i])][level] =
          Upload(MakeStageMesh(order[i], slices, StacksFor(slices)));
    }
  }
  gl->fineCylinder = Upload(MakeWideDisc());
  const StageMesh stands = MakeStandsMesh();
  gl->standsMesh = Upload(stands);
  gl->standsEdges = EdgesOf(stands);

  glGenTextures(1, &gl->white);
  glBindTexture(GL_TEXTURE_2D, gl->white);
  const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  SetTextureSampling(false);
  // The crowd's mip levels are made here on the CPU: the picture is small, and asking GL to make
  // them costs far more at start on a software rasteriser.
  glGenTextures(1, &gl->crowd);
  glBindTexture(GL_TEXTURE_2D, gl->crowd);
  constexpr int kCrowdSize = 64;
  std::vector<std::uint8_t> level = CrowdPixels(kCrowdSize, kCrowdSize);
  for (int mip = 0, size = kCrowdSize; size >= 1; ++mip, size /= 2) {
    glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    if (size > 1) {
      level = HalveRgba(level, size, size);
    }
  }
  SetTextureSampling(true);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenVertexArrays(1, &gl->emptyVao);
  glGenVertexArrays(1, &gl->dotVao);
  glBindVertexArray(gl->dotVao);
  glGenBuffers(1, &gl->dotBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gl->dotBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxFlightDots * sizeof(Vec3)), nullptr,
               GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glGenVertexArrays(1, &gl->shadowVao);
  glBindVertexArray(gl->shadowVao);
  glGenBuffers(1, &gl->shadowBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gl->shadowBuffer);
  constexpr auto shadowStride = static_cast<GLsizei>(sizeof(ShadowVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, shadowStride,
                        reinterpret_cast<const void*>(offsetof(ShadowVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, shadowStride,
                        reinterpret_cast<const void*>(offsetof(ShadowVertex, atX)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, shadowStride,
                        reinterpret_cast<const void*>(offsetof(ShadowVertex, alpha)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  gl_ = std::move(gl);
  return true;
}

void StageRenderer::Prepare(const Engine& engine, const FrameTarget& target, Damage& damage) {
  prepared_ = false;
  if (!gl_ || target.framebufferWidth <= 0 || target.framebufferHeight <= 0) {
    return;
  }
  Gl& g = *gl_;
  const float aspect =
      static_cast<float>(target.framebufferWidth) / static_cast<float>(target.framebufferHeight);
  CollectStage(engine, aspect, frame_);
  const bool hasStage = !frame_.items.empty();
  if (hasStage != g.hadStage) {
    damage.AddAll();
    g.hadStage = hasStage;
  }
  if (!hasStage) {
    return;  // no stage in this scene: the UI's own background shows
  }
  const StageView& cam = frame_.camera;
  Gl::View& v = g.view;
  v.frame = &frame_;
  v.target = &target;
  v.viewProj = cam.projection * cam.view;
  v.toSun = cam.light * -1.0f;
  const float tanY = std::tan(cam.fieldOfView * 3.14159265f / 360.0f);
  v.forward = cam.rotation * Vec3{0, 0, 1};
  v.right = cam.rotation * Vec3{tanY * aspect, 0, 0};
  v.up = cam.rotation * Vec3{0, tanY, 0};
  v.pixelsPerUnit = static_cast<float>(target.framebufferHeight) / (2 * tanY);
  v.skyFrom = LowestSkyRow(frame_, v.viewProj, target.framebufferHeight, g.standsEdges);

  g.stillFrames = g.StaticStill(v) ? std::min(g.stillFrames + 1, kStillFramesBeforeKept) : 0;
  if (!g.still()) {
    g.cacheHolds = false;
    damage.AddAll();
  }
  // Until the stage is kept, it is drawn straight where the frame changed, over the picture of it
  // the frame before drew straight: in one rectangle, as all of its draws go again in each.
  if (g.still() && !g.cacheHolds) {
    damage.LimitRegions(1);
  }
  g.NoteMoving(v, damage);
  g.UploadShadows(frame_);
  g.UploadFlightPath(frame_);
  if (g.ToKeep()) {
    // The picture from the texture may differ in its last bit from the one drawn straight (the
    // texture's formats are not the window's): all of it is drawn again from the texture.
    damage.AddAll();
  }
  g.KeepStatic(v);
  prepared_ = true;
}

void StageRenderer::Draw(const Engine& /*engine*/, const FrameTarget& target) {
  if (!prepared_) {
    return;
  }
  Gl& g = *gl_;
  g.view.target = &target;
  g.CheckStencil(target);
  glViewport(0, 0, target.framebufferWidth, target.framebufferHeight);
  g.DrawBackground(g.view);
  g.DrawShadows(g.view);
  g.DrawSolids(g.view);
  g.DrawFlightPath(g.view);
  Gl::DefaultState();
}

bool StageRenderer::OverwritesAll() const {
  return prepared_ && gl_->still() && gl_->cacheHolds;
}

void StageRenderer::WarmUp(const FrameTarget& target) {
  if (!gl_ || target.framebufferWidth <= 0 || target.framebufferHeight <= 0) {
    return;
  }
  Gl& g = *gl_;
  // A stand-in stage with one of each kind of thing the passes draw.
  StageFrame f;
  f.camera.eye = {0, 2, -10};
  f.camera.view = Mat4::View(f.camera.eye, {});
  f.camera.projection =
      Mat4::Perspective(f.camera.fieldOfView, 16.0f / 9, f.camera.nearClip, f.camera.farClip);
  f.fieldRadius = 60;
  StageItem ground;
  ground.shape = PrimitiveShape::Cylinder;
  ground.model = Mat4::Scale({120, 0.05f, 120});
  ground.ground = true;
  StageItem figure;
  figure.shape = PrimitiveShape::Capsule;
  figure.model = Mat4::Translation({0, 1, 0});
  figure.castsShadow = true;
  f.items = {ground, figure};
  f.shadows.push_back({{}, {1, 0, 0}, 0.5f, 0.3f, 0.4f});
  f.flightPath.push_back({0, 1, 0});
  Gl::View v;
  v.frame = &f;
  v.target = &target;
  v.viewProj = f.camera.projection * f.camera.view;
  v.toSun = f.camera.light * -1.0f;
  v.forward = {0, 0, 1};
  v.right = {1, 0, 0};
  v.up = {0, 1, 0};
  v.pixelsPerUnit = 100;

  g.CheckStencil(target);
  glViewport(0, 0, target.framebufferWidth, target.framebufferHeight);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  g.DrawStatic(v);
  if (g.cacheUsable && g.CacheTarget(target.framebufferWidth, target.framebufferHeight)) {
    glBindFramebuffer(GL_FRAMEBUFFER, g.cacheTarget.framebuffer());
    g.DrawStatic(v);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    g.DrawCachedStatic();
  }
  g.UploadShadows(f);
  g.UploadFlightPath(f);
  g.DrawShadows(v);
  g.DrawSolids(v);
  g.DrawFlightPath(v);
  glDisable(GL_SCISSOR_TEST);
  Gl::DefaultState();
  // The next real frame starts afresh.
  g.cacheHolds = false;
  g.lastKey = {};
  g.lastGround.clear();
  g.stillFrames = 0;
}

}  // namespace crease::render

#else  // built without the window backend

namespace crease::render {

struct StageRenderer::Gl {};
StageRenderer::StageRenderer() = default;
StageRenderer::~StageRenderer() = default;
bool StageRenderer::Init(std::string& error) {
  error = "stage: this build has no window backend";
  return false;
}
void StageRenderer::Prepare(const Engine&, const FrameTarget&, Damage&) {}
void StageRenderer::Draw(const Engine&, const FrameTarget&) {}
void StageRenderer::WarmUp(const FrameTarget&) {}
bool StageRenderer::OverwritesAll() const {
  return false;
}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
