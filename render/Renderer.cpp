#if CREASE_HAS_WINDOW

#include "render/Renderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Palette.h"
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

// Changes when a scene loads: the scene's index and its root objects.
std::uint64_t SceneSignature(const Engine& engine) {
  std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(engine.ActiveSceneIndex() + 1);
  for (std::size_t r = 0; r < engine.rootCount(); ++r) {
    h = (h ^ reinterpret_cast<std::uintptr_t>(engine.GetRoot(r))) * 1099511628211ull;
  }
  return h;
}

// Every sprite and glyph the objects under `o` show, shown now or later.
void Prepare(const GameObject& o, FontSet& fonts, TextureCache& textures) {
  if (o.destroyed()) {
    return;
  }
  for (const auto& c : o.components()) {
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      for (const Sprite* sprite : {image->sprite, image->portraitSprite}) {
        if (sprite != nullptr) {
          textures.Get(*sprite);
        }
      }
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      fonts.Prepare(text->text, text->bold);
    }
  }
  for (std::size_t k = 0; k < o.childCount(); ++k) {
    Prepare(*o.GetChild(k), fonts, textures);
  }
}

}  // namespace

struct Renderer::Gl {
  TextureCache textures;
  GlUiRenderer ui;
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
  fonts_.SaveCache();
}

std::size_t Renderer::lastQuadsFromLayer() const {
  return gl_ ? gl_->ui.quadsFromLayer() : 0;
}

TextureCache* Renderer::textures() {
  return gl_ ? &gl_->textures : nullptr;
}

void Renderer::PrepareNewScene(const Engine& engine) {
  gl_->textures.BeginScene();
  for (std::size_t r = 0; r < engine.rootCount(); ++r) {
    Prepare(*engine.GetRoot(r), fonts_, gl_->textures);
  }
  gl_->textures.ReleaseUnused();
}

bool Renderer::Init(std::string& error, const std::filesystem::path& cacheDir) {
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

bool Renderer::AddPass(std::unique_ptr<RenderPass> pass, std::string& error) {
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
  if (gl_) {
    if (const std::uint64_t signature = SceneSignature(engine); signature != sceneSignature_) {
      sceneSignature_ = signature;
      gl_->ui.DropLayer();
      PrepareNewScene(engine);
    }
  }
  if (framesDrawn_ == 1) {
    for (auto& pass : passes_) {
      pass->WarmUp(target_);  // drawn over by this frame's clear
    }
  }
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(kBars.r, kBars.g, kBars.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (auto& pass : passes_) {
    pass->Draw(engine, target_);
  }
  if (!gl_) {
    return;
  }
  const CanvasViewport& v = target_.canvas;
  const GLint viewport[4] = {static_cast<GLint>(v.x + 0.5f), static_cast<GLint>(v.y + 0.5f),
                             static_cast<GLsizei>(v.width + 0.5f), static_cast<GLsizei>(v.height + 0.5f)};
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  builder_.Build(engine, fonts_, overlay, list_);
  gl_->ui.Draw(list_, fonts_, gl_->textures, viewport);
  glViewport(0, 0, framebufferWidth, framebufferHeight);

  const std::size_t rasterised = fonts_.rasterisedCount();
  if (rasterised != lastRasterised_) {
    lastRasterised_ = rasterised;
    quietSince_ = framesDrawn_;
  } else if (fonts_.hasUnsavedGlyphs() && framesDrawn_ - quietSince_ >= kCacheQuietFrames) {
    fonts_.SaveCache();
  }
  ++framesDrawn_;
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
