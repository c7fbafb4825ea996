#if CREASE_HAS_WINDOW

#include "render/GlUiRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace crease::render {

namespace {

// Maps canvas units to clip space without flipping y, so the origin is the bottom left corner: x =
// 0 gives -1, half of uCanvas.x gives 0 and the full width gives 1. The attribute locations must
// match the indices that Init enables.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aKind;
layout(location = 5) in vec4 aColor;
uniform vec2 uCanvas;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
flat out float vKind;
out vec4 vColor;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vShape = aShape;
  vKind = aKind;
  vColor = aColor;
  gl_Position = vec4(aPos / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kinds as in ShapeKind. Colours leave premultiplied; sprites are stored premultiplied.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uSprite;
uniform sampler2D uAtlas;
uniform float uAtlasStretch;  // the atlas's full height over the rows its texture has now
uniform float uDistanceScale;
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
flat in float vKind;
in vec4 vColor;
out vec4 fragColor;

// Signed distance to a rounded rectangle centred at the origin: negative inside.
float RoundedBox(vec2 p, vec2 halfSize, float r) {
  r = clamp(r, 0.0, min(halfSize.x, halfSize.y));
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  int kind = int(vKind + 0.5);
  float alpha = vColor.a;
  if (kind == 2) {
    // Distance from the glyph's edge in base pixels, positive inside; param widens the glyph.
    float d = (texture(uAtlas, vec2(vUv.x, vUv.y * uAtlasStretch)).r * 255.0 - 128.0) / uDistanceScale;
    float aa = max(fwidth(d) * 0.5, 0.001);
    alpha *= smoothstep(-vShape.w - aa, -vShape.w + aa, d);
  } else {
    float d = RoundedBox(vLocal, vShape.xy, vShape.z);
    if (kind == 4) {
      alpha *= 1.0 - smoothstep(-vShape.w, vShape.w, d);
    } else {
      float aa = max(fwidth(d), 1e-4);
      float cover = clamp(0.5 - d / aa, 0.0, 1.0);
      if (kind == 3) {
        cover *= clamp(0.5 + (d + vShape.w) / aa, 0.0, 1.0);
      } else if (vShape.w < 0.9999) {
        // A radial fill grows clockwise from the bottom.
        float angle = atan(-vLocal.x, -vLocal.y);
        if (angle < 0.0) angle += 6.28318531;
        if (angle > vShape.w * 6.28318531) discard;
      }
      alpha *= cover;
      if (kind == 1) {
        vec4 s = texture(uSprite, vUv);
        fragColor = vec4(s.rgb * vColor.rgb * alpha, s.a * alpha);
        return;
      }
    }
  }
  fragColor = vec4(vColor.rgb * alpha, alpha);
}
)";

// The layer copied texel for texel over the rectangle uRect (framebuffer pixels, x0 y0 x1 y1) of
// the canvas viewport at uOrigin, uSize, premultiplied.
constexpr const char* kCompositeVertexShader = R"(#version 300 es
uniform vec4 uRect;
uniform vec2 uOrigin;
uniform vec2 uSize;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID & 2) >> 1));
  vec2 p = mix(uRect.xy, uRect.zw, corner);
  gl_Position = vec4((p - uOrigin) / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kCompositeFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uLayer;
uniform vec2 uOrigin;
out vec4 fragColor;
void main() {
  fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy - uOrigin), 0);
}
)";

// The atlas texture starts with this many of the atlas's rows (a screen's text needs a few hundred)
// and doubles when a glyph lands below them.
constexpr GLsizei kFirstAtlasRows = 256;
static_assert(FontSet::kAtlasHeight % kFirstAtlasRows == 0 &&
              ((FontSet::kAtlasHeight / kFirstAtlasRows) & (FontSet::kAtlasHeight / kFirstAtlasRows - 1)) ==
                  0);

// A layer is worth keeping when it saves drawing at least this many quads.
constexpr std::size_t kLeastLayerQuads = 4;

}  // namespace

GlUiRenderer::~GlUiRenderer() {
  if (compositeProgram_ != 0) {
    glDeleteProgram(compositeProgram_);
    glDeleteVertexArrays(1, &emptyVao_);
  }
  if (layerFbo_ != 0) {
    glDeleteFramebuffers(1, &layerFbo_);
    glDeleteTextures(1, &layerTexture_);
  }
  if (program_ != 0) {
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteTextures(1, &atlas_);
    glDeleteTextures(1, &white_);
  }
}

bool GlUiRenderer::Init(std::string& error) {
  program_ = LinkProgram(kVertexShader, kFragmentShader, error);
  if (program_ == 0) {
    return false;
  }
  glUseProgram(program_);
  canvasUniform_ = glGetUniformLocation(program_, "uCanvas");
  glUniform2f(canvasUniform_, canvas_.x, canvas_.y);
  glUniform1i(glGetUniformLocation(program_, "uSprite"), 0);
  glUniform1i(glGetUniformLocation(program_, "uAtlas"), 1);
  glUniform1f(glGetUniformLocation(program_, "uDistanceScale"), FontSet::kDistanceScale);
  atlasStretchUniform_ = glGetUniformLocation(program_, "uAtlasStretch");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, lx)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, halfWidth)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, kind)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  MakeAtlas(kFirstAtlasRows);

  compositeProgram_ = LinkProgram(kCompositeVertexShader, kCompositeFragmentShader, error);
  if (compositeProgram_ == 0) {
    return false;
  }
  glUseProgram(compositeProgram_);
  glUniform1i(glGetUniformLocation(compositeProgram_, "uLayer"), 2);
  compositeOrigin_ = glGetUniformLocation(compositeProgram_, "uOrigin");
  compositeSize_ = glGetUniformLocation(compositeProgram_, "uSize");
  compositeRect_ = glGetUniformLocation(compositeProgram_, "uRect");
  glGenVertexArrays(1, &emptyVao_);

  // Bound on unit 0 when a batch has no sprite, so the sampler always reads a complete texture.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetTextureSampling(false);
  return true;
}

// The atlas texture with `rows` of the atlas's rows (a power of two): glyphs keep their places and
// coordinates, and the shader stretches them onto the rows there are.
void GlUiRenderer::MakeAtlas(GLsizei rows) {
  GLuint atlas = 0;
  glGenTextures(1, &atlas);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontSet::kAtlasWidth, rows, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // No mipmaps: the distance field keeps its edge sharp at every size it is drawn.
  SetTextureSampling(false);
  if (atlas_ != 0) {
    // The glyphs so far, copied across on the GL's side (no copy of them is kept here).
    GLuint copy = 0;
    glGenFramebuffers(1, &copy);
    glBindFramebuffer(GL_FRAMEBUFFER, copy);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas_, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, FontSet::kAtlasWidth, atlasRows_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &copy);
    glDeleteTextures(1, &atlas_);
  }
  atlas_ = atlas;
  atlasRows_ = rows;
  glUseProgram(program_);
  glUniform1f(atlasStretchUniform_, static_cast<float>(FontSet::kAtlasHeight) / static_cast<float>(rows));
}

void GlUiRenderer::UploadAtlas(FontSet& fonts, GLuint framebuffer) {
  if (!fonts.hasPendingUploads()) {
    return;
  }
  int needed = 0;
  for (const GlyphBitmap* b = fonts.pendingBegin(); b != fonts.pendingEnd(); ++b) {
    needed = std::max(needed, b->y + b->height);
  }
  if (needed > atlasRows_) {
    GLsizei rows = atlasRows_;
    while (rows < needed && rows < FontSet::kAtlasHeight) {
      rows *= 2;
    }
    MakeAtlas(std::min<GLsizei>(rows, FontSet::kAtlasHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (const GlyphBitmap* b = fonts.pendingBegin(); b != fonts.pendingEnd(); ++b) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, b->x, b->y, b->width, b->height, GL_RED, GL_UNSIGNED_BYTE,
                    b->pixels.data());
  }
  fonts.MarkUploaded();
}

// The buffers live as long as the renderer and only grow; a frame refills them in place.
void GlUiRenderer::Fill(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity) {
  // Growing by half keeps slowly rising sizes from reallocating every frame: with a capacity of
  // 1000, a request for 1100 allocates 1500, while one for 4000 allocates exactly 4000.
  // glBufferData drops the old contents, which is harmless because the whole used range is written
  // next. The buffer must already be bound to the target.
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 3 / 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

bool GlUiRenderer::EnsureLayer(GLsizei width, GLsizei height) {
  if (layerFbo_ != 0 && width == layerWidth_ && height == layerHeight_) {
    return true;
  }
  layerQuads_ = 0;
  if (layerFbo_ == 0) {
    glGenFramebuffers(1, &layerFbo_);
    glGenTextures(1, &layerTexture_);
  }
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, layerTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetTextureSampling(false);
  glActiveTexture(GL_TEXTURE0);
  glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  layerWidth_ = complete ? width : 0;
  layerHeight_ = complete ? height : 0;
  return complete;
}

std::size_t GlUiRenderer::SharedPrefix(const UiDrawList& list, const std::vector<UiVertex>& vertices,
                                       const std::vector<const Sprite*>& sprites, std::size_t limit) const {
  const std::size_t n = std::min({list.quadCount(), vertices.size() / 4, limit});
  std::size_t q = 0;
  while (q < n && sprites_[q] == sprites[q] &&
         std::memcmp(&list.vertices[q * 4], &vertices[q * 4], 4 * sizeof(UiVertex)) == 0) {
    ++q;
  }
  return q;
}

void GlUiRenderer::DrawQuads(const UiDrawList& list, TextureCache& textures, std::size_t from,
                             std::size_t to) {
  const auto first = static_cast<std::uint32_t>(from * 6), last = static_cast<std::uint32_t>(to * 6);
  for (const UiBatch& batch : list.batches) {
    const std::uint32_t begin = std::max(batch.firstIndex, first);
    const std::uint32_t end = std::min(batch.firstIndex + batch.indexCount, last);
    if (begin >= end) {
      continue;
    }
    const GLuint sprite = batch.sprite != nullptr ? textures.Get(*batch.sprite) : 0;
    glBindTexture(GL_TEXTURE_2D, sprite != 0 ? sprite : white_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - begin), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(begin) * sizeof(std::uint32_t)));
  }
}

template <class Pixels>
void GlUiRenderer::AddQuads(const UiVertex* vertices, std::size_t from, std::size_t to,
                            const GLint viewport[4], Pixels& pixels) const {
  const float sx = static_cast<float>(viewport[2]) / canvas_.x;
  const float sy = static_cast<float>(viewport[3]) / canvas_.y;
  for (std::size_t q = from; q < to; ++q) {
    const UiVertex* v = vertices + q * 4;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int k = 1; k < 4; ++k) {
      x0 = std::min(x0, v[k].x);
      x1 = std::max(x1, v[k].x);
      y0 = std::min(y0, v[k].y);
      y1 = std::max(y1, v[k].y);
    }
    pixels.Add(CoveringRect(
        static_cast<float>(viewport[0]) + x0 * sx, static_cast<float>(viewport[1]) + y0 * sy,
        static_cast<float>(viewport[0]) + x1 * sx, static_cast<float>(viewport[1]) + y1 * sy, 1));
  }
}

void GlUiRenderer::Prepare(const UiDrawList& list, FontSet& fonts, TextureCache& textures,
                           const GLint viewport[4], GLuint framebuffer, Damage& damage) {
  // New glyphs and sprites uploaded again change what the same quads show.
  if (fonts.hasPendingUploads() || textures.uploads() != lastUploads_ ||
      !std::equal(lastViewport_.begin(), lastViewport_.end(), viewport)) {
    damage.AddAll();
  }
  UploadAtlas(fonts, framebuffer);
  lastUploads_ = textures.uploads();
  std::copy_n(viewport, 4, lastViewport_.begin());
  quadsFromLayer_ = 0;
  const std::size_t quads = list.quadCount();
  // Each quad's sprite, from its batch: a quad is the same only with the same picture on it.
  sprites_.assign(quads, nullptr);
  for (const UiBatch& batch : list.batches) {
    for (std::uint32_t q = batch.firstIndex / 6; q < (batch.firstIndex + batch.indexCount) / 6 && q < quads;
         ++q) {
      sprites_[q] = batch.sprite;
    }
  }
  // A sprite uploaded again (replaced in place) may have changed what the layer shows; a canvas
  // of another shape places every quad anew.
  if (textures.uploads() != layerUploads_) {
    layerQuads_ = 0;
  }
  if (!(list.canvas == canvas_)) {
    canvas_ = list.canvas;
    layerQuads_ = 0;
    lastVertices_.clear();
    damage.AddAll();
    glUseProgram(program_);
    glUniform2f(canvasUniform_, canvas_.x, canvas_.y);
  }
  std::size_t fromLayer = 0;
  if (layerQuads_ > 0 && SharedPrefix(list, layerVertices_, layerSprites_, layerQuads_) == layerQuads_) {
    fromLayer = layerQuads_;
  }
  // Quads that stayed the same since the last frame are likely to stay: take them into the layer
  // when that saves enough drawing.
  const std::size_t steady = SharedPrefix(list, lastVertices_, lastSprites_, quads);
  const bool redraw = steady >= kLeastLayerQuads && steady > fromLayer + kLeastLayerQuads;

  // What changed: the quads between the ones kept at the start and the ones kept at the end, as
  // they were and as they are.
  const std::size_t lastQuads = lastVertices_.size() / 4;
  std::size_t kept = 0;
  while (kept < quads - steady && kept < lastQuads - steady) {
    const std::size_t now = quads - 1 - kept, before = lastQuads - 1 - kept;
    if (sprites_[now] != lastSprites_[before] ||
        std::memcmp(&list.vertices[now * 4], &lastVertices_[before * 4], 4 * sizeof(UiVertex)) != 0) {
      break;
    }
    ++kept;
  }
  AddQuads(lastVertices_.data(), steady, lastQuads - kept, viewport, damage);
  AddQuads(list.vertices.data(), steady, quads - kept, viewport, damage);
  // A quad drawn from the layer rounds a little differently from one drawn straight: where quads
  // go into the layer or leave it, their pixels are drawn again, so every pixel is as a frame
  // drawn in full would have it.
  const std::size_t layerAfter = redraw ? steady : fromLayer;
  const std::size_t low = std::min(layerAfter, fromLayer_), high = std::max(layerAfter, fromLayer_);
  AddQuads(lastVertices_.data(), std::min(low, lastQuads), std::min(high, lastQuads), viewport, damage);
  AddQuads(list.vertices.data(), std::min(low, quads), std::min(high, quads), viewport, damage);
  lastVertices_.assign(list.vertices.begin(), list.vertices.end());
  lastSprites_.assign(sprites_.begin(), sprites_.end());
  fromLayer_ = 0;
  if (quads == 0) {
    return;
  }

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  Fill(GL_ARRAY_BUFFER, list.vertices.data(), list.vertices.size() * sizeof(UiVertex), vboCapacity_);
  Fill(GL_ELEMENT_ARRAY_BUFFER, list.indices.data(), list.indices.size() * sizeof(std::uint32_t),
       iboCapacity_);
  if (redraw && EnsureLayer(viewport[2], viewport[3])) {
    glUseProgram(program_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glViewport(0, 0, viewport[2], viewport[3]);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawQuads(list, textures, 0, steady);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    layerQuads_ = steady;
    layerUploads_ = textures.uploads();
    // The layer's pixels that its quads touch, in the framebuffer.
    layerCover_.Begin(viewport[0] + viewport[2], viewport[1] + viewport[3]);
    AddQuads(list.vertices.data(), 0, steady, viewport, layerCover_);
    layerCover_.Finish();
    layerVertices_.assign(list.vertices.begin(),
                          list.vertices.begin() + static_cast<std::ptrdiff_t>(steady * 4));
    layerSprites_.assign(sprites_.begin(), sprites_.begin() + static_cast<std::ptrdiff_t>(steady));
    fromLayer = steady;
  }
  glBindVertexArray(0);
  fromLayer_ = fromLayer;
  quadsFromLayer_ = fromLayer;
}

void GlUiRenderer::DrawRegion(const UiDrawList& list, TextureCache& textures, const GLint viewport[4],
                              const PixelRect* clip) {
  const std::size_t quads = list.quadCount();
  if (quads == 0) {
    return;
  }
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (fromLayer_ > 0) {
    // Only where the layer has something: elsewhere it is clear, and over adds nothing.
    glUseProgram(compositeProgram_);
    glUniform2f(compositeOrigin_, static_cast<float>(viewport[0]), static_cast<float>(viewport[1]));
    glUniform2f(compositeSize_, static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    glBindVertexArray(emptyVao_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glActiveTexture(GL_TEXTURE0);
    auto composite = [this](const PixelRect& r) {
      glUniform4f(compositeRect_, static_cast<float>(r.x0), static_cast<float>(r.y0),
                  static_cast<float>(r.x1), static_cast<float>(r.y1));
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    };
    for (const PixelRect& r : layerCover_.rects()) {
      if (clip == nullptr || r.Overlaps(*clip)) {
        composite(r);
      }
    }
  }
  if (fromLayer_ < quads) {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glActiveTexture(GL_TEXTURE0);
    DrawQuads(list, textures, fromLayer_, quads);
  }
  glBindVertexArray(0);
}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
