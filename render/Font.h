// The game's two type faces (DejaVu Sans and its bold, or any pair of font files given) and one
// atlas of their glyphs as signed distance fields. A glyph is rasterised once, at a base size, the
// first time it is asked for; the shader scales it to any font size, and draws outlines by moving
// the edge threshold.
//
// CPU side only, and no copy of the atlas is kept: a glyph's bitmap waits in a pending list until
// the GL renderer has copied it into the atlas texture (and, with a cache file, until it is
// written there). The cache file keeps every glyph rasterised so far, so a later start draws its
// text without rasterising again; a cache made from other font files, or damaged, is ignored.
// A missing font file is not an error: text is simply not drawn, and one log line says why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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

// A glyph's distance field waiting to be copied into the atlas at (x, y), rows top to bottom.
struct GlyphBitmap {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

class FontSet {
 public:
  static constexpr int kBasePixels = 64;  // glyphs are rasterised at this em size
  static constexpr int kPadding = 10;     // distance-field spread around each glyph, base pixels
  static constexpr int kAtlasWidth = 2048;
  static constexpr int kAtlasHeight = 1024;  // room for several thousand glyphs of both faces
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
  // Changes each time the faces are loaded again (every glyph pointer handed out goes stale).
  std::uint64_t generation() const { return generation_; }

  // Reads the glyphs cached in `file` (when it was made from the same font files) and keeps
  // `file` to write new glyphs to. Call after Load. False when nothing could be read from it.
  bool UseCacheFile(const std::filesystem::path& file);
  // Appends the glyphs rasterised since the last save to the cache file; quiet on failure (the
  // cache is only a saving of time). True when there was nothing to write or it was written.
  bool SaveCache();
  bool hasUnsavedGlyphs() const { return savedUpTo_ < pending_.size(); }

  const FaceMetrics& metrics(bool bold) const;
  // The glyph of `cp`; a character the face lacks draws as U+FFFD (or '?'). Null before Load.
  const Glyph* Get(char32_t cp, bool bold);
  // Rasterises now every glyph of the UTF-8 `text` that is not yet in the atlas.
  void Prepare(std::string_view text, bool bold);
  float Kerning(char32_t a, char32_t b, bool bold) const;  // em units
  std::size_t glyphCount() const { return glyphs_.size(); }
  // How many glyphs were rasterised (not read from the cache) since Load.
  std::size_t rasterisedCount() const { return rasterised_; }

  // Bitmaps not yet in the atlas texture, in the order they were made.
  const GlyphBitmap* pendingBegin() const { return pending_.data() + uploadedUpTo_; }
  const GlyphBitmap* pendingEnd() const { return pending_.data() + pending_.size(); }
  bool hasPendingUploads() const { return uploadedUpTo_ < pending_.size(); }
  // The renderer has copied every pending bitmap into the atlas texture.
  void MarkUploaded();

 private:
  struct Face;
  Glyph Rasterise(Face& face, char32_t cp);
  // Finds a place for a w x h cell on the shelves; false when the atlas is full.
  bool Pack(int w, int h, int& x, int& y);
  Glyph Place(const Face& face, int advance, int w, int h, int xoff, int yoff, int x, int y) const;
  void DropWritten();

  std::unique_ptr<Face> faces_[2];
  std::unordered_map<std::uint64_t, Glyph> glyphs_;  // key: bold << 32 | code point
  std::vector<GlyphBitmap> pending_;
  std::size_t uploadedUpTo_ = 0;  // pending_[0, uploadedUpTo_) are in the texture
  std::size_t savedUpTo_ = 0;     // pending_[0, savedUpTo_) are in the cache file
  // What a cache record needs that the bitmap does not hold, beside each pending bitmap.
  struct Record {
    std::uint32_t cp = 0;
    std::uint32_t bold = 0;
    std::int32_t advance = 0, xoff = 0, yoff = 0;
  };
  std::vector<Record> records_;
  std::filesystem::path cacheFile_;
  bool cacheHeaderWritten_ = false;  // the file on disk starts with this font set's header
  std::uint64_t fingerprint_[2] = {0, 0};
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the shelf packer's cursor
  std::size_t rasterised_ = 0;
  std::size_t dropped_ = 0;  // bitmaps let go since Load
  std::uint64_t generation_ = 0;
  bool atlasFullLogged_ = false;
};

}  // namespace crease::render
