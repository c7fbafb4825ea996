// A painted sprite holds its pixels only while something needs them, and a replacement in place
// reads as a new picture.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Sprite.h"

namespace crease {
namespace {

TEST(PaintedSprite, PaintsOnlyWhenAskedAndPaintsAgainAfterLettingGo) {
  int paints = 0;
  auto painter = [&paints] {
    ++paints;
    return std::vector<std::uint8_t>(2 * 3 * 4, static_cast<std::uint8_t>(paints));
  };
  const Sprite* s = Resources::AddPainted("Painted", "Tests/", 2, 3, painter);
  ASSERT_EQ(Resources::Load("Tests/Painted"), s);
  EXPECT_TRUE(s->HasPixels());
  EXPECT_EQ(paints, 0);  // added, never drawn: nothing painted, nothing held
  EXPECT_TRUE(s->painted.empty());

  EXPECT_EQ(s->Pixels().size(), 24u);
  EXPECT_EQ(s->Pixels()[0], 1);
  EXPECT_EQ(paints, 1);  // held until let go
  s->DropPainted();
  EXPECT_EQ(s->painted.capacity(), 0u);
  EXPECT_EQ(s->Pixels()[0], 2);

  const std::uint64_t before = s->serial;
  EXPECT_EQ(Resources::AddPainted("Painted", "Tests/", 2, 3, painter), s);  // replaced in place
  EXPECT_NE(s->serial, before);
  EXPECT_TRUE(s->painted.empty());  // the old picture's pixels went with it

  // A sprite with held pixels keeps them, and one with neither pixels nor painter has none.
  Sprite plain;
  plain.name = "Plain";
  plain.folder = "Tests/";
  plain.width = plain.height = 1;
  plain.rgba = {1, 2, 3, 4};
  const Sprite* held = Resources::Add(plain);
  held->DropPainted();
  EXPECT_EQ(held->Pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  plain.name = "Empty";
  plain.rgba.clear();
  EXPECT_FALSE(Resources::Add(plain)->HasPixels());
}

}  // namespace
}  // namespace crease
