#if CREASE_HAS_WINDOW

#include "render/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "render/Gl.h"
#include "render/GlUiRenderer.h"
#include "render/StageRenderer.h"

namespace crease::render {

namespace {

// The bars beside a letterboxed canvas: a shade darker than the house background.
constexpr Color kBars{ui::palette::kBackground.r * 0.55f, ui::palette::kBackground.g * 0.55f,
                      ui::palette::kBackground.b * 0.55f, 1};
// Glyphs rasterised since the last save are written to the cache once this many frames pass
// without a new one, so a burst of new text costs one small write.
constexpr std::uint64_t kCacheQuietFrames = 30;

// Changes when the set of root objects changes: the scene's index and its roots.
std::uint64_t RootsSignature(const Engine& engine) {
  std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(engine.ActiveSceneIndex() + 1);
  for (std::size_t r = 0; r < engine.rootCount(); ++r) {
    h = (h ^ reinterpret_cast<std::uintptr_t>(engine.GetRoot(r))) * 1099511628211ull;
  }
  return h;
}

// What each sprite the objects under `o` show (on this canvas's shape, now or later) needs: with
// `upload`, their textures (and the glyphs of their labels); without, only marked as still used.
// `shown` says whether `o`'s parent is shown: a large painted picture under a hidden object waits
// until it shows.
void Prepare(const GameObject& o, FontSet& fonts, TextureCache& textures, bool upload, bool shown) {
  if (o.destroyed()) {
    return;
  }
  shown = shown && o.activeSelf();
  for (const auto& c : o.components()) {
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      const Sprite* sprite = image->shownSprite();
      // A hidden panel's backdrop is painted when the panel shows, not held meanwhile.
      if (sprite != nullptr && (shown || !TextureCache::HeldWhileShown(*sprite))) {
        upload ? static_cast<void>(textures.Get(*sprite)) : textures.Keep(*sprite);
      }
    } else if (const auto* text = dynamic_cast<const Text*>(c.get()); text != nullptr && upload) {
      fonts.Prepare(text->text, text->bold);
    }
  }
  for (std::size_t k = 0; k < o.childCount(); ++k) {
    Prepare(*o.GetChild(k), fonts, textures, upload, shown);
  }
}

// The last frame's picture, copied texel for texel back into the window's framebuffer.
constexpr const char* kPresentVertexShader = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kPresentFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
  fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";

// At most this many rectangles are drawn again in a frame; more are joined.
constexpr std::size_t kMostRegions = 4;

}  // namespace

struct Renderer::Gl {
  TextureCache textures;
  GlUiRenderer ui;
  // The program that copies the kept picture into the window, linked when a frame first needs it
  // (never, where frames are drawn straight into the window).
  GLuint present = 0, emptyVao = 0;
  bool presentTried = false;
  // The picture, drawn here and kept from frame to frame, with its own depth and stencil.
  TextureTarget kept{TextureTarget::Depth::WithStencil};

  ~Gl() {
    glDeleteProgram(present);
    glDeleteVertexArrays(1, &emptyVao);
  }

  void LinkPresent() {
    std::string error;
    present = LinkProgram(kPresentVertexShader, kPresentFragmentShader, error);
    if (present == 0) {
      Log("render: ", error);
      return;
    }
    glUseProgram(present);
    glUniform1i(glGetUniformLocation(present, "uFrame"), 0);
    glUseProgram(0);
    if (emptyVao == 0) {
      glGenVertexArrays(1, &emptyVao);
    }
  }

  // The target at the framebuffer's size; `remade` when it is new, so holds nothing yet. False
  // when this GL cannot draw into it: frames then go straight to the window, each in full.
  bool KeptTarget(int width, int height, bool& remade) {
    remade = false;
    if (width <= 0 || height <= 0) {
      return false;
    }
    if (present == 0 && !presentTried) {
      presentTried = true;
      LinkPresent();
    }
    if (present == 0) {
      return false;
    }
    if (!kept.Fit(width, height, &remade)) {
      Log("render: cannot draw into a texture; every frame is drawn in full");
      glDeleteProgram(present);
      present = 0;
      return false;
    }
    return true;
  }

  // The picture shown: copied texel for texel into the window's framebuffer. A draw, not a blit:
  // a copy between a texture and the window is a blit the driver may build a shader for on first
  // use (tens of milliseconds), while this program is built in the first frame, before it is shown.
  void Present(int width, int height) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glUseProgram(present);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, kept.colour());
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
  }
};

Renderer::Renderer() = default;

// Saves glyphs that had not yet waited out the quiet period. The GL objects go after this body, as
// members, so the context must still be current.
Renderer::~Renderer() {
  fonts_.SaveCache();
}

std::size_t Renderer::lastQuadsFromLayer() const {
  return gl_ ? gl_->ui.quadsFromLayer() : 0;
}

TextureCache* Renderer::textures() {
  return gl_ ? &gl_->textures : nullptr;
}

bool Renderer::SameScene(const Engine& engine) const {
  if (engine.ActiveSceneIndex() != preparedScene_ || IsPortrait(engine.canvasSize()) != preparedPortrait_) {
    return false;
  }
  // Every root it was prepared for is still there (few, so a plain search).
  std::size_t found = 0;
  for (std::size_t r = 0; r < engine.rootCount(); ++r) {
    const GameObject* root = engine.GetRoot(r);
    found += std::find(preparedRoots_.begin(), preparedRoots_.end(), root) != preparedRoots_.end() ? 1 : 0;
  }
  return found == preparedRoots_.size();
}

void Renderer::PrepareNewScene(const Engine& engine) {
  // The textures the new scene does not show go before its new ones come, so the two scenes'
  // pictures are never held at once.
  gl_->textures.BeginScene();
  for (std::size_t r = 0; r < engine.rootCount(); ++r) {
    Prepare(*engine.GetRoot(r), fonts_, gl_->textures, false, true);
  }
  gl_->textures.ReleaseUnused();
  preparedRoots_.clear();
  for (std::size_t r = 0; r < engine.rootCount(); ++r) {
    Prepare(*engine.GetRoot(r), fonts_, gl_->textures, true, true);
    preparedRoots_.push_back(engine.GetRoot(r));
  }
  preparedScene_ = engine.ActiveSceneIndex();
  preparedPortrait_ = IsPortrait(engine.canvasSize());
}

void Renderer::PrepareAddedRoots(const Engine& engine) {
  for (std::size_t r = 0; r < engine.rootCount(); ++r) {
    const GameObject* root = engine.GetRoot(r);
    if (std::find(preparedRoots_.begin(), preparedRoots_.end(), root) == preparedRoots_.end()) {
      Prepare(*root, fonts_, gl_->textures, true, true);
    }
  }
}

bool Renderer::Init(std::string& error, const std::filesystem::path& cacheDir) {
#if !defined(__EMSCRIPTEN__)
  // The browser keeps no program binaries.
  KeepProgramsIn(cacheDir.empty() ? std::filesystem::path() : cacheDir / "programs");
#endif
  auto gl = std::make_unique<Gl>();
  if (!gl->ui.Init(error)) {
    return false;
  }
  gl_ = std::move(gl);
  if (fonts_.LoadDefault() && !cacheDir.empty()) {
    fonts_.UseCacheFile(cacheDir / "glyphs.bin");
  }
  // The 3D stage under the UI; without it the UI still draws.
  std::string stageError;
  if (!AddPass(std::make_unique<StageRenderer>(), stageError)) {
    Log("render: the stage is not drawn: ", stageError);
  }
  return true;
}

void Renderer::DrawStraightIntoWindow(std::function<bool()> holdsLastFrame) {
  holdsLastFrame_ = std::move(holdsLastFrame);
  keptValid_ = false;
  windowWidth_ = windowHeight_ = 0;
  if (holdsLastFrame_ && gl_) {
    // The window holds the picture now: neither the texture nor the program that copied it into
    // the window is needed (a linked program holds the driver's compiled code).
    gl_->kept.Release();
    glDeleteProgram(gl_->present);
    gl_->present = 0;
    gl_->presentTried = false;  // linked again should a caller go back to the texture
  }
}

bool Renderer::AddPass(std::unique_ptr<RenderPass> pass, std::string& error) {
  // A pass is stored only after its own Init succeeds, so Draw never meets one that did not start;
  // a refused pass is destroyed on return.
  if (!pass || !pass->Init(error)) {
    return false;
  }
  passes_.push_back(std::move(pass));
  return true;
}

void Renderer::Draw(const Engine& engine, const UiOverlay& overlay, int framebufferWidth,
                    int framebufferHeight) {
  target_ = {framebufferWidth, framebufferHeight,
             CanvasViewport::Fit(framebufferWidth, framebufferHeight, engine.canvasSize()),
             gl_ ? &gl_->textures : nullptr};
  damage_.Begin(framebufferWidth, framebufferHeight);
  if (gl_) {
    const std::uint64_t signature = RootsSignature(engine);
    const bool rootsChanged = signature != rootsSignature_;
    rootsSignature_ = signature;
    // A root made or let go within the scene (a ball, a passing helper) keeps the scene's
    // textures and layer; its own pictures are made ready. A new scene, or a canvas turned the
    // other way (which shows the other picture of an image that has two), is prepared anew.
    if (rootsChanged || IsPortrait(engine.canvasSize()) != preparedPortrait_) {
      if (SameScene(engine)) {
        PrepareAddedRoots(engine);
      } else {
        gl_->ui.DropLayer();
        PrepareNewScene(engine);
        damage_.AddAll();
      }
    }
  }
  bool remade = false;
  bool kept = false;
  if (holdsLastFrame_ && gl_) {
    // A window of another size, or a buffer the driver did not keep, holds a picture of nothing
    // in particular.
    remade = framebufferWidth != windowWidth_ || framebufferHeight != windowHeight_ || !holdsLastFrame_();
    windowWidth_ = framebufferWidth;
    windowHeight_ = framebufferHeight;
    kept = true;
    target_.framebuffer = 0;
  } else {
    kept = gl_ && gl_->KeptTarget(framebufferWidth, framebufferHeight, remade);
    target_.framebuffer = kept ? gl_->kept.framebuffer() : 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  glDisable(GL_SCISSOR_TEST);
  // What a driver builds on first use is built in the second frame: the passes' programs in each
  // state they will meet (drawn in full).
  if (framesDrawn_ == 1) {
    for (auto& pass : passes_) {
      pass->WarmUp(target_);
    }
    damage_.AddAll();  // the warm-up drew a pixel; this frame is drawn over it in full
  }
  for (auto& pass : passes_) {
    pass->Prepare(engine, target_, damage_);
  }
  const CanvasViewport& v = target_.canvas;
  const GLint viewport[4] = {static_cast<GLint>(v.x + 0.5f), static_cast<GLint>(v.y + 0.5f),
                             static_cast<GLsizei>(v.width + 0.5f), static_cast<GLsizei>(v.height + 0.5f)};
  if (gl_) {
    builder_.Build(engine, fonts_, overlay, list_);
    for (const UiBatch& batch : list_.batches) {
      if (batch.sprite != nullptr) {
        gl_->textures.MarkShown(*batch.sprite);
      }
    }
    gl_->ui.Prepare(list_, fonts_, gl_->textures, viewport, target_.framebuffer, damage_);
  }
  damage_.Settle(kMostRegions);
  if (!kept || remade || !keptValid_) {
    damage_.AddAll();
  }
  if (damage_.all()) {
    DrawRegion(engine, nullptr, viewport);
  } else {
    // The target still holds the last frame: only what changed is drawn over it.
    for (std::size_t k = 0; k < damage_.count(); ++k) {
      DrawRegion(engine, &damage_[k], viewport);
    }
  }
  keptValid_ = kept;
  if (kept && !holdsLastFrame_) {
    gl_->Present(framebufferWidth, framebufferHeight);
  }

  const std::size_t rasterised = fonts_.rasterisedCount();
  if (rasterised != lastRasterised_) {
    lastRasterised_ = rasterised;
    quietSince_ = framesDrawn_;
  } else if (fonts_.hasUnsavedGlyphs() && framesDrawn_ - quietSince_ >= kCacheQuietFrames) {
    fonts_.SaveCache();
  }
  if (gl_) {
    gl_->textures.EndFrame();
  }
  ++framesDrawn_;
}

void Renderer::DrawRegion(const Engine& engine, const PixelRect* clip, const int* viewport) {
  target_.clip = clip;
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  if (clip != nullptr) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glViewport(0, 0, target_.framebufferWidth, target_.framebufferHeight);
  // A clear inside a scissor is drawn like any shape, pixel by pixel: not done when the first pass
  // writes every pixel anyway.
  if (passes_.empty() || !passes_.front()->OverwritesAll()) {
    glClearColor(kBars.r, kBars.g, kBars.b, 1);
    glClearDepthf(1);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  for (auto& pass : passes_) {
    pass->Draw(engine, target_);
  }
  if (gl_) {
    gl_->ui.DrawRegion(list_, gl_->textures, viewport, clip);
  }
  glViewport(0, 0, target_.framebufferWidth, target_.framebufferHeight);
  glDisable(GL_SCISSOR_TEST);
  target_.clip = nullptr;
}

Picture Renderer::ReadPixels() const {
  Picture p;
  p.width = target_.framebufferWidth;
  p.height = target_.framebufferHeight;
  if (p.width <= 0 || p.height <= 0) {
    return {};
  }
  const std::size_t row = static_cast<std::size_t>(p.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(p.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  p.rgba.resize(bottomUp.size());
  for (int y = 0; y < p.height; ++y) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row) * (p.height - 1 - y), row,
                p.rgba.begin() + static_cast<std::ptrdiff_t>(row) * y);
  }
  for (std::size_t k = 3; k < p.rgba.size(); k += 4) {
    p.rgba[k] = 255;
  }
  return p;
}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
