/*
 * Walks the engine's active UI objects depth first and turns what they show into textured quads,
 * appended to one vertex and index list in painter's order, so later quads lie over earlier ones.
 * On the way down the walk passes each object's rectangle, canvas map and text fade to its
 * children. It also leaves notes on button states, placeholders to hide and where objects landed,
 * which later steps of the same walk look up. Text layouts outlive a build: they are stamped with
 * the build's number when used, and those with an old stamp are dropped at its end.
 */
#include "render/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "render/TextLayout.h"

namespace crease::render {

namespace {

// The look of button states, applied to the button's target picture.
constexpr float kPressedShade = 0.78f;   // pressed: darker
// Added to each colour channel, where the pressed shade multiplies, so a black button lightens too
// while a white one stays as it is.
constexpr float kHoveredLift = 0.08f;    // under the mouse: a touch lighter
constexpr float kDisabledAlpha = 0.55f;  // not interactable: greyed and faded
constexpr float kDisabledTextAlpha = 0.6f;
constexpr float kPressedSink = 4;  // canvas units a held button moves down
// A raised button's shadow.
constexpr Vec2 kShadowOffset{0, -7};
constexpr float kShadowBlur = 9;
constexpr Color kShadowColor{0, 0, 0, 0.35f};
constexpr Color kGloss{1, 1, 1, 0.10f};
// The keyboard focus: a light ring with a dark rim, readable on light and dark panels.
constexpr float kFocusGap = 7;
constexpr float kFocusWidth = 5;
constexpr Color kFocusColor{1, 1, 1, 0.95f};
constexpr Color kFocusRim{0, 0, 0, 0.45f};
// The input field's caret blinks with this half period.
constexpr std::int64_t kCaretBlinkUs = 530'000;

// Clamping comes first, so a value pushed past 1 gives 255 instead of wrapping round in the byte;
// 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Rect Expand(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

Color Scaled(Color c, float rgb, float alpha = 1) {
  return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha};
}

// Pulls each channel 65% of the way to the colour's brightness. Pure red has grey 0.3, so it
// becomes 0.35 + 0.195 = 0.545 red with 0.195 green and blue, at 0.55 of its alpha.
Color Greyed(Color c) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  auto mix = [grey](float v) { return v * 0.35f + grey * 0.65f; };
  return {mix(c.r), mix(c.g), mix(c.b), c.a * kDisabledAlpha};
}

// The object's scale and rotation about its pivot, in its parent's layout coordinates. The
// rotation is projected on the canvas plane, so a turn about the vertical axis (a coin's flip)
// shows as a narrowing picture.
Affine2 LocalMap(const Transform& t, Vec2 pivot) {
  // Dropping z from the turned axes is the projection: a turn of 60 degrees about the vertical
  // leaves ex.x at half the scale, and past 90 degrees it is negative, which mirrors the picture.
  const Vec3 ex = t.localRotation * Vec3{t.localScale.x, 0, 0};
  const Vec3 ey = t.localRotation * Vec3{0, t.localScale.y, 0};
  const Affine2 linear{ex.x, ex.y, ey.x, ey.y, 0, 0};
  if (linear.IsIdentity()) {
    return {};
  }
  // Read from the right: the pivot goes to the origin, the scale and turn apply there, then it
  // goes back, so the pivot itself does not move.
  return Affine2::Translate(pivot) * linear * Affine2::Translate({-pivot.x, -pivot.y});
}

// Noted when the walk meets a button and matched to its picture by address when that picture is
// drawn.
struct ButtonLook {
  const Image* target;
  Color tint;  // the state's colour change: rgb multiplies, or greyed when disabled
  bool disabled, pressed, hovered;
};

// Where the walk put an object, with its own scale, turn and press already in `m`. The focus ring
// and the caret use it to draw in another object's frame.
struct Placed {
  const GameObject* object;
  Affine2 m;
  Rect rect;
};

}  // namespace

// A label's layout and what it was made from.
struct CachedLayout {
  // An owned copy, so that next frame's text can be compared even if the label's string has
  // changed or moved since.
  std::string text;
  float fontSize = 0;
  bool bold = false;
  TextAnchor alignment{};
  bool singleLine = false;
  Rect rect{};
  TextBlock block;
  std::uint64_t frame = 0;  // the last build that used it
};

struct UiDrawListBuilder::State {
  // Keyed by the label (or the input field, for its caret); an entry is used only when everything
  // its layout depends on is equal, so an address reused by a new label is harmless.
  std::unordered_map<const void*, CachedLayout> layouts;
  // The number of the current build; a layout carrying an older number was not used in it.
  std::uint64_t frame = 0;
  std::uint64_t fontGeneration = 0;
  const FontSet* fonts = nullptr;
  std::size_t layoutsMade = 0;
  // This and the two lists below hold notes for one build. They live here, and not in the walker,
  // so that their storage is reused from frame to frame.
  std::vector<ButtonLook> looks;
  std::vector<const Text*> hiddenPlaceholders;
  std::vector<Placed> placed;

  // Returns the owner's cached layout, making it again when an input differs. The reference stays
  // good while other entries are added, since an unordered_map does not move its elements, but not
  // past the sweep at the end of Build.
  const TextBlock& Layout(const void* owner, FontSet& fontSet, std::string_view text, float size, bool bold,
                          TextAnchor alignment, const Rect& rect, bool singleLine = false) {
    CachedLayout& c = layouts[owner];
    // Stamped on a hit as well as on a miss; otherwise an unchanged label would lose its layout at
    // the end of the build.
    c.frame = frame;
    const bool sameRect = c.rect.x == rect.x && c.rect.y == rect.y && c.rect.width == rect.width &&
                          c.rect.height == rect.height;
    if (c.text != text || c.fontSize != size || c.bold != bold || c.alignment != alignment || !sameRect ||
        c.singleLine != singleLine) {
      c.text.assign(text);
      c.fontSize = size;
      c.bold = bold;
      c.alignment = alignment;
      c.singleLine = singleLine;
      c.rect = rect;
      c.block = LayoutText(fontSet, text, size, bold, alignment, rect, singleLine);
      ++layoutsMade;
    }
    return c.block;
  }
};

namespace {

// One walk over the scene for one build. It holds references to its arguments and is not meant to
// outlive the call that made it.
class Walker {
 public:
  Walker(const Engine& engine, FontSet& fonts, const UiOverlay& overlay, UiDrawList& out,
         UiDrawListBuilder::State& state)
      : engine_(engine),
        fonts_(fonts),
        overlay_(overlay),
        out_(out),
        state_(state),
        looks_(state.looks),
        hiddenPlaceholders_(state.hiddenPlaceholders),
        placed_(state.placed) {
    looks_.clear();
    hiddenPlaceholders_.clear();
    placed_.clear();
  }

  void Run() {
    const Vec2 size = engine_.canvasSize();
    portrait_ = IsPortrait(size);
    out_.canvas = size;
    for (std::size_t r = 0; r < engine_.rootCount(); ++r) {
      Walk(*engine_.GetRoot(r), Rect{0, 0, size.x, size.y}, Affine2{}, 1, true, {});
    }
  }

 private:
  // Whether the parent covers the bands around a fitted frame (RectTransform's PlacedRect), and
  // how far, on the canvas.
  struct Cover {
    // `reach` is set where an unbroken chain of covering rectangles begins and handed down
    // unchanged, so a shade several levels down still knows the full area.
    bool covers = false;
    Rect reach{};
  };

  // `root`: no UI object above, so `parentRect` is the canvas.
  void Walk(const GameObject& o, const Rect& parentRect, const Affine2& parentM, float textAlpha, bool root,
            const Cover& parentCover) {
    // Leaving here skips the whole subtree: its buttons, placeholders and placements go unrecorded
    // too.
    if (!o.activeSelf() || o.destroyed()) {
      return;
    }
    // An object with no RectTransform hands its parent's rectangle, map and cover straight on to
    // its children.
    Rect rect = parentRect;
    Affine2 m = parentM;
    Cover cover = parentCover;
    Rect onCanvas{};
    const auto* rt = o.GetComponent<RectTransform>();
    if (rt != nullptr) {
      const PlacedRect placed = rt->PlaceIn(parentRect, portrait_, root);
      rect = placed.rect;
      if (placed.scale != 1 || placed.offset.x != 0 || placed.offset.y != 0) {
        m = m * Affine2{placed.scale, 0, 0, placed.scale, placed.offset.x, placed.offset.y};
      }
      // An object covers either by its own placement or by filling a parent that does. When the
      // chain starts here, the parent's box on the canvas becomes the reach.
      cover.covers = placed.coversParent || (parentCover.covers && Covers(placed, parentRect));
      if (cover.covers && !parentCover.covers) {
        cover.reach = CanvasBox(parentM, parentRect);
      }
      // Taken before the object's own scale and turn enter `m`, because CanvasBox maps just two
      // corners and a turned rectangle would come out wrong.
      onCanvas = CanvasBox(m, rect);
      const Vec2 pivot = rt->portrait && portrait_ ? rt->portrait->pivot : rt->pivot;
      // The pivot is a fraction of the rectangle: 0.5 in one that starts at x 100 and is 40 wide
      // lies at 120. The result goes into `m`, so the children scale and turn along.
      m = m * LocalMap(o.transform(), {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y});
    }

    const Button* button = o.GetComponent<Button>();
    if (button != nullptr && !button->isActiveAndEnabled()) {
      button = nullptr;
    }
    if (button != nullptr) {
      const bool pressed = button->pressed() && button->interactable;
      if (pressed) {
        // Put into `m` and not into the picture alone, so the button's label and children sink
        // with it.
        m = m * Affine2::Translate({0, -kPressedSink});
      }
      if (!button->interactable) {
        // Affects text alone, as pictures are greyed through their button's look. The factor
        // carries down: text under two nested disabled buttons is drawn at 0.36 of its alpha.
        textAlpha *= kDisabledTextAlpha;
      }
      if (button->targetGraphic != nullptr) {
        // Recorded before this object's graphics are drawn and its children walked, so a target on
        // the button itself or beneath it finds its look.
        looks_.push_back({button->targetGraphic,
                          {},
                          !button->interactable,
                          pressed,
                          button == overlay_.hovered && button->interactable});
      }
    }
    if (const auto* field = o.GetComponent<InputField>();
        field != nullptr && field->placeholder != nullptr && !field->text().empty()) {
      // Noted before the children are walked, so that a placeholder below the field is already
      // listed when its turn to draw comes.
      hiddenPlaceholders_.push_back(field->placeholder);
    }

    const Outline* outline = o.GetComponent<Outline>();
    if (outline != nullptr && !outline->isActiveAndEnabled()) {
      outline = nullptr;
    }
    for (const auto& c : o.components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (graphic == nullptr || !graphic->isActiveAndEnabled()) {
        continue;
      }
      // Listed before the tests for visibility that follow, so a hidden placeholder or a fully
      // clear picture is in `graphics` without having a quad.
      out_.graphics.push_back(graphic);
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        if (cover.covers && rt != nullptr && image->shownSprite() == nullptr) {
          DrawBands(cover.reach, onCanvas,
                    image->color);  // a shade covers the screen, as it takes its presses
        }
        DrawImage(*image, m, rect, outline);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        if (std::find(hiddenPlaceholders_.begin(), hiddenPlaceholders_.end(), text) ==
            hiddenPlaceholders_.end()) {
          DrawText(*text, m, rect, textAlpha, outline);
        }
      }
    }
    placed_.push_back({&o, m, rect});

    for (std::size_t k = 0; k < o.childCount(); ++k) {
      // `root` stays true down through plain objects and turns false below the first
      // RectTransform, whose rectangle then takes the canvas's place as parent.
      Walk(*o.GetChild(k), rect, m, textAlpha, root && rt == nullptr, cover);
    }

    // Drawn over the subtree: the focus ring around a button's picture, the caret over the text.
    if (&o == overlay_.focused) {
      DrawFocusRing(o, button, m, rect);
    }
    if (const auto* field = o.GetComponent<InputField>();
        field != nullptr && field->focused && field->isActiveAndEnabled()) {
      DrawCaret(*field, m, rect);
    }
  }

  // A layout rectangle mapped to the canvas (axis-aligned: layout maps only move and scale).
  static Rect CanvasBox(const Affine2& m, const Rect& r) {
    // The least corner and absolute sizes keep the box's width and height from going negative
    // under a map that mirrors.
    const Vec2 a = m({r.x, r.y});
    const Vec2 b = m({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  // `reach` outside `frame`, in `color`: up to four bands around it.
  void DrawBands(const Rect& reach, const Rect& frame, Color color) {
    if (color.a <= 0) {
      return;
    }
    const float top = frame.y + frame.height, right = frame.x + frame.width;
    // The first two bands take the full width of the reach and the side ones just the frame's
    // height, so they don't overlap and a translucent colour isn't laid twice at the corners. A
    // reach 1000 wide around a frame from 100 to 900, equally high, leaves two side bands of 100.
    const Rect bands[] = {
        {reach.x, top, reach.width, reach.y + reach.height - top},
        {reach.x, reach.y, reach.width, frame.y - reach.y},
        {reach.x, frame.y, frame.x - reach.x, frame.height},
        {right, frame.y, reach.x + reach.width - right, frame.height},
    };
    for (const Rect& band : bands) {
      // Drops the sides where the frame meets or passes the edge of the reach, whose bands have no
      // size or a negative one, and slivers left by rounding.
      if (band.width > 0.5f && band.height > 0.5f) {
        out_.AddQuad(Affine2{}, band, band, 0, ShapeKind::Flat, 1, color);
      }
    }
  }

  // Searched from the back, so if two buttons share a picture the one met last decides its look.
  const ButtonLook* LookOf(const Image& image) const {
    for (auto it = looks_.rbegin(); it != looks_.rend(); ++it) {
      if (it->target == &image) {
        return &*it;
      }
    }
    return nullptr;
  }

  // Null for an object the walk has not reached or has skipped. The pointer is into a growing
  // vector, so use it before anything more is placed.
  const Placed* PlacedOf(const GameObject* o) const {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
      if (it->object == o) {
        return &*it;
      }
    }
    return nullptr;
  }

  // Quads go out from back to front: shadow, body, gloss, outline.
  void DrawImage(const Image& image, const Affine2& m, const Rect& rect, const Outline* outline) {
    Color color = image.color;
    const ButtonLook* look = LookOf(image);
    if (look != nullptr) {
      // Disabled wins over pressed, and pressed over hovered, so a held button under the mouse
      // darkens.
      if (look->disabled) {
        color = Greyed(color);
      } else if (look->pressed) {
        color = Scaled(color, kPressedShade);
      } else if (look->hovered) {
        color = {std::min(1.0f, color.r + kHoveredLift), std::min(1.0f, color.g + kHoveredLift),
                 std::min(1.0f, color.b + kHoveredLift), color.a};
      }
      // A raised button casts a soft shadow; a held one sits lower and casts almost none.
      if (!look->disabled && image.shownSprite() == nullptr && image.color.a > 0.5f) {
        const Vec2 offset = look->pressed ? kShadowOffset * 0.3f : kShadowOffset;
        const Rect shadow{rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
        // The quad is wider than the shadow's shape by the blur, leaving the soft edge room to
        // fade out.
        out_.AddQuad(m, Expand(shadow, kShadowBlur), shadow, image.cornerRadius, ShapeKind::Shadow,
                     kShadowBlur, Scaled(kShadowColor, 1, image.color.a));
      }
    }
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) {
      return;
    }

    // `geometry` is the area the quad covers; `shape` below is what its corners and picture are
    // measured against. A bar 200 wide filled to 0.25 gets a quad 50 wide.
    Rect geometry = rect;
    float radial = 1;
    const float fill = image.fillAmount();
    switch (image.fillMethod) {
      case Image::FillMethod::None:
        break;
      case Image::FillMethod::Horizontal:
        geometry.width *= fill;
        break;
      case Image::FillMethod::Vertical:
        geometry.height *= fill;
        break;
      case Image::FillMethod::Radial360:
        // A radial fill keeps the whole quad and passes the fraction on as the quad's parameter.
        radial = fill;
        break;
    }
    if (image.fillMethod != Image::FillMethod::None && fill <= 0) {
      return;
    }
    const Sprite* shown = image.shownSprite();
    const bool sprite = shown != nullptr && shown->HasPixels();
    // A rounded bar of colour fills as a growing rounded bar; a picture is uncovered in place.
    Rect shape = rect;
    // The shape never gets narrower than its two rounded ends. For a bar 200 by 20 with radius 10
    // that is 20: at a fill of 0.05 the quad is 10 wide but cut from a shape 20 wide, so it shows
    // the left half of a round end and not a squashed one.
    if (!sprite && image.cornerRadius > 0) {
      const float least = 2 * std::min(image.cornerRadius, std::min(rect.width, rect.height) / 2);
      if (image.fillMethod == Image::FillMethod::Horizontal) {
        shape.width = std::max(geometry.width, least);
      } else if (image.fillMethod == Image::FillMethod::Vertical) {
        shape.height = std::max(geometry.height, least);
      }
    }
    out_.AddQuad(m, geometry, shape, image.cornerRadius, sprite ? ShapeKind::Sprite : ShapeKind::Flat, radial,
                 color, sprite ? shown : nullptr);
    // A plain button catches the light on its upper half, so it reads as raised.
    if (look != nullptr && !look->disabled && !sprite && image.fillMethod == Image::FillMethod::None) {
      // y grows upward, so this is the top half. The shape passed is the full rectangle, which
      // keeps the gloss inside the button's rounded top corners.
      const Rect upper{rect.x, rect.y + rect.height / 2, rect.width, rect.height / 2};
      out_.AddQuad(m, upper, rect, image.cornerRadius, ShapeKind::Flat, 1, Scaled(kGloss, 1, color.a));
    }

    if (outline != nullptr && outline->effectDistance > 0 && outline->effectColor.a > 0) {
      const float d = outline->effectDistance;
      // The ring lies outside the picture: its outer edge is `d` beyond the rectangle and its
      // width is `d`. A radius of 12 with a distance of 3 becomes 15, while square corners stay
      // square.
      const Rect outer = Expand(rect, d);
      out_.AddQuad(m, Expand(outer, 1), outer, image.cornerRadius > 0 ? image.cornerRadius + d : 0,
                   ShapeKind::Ring, d, outline->effectColor);
    }
  }

  void DrawText(const Text& text, const Affine2& m, const Rect& rect, float alpha, const Outline* outline) {
    if (text.text.empty() || text.color.a <= 0) {
      return;
    }
    const TextBlock& block = state_.Layout(&text, fonts_, text.text, static_cast<float>(text.fontSize),
                                           text.bold, text.alignment, rect, text.singleLine);
    if (block.glyphs.empty()) {
      return;
    }
    if (outline != nullptr && outline->effectDistance > 0 && outline->effectColor.a > 0) {
      // Turns canvas units into the font's base pixels, by the size after shrinking: a distance of
      // 2 at size 40 is a twentieth of kBasePixels. The cap keeps the widened outline within the
      // padding around the glyph.
      const float widen =
          std::min(outline->effectDistance / block.size * FontSet::kBasePixels, FontSet::kPadding - 1.5f);
      // The whole block's outline goes out before any of its faces, so one letter's outline can't
      // cover its neighbour.
      EmitGlyphs(block, m, widen, Scaled(outline->effectColor, 1, alpha));
    }
    EmitGlyphs(block, m, 0, Scaled(text.color, 1, alpha));
  }

  void EmitGlyphs(const TextBlock& block, const Affine2& m, float widen, Color color) {
    for (const PlacedGlyph& p : block.glyphs) {
      const Glyph& g = *p.glyph;
      // Glyph boxes are fractions of the font size, measured from the pen: with x0 at 0.05, size
      // 40 and the pen at 100, the left edge is at 102.
      const Rect quad{p.x + g.x0 * block.size, p.y + g.y0 * block.size, (g.x1 - g.x0) * block.size,
                      (g.y1 - g.y0) * block.size};
      const float uv[4] = {g.u0, g.v0, g.u1, g.v1};
      out_.AddQuad(m, quad, quad, 0, ShapeKind::Glyph, widen, color, nullptr, uv);
    }
  }

  void DrawFocusRing(const GameObject& o, const Button* button, const Affine2& m, const Rect& rect) {
    Affine2 ringM = m;
    Rect target = rect;
    float radius = 0;
    if (const Image* own = o.GetComponent<Image>()) {
      radius = own->cornerRadius;
    }
    // The ring follows the button's picture, which may be on another object. If that picture has
    // not been placed, the focused object's own rectangle stands, with the picture's radius.
    if (const Image* image = button != nullptr ? button->targetGraphic : nullptr) {
      radius = image->cornerRadius;
      if (const Placed* p = PlacedOf(image->gameObject())) {
        ringM = p->m;
        target = p->rect;
      }
    }
    const Rect ring = Expand(target, kFocusGap + kFocusWidth);
    const float ringRadius = radius + kFocusGap + kFocusWidth;
    // The rim is drawn first and shows 2 units on either side of the light ring: it spans 5 to 14
    // units out from the target, the ring 7 to 12.
    out_.AddQuad(ringM, Expand(ring, 3), Expand(ring, 2), ringRadius + 2, ShapeKind::Ring, kFocusWidth + 4,
                 kFocusRim);
    out_.AddQuad(ringM, Expand(ring, 1), ring, ringRadius, ShapeKind::Ring, kFocusWidth, kFocusColor);
  }

  void DrawCaret(const InputField& field, const Affine2& m, const Rect& rect) {
    // Even half periods show the caret: drawn up to 529,999 microseconds, hidden from 530,000 to
    // 1,059,999, and so on by the engine's clock.
    if ((engine_.nowUs() / kCaretBlinkUs) % 2 != 0) {
      return;
    }
    const Text* text = field.textComponent;
    const Placed* p = text != nullptr ? PlacedOf(text->gameObject()) : nullptr;
    const Affine2& at = p != nullptr ? p->m : m;
    const Rect box = p != nullptr ? p->rect : rect;
    const float size = text != nullptr ? static_cast<float>(text->fontSize) : box.height * 0.6f;
    static const TextBlock kNone;
    // Keyed by the field and not by its label, so the two layouts don't keep replacing each other
    // in the cache when their inputs differ.
    const TextBlock& block =
        text != nullptr ? state_.Layout(&field, fonts_, field.text(), size, text->bold, text->alignment, box)
                        : kNone;
    const FaceMetrics& fm = fonts_.metrics(text != nullptr && text->bold);
    const float used = block.size > 0 ? block.size : size;
    // With no laid-out text to give a pen, the caret stands 4 units in from the left, its baseline
    // a little below the middle of the box.
    const Vec2 pen = block.size > 0 ? block.caret : Vec2{box.x + 4, box.y + box.height / 2 - used * 0.35f};
    const float width = std::max(2.0f, used * 0.07f);
    // Runs from 0.6 of the descent below the baseline to 0.85 of the ascent above it, in the size
    // the text was really drawn at.
    const Rect caret{pen.x + width * 0.5f, pen.y - fm.descent * used * 0.6f, width,
                     (fm.ascent * 0.85f + fm.descent * 0.6f) * used};
    out_.AddQuad(at, caret, caret, 0, ShapeKind::Flat, 1, text != nullptr ? text->color : Color::White());
  }

  const Engine& engine_;
  FontSet& fonts_;
  const UiOverlay& overlay_;
  UiDrawList& out_;
  UiDrawListBuilder::State& state_;
  std::vector<ButtonLook>& looks_;
  std::vector<const Text*>& hiddenPlaceholders_;
  std::vector<Placed>& placed_;
  bool portrait_ = false;
};

}  // namespace

// Uses the landscape layout whatever the canvas's shape; the walk goes through PlaceIn instead,
// which is told about portrait.
Rect LayoutRect(const RectTransform& rt, const Rect& parent) {
  return rt.landscape().In(parent);
}

// The vectors keep their storage for the next build. `canvas` is left alone, as the walk sets it.
void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
  graphics.clear();
}

// Appends four vertices and six indices. Positions go through `m`, while the offsets from the
// shape's centre, its half sizes and the radius stay in layout units, so corners scale and turn
// with the quad.
void UiDrawList::AddQuad(const Affine2& m, const Rect& geometry, const Rect& shape, float radius,
                         ShapeKind kind, float param, Color color, const Sprite* sprite, const float* uv) {
  // Batches break only where a sprite quad needs a different sprite bound.
  if (batches.empty() || (kind == ShapeKind::Sprite && batches.back().sprite != sprite)) {
    // Quads without a sprite join whatever batch is open. Flat, sprite A, glyph, sprite A, sprite
    // B makes two batches: the first takes A when it arrives and holds four quads, and B starts
    // the second.
    if (!batches.empty() && batches.back().sprite == nullptr && kind == ShapeKind::Sprite) {
      batches.back().sprite = sprite;  // the open batch had no sprite yet: it can take this one
    } else {
      batches.push_back(
          {kind == ShapeKind::Sprite ? sprite : nullptr, static_cast<std::uint32_t>(indices.size()), 0});
    }
  }
  const float u0 = uv ? uv[0] : 0, v0 = uv ? uv[1] : 0, u1 = uv ? uv[2] : 1, v1 = uv ? uv[3] : 1;
  const Vec2 centre = shape.center();
  const float hw = shape.width / 2, hh = shape.height / 2;
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const Vec2 corners[4] = {{geometry.x, geometry.y},
                           {geometry.x + geometry.width, geometry.y},
                           {geometry.x + geometry.width, geometry.y + geometry.height},
                           {geometry.x, geometry.y + geometry.height}};
  for (const Vec2& p : corners) {
    const Vec2 at = m(p);
    // Measured against the shape, not the quad, so a quarter-filled picture ends at u 0.25 and is
    // uncovered rather than squeezed. The test avoids dividing by a zero size.
    const float fx = shape.width != 0 ? (p.x - shape.x) / shape.width : 0;
    const float fy = shape.height != 0 ? (p.y - shape.y) / shape.height : 0;
    // v runs against y: the shape's bottom edge gets v1 and its top v0.
    vertices.push_back({at.x, at.y, u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy, p.x - centre.x, p.y - centre.y,
                        hw, hh, radius, param, static_cast<float>(kind), ToByte(color.r), ToByte(color.g),
                        ToByte(color.b), ToByte(color.a)});
  }
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
    indices.push_back(base + k);
  }
  batches.back().indexCount += 6;
}

UiDrawListBuilder::UiDrawListBuilder() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, because the unique_ptr has to be able to delete it.
UiDrawListBuilder::~UiDrawListBuilder() = default;

// A running total over the builder's life; clearing the cache does not reset it.
std::size_t UiDrawListBuilder::layoutsMade() const {
  return state_->layoutsMade;
}

void UiDrawListBuilder::Build(const Engine& engine, FontSet& fonts, const UiOverlay& overlay,
                              UiDrawList& out) {
  State& s = *state_;
  // Layouts point at the font set's glyphs: a set loaded again makes every one stale.
  if (s.fonts != &fonts || s.fontGeneration != fonts.generation()) {
    s.layouts.clear();
    s.fonts = &fonts;
    s.fontGeneration = fonts.generation();
  }
  // Must come before the walk, so that the stamps it leaves differ from those of earlier builds.
  ++s.frame;
  out.Clear();
  Walker(engine, fonts, overlay, out, s).Run();
  // Labels no longer drawn let their layouts go.
  for (auto it = s.layouts.begin(); it != s.layouts.end();) {
    it = it->second.frame != s.frame ? s.layouts.erase(it) : std::next(it);
  }
}

// Starts with an empty cache, so each call lays out its text anew. `out` keeps no pointer into the
// builder, which is gone on return.
void BuildUiDrawList(const Engine& engine, FontSet& fonts, const UiOverlay& overlay, UiDrawList& out) {
  UiDrawListBuilder().Build(engine, fonts, overlay, out);
}

}  // namespace crease::render
