/*
 * Saves and loads RGBA pictures through the stb libraries, with both functions reporting failure
 * as a returned text.
 */
#include "render/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace crease::render {

std::string WritePng(const std::string& file, const Picture& picture) {
  // Four bytes per pixel: a 2 by 3 picture must hold exactly 24, or stb would read past its end.
  const std::size_t expected =
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != expected) {
    return "no picture to write";
  }
  if (stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                     picture.width * 4) == 0) {
    return "cannot write " + file;
  }
  return {};
}

std::string ReadPng(const std::string& file, Picture& picture) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand any file to RGBA, so the copy below can count four bytes per
  // pixel whatever channels says. On failure picture is left untouched.
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (pixels == nullptr) {
    return "cannot read " + file + ": " + stbi_failure_reason();
  }
  picture.width = w;
  picture.height = h;
  picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return {};
}

}  // namespace crease::render
