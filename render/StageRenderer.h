// The 3D stage, drawn under the UI: a sky and the stands, the field's flat pieces in order (each
// above the one before, so the pitch and its creases never flicker against the grass) — kept in
// a texture while the camera is still — then a soft shadow under each figure and ball, every
// other shape lit by the sun, and the struck ball's flight path as dots. Reads the scene through
// CollectStage and never changes it.
#pragma once

#include <memory>
#include <string>

#include "render/Renderer.h"
#include "render/StageScene.h"

namespace crease::render {

// The flight path's dots, for anyone looking for them in a picture.
inline constexpr Color kFlightPathColour = Color::Rgb(255, 240, 115);

class StageRenderer : public RenderPass {
 public:
  StageRenderer();
  ~StageRenderer() override;

  bool Init(std::string& error) override;
  // Gathers the frame and marks where it differs from the last: all of it when the camera or the
  // field moved, else where figures, balls, their shadows and the flight path are and were.
  void Prepare(const Engine& engine, const FrameTarget& target, Damage& damage) override;
  void Draw(const Engine& engine, const FrameTarget& target) override;
  // Draws every pass once into one pixel of the framebuffer (and of the background's texture),
  // each in the state the frame uses, so shader variants are built now and not mid-game.
  void WarmUp(const FrameTarget& target) override;
  // True while the static stage comes from its texture: that copy sets every pixel's colour,
  // depth and stencil.
  bool OverwritesAll() const override;

  // What the last Draw drew (empty when the scene has no stage).
  const StageFrame& lastFrame() const { return frame_; }

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
  StageFrame frame_;
  bool prepared_ = false;  // this frame has a stage to draw
};

}  // namespace crease::render
