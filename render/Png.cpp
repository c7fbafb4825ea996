#include "render/Png.h"

#include <stb_image_write.h>

namespace crease::render {

std::string WritePng(const std::string& file, const Picture& picture) {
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

}  // namespace crease::render
