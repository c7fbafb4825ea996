/*
 * Generates the sprites for the real content and checks their names, order, sizes, colours and
 * repeatability. Generated sprites go into the shared Resources store, which the fixture empties
 * around each test, so a test must call GenerateContentSprites before it looks anything up there.
 * The Make functions hand a sprite straight back and are called without that step. The kit pattern
 * test needs no fixture, since it only asks a function for a yes or no at given points.
 */
#include "content/sprites/ContentSprites.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/sprites/Canvas.h"
#include "content/sprites/Flags.h"
#include "content/sprites/Icons.h"
#include "content/sprites/Kits.h"
#include "engine/ui/Sprite.h"

namespace crease {
namespace {

class ContentSprites : public testing::RealContentTest {
 protected:
  // The store is reached through static calls and outlives a test. The checks compare whole
  // folders, so a sprite left by an earlier test would break them.
  void SetUp() override {
    RealContentTest::SetUp();
    Resources::Clear();
  }
  void TearDown() override { Resources::Clear(); }
};

// Keeps order and duplicates, so comparing the result with a list also checks the order in which
// the folder returns its sprites.
std::vector<std::string> Names(const std::vector<const Sprite*>& sprites) {
  std::vector<std::string> out;
  for (const Sprite* s : sprites) {
    out.push_back(s->name);
  }
  return out;
}

// One pixel matching in all four channels is enough; a blended or shaded one does not count. An
// empty buffer gives false.
bool Shows(const Sprite& s, Pixel colour) {
  for (std::size_t i = 0; i + 3 < s.rgba.size(); i += 4) {
    if (Pixel{s.rgba[i], s.rgba[i + 1], s.rgba[i + 2], s.rgba[i + 3]} == colour) {
      return true;
    }
  }
  return false;
}

TEST_F(ContentSprites, EveryTeamHasAFlagAndAKitNamedExactlyAfterIt) {
  GenerateContentSprites(Content());
  std::vector<std::string> teams;
  for (const TeamContent& t : Content().teams) {
    teams.push_back(t.name);
  }
  EXPECT_EQ(Names(Resources::LoadAll(kFlagsFolder)), teams);
  EXPECT_EQ(Names(Resources::LoadAll(kKitsFolder)), teams);
  // Modes count from 1. Each name in a mode's own table must find its sprites, so a spelling that
  // differs from the team list fails here.
  for (int mode = 1; mode <= kModeCount; ++mode) {
    for (const std::string& name : Content().ModeTeams(mode)) {
      const Sprite* flag = Resources::Load(std::string(kFlagsFolder) + name);
      ASSERT_NE(flag, nullptr) << name;
      EXPECT_EQ(flag->width, kFlagWidth);
      EXPECT_EQ(flag->height, kFlagHeight);
      EXPECT_EQ(flag->Pixels().size(), std::size_t{kFlagWidth * kFlagHeight * 4});
      const Sprite* kit = Resources::Load(std::string(kKitsFolder) + name);
      ASSERT_NE(kit, nullptr) << name;
      EXPECT_EQ(kit->Pixels().size(), std::size_t{kKitTextureSize * kKitTextureSize * 4});
    }
  }
}

// A scorecard picks the role icon by index, so the folder's order is the roles' order.
TEST_F(ContentSprites, RoleIconsInRoleOrderAndWalletIcons) {
  GenerateContentSprites(Content());
  EXPECT_EQ(Names(Resources::LoadAll(kRolesFolder)),
            (std::vector<std::string>{"Batsmen", "Bowler", "Allrounder", "Keeper"}));
  EXPECT_EQ(Names(Resources::LoadAll(kIconsFolder)), (std::vector<std::string>{"Coin", "Gem"}));
  // Holds whole pixel buffers: insert reports false when an identical picture is already in the
  // set.
  std::set<std::vector<std::uint8_t>> looks;
  for (const Sprite* s : Resources::LoadAll(kRolesFolder)) {
    EXPECT_EQ(s->width, kIconSize);
    EXPECT_TRUE(looks.insert(s->rgba).second) << s->name << " looks like another icon";
  }
  // The four roles take indices 0 to 3, so 4 and -1 are the nearest invalid ones on either side
  // and must give an empty sprite.
  EXPECT_TRUE(MakeRoleIcon(4).rgba.empty());
  EXPECT_TRUE(MakeRoleIcon(-1).rgba.empty());
}

TEST_F(ContentSprites, GeneratingAgainRedrawsTheSameBytesInPlace) {
  GenerateContentSprites(Content());
  std::vector<const Sprite*> first;
  // Copies, because the second run draws into the same sprites; a reference would compare the new
  // bytes with themselves.
  std::vector<std::vector<std::uint8_t>> bytes;
  for (std::string_view folder : {kFlagsFolder, kKitsFolder, kRolesFolder, kIconsFolder}) {
    for (const Sprite* s : Resources::LoadAll(folder)) {
      first.push_back(s);
      bytes.push_back(s->Pixels());
    }
  }
  GenerateContentSprites(Content());
  std::vector<const Sprite*> second;
  for (std::string_view folder : {kFlagsFolder, kKitsFolder, kRolesFolder, kIconsFolder}) {
    for (const Sprite* s : Resources::LoadAll(folder)) {
      second.push_back(s);
    }
  }
  // Compares addresses, not contents: pointers taken before a second run must still be the store's
  // sprites. It ends the test on a mismatch because the loop below reads through the old pointers.
  ASSERT_EQ(second, first);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i]->Pixels(), bytes[i]) << first[i]->folder << first[i]->name;
  }
  const TeamContent& team = Content().teams.front();
  EXPECT_EQ(MakeFlag(team).rgba, MakeFlag(team).rgba);
  EXPECT_EQ(MakeKitTexture(team.kit).rgba, MakeKitTexture(team.kit).rgba);
}

// Flags and kits tell the teams apart and wear the team's colours.
TEST_F(ContentSprites, FlagsAndKitsAreDistinctAndInTheTeamsColours) {
  std::set<std::vector<std::uint8_t>> flags;
  std::set<std::vector<std::uint8_t>> kits;
  for (const TeamContent& team : Content().teams) {
    SCOPED_TRACE(team.name);
    const Sprite flag = MakeFlag(team);
    const Sprite kit = MakeKitTexture(team.kit);
    EXPECT_TRUE(flags.insert(flag.rgba).second);
    EXPECT_TRUE(kits.insert(kit.rgba).second);
    for (const Sprite* s : {&flag, &kit}) {
      EXPECT_TRUE(Shows(*s, ToPixel(team.kit.primary)));
      EXPECT_TRUE(Shows(*s, ToPixel(team.kit.secondary)));
    }
  }
}

TEST(KitPattern, EachPatternPutsTheSecondaryColourWhereItsNameSays) {
  struct Case {
    const char* pattern;
    double u, v;
    bool secondary;
  };
  // Stripes give the same answer at u 0.2 for v 0.5 and 0.9, so they vary across u; hoops at v 0.3
  // do the same for u 0.5 and 0.9. The sash covers the centre but neither (0.1, 0.9) nor (0.9,
  // 0.1).
  const Case cases[] = {
      {"plain", 0.5, 0.5, false},  {"plain", 0.9, 0.1, false},    {"halves", 0.25, 0.5, false},
      {"halves", 0.75, 0.5, true}, {"stripes", 0.05, 0.5, false}, {"stripes", 0.2, 0.5, true},
      {"stripes", 0.2, 0.9, true}, {"hoops", 0.5, 0.05, false},   {"hoops", 0.5, 0.3, true},
      {"hoops", 0.9, 0.3, true},   {"sash", 0.5, 0.5, true},      {"sash", 0.1, 0.9, false},
      {"sash", 0.9, 0.1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitPatternAt(c.pattern, c.u, c.v), c.secondary) << c.pattern << " at " << c.u << "," << c.v;
  }
}

}  // namespace
}  // namespace crease
