// PNG files of RGBA pictures (screenshots), written with stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crease::render {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom
};

// Writes `picture` to `file`; returns an empty text, or why it could not.
std::string WritePng(const std::string& file, const Picture& picture);

}  // namespace crease::render
