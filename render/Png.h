// PNG files of RGBA pictures: screenshots written with stb_image_write, and read back (for tests
// that look at them) with stb_image.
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
// Reads a PNG as RGBA; returns an empty text, or why it could not.
std::string ReadPng(const std::string& file, Picture& picture);

}  // namespace crease::render
