#include "render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "render/Utf8.h"

#include "engine/Log.h"

namespace crease::render {

namespace {

const std::filesystem::path kFontDir = "/usr/share/fonts/truetype/dejavu";
constexpr char32_t kReplacement = 0xFFFD;

// The cache file: a header naming the font files and the atlas layout it was made for, then one
// record per glyph in the order they were packed, each followed by its bitmap. Positions are not
// stored: reading replays the packer, so a record can never land outside the atlas.
constexpr char kCacheMagic[8] = {'C', 'R', 'G', 'L', 'Y', 'P', 'H', '1'};
constexpr std::uint32_t kByteOrderMark = 0x01020304;
constexpr std::uintmax_t kLargestCache = 16u << 20;

struct CacheHeader {
  char magic[8];
  std::uint32_t byteOrder;
  std::int32_t basePixels, padding, atlasWidth, atlasHeight;
  std::uint32_t reserved;
  std::uint64_t fonts[2];
};

struct CacheRecord {
  std::uint32_t cp, bold;
  std::int32_t advance, xoff, yoff, width, height;
};

// A cheap fingerprint of a font file: its size and a spread of its bytes.
std::uint64_t Fingerprint(const std::vector<unsigned char>& bytes) {
  std::uint64_t h = 1469598103934665603ull ^ bytes.size();
  const std::size_t step = std::max<std::size_t>(1, bytes.size() / 4096);
  for (std::size_t k = 0; k < bytes.size(); k += step) {
    h = (h ^ bytes[k]) * 1099511628211ull;
  }
  return h;
}

}  // namespace

struct FontSet::Face {
  std::vector<unsigned char> bytes;  // stb_truetype reads the file in place
  stbtt_fontinfo info{};
  float baseScale = 0;  // font units to base pixels
  float emScale = 0;    // font units to em
  FaceMetrics metrics;
};

FontSet::FontSet() = default;
FontSet::~FontSet() = default;

bool FontSet::LoadDefault() {
  return Load(kFontDir / "DejaVuSans.ttf", kFontDir / "DejaVuSans-Bold.ttf");
}

bool FontSet::Load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
  const std::filesystem::path* paths[2] = {&regular, &bold};
  std::unique_ptr<Face> loaded[2];
  for (int k = 0; k < 2; ++k) {
    std::ifstream in(*paths[k], std::ios::binary | std::ios::ate);
    auto face = std::make_unique<Face>();
    // Read at its size: a buffer grown as it is read holds up to twice the font.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size > 0) {
      face->bytes.resize(static_cast<std::size_t>(size));
      in.seekg(0);
      if (!in.read(reinterpret_cast<char*>(face->bytes.data()), size)) {
        face->bytes.clear();
      }
    }
    if (face->bytes.empty() || stbtt_InitFont(&face->info, face->bytes.data(),
                                              stbtt_GetFontOffsetForIndex(face->bytes.data(), 0)) == 0) {
      Log("render: no usable font at ", paths[k]->string(), "; text will not be drawn");
      return false;
    }
    face->baseScale = stbtt_ScaleForMappingEmToPixels(&face->info, kBasePixels);
    face->emScale = face->baseScale / kBasePixels;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->metrics = {ascent * face->emScale, -descent * face->emScale, gap * face->emScale};
    fingerprint_[k] = Fingerprint(face->bytes);
    loaded[k] = std::move(face);
  }
  faces_[0] = std::move(loaded[0]);
  faces_[1] = std::move(loaded[1]);
  glyphs_.clear();
  ++generation_;
  pending_.clear();
  records_.clear();
  uploadedUpTo_ = savedUpTo_ = 0;
  cacheFile_.clear();
  cacheHeaderWritten_ = false;
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  rasterised_ = dropped_ = 0;
  return true;
}

bool FontSet::loaded() const {
  return faces_[0] != nullptr && faces_[1] != nullptr;
}

const FaceMetrics& FontSet::metrics(bool bold) const {
  static const FaceMetrics kDefault;
  const auto& face = faces_[bold ? 1 : 0];
  return face ? face->metrics : kDefault;
}

float FontSet::Kerning(char32_t a, char32_t b, bool bold) const {
  const auto& face = faces_[bold ? 1 : 0];
  if (!face) {
    return 0;
  }
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(a), static_cast<int>(b))) *
         face->emScale;
}

const Glyph* FontSet::Get(char32_t cp, bool bold) {
  if (!loaded()) {
    return nullptr;
  }
  const std::uint64_t key = (static_cast<std::uint64_t>(bold) << 32) | cp;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    return &it->second;
  }
  Face& face = *faces_[bold ? 1 : 0];
  if (stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp)) == 0 && cp != ' ') {
    const char32_t fallback =
        stbtt_FindGlyphIndex(&face.info, static_cast<int>(kReplacement)) != 0 ? kReplacement : U'?';
    // The missing character shares the fallback's atlas cell; it is cached under its own code.
    const Glyph copy = cp == fallback ? Rasterise(face, cp) : *Get(fallback, bold);
    return &glyphs_.emplace(key, copy).first->second;
  }
  return &glyphs_.emplace(key, Rasterise(face, cp)).first->second;
}

void FontSet::Prepare(std::string_view text, bool bold) {
  for (std::size_t pos = 0; pos < text.size();) {
    Get(NextCodePoint(text, pos), bold);
  }
}

bool FontSet::Pack(int w, int h, int& x, int& y) {
  // Shelf packing with one texel of gap, so linear filtering never reads a neighbour.
  if (shelfX_ + w + 1 > kAtlasWidth) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kAtlasHeight || w + 1 > kAtlasWidth) {
    if (!atlasFullLogged_) {
      Log("render: the glyph atlas is full; some characters will not be drawn");
      atlasFullLogged_ = true;
    }
    return false;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

Glyph FontSet::Place(const Face& face, int advance, int w, int h, int xoff, int yoff, int x, int y) const {
  Glyph g;
  g.advance = static_cast<float>(advance) * face.emScale;
  const float inv = 1.0f / kBasePixels;
  g.hasBitmap = true;
  g.x0 = static_cast<float>(xoff) * inv;
  g.x1 = static_cast<float>(xoff + w) * inv;
  g.y1 = static_cast<float>(-yoff) * inv;  // stb's y runs down from the baseline
  g.y0 = static_cast<float>(-(yoff + h)) * inv;
  g.u0 = static_cast<float>(x) / kAtlasWidth;
  g.u1 = static_cast<float>(x + w) / kAtlasWidth;
  g.v0 = static_cast<float>(y) / kAtlasHeight;
  g.v1 = static_cast<float>(y + h) / kAtlasHeight;
  return g;
}

Glyph FontSet::Rasterise(Face& face, char32_t cp) {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(cp), &advance, &bearing);
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetCodepointSDF(&face.info, face.baseScale, static_cast<int>(cp), kPadding, 128,
                                             kDistanceScale, &w, &h, &xoff, &yoff);
  Glyph g;
  g.advance = static_cast<float>(advance) * face.emScale;
  if (sdf == nullptr) {
    return g;  // a space, or a glyph with no outline
  }
  ++rasterised_;
  int x = 0, y = 0;
  if (w <= 0 || h <= 0 || !Pack(w, h, x, y)) {
    stbtt_FreeSDF(sdf, nullptr);
    return g;
  }
  GlyphBitmap bitmap{x, y, w, h, {}};
  bitmap.pixels.assign(sdf, sdf + static_cast<std::ptrdiff_t>(w) * h);
  stbtt_FreeSDF(sdf, nullptr);
  pending_.push_back(std::move(bitmap));
  records_.push_back({static_cast<std::uint32_t>(cp), 0, advance, xoff, yoff});
  records_.back().bold = &face == faces_[1].get() ? 1u : 0u;
  return Place(face, advance, w, h, xoff, yoff, x, y);
}

void FontSet::MarkUploaded() {
  uploadedUpTo_ = pending_.size();
  DropWritten();
}

void FontSet::DropWritten() {
  // A bitmap is kept until it is both in the texture and, with a cache, in the file.
  const std::size_t done = cacheFile_.empty() ? uploadedUpTo_ : std::min(uploadedUpTo_, savedUpTo_);
  if (done == 0) {
    return;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(done));
  uploadedUpTo_ -= done;
  dropped_ += done;
  savedUpTo_ -= std::min(savedUpTo_, done);
  if (pending_.empty()) {
    pending_.shrink_to_fit();
    records_.shrink_to_fit();
  }
}

bool FontSet::UseCacheFile(const std::filesystem::path& file) {
  if (!loaded()) {
    return false;
  }
  cacheFile_ = file;
  cacheHeaderWritten_ = false;
  if (!glyphs_.empty()) {
    return false;  // the cache describes an atlas from its first glyph on
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size < sizeof(CacheHeader) || size > kLargestCache) {
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes(static_cast<std::size_t>(size));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return false;
  }
  CacheHeader header{};
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0 || header.byteOrder != kByteOrderMark ||
      header.basePixels != kBasePixels || header.padding != kPadding || header.atlasWidth != kAtlasWidth ||
      header.atlasHeight != kAtlasHeight || header.fonts[0] != fingerprint_[0] ||
      header.fonts[1] != fingerprint_[1]) {
    return false;  // made for other fonts or another layout: rebuilt from scratch on the next save
  }
  cacheHeaderWritten_ = true;
  std::size_t at = sizeof header;
  std::size_t read = 0;
  while (at + sizeof(CacheRecord) <= bytes.size()) {
    CacheRecord r{};
    std::memcpy(&r, bytes.data() + at, sizeof r);
    const std::size_t area = static_cast<std::size_t>(std::max(r.width, 0)) * std::max(r.height, 0);
    const std::uint64_t key = (static_cast<std::uint64_t>(r.bold != 0) << 32) | r.cp;
    int x = 0, y = 0;
    // A damaged or cut-off record ends the reading; what came before it stands.
    if (r.bold > 1 || r.cp > 0x10FFFF || r.width <= 0 || r.height <= 0 || r.width > kAtlasWidth ||
        r.height > kAtlasHeight || at + sizeof r + area > bytes.size() || glyphs_.count(key) != 0 ||
        !Pack(r.width, r.height, x, y)) {
      break;
    }
    at += sizeof r;
    GlyphBitmap bitmap{x, y, r.width, r.height, {}};
    bitmap.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + area));
    at += area;
    glyphs_.emplace(key, Place(*faces_[r.bold], r.advance, r.width, r.height, r.xoff, r.yoff, x, y));
    pending_.push_back(std::move(bitmap));
    records_.push_back({r.cp, r.bold, r.advance, r.xoff, r.yoff});
    ++read;
  }
  if (at != bytes.size()) {
    cacheHeaderWritten_ = false;  // the damaged tail is replaced by a whole new file on the next save
    savedUpTo_ = 0;
  } else {
    savedUpTo_ = pending_.size();
  }
  return read > 0;
}

bool FontSet::SaveCache() {
  if (cacheFile_.empty() || !hasUnsavedGlyphs()) {
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(cacheFile_.parent_path(), ec);
  // A new file is written beside and renamed over the old one; new glyphs are appended.
  const bool fresh = !cacheHeaderWritten_;
  const std::filesystem::path target =
      fresh ? std::filesystem::path(cacheFile_.string() + ".new") : cacheFile_;
  std::ofstream out(target, fresh ? std::ios::binary | std::ios::trunc : std::ios::binary | std::ios::app);
  if (fresh) {
    if (dropped_ != 0) {
      return false;  // the file must hold every glyph from the first, so reading can replay the packer
    }
    CacheHeader header{};
    std::memcpy(header.magic, kCacheMagic, sizeof kCacheMagic);
    header.byteOrder = kByteOrderMark;
    header.basePixels = kBasePixels;
    header.padding = kPadding;
    header.atlasWidth = kAtlasWidth;
    header.atlasHeight = kAtlasHeight;
    header.fonts[0] = fingerprint_[0];
    header.fonts[1] = fingerprint_[1];
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
  }
  for (std::size_t k = savedUpTo_; k < pending_.size(); ++k) {
    const GlyphBitmap& b = pending_[k];
    const Record& rec = records_[k];
    const CacheRecord r{rec.cp, rec.bold, rec.advance, rec.xoff, rec.yoff, b.width, b.height};
    out.write(reinterpret_cast<const char*>(&r), sizeof r);
    out.write(reinterpret_cast<const char*>(b.pixels.data()), static_cast<std::streamsize>(b.pixels.size()));
  }
  out.close();
  if (!out) {
    return false;
  }
  if (fresh) {
    std::filesystem::rename(target, cacheFile_, ec);
    if (ec) {
      return false;
    }
    cacheHeaderWritten_ = true;
  }
  savedUpTo_ = pending_.size();
  DropWritten();
  return true;
}

}  // namespace crease::render
