// The game's two type faces (DejaVu Sans and its bold) and one atlas of their glyphs as signed
// distance fields. A glyph is rasterised once, at a base size, the first time it is drawn; the
// shader scales it to any font size, and draws outlines by moving the edge threshold.
//
// CPU only: the GL renderer uploads the rows the atlas marks dirty. A missing font file is not an
// error: text is simply not drawn, and one log line says why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace crease::render {

// Glyph metrics in em units (multiply by the font size); y is up, from the baseline.
struct Glyph {
  float advance = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the atlas cell's quad, padding included
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // its atlas coordinates (v0 at the top edge)
  bool hasBitmap = false;                // false for spaces
};

struct FaceMetrics {
  float ascent = 0.93f;   // em units above the baseline
  float descent = 0.24f;  // em units below it, positive
  float lineGap = 0;
};

class FontSet {
 public:
  static constexpr int kBasePixels = 64;  // glyphs are rasterised at this em size
  static constexpr int kPadding = 10;     // distance-field spread around each glyph, base pixels
  static constexpr int kAtlasSize = 2048;
  // The distance field's scale: one base pixel changes the stored value by this much.
  static constexpr float kDistanceScale = 127.0f / kPadding;

  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The system's DejaVu Sans pair; false (and a log line) when either is missing.
  bool LoadDefault();
  bool Load(const std::filesystem::path& regular, const std::filesystem::path& bold);
  bool loaded() const;

  const FaceMetrics& metrics(bool bold) const;
  // The glyph of `cp`; a character the face lacks draws as U+FFFD (or '?'). Null before Load.
  const Glyph* Get(char32_t cp, bool bold);
  float Kerning(char32_t a, char32_t b, bool bold) const;  // em units

  // The atlas: one byte per texel, rows top to bottom.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  // Rows changed since the last MarkUploaded(); empty when dirtyEnd <= dirtyBegin.
  int dirtyBegin() const { return dirtyBegin_; }
  int dirtyEnd() const { return dirtyEnd_; }
  void MarkUploaded() { dirtyBegin_ = dirtyEnd_ = 0; }

 private:
  struct Face;
  Glyph Rasterise(Face& face, char32_t cp);

  std::unique_ptr<Face> faces_[2];
  std::unordered_map<std::uint64_t, Glyph> glyphs_;  // key: bold << 32 | code point
  std::vector<std::uint8_t> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the shelf packer's cursor
  int dirtyBegin_ = 0, dirtyEnd_ = 0;
  bool atlasFullLogged_ = false;
};

}  // namespace crease::render
