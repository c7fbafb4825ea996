// Draws a UiDrawList with OpenGL ES 3: one program, one vertex and index buffer refilled each
// frame, the glyph atlas on texture unit 1 and the batch's sprite on unit 0.
//
// Sprites become textures the first time they are drawn, keyed by the sprite's address; because
// the registry replaces a sprite in place, an entry also remembers the pixel buffer and a sample
// of its bytes, and is uploaded again when either changes. Textures of sprites not drawn for a
// while are released.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "render/Gl.h"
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
  void Draw(const UiDrawList& list, FontSet& fonts);

 private:
  struct SpriteTexture {
    GLuint texture = 0;
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::uint64_t sample = 0;
    std::uint64_t lastUsed = 0;
  };
  GLuint TextureOf(const Sprite& sprite);
  void UploadAtlas(FontSet& fonts);
  void ReleaseUnused();

  GLuint program_ = 0;
  GLint canvasLocation_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint atlas_ = 0;
  GLuint white_ = 0;
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  std::uint64_t frame_ = 0;
};

}  // namespace crease::render
