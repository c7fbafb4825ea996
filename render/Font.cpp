#include "render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace crease::render {

namespace {

const std::filesystem::path kFontDir = "/usr/share/fonts/truetype/dejavu";
constexpr char32_t kReplacement = 0xFFFD;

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
    std::ifstream in(*paths[k], std::ios::binary);
    auto face = std::make_unique<Face>();
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    loaded[k] = std::move(face);
  }
  faces_[0] = std::move(loaded[0]);
  faces_[1] = std::move(loaded[1]);
  glyphs_.clear();
  atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirtyBegin_ = 0;
  dirtyEnd_ = kAtlasSize;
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

Glyph FontSet::Rasterise(Face& face, char32_t cp) {
  Glyph g;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(cp), &advance, &bearing);
  g.advance = static_cast<float>(advance) * face.emScale;

  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetCodepointSDF(&face.info, face.baseScale, static_cast<int>(cp), kPadding, 128,
                                             kDistanceScale, &w, &h, &xoff, &yoff);
  if (sdf == nullptr) {
    return g;  // a space, or a glyph with no outline
  }
  // Shelf packing with one texel of gap, so linear filtering never reads a neighbour.
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kAtlasSize || w + 1 > kAtlasSize) {
    stbtt_FreeSDF(sdf, nullptr);
    if (!atlasFullLogged_) {
      Log("render: the glyph atlas is full; some characters will not be drawn");
      atlasFullLogged_ = true;
    }
    return g;
  }
  for (int row = 0; row < h; ++row) {
    std::copy_n(sdf + static_cast<std::ptrdiff_t>(row) * w, w,
                atlas_.begin() + static_cast<std::ptrdiff_t>(shelfY_ + row) * kAtlasSize + shelfX_);
  }
  stbtt_FreeSDF(sdf, nullptr);

  const float inv = 1.0f / kBasePixels;
  g.hasBitmap = true;
  g.x0 = static_cast<float>(xoff) * inv;
  g.x1 = static_cast<float>(xoff + w) * inv;
  g.y1 = static_cast<float>(-yoff) * inv;  // stb's y runs down from the baseline
  g.y0 = static_cast<float>(-(yoff + h)) * inv;
  const float texel = 1.0f / kAtlasSize;
  g.u0 = static_cast<float>(shelfX_) * texel;
  g.u1 = static_cast<float>(shelfX_ + w) * texel;
  g.v0 = static_cast<float>(shelfY_) * texel;
  g.v1 = static_cast<float>(shelfY_ + h) * texel;

  if (dirtyEnd_ <= dirtyBegin_) {
    dirtyBegin_ = shelfY_;
    dirtyEnd_ = shelfY_ + h;
  } else {
    dirtyBegin_ = std::min(dirtyBegin_, shelfY_);
    dirtyEnd_ = std::max(dirtyEnd_, shelfY_ + h);
  }
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return g;
}

}  // namespace crease::render
