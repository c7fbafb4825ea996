// Draws a UiDrawList with OpenGL ES 3: one program, one vertex and index buffer kept for the
// renderer's life and refilled in place, the glyph atlas on texture unit 1 and the batch's sprite (from the
// shared texture cache) on unit 0.
#pragma once

#include <cstddef>
#include <string>

#include "render/Gl.h"
#include "render/TextureCache.h"
#include "render/UiDrawList.h"

namespace crease::render {

class GlUiRenderer {
 public:
  GlUiRenderer() = default;
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;
  ~GlUiRenderer();

  // Needs the GL context current. False, with `error` set, when the program does not build.
  bool Init(std::string& error);
  // Draws into the current viewport, which shows the whole canvas.
  void Draw(const UiDrawList& list, FontSet& fonts, TextureCache& textures);

 private:
  void UploadAtlas(FontSet& fonts);
  static void Fill(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity);

  GLuint program_ = 0;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vboCapacity_ = 0, iboCapacity_ = 0;
  GLuint atlas_ = 0;
  GLuint white_ = 0;
};

}  // namespace crease::render
