// The die faces and the two stand-alone dice widgets.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "content/sprites/DiceFaces.h"
#include "game/match/Dice.h"
#include "game/match/DiceButton.h"
#include "scenes/common/UiBuilder.h"

namespace crease {
namespace {

using testing::EngineTest;

// Dark blobs on the face, counted by flood fill: the pips.
int CountPips(const Sprite& s) {
  const std::vector<std::uint8_t>& rgba = s.Pixels();
  // Pixels are row-major RGBA, four bytes each: with a width of 10, x=2, y=1 starts at byte (1 *
  // 10 + 2) * 4 = 48. Dark means fully opaque with red, green and blue all below 60, so soft edge
  // pixels and transparent ones belong to no blob.
  const auto dark = [&](int x, int y) {
    const auto i = static_cast<std::size_t>((y * s.width + x) * 4);
    return rgba[i + 3] == 255 && rgba[i] < 60 && rgba[i + 1] < 60 && rgba[i + 2] < 60;
  };
  std::vector<bool> seen(static_cast<std::size_t>(s.width * s.height), false);
  int blobs = 0;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (!dark(x, y) || seen[static_cast<std::size_t>(y * s.width + x)]) {
        continue;
      }
      // An unseen dark pixel can only belong to a new blob, because the fill below marks every
      // pixel it can reach before the scan moves on.
      ++blobs;
      std::vector<std::pair<int, int>> stack{{x, y}};
      // Pixels are marked when pushed, not when popped, so none is stacked twice.
      seen[static_cast<std::size_t>(y * s.width + x)] = true;
      while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        // Only the four side neighbours join a blob; two dark areas touching at a corner count as
        // two.
        for (auto [dx, dy] : std::array<std::pair<int, int>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
          const int nx = cx + dx;
          const int ny = cy + dy;
          // The bounds come first, since dark() does not check them: an x one past the right edge
          // would read the next row's first pixel.
          if (nx >= 0 && ny >= 0 && nx < s.width && ny < s.height && dark(nx, ny) &&
              !seen[static_cast<std::size_t>(ny * s.width + nx)]) {
            seen[static_cast<std::size_t>(ny * s.width + nx)] = true;
            stack.emplace_back(nx, ny);
          }
        }
      }
    }
  }
  return blobs;
}

TEST(DiceFacesTest, EntryKShowsKPlusOnePipsAndTheNamesSortInFaceOrder) {
  const std::vector<const Sprite*> faces = RegisterDiceFaces();
  ASSERT_EQ(faces.size(), 6u);
  // The vectors hold pointers, so equality means the second call hands back the same Sprite
  // objects in the same order.
  EXPECT_EQ(RegisterDiceFaces(), faces) << "drawn again in place";
  const std::vector<const Sprite*> folder = Resources::LoadAll("DiceSides/");
  // The folder may hold further sprites, but the faces must be its first six entries. The
  // assertion also keeps folder[k] in range below.
  ASSERT_GE(folder.size(), 6u);
  std::vector<std::string> names;
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(folder[k], faces[k]);
    EXPECT_EQ(faces[k]->width * faces[k]->height * 4, static_cast<int>(faces[k]->Pixels().size()));
    EXPECT_EQ(CountPips(*faces[k]), static_cast<int>(k) + 1) << faces[k]->name;
    names.push_back(faces[k]->name);
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// Rolls a widget `rolls` times, one after another, and returns each finished roll's face.
template <class Widget, class StartRoll>
std::vector<int> RollMany(Engine& engine, StartRoll start, int rolls) {
  std::vector<int> faces;
  for (int i = 0; i < rolls; ++i) {
    start();
    // A roll publishes on its 63rd frame, as the Dice test below pins down. With fewer frames the
    // static finalSide would still hold the previous roll's face and be recorded again.
    engine.RunFrames(63);
    faces.push_back(Widget::finalSide);
  }
  return faces;
}

void ExpectFacesOneToFive(const std::vector<int>& faces) {
  // Seven slots let a face index its own count directly; slots 0 and 6 stay empty.
  std::array<int, 7> counts{};
  for (int f : faces) {
    // The range check must be fatal, because the face is used as an index on the next line.
    ASSERT_TRUE(f >= 1 && f <= 5) << "face " << f;
    ++counts[static_cast<std::size_t>(f)];
  }
  for (int f = 1; f <= 5; ++f) {
    EXPECT_GT(counts[static_cast<std::size_t>(f)], 0) << "face " << f << " never came up";
  }
}

using DiceWidgetTest = EngineTest;

TEST_F(DiceWidgetTest, DiceRollsFacesOneToFiveAndPublishesOnlyWhenDone) {
  const std::vector<const Sprite*> faces = RegisterDiceFaces();
  Image* picture =
      ui::MakeImage(*engine, nullptr, "Dice", ui::Layout::Centered({}, {120, 120}), Color::White());
  auto* dice = picture->gameObject()->AddComponent<Dice>();
  engine->RunFrames(1);  // Start loads the faces and finds its picture
  ASSERT_EQ(dice->rend, picture);
  ASSERT_EQ(dice->diceSides.size(), 6u);

  Dice::finalSide = 0;  // as at process start
  dice->OnMouseDown();
  engine->RunFrames(62);
  EXPECT_EQ(Dice::finalSide, 0) << "written only when the roll finishes";
  engine->RunFrames(1);
  EXPECT_NE(Dice::finalSide, 0);
  // Face f is entry f - 1: a published 3 must leave faces[2], the one with three pips, on the
  // picture.
  EXPECT_EQ(picture->sprite, faces[static_cast<std::size_t>(Dice::finalSide - 1)]);

  ExpectFacesOneToFive(RollMany<Dice>(
      *engine, [dice] { dice->OnMouseDown(); }, 300));
  EXPECT_NE(picture->sprite, faces[5]);
}

TEST_F(DiceWidgetTest, DicebuttonSwapsItsButtonsPictureAndKeepsItsOwnResult) {
  const std::vector<const Sprite*> faces = RegisterDiceFaces();
  Button* button = ui::MakeButton(*engine, nullptr, "dicebuttons", ui::Layout::Centered({}, {120, 120}), "");
  auto* widget = engine->CreateObject("dicebutton")->AddComponent<DiceButton>();
  widget->faces = faces;
  widget->button = button;
  // Each Invoke in the rolls below reaches Roll() through this listener, so the test covers the
  // button's click path and not just the widget.
  button->onClick.AddListener([widget] { widget->Roll(); });
  engine->RunFrames(1);

  // Both results are static and outlive a test, so they are zeroed here; 0 is no face, which makes
  // a stray write to Dice::finalSide visible at the end.
  Dice::finalSide = 0;
  DiceButton::finalSide = 0;
  const std::vector<int> rolled = RollMany<DiceButton>(
      *engine, [button] { button->onClick.Invoke(); }, 300);
  ExpectFacesOneToFive(rolled);
  EXPECT_EQ(button->targetGraphic->sprite, faces[static_cast<std::size_t>(rolled.back() - 1)]);
  EXPECT_EQ(Dice::finalSide, 0) << "the two widgets publish separately";
}

}  // namespace
}  // namespace crease
