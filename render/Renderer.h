// Draws one frame of the running scene: the bars' clear, the passes drawn under the UI (the 3D
// stage), then the UI tree on the letterboxed canvas. The picture is kept from frame to frame:
// each pass and the UI say where their frame differs from the last, and only those rectangles are
// drawn again (each in full, every pass and the whole UI inside a scissor, so the picture is the
// one drawing everything would give). Where the window's own buffer keeps its picture through a
// swap, the frame is drawn straight into it; elsewhere into a texture of the window's
// framebuffer's size (with its own depth and stencil), which each frame is then drawn into the
// window. When a scene loads, the sprites and glyphs of all its objects (shown or not yet) are
// made ready in its first frame, so no later frame waits for one; only a hidden panel's
// screen-sized painted backdrop waits until the panel shows. It reads the scene and never
// changes it, so drawing the same state twice gives the same picture; the screenshot relies on
// that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "render/CanvasViewport.h"
#include "render/Damage.h"
#include "render/Font.h"
#include "render/Png.h"
#include "render/UiDrawList.h"

namespace crease::render {

class TextureCache;

struct FrameTarget {
  int framebufferWidth = 0;
  int framebufferHeight = 0;
  CanvasViewport canvas;             // where the UI canvas sits in the framebuffer
  TextureCache* textures = nullptr;  // sprites as textures, shared with the UI
  unsigned framebuffer = 0;          // the GL framebuffer the frame is drawn into
  const PixelRect* clip = nullptr;   // the rectangle being drawn again; null for all of it
};

// A pass drawn before the UI, over the whole framebuffer (the stage of ground, players and balls).
// It finds what to draw in the scene. It sets every GL state it relies on and need not put any
// back: the UI after it sets its own (blend, depth, cull, program, buffers, textures), so no pass
// has to read GL state back in a frame; it leaves the scissor as it finds it.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual bool Init(std::string& error) = 0;
  // Once a frame, before any Draw: finds what to draw and adds to `damage` every pixel whose
  // colour may differ from the last frame's. May draw into textures of its own, never into
  // `target.framebuffer`. A pass that cannot tell damages everything.
  virtual void Prepare(const Engine& /*engine*/, const FrameTarget& /*target*/, Damage& damage) {
    damage.AddAll();
  }
  // Draws what Prepare found, once for each rectangle drawn again (`target.clip`, the scissor set),
  // which starts cleared: the bars' colour, the far depth, stencil 0. Unless the first pass
  // overwrites every pixel itself (OverwritesAll), when it is not cleared first.
  virtual void Draw(const Engine& engine, const FrameTarget& target) = 0;
  // Whether this frame's Draw (as prepared) sets every pixel's colour, depth and stencil to what
  // the clear and then its drawing would, whatever they were: no clear is needed before it.
  virtual bool OverwritesAll() const { return false; }
  // Once, just after the first frame is shown and before the second is cleared: a chance to draw
  // each program in each state it will meet, so a driver that builds shader variants on first use
  // builds them now, not mid-game.
  virtual void WarmUp(const FrameTarget& /*target*/) {}
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current OpenGL ES 3 context. False, with `error` set, when the GL side cannot be made;
  // a missing font only means no text. With a `cacheDir`, the glyphs rasterised are kept there
  // for the next start.
  bool Init(std::string& error, const std::filesystem::path& cacheDir = {});
  // Passes run in the order added, each before the UI. False when the pass cannot start.
  bool AddPass(std::unique_ptr<RenderPass> pass, std::string& error);

  // Frames are drawn straight into the window's buffer, which has a depth and a stencil buffer
  // and keeps its picture through a swap, with no texture of their own copied into it each frame;
  // `holdsLastFrame` says before each frame whether the buffer holds the last one drawn (when not,
  // the frame is drawn in full). Null: into a texture of its own again. Only the one drawing into
  // that window may ask for it (its picture is what the next frame is drawn over).
  void DrawStraightIntoWindow(std::function<bool()> holdsLastFrame);
  void Draw(const Engine& engine, const UiOverlay& overlay, int framebufferWidth, int framebufferHeight);
  // The next frame is drawn in full, as if no picture were kept.
  void ForgetLastFrame() { keptValid_ = false; }
  // The framebuffer as last drawn (call before the swap), rows top to bottom, opaque.
  Picture ReadPixels() const;

  FontSet& fonts() { return fonts_; }
  TextureCache* textures();
  const UiDrawList& lastDrawList() const { return list_; }
  // How many of the last frame's UI quads were copied from the UI's layer instead of drawn.
  std::size_t lastQuadsFromLayer() const;
  // Where the last frame was drawn again, for tests and benchmarks.
  const Damage& lastDamage() const { return damage_; }
  const FrameTarget& lastTarget() const { return target_; }

 private:
  struct Gl;
  // Whether the roots the scene was prepared for are all still there, on the same canvas shape.
  bool SameScene(const Engine& engine) const;
  void PrepareNewScene(const Engine& engine);
  // Makes ready the pictures of the roots made since the scene was prepared.
  void PrepareAddedRoots(const Engine& engine);
  // Every pass and the UI inside `clip` (null: the whole framebuffer).
  void DrawRegion(const Engine& engine, const PixelRect* clip, const int* viewport);

  std::unique_ptr<Gl> gl_;
  std::vector<std::unique_ptr<RenderPass>> passes_;
  FontSet fonts_;
  UiDrawListBuilder builder_;
  UiDrawList list_;
  FrameTarget target_;
  Damage damage_;
  bool keptValid_ = false;                  // the kept picture is the last frame's
  std::function<bool()> holdsLastFrame_;    // set when kept in the window's own buffer
  int windowWidth_ = 0, windowHeight_ = 0;  // its size when last drawn
  std::uint64_t rootsSignature_ = 0;
  // What the scene's pictures were made ready for: its index, its roots then, the canvas's shape.
  int preparedScene_ = -1;
  std::vector<const GameObject*> preparedRoots_;
  bool preparedPortrait_ = false;
  std::uint64_t framesDrawn_ = 0;
  std::size_t lastRasterised_ = 0;  // the font set's count when it last changed
  std::uint64_t quietSince_ = 0;    // the frame it last changed in
};

}  // namespace crease::render
