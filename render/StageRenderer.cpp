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
constexpr float kShadowAlpha = 0.42f;
constexpr float kShadowFadeHeight = 14;  // metres: higher shapes throw fainter shadows
constexpr float kShadowLift = 0.003f;    // above the field's top, under everything standing on it
constexpr float kWideDisc = 3;           // metres across: drawn with the fine cylinder

const char* kSolidVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aU;
layout(location = 3) in float aEnd;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform float uCap;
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

const char* kShadowVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in float aEnd;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform float uCap;
void main() {
  gl_Position = uViewProj * (uModel * vec4(aPos + vec3(0.0, aEnd * uCap, 0.0), 1.0));
}
)";

const char* kShadowFs = R"(#version 300 es
precision mediump float;
uniform float uAlpha;
out vec4 fragColor;
void main() {
  fragColor = vec4(0.02, 0.05, 0.02, uAlpha);
}
)";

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
  return out;
}

void Release(Mesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = {};
}

// The GL state the pass changes, to be put back as it was found.
class SavedState {
 public:
  SavedState() {
    blend_ = glIsEnabled(GL_BLEND);
    depth_ = glIsEnabled(GL_DEPTH_TEST);
    cull_ = glIsEnabled(GL_CULL_FACE);
    stencil_ = glIsEnabled(GL_STENCIL_TEST);
    offset_ = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb_);
    glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb_);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha_);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha_);
    glGetIntegerv(GL_FRONT_FACE, &frontFace_);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
  }
  ~SavedState() {
    Set(GL_BLEND, blend_);
    Set(GL_DEPTH_TEST, depth_);
    Set(GL_CULL_FACE, cull_);
    Set(GL_STENCIL_TEST, stencil_);
    Set(GL_POLYGON_OFFSET_FILL, offset_);
    glDepthMask(depthMask_);
    glDepthFunc(static_cast<GLenum>(depthFunc_));
    glBlendFuncSeparate(static_cast<GLenum>(srcRgb_), static_cast<GLenum>(dstRgb_),
                        static_cast<GLenum>(srcAlpha_), static_cast<GLenum>(dstAlpha_));
    glFrontFace(static_cast<GLenum>(frontFace_));
    glUseProgram(static_cast<GLuint>(program_));
    glBindVertexArray(static_cast<GLuint>(vao_));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
    glActiveTexture(static_cast<GLenum>(activeTexture_));
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
  GLboolean blend_, depth_, cull_, stencil_, offset_, depthMask_ = GL_TRUE;
  GLint depthFunc_ = GL_LESS, srcRgb_ = GL_ONE, dstRgb_ = GL_ZERO, srcAlpha_ = GL_ONE, dstAlpha_ = GL_ZERO;
  GLint frontFace_ = GL_CCW, program_ = 0, vao_ = 0, buffer_ = 0, activeTexture_ = GL_TEXTURE0, texture_ = 0;
};

}  // namespace

struct StageRenderer::Gl {
  GLuint solid = 0, shadow = 0, sky = 0, stands = 0, dots = 0;
  std::array<Mesh, kShapes> shapes{};
  Mesh fineCylinder;  // the field's wide discs, whose edges would show a coarse one's corners
  Mesh standsMesh;
  GLuint white = 0, crowd = 0;
  GLuint dotBuffer = 0, dotVao = 0, emptyVao = 0;
  GLint stencilBits = 0;

  struct {
    GLint viewProj, model, normalMat, cap, color, tex, toSun, eye, haze;
  } s{};
  struct {
    GLint viewProj, model, cap, alpha;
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

  ~Gl() {
    for (Mesh& m : shapes) {
      Release(m);
    }
    Release(fineCylinder);
    Release(standsMesh);
    for (GLuint p : {solid, shadow, sky, stands, dots}) {
      glDeleteProgram(p);
    }
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &crowd);
    glDeleteBuffers(1, &dotBuffer);
    glDeleteVertexArrays(1, &dotVao);
    glDeleteVertexArrays(1, &emptyVao);
  }
};

StageRenderer::StageRenderer() = default;
StageRenderer::~StageRenderer() = default;

bool StageRenderer::Init(std::string& error) {
  auto gl = std::make_unique<Gl>();
  gl->solid = LinkProgram(kSolidVs, kSolidFs, error);
  gl->shadow = gl->solid != 0 ? LinkProgram(kShadowVs, kShadowFs, error) : 0;
  gl->sky = gl->shadow != 0 ? LinkProgram(kSkyVs, kSkyFs, error) : 0;
  gl->stands = gl->sky != 0 ? LinkProgram(kStandsVs, kStandsFs, error) : 0;
  gl->dots = gl->stands != 0 ? LinkProgram(kDotsVs, kDotsFs, error) : 0;
  if (gl->dots == 0) {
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
  gl->sh = {glGetUniformLocation(gl->shadow, "uViewProj"), glGetUniformLocation(gl->shadow, "uModel"),
            glGetUniformLocation(gl->shadow, "uCap"), glGetUniformLocation(gl->shadow, "uAlpha")};
  gl->k = {glGetUniformLocation(gl->sky, "uForward"), glGetUniformLocation(gl->sky, "uRight"),
           glGetUniformLocation(gl->sky, "uUp"), glGetUniformLocation(gl->sky, "uToSun")};
  gl->st = {glGetUniformLocation(gl->stands, "uViewProj"), glGetUniformLocation(gl->stands, "uModel"),
            glGetUniformLocation(gl->stands, "uToSun"), glGetUniformLocation(gl->stands, "uCrowd")};
  gl->d = {glGetUniformLocation(gl->dots, "uViewProj"), glGetUniformLocation(gl->dots, "uSize"),
           glGetUniformLocation(gl->dots, "uColour")};

  const std::array<PrimitiveShape, kShapes> order{PrimitiveShape::Box, PrimitiveShape::Sphere,
                                                  PrimitiveShape::Cylinder, PrimitiveShape::Capsule};
  for (std::size_t i = 0; i < kShapes; ++i) {
    gl->shapes[static_cast<std::size_t>(order[i])] = Upload(MakeStageMesh(order[i]));
  }
  gl->fineCylinder = Upload(MakeStageMesh(PrimitiveShape::Cylinder, kFineSlices));
  gl->standsMesh = Upload(MakeStandsMesh());

  glGenTextures(1, &gl->white);
  glBindTexture(GL_TEXTURE_2D, gl->white);
  const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  SetTextureSampling(false);
  glGenTextures(1, &gl->crowd);
  glBindTexture(GL_TEXTURE_2D, gl->crowd);
  constexpr int kCrowdWidth = 64, kCrowdHeight = 64;
  const std::vector<std::uint8_t> crowd = CrowdPixels(kCrowdWidth, kCrowdHeight);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kCrowdWidth, kCrowdHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               crowd.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  SetTextureSampling(true);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenVertexArrays(1, &gl->emptyVao);
  glGenVertexArrays(1, &gl->dotVao);
  glBindVertexArray(gl->dotVao);
  glGenBuffers(1, &gl->dotBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gl->dotBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glGetIntegerv(GL_STENCIL_BITS, &gl->stencilBits);
  gl_ = std::move(gl);
  return true;
}

void StageRenderer::Draw(const Engine& engine, const FrameTarget& target) {
  if (!gl_ || target.framebufferWidth <= 0 || target.framebufferHeight <= 0) {
    return;
  }
  const float aspect =
      static_cast<float>(target.framebufferWidth) / static_cast<float>(target.framebufferHeight);
  CollectStage(engine, aspect, frame_);
  if (frame_.items.empty()) {
    return;  // no stage in this scene: the UI's own background shows
  }
  Gl& g = *gl_;
  const SavedState saved;
  const StageView& cam = frame_.camera;
  const Mat4 viewProj = cam.projection * cam.view;
  const Vec3 toSun = cam.light * -1.0f;
  glViewport(0, 0, target.framebufferWidth, target.framebufferHeight);

  // Sky, behind everything.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  {
    const float tanY = std::tan(cam.fieldOfView * 3.14159265f / 360.0f);
    const Vec3 f = cam.rotation * Vec3{0, 0, 1};
    const Vec3 r = cam.rotation * Vec3{tanY * aspect, 0, 0};
    const Vec3 u = cam.rotation * Vec3{0, tanY, 0};
    glUseProgram(g.sky);
    glUniform3f(g.k.forward, f.x, f.y, f.z);
    glUniform3f(g.k.right, r.x, r.y, r.z);
    glUniform3f(g.k.up, u.x, u.y, u.z);
    glUniform3f(g.k.toSun, toSun.x, toSun.y, toSun.z);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Shapes wind counter-clockwise in a right-handed frame; this world keeps x right with z into
  // the screen, which mirrors that on screen.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  if (frame_.fieldRadius > 0) {
    const float r = frame_.fieldRadius;
    const Mat4 model = Mat4::Translation(frame_.fieldCentre) * Mat4::Scale({r, r, r});
    glUseProgram(g.stands);
    glUniformMatrix4fv(g.st.viewProj, 1, GL_FALSE, viewProj.m.data());
    glUniformMatrix4fv(g.st.model, 1, GL_FALSE, model.m.data());
    glUniform3f(g.st.toSun, toSun.x, toSun.y, toSun.z);
    glUniform1i(g.st.crowd, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.crowd);
    glBindVertexArray(g.standsMesh.vao);
    glDrawElements(GL_TRIANGLES, g.standsMesh.count, GL_UNSIGNED_SHORT, nullptr);
  }

  glUseProgram(g.solid);
  glUniformMatrix4fv(g.s.viewProj, 1, GL_FALSE, viewProj.m.data());
  glUniform3f(g.s.toSun, toSun.x, toSun.y, toSun.z);
  glUniform3f(g.s.eye, cam.eye.x, cam.eye.y, cam.eye.z);
  glUniform3f(g.s.haze, 0.70f, 0.80f, 0.88f);
  glUniform1i(g.s.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  auto drawItem = [&](const StageItem& item) {
    const bool wide =
        item.shape == PrimitiveShape::Cylinder && item.model.Direction({1, 0, 0}).Length() > kWideDisc;
    const Mesh& mesh = wide ? g.fineCylinder : g.shapes[static_cast<std::size_t>(item.shape)];
    GLuint texture = g.white;
    if (item.texture != nullptr && target.textures != nullptr) {
      if (const GLuint t = target.textures->Get(*item.texture); t != 0) {
        texture = t;
      }
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::array<float, 9> normal = NormalMatrix(item.model);
    glUniformMatrix4fv(g.s.model, 1, GL_FALSE, item.model.m.data());
    glUniformMatrix3fv(g.s.normalMat, 1, GL_FALSE, normal.data());
    glUniform1f(g.s.cap, item.capOffset);
    glUniform4f(g.s.color, item.color.r, item.color.g, item.color.b, item.color.a);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
  };

  // The field's flat pieces in scene order, each pulled a little nearer than the one before.
  glEnable(GL_POLYGON_OFFSET_FILL);
  float layer = 0;
  for (const StageItem& item : frame_.items) {
    if (item.ground) {
      glPolygonOffset(-0.5f * layer, -2.0f * layer);
      drawItem(item);
      layer += 1;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  for (const StageItem& item : frame_.items) {
    if (!item.ground) {
      drawItem(item);
    }
  }

  // Shadows: every caster flattened onto the ground along the sunlight, darkening it once where
  // shadows overlap (the stencil marks what is already shaded).
  const Mat4 flatten = Mat4::ShadowOnPlane(cam.light, frame_.groundTop + kShadowLift);
  const Mat4 shadowViewProj = viewProj * flatten;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (g.stencilBits > 0) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  }
  glUseProgram(g.shadow);
  glUniformMatrix4fv(g.sh.viewProj, 1, GL_FALSE, shadowViewProj.m.data());
  for (const StageItem& item : frame_.items) {
    if (!item.castsShadow || item.ground) {
      continue;
    }
    const float height = std::max(item.centre.y - frame_.groundTop, 0.0f);
    const float alpha = kShadowAlpha * std::clamp(1.0f - height / kShadowFadeHeight, 0.3f, 1.0f);
    const Mesh& mesh = g.shapes[static_cast<std::size_t>(item.shape)];
    glUniformMatrix4fv(g.sh.model, 1, GL_FALSE, item.model.m.data());
    glUniform1f(g.sh.cap, item.capOffset);
    glUniform1f(g.sh.alpha, alpha);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
  }
  glDisable(GL_STENCIL_TEST);

  if (!frame_.flightPath.empty()) {
    glUseProgram(g.dots);
    glUniformMatrix4fv(g.d.viewProj, 1, GL_FALSE, viewProj.m.data());
    // About 0.16 m across in the world, at the framebuffer's scale.
    const float pixelsPerUnit =
        static_cast<float>(target.framebufferHeight) / (2 * std::tan(cam.fieldOfView * 3.14159265f / 360.0f));
    glUniform1f(g.d.size, 0.16f * pixelsPerUnit);
    glUniform3f(g.d.colour, kFlightPathColour.r, kFlightPathColour.g, kFlightPathColour.b);
    glBindVertexArray(g.dotVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.dotBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.flightPath.size() * sizeof(Vec3)),
                 frame_.flightPath.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(frame_.flightPath.size()));
  }
  glBindVertexArray(0);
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
void StageRenderer::Draw(const Engine&, const FrameTarget&) {}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
