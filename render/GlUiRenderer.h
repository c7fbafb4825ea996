// Draws a UiDrawList with OpenGL ES 3: one program, one vertex and index buffer kept for the
// renderer's life and refilled in place, the glyph atlas on texture unit 1 and the batch's sprite
// (from the shared texture cache) on unit 0.
//
// The UI changes far less often than it is drawn, so it keeps a layer: a texture holding the
// leading quads of the list that stayed the same from one frame to the next (usually all of it:
// the backdrop, the panels, the labels). While those quads stay the same, a frame copies the
// layer over the stage and draws only the quads after them. Blending premultiplied colours is
// associative, so the picture is the one drawing every quad would give.
//
// A frame is drawn in two steps: Prepare (once: atlas, buffers, the layer, and where the quads
// differ from the last frame's) and DrawRegion (once for each rectangle the renderer draws again).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/Damage.h"
#include "render/Gl.h"
#include "render/TextureCache.h"
#include "render/TileCover.h"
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
  // Gets `list` ready to draw into the framebuffer `framebuffer` at `viewport` (x, y, width,
  // height in pixels, showing the whole canvas) and adds to `damage` where its quads differ from
  // the last prepared list's. Draws only into the layer, never into the framebuffer.
  void Prepare(const UiDrawList& list, FontSet& fonts, TextureCache& textures, const GLint viewport[4],
               GLuint framebuffer, Damage& damage);
  // Draws the prepared list into the bound framebuffer, inside whatever scissor is set: `clip`
  // (null for all of the framebuffer), which the layer's pieces outside it need not be sent to.
  void DrawRegion(const UiDrawList& list, TextureCache& textures, const GLint viewport[4],
                  const PixelRect* clip = nullptr);
  // Forgets the layer: the next frame draws every quad.
  void DropLayer() { layerQuads_ = 0; }
  // How many quads the last frame took from the layer, for tests and benchmarks.
  std::size_t quadsFromLayer() const { return quadsFromLayer_; }

 private:
  void MakeAtlas(GLsizei rows);
  void UploadAtlas(FontSet& fonts, GLuint framebuffer);
  static void Fill(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity);
  // The quads [from, to) of the uploaded list, with their batches' sprites.
  void DrawQuads(const UiDrawList& list, TextureCache& textures, std::size_t from, std::size_t to);
  // How many leading quads `list` shares with the quads and sprites kept in `vertices`/`sprites`.
  std::size_t SharedPrefix(const UiDrawList& list, const std::vector<UiVertex>& vertices,
                           const std::vector<const Sprite*>& sprites, std::size_t limit) const;
  bool EnsureLayer(GLsizei width, GLsizei height);
  // Adds the pixels of the quads [from, to) of `vertices` (on the canvas now drawn) to `pixels`
  // (a Damage or a TileCover).
  template <class Pixels>
  void AddQuads(const UiVertex* vertices, std::size_t from, std::size_t to, const GLint viewport[4],
                Pixels& pixels) const;

  GLuint program_ = 0;
  GLint canvasUniform_ = -1;
  Vec2 canvas_{kCanvasWidth, kCanvasHeight};
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vboCapacity_ = 0, iboCapacity_ = 0;
  GLuint atlas_ = 0;
  GLsizei atlasRows_ = 0;  // of the atlas's rows, the texture's height now
  GLint atlasStretchUniform_ = -1;
  GLuint white_ = 0;

  // The layer and what it holds: the first layerQuads_ quads of a list, as in layerVertices_.
  GLuint compositeProgram_ = 0;
  GLint compositeOrigin_ = -1, compositeSize_ = -1, compositeRect_ = -1;
  TileCover layerCover_;  // where the layer is not clear
  GLuint emptyVao_ = 0;
  GLuint layerFbo_ = 0, layerTexture_ = 0;
  GLsizei layerWidth_ = 0, layerHeight_ = 0;
  std::size_t layerQuads_ = 0;
  std::uint64_t layerUploads_ = 0;  // the texture cache's uploads when it was drawn
  std::vector<UiVertex> layerVertices_;
  std::vector<const Sprite*> layerSprites_;
  // The previous frame's quads, to see which have stayed the same.
  std::vector<UiVertex> lastVertices_;
  std::vector<const Sprite*> lastSprites_;
  std::vector<const Sprite*> sprites_;  // this frame's sprite per quad
  std::size_t quadsFromLayer_ = 0;
  std::size_t fromLayer_ = 0;  // this frame's quads drawn from the layer
  std::array<GLint, 4> lastViewport_{};
  std::uint64_t lastUploads_ = 0;  // the texture cache's uploads at the last frame
};

}  // namespace crease::render
