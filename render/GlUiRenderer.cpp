/*
 * Renders a list of UI triangles through a single program whose fragment shader works out coverage
 * from distances, which smooths edges without multisampling. Init has to succeed before Draw,
 * since it builds the program, the vertex layout and the two textures that frames rely on. Each
 * Draw first sends newly rasterised glyphs to the atlas, then refills the vertex and index
 * buffers, then issues one indexed call per non-empty batch, changing only the sprite texture
 * between calls.
 */
#if CREASE_HAS_WINDOW

#include "render/GlUiRenderer.h"

#include <algorithm>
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
    float d = (texture(uAtlas, vUv).r * 255.0 - 128.0) / uDistanceScale;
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

}  // namespace

// program_ stays 0 until Init links it, so a renderer that never got that far makes no GL call
// here. After a successful Init the context must still be current.
GlUiRenderer::~GlUiRenderer() {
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
  // glUniform writes to the program in use, so this comes first. Uniform values stay with the
  // program, which is why Draw never sets them again; units 0 and 1 are the ones Draw binds the
  // sprite and the atlas to.
  glUseProgram(program_);
  glUniform2f(glGetUniformLocation(program_, "uCanvas"), kCanvasWidth, kCanvasHeight);
  glUniform1i(glGetUniformLocation(program_, "uSprite"), 0);
  glUniform1i(glGetUniformLocation(program_, "uAtlas"), 1);
  glUniform1f(glGetUniformLocation(program_, "uDistanceScale"), FontSet::kDistanceScale);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the index buffer binding, and each glVertexAttribPointer call
  // captures the vertex buffer bound at that moment, so all three binds must precede the attribute
  // setup.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  // With a vertex buffer bound, GL takes the pointer argument as a byte offset into that buffer.
  auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, lx)));
  glEnableVertexAttribArray(3);
  // Reads four floats from halfWidth onwards into aShape, so the shape values must stay adjacent
  // floats in UiVertex.
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, halfWidth)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, kind)));
  glEnableVertexAttribArray(5);
  // Four bytes from r onwards, normalised: 255 reaches the shader as 1.0.
  glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Only reserves one byte per texel, which the shader reads as .r; the glyphs arrive later
  // through UploadAtlas.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontSet::kAtlasWidth, FontSet::kAtlasHeight, 0, GL_RED,
               GL_UNSIGNED_BYTE, nullptr);
  // No mipmaps: the distance field keeps its edge sharp at every size it is drawn.
  SetTextureSampling(false);

  // Bound on unit 0 when a batch has no sprite, so the sampler always reads a complete texture.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetTextureSampling(false);
  return true;
}

// Copies each pending glyph into its own rectangle of the atlas, then marks the set as uploaded so
// the next frame does not send it again. It binds the atlas on whichever unit is active; Draw sets
// up both units afterwards.
void GlUiRenderer::UploadAtlas(FontSet& fonts) {
  if (!fonts.hasPendingUploads()) {
    return;
  }
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Glyph rows are packed without padding. With GL's default alignment of 4, a glyph 5 pixels wide
  // would be read as 8 bytes per row and come out skewed.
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

void GlUiRenderer::Draw(const UiDrawList& list, FontSet& fonts, TextureCache& textures) {
  // Comes before the empty check, so waiting glyphs reach the atlas even in a frame that draws
  // nothing.
  UploadAtlas(fonts);
  if (list.indices.empty()) {
    return;
  }
  glUseProgram(program_);
  glBindVertexArray(vao_);
  // The index buffer comes with the vertex array, but the GL_ARRAY_BUFFER binding is not part of
  // it, and Fill needs it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  Fill(GL_ARRAY_BUFFER, list.vertices.data(), list.vertices.size() * sizeof(UiVertex), vboCapacity_);
  Fill(GL_ELEMENT_ARRAY_BUFFER, list.indices.data(), list.indices.size() * sizeof(std::uint32_t),
       iboCapacity_);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The shader's colours are already multiplied by alpha, so the source is added unscaled: white
  // at alpha 0.5 leaves as 0.5 and gives 0.5 plus half of what was there.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : list.batches) {
    if (batch.indexCount == 0) {
      continue;
    }
    const GLuint sprite = batch.sprite != nullptr ? textures.Get(*batch.sprite) : 0;
    // The white texel also covers a sprite for which the cache returns 0.
    glBindTexture(GL_TEXTURE_2D, sprite != 0 ? sprite : white_);
    // GL wants the start in bytes, while firstIndex counts indices: index 6 starts at byte 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
  }
  glBindVertexArray(0);
}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
