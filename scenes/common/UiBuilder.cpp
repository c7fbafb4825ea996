#include "scenes/common/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace crease::ui {

GameObject* Node(Engine& engine, GameObject* parent, std::string name, const Layout& layout) {
  GameObject* o = engine.CreateObject(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = layout.anchorMin;
  rt->anchorMax = layout.anchorMax;
  rt->anchoredPosition = layout.position;
  rt->sizeDelta = layout.size;
  rt->pivot = layout.pivot;
  return o;
}

Image* MakeImage(Engine& engine, GameObject* parent, std::string name, const Layout& layout, Color color,
                 const Sprite* sprite) {
  auto* image = Node(engine, parent, std::move(name), layout)->AddComponent<Image>();
  image->color = color;
  image->sprite = sprite;
  return image;
}

Text* MakeText(Engine& engine, GameObject* parent, std::string name, const Layout& layout, std::string text,
               int fontSize, TextAnchor alignment, Color color) {
  auto* t = Node(engine, parent, std::move(name), layout)->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = color;
  return t;
}

// Picks dark or light label text from the weighted brightness of the colour behind it. For (0.2,
// 0.4, 0.8) the sum is 0.06 + 0.236 + 0.088 = 0.384, below 0.62, so the light text is used. A
// colour at half alpha or less also gets light text, since what lies behind it shows through.
Color LabelOn(Color color) {
  const float light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  return light > 0.62f && color.a > 0.5f ? palette::kInk : palette::kText;
}

Button* MakeButton(Engine& engine, GameObject* parent, std::string name, const Layout& layout,
                   std::string label, Color color, int fontSize) {
  Image* image = MakeImage(engine, parent, std::move(name), layout, color);
  image->cornerRadius = style::kButtonRadius;
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  // The label's colour is chosen here once; changing the image's colour later does not choose it
  // again.
  MakeText(engine, image->gameObject(), "Text", Layout::Fill(), std::move(label), fontSize,
           TextAnchor::MiddleCenter, LabelOn(color))
      ->bold = true;
  return button;
}

// ------------------------------------------------------------------------------------------------
// Backdrops, painted once per kind and kept in the sprite registry.

namespace {

constexpr float kUnits = 2;  // canvas units a texel: soft enough to need no filtering
constexpr float kStripeWidth = 160;
constexpr float kEdgeLine = 4;  // the gold line under the header strip, over the footer strip
constexpr Vec2 kCardShadowOffset{0, -12};
constexpr float kCardShadowBlur = 28;
constexpr float kCardRim = 3;

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

Rgba FromColor(Color c, float alpha = 1) {
  return {c.r, c.g, c.b, c.a * alpha};
}

// `top` over `bottom`, straight alpha.
Rgba Over(Rgba top, Rgba bottom) {
  if (top.a <= 0 && bottom.a > 0) {
    return bottom;  // nothing laid on it (most of a picture's texels, for most layers)
  }
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) {
    return {};
  }
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Eases from 0 to 1 with no slope at either end; the edges must differ, or the division fails.
float Smooth(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// How much of a texel lies inside a shape whose signed distance at its centre is `d`.
float Coverage(float d) {
  // Distances are negative inside. At two units a texel, -1 gives 1, 0 gives a half and 1 gives 0,
  // so an edge is smoothed across one texel.
  return Clamp01(0.5f - d / kUnits);
}

// Signed distance from `p` to a rounded rectangle.
float RoundedBox(Vec2 p, const Rect& r, float radius) {
  // `qx` and `qy` measure how far the point lies beyond the rectangle shrunk by the radius. At the
  // centre of a 100 by 60 box with radius 10 they are -40 and -20, so the result is -20 - 10 =
  // -30, the distance to the nearest edge.
  const float qx = std::abs(p.x - (r.x + r.width / 2)) - (r.width / 2 - radius);
  const float qy = std::abs(p.y - (r.y + r.height / 2)) - (r.height / 2 - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::string Key(const Backdrop& b) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  std::string key = "Backdrop_" + n(b.header) + "_" + n(b.footer);
  if (b.size.x != kCanvasWidth || b.size.y != kCanvasHeight) {
    key += "_on_" + n(b.size.x) + "x" + n(b.size.y);
  }
  if (b.card.width > 0 && b.card.height > 0) {
    key += "_" + n(b.card.x) + "_" + n(b.card.y) + "_" + n(b.card.width) + "_" + n(b.card.height);
  }
  return b.overlay ? key + "_overlay" : key;
}

// What a backdrop's ground is made of along one row (`y`, canvas units from the bottom) or one
// column (`x`): the floodlit gradient over mown stripes is a product of the two, so a picture
// of a million texels needs only a few multiplications for each.
struct GroundRow {
  Rgba colour;         // the gradient's colour at this height
  float stripe = 0;    // how strongly the stripes show here (stronger towards the near end)
  float flood = 0;     // the floodlight's share along y
  float vignette = 0;  // the corners' darkening along y, squared distance from the middle
};

struct GroundColumn {
  bool light = false;  // a light stripe
  float flood = 0;     // the floodlight's share along x
  float vignette = 0;
};

GroundRow RowOf(float y, const Backdrop& b) {
  const float t = 1 - y / b.size.y;  // 0 at the top
  const Color top = palette::kBackdropTop;
  const Color bottom = palette::kBackdropBottom;
  const float k = Smooth(0, 1, t);
  const float dy = (y - b.size.y * 1.1f) / b.size.y;
  const float vy = (y / b.size.y - 0.5f) * 2;
  return {{top.r + (bottom.r - top.r) * k, top.g + (bottom.g - top.g) * k, top.b + (bottom.b - top.b) * k, 1},
          0.3f + 0.7f * t,
          std::exp(-dy * dy * 2.2f),
          vy * vy};
}

GroundColumn ColumnOf(float x, const Backdrop& b) {
  const float dx = (x - b.size.x / 2) / b.size.x;
  const float vx = (x / b.size.x - 0.5f) * 2;
  return {static_cast<int>(std::floor(x / kStripeWidth)) % 2 == 0, std::exp(-dx * dx * 3), vx * vx};
}

Rgba Ground(const GroundRow& row, const GroundColumn& column, const Backdrop& b) {
  if (b.overlay) {
    return FromColor(palette::kShade);
  }
  // Mown stripes, a floodlight from above the middle, and darker corners.
  float shade = 1 + (column.light ? 0.05f : -0.03f) * row.stripe;
  shade += 0.16f * column.flood * row.flood;
  shade *= 1 - 0.18f * Clamp01((column.vignette + row.vignette) / 2);
  return {row.colour.r * shade, row.colour.g * shade, row.colour.b * shade, 1};
}

// The strips along the top and the bottom, over `c`.
Rgba Strips(Rgba c, Vec2 p, const Backdrop& b) {
  const Rgba gold = FromColor(palette::kAccent, 0.85f);
  if (b.header > 0) {
    const float edge = b.size.y - b.header;
    c = Over(FromColor(palette::kBar, 0.82f * Coverage(edge - p.y)), c);
    c = Over({gold.r, gold.g, gold.b, gold.a * Coverage(std::abs(p.y - edge) - kEdgeLine / 2)}, c);
  }
  if (b.footer > 0) {
    c = Over(FromColor(palette::kBar, 0.7f * Coverage(p.y - b.footer)), c);
    c = Over({gold.r, gold.g, gold.b, gold.a * Coverage(std::abs(p.y - b.footer) - kEdgeLine / 2)}, c);
  }
  return c;
}

// A dialog's card with its shadow, over `c`.
Rgba Card(Rgba c, Vec2 p, const Backdrop& b) {
  const float radius = style::kCardRadius;
  const Vec2 shadowAt{p.x - kCardShadowOffset.x, p.y - kCardShadowOffset.y};
  const float ds = RoundedBox(shadowAt, b.card, radius);
  c = Over({0, 0, 0, 0.45f * (1 - Smooth(-kCardShadowBlur / 2, kCardShadowBlur, ds))}, c);
  const float d = RoundedBox(p, b.card, radius);
  // Solid, so an overlay's card hides the stage behind it.
  c = Over({palette::kCard.r, palette::kCard.g, palette::kCard.b, Coverage(d)}, c);
  // A lighter top half, so the card reads as lit from the floodlights.
  const float lift = 0.06f * Smooth(b.card.y, b.card.y + b.card.height, p.y) * Coverage(d);
  c = Over({1, 1, 1, lift}, c);
  return Over(FromColor(palette::kCardEdge, Coverage(std::abs(d + kCardRim / 2) - kCardRim / 2)), c);
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(Clamp01(v) * 255 + 0.5f);
}

std::vector<std::uint8_t> PaintBackdrop(const Backdrop& backdrop, int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::vector<GroundColumn> columns(static_cast<std::size_t>(width));
  for (int col = 0; col < width; ++col) {
    columns[static_cast<std::size_t>(col)] = ColumnOf((static_cast<float>(col) + 0.5f) * kUnits, backdrop);
  }
  const Rect& card = backdrop.card;
  const bool hasCard = card.width > 0 && card.height > 0;
  // Beyond this box around the card its shadow and edges leave the ground as it is; inside the
  // inner one the card is solid, its rim and shadow hidden, so a row of it is one colour.
  const float reach =
      kCardShadowBlur + std::max(std::abs(kCardShadowOffset.x), std::abs(kCardShadowOffset.y)) + kUnits;
  const float inset = std::max(style::kCardRadius, kCardRim + kUnits) + kUnits;
  std::size_t at = 0;
  for (int row = 0; row < height; ++row) {
    // Rows run top to bottom; the canvas counts up from the bottom.
    const float y = backdrop.size.y - (static_cast<float>(row) + 0.5f) * kUnits;
    const GroundRow ground = RowOf(y, backdrop);
    const bool rowNearCard = hasCard && y > card.y - reach && y < card.y + card.height + reach;
    const bool rowInsideCard = hasCard && y > card.y + inset && y < card.y + card.height - inset;
    Rgba inside{};
    if (rowInsideCard) {
      const Rgba solid{palette::kCard.r, palette::kCard.g, palette::kCard.b, 1};
      inside = Over({1, 1, 1, 0.06f * Smooth(card.y, card.y + card.height, y)}, solid);
    }
    for (int col = 0; col < width; ++col) {
      const Vec2 p{(static_cast<float>(col) + 0.5f) * kUnits, y};
      Rgba c;
      if (rowInsideCard && p.x > card.x + inset && p.x < card.x + card.width - inset) {
        c = inside;
      } else {
        c = Strips(Ground(ground, columns[static_cast<std::size_t>(col)], backdrop), p, backdrop);
        if (rowNearCard && p.x > card.x - reach && p.x < card.x + card.width + reach) {
          c = Card(c, p, backdrop);
        }
      }
      rgba[at++] = Byte(c.r);
      rgba[at++] = Byte(c.g);
      rgba[at++] = Byte(c.b);
      rgba[at++] = Byte(c.a);
    }
  }
  return rgba;
}

std::vector<std::uint8_t> PaintCoin(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  const Rgba rim{0.72f, 0.50f, 0.08f, 1};
  const Rgba face{1.0f, 0.80f, 0.20f, 1};
  const Rgba groove{0.80f, 0.58f, 0.10f, 1};
  std::size_t at = 0;
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      const float x = (static_cast<float>(col) + 0.5f) / size * 2 - 1;
      const float y = (static_cast<float>(row) + 0.5f) / size * 2 - 1;
      const float r = std::hypot(x, y);
      const float px = 2.0f / size;  // a texel in these units
      auto inside = [&](float radius) { return Clamp01((radius - r) / px + 0.5f); };
      Rgba c{rim.r, rim.g, rim.b, inside(0.99f)};
      // The face, lit from the top left, inside a groove.
      const float light = 1 + 0.18f * Clamp01(-(x + y) * 0.7f);
      c = Over({face.r * light, face.g * light, face.b * light, inside(0.86f)}, c);
      const float ring = Clamp01(1 - std::abs(r - 0.68f) / px / 3);
      c = Over({groove.r, groove.g, groove.b, ring * inside(0.86f)}, c);
      rgba[at++] = Byte(c.r);
      rgba[at++] = Byte(c.g);
      rgba[at++] = Byte(c.b);
      rgba[at++] = Byte(c.a);
    }
  }
  return rgba;
}

}  // namespace

// Screen-sized pictures are painted only when drawn: a headless game never holds their pixels.
const Sprite* BackdropSprite(const Backdrop& backdrop) {
  const std::string name = Key(backdrop);
  const std::string folder = "Ui/";
  if (const Sprite* made = Resources::Load(folder + name)) {
    return made;
  }
  const int width = static_cast<int>(std::lround(backdrop.size.x / kUnits));
  const int height = static_cast<int>(std::lround(backdrop.size.y / kUnits));
  return Resources::AddPainted(name, folder, width, height,
                               [backdrop, width, height] { return PaintBackdrop(backdrop, width, height); });
}

const Sprite* CoinSprite() {
  constexpr int kSize = 256;
  if (const Sprite* made = Resources::Load("Ui/TossCoin")) {
    return made;
  }
  return Resources::AddPainted("TossCoin", "Ui/", kSize, kSize, [] { return PaintCoin(kSize); });
}

void SetBackdrop(Image& image, const Backdrop& backdrop) {
  // The image's colour tints its sprite, so white shows the painted colours unchanged.
  image.color = Color::White();
  image.sprite = BackdropSprite(backdrop);
}

Image* MakeCard(Engine& engine, GameObject* parent, std::string name, const Layout& layout, Color color) {
  Image* card = MakeImage(engine, parent, std::move(name), layout, color);
  card->cornerRadius = style::kCardRadius;
  card->raycastTarget = false;
  auto* rim = card->gameObject()->AddComponent<Outline>();
  rim->effectColor = palette::kCardEdge;
  // The same width as the rim painted into a backdrop's card, so both kinds of card match.
  rim->effectDistance = kCardRim;
  return card;
}

// Call once per title, since each call adds another outline component.
void StyleTitle(Text& title) {
  title.bold = true;
  title.color = palette::kAccent;
  auto* rim = title.gameObject()->AddComponent<Outline>();
  rim->effectColor = Color::Rgb(0, 0, 0, 150);
  rim->effectDistance = 3;
}

Rect DialogFocus(const Rect& card) {
  constexpr float kMargin = 24;
  constexpr float kLeastWidth = 1200;
  const float width = std::max(card.width + 2 * kMargin, kLeastWidth);
  return {card.x + (card.width - width) / 2, card.y - kMargin, width, card.height + 2 * kMargin};
}

GameObject* PanelRoot(Engine& engine, GameObject* canvas, std::string name, const Backdrop& backdrop) {
  Image* root = MakeImage(engine, canvas, std::move(name), Layout::Fill(), palette::kBackground);
  SetBackdrop(*root, backdrop);
  GameObject* panel = root->gameObject();
  auto* rt = panel->GetComponent<RectTransform>();
  rt->fitsLandscape = true;
  if (backdrop.card.width > 0 && backdrop.card.height > 0) {
    rt->fitFocus = DialogFocus(backdrop.card);
  }
  panel->SetActive(false);
  return panel;
}

}  // namespace crease::ui
