// The OpenGL ES 3.0 entry points, and small helpers shared by the renderer's passes. Only the
// calls of the ES 3.0 subset are used, so the same code maps onto WebGL2.
#pragma once

#include <GLES3/gl3.h>

#include <filesystem>
#include <string>

namespace crease::render {

// Compiles and links a program from GLSL ES 3.00 sources. Returns 0 and sets `error` on failure.
// With a folder to keep programs in, a program linked before by this driver is read back as the
// driver's own binary instead: a later start compiles nothing (nor builds the shading language's
// library of built-in functions, a few megabytes kept for the run, to do it).
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Where LinkProgram keeps the programs it links, one file each (empty: nowhere), for the driver of
// the current context. A file that does not read, or that this driver does not take, is compiled
// again and written anew: it is only a saving of time.
void KeepProgramsIn(const std::filesystem::path& folder);

// A framebuffer that draws into a colour texture (RGBA8, sampled texel for texel) with a depth
// attachment: a depth texture that can be sampled too, or depth and stencil in a renderbuffer.
class TextureTarget {
 public:
  enum class Depth { Texture, WithStencil };
  explicit TextureTarget(Depth depth) : depth_(depth) {}
  ~TextureTarget() { Release(); }
  TextureTarget(const TextureTarget&) = delete;
  TextureTarget& operator=(const TextureTarget&) = delete;

  // Made at this size, again when the size changes (`remade` then: it holds nothing yet). False
  // when this GL cannot draw into it, with nothing held.
  bool Fit(int width, int height, bool* remade = nullptr);
  void Release();

  GLuint framebuffer() const { return framebuffer_; }
  GLuint colour() const { return colour_; }
  GLuint depthTexture() const { return depthTexture_; }

 private:
  Depth depth_;
  GLuint framebuffer_ = 0, colour_ = 0, depthTexture_ = 0, depthStencil_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace crease::render
