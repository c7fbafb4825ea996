// Team kits on the batsman's and the bowler's materials.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "common/EngineFixture.h"
#include "game/gameplay/GameplayController.h"
#include "game/hub/CurrentPlay.h"
#include "game/presentation/AvatarSuit.h"
#include "game/presentation/FetchAvatar.h"

namespace crease {
namespace {

// Two components, FetchAvatar and AvatarSuit, dress the same two materials from the side names in
// CurrentPlay, and the tests check which sprite each material ends up holding. SetUp wires both
// components to the same batsman and bowler materials and to equal kit lists, so either one can be
// run against the same expectations. Sides has to come before a dressing call, because the names
// are read from that shared state.
class KitsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // "Reds" is listed twice: the later texture is the one left on.
    avatar.clothes = {{"Reds", &redsOld}, {"Blues", &blues}, {"Reds", &reds}};
    fetch = engine->CreateObject("FetchAvatar")->AddComponent<FetchAvatar>();
    fetch->clothesAvatar = &avatar;
    fetch->batsmanClothes = &batsman;
    fetch->bowlerClothes = &bowler;
    suit = engine->CreateObject("Avatar_Siut")->AddComponent<AvatarSuit>();
    suit->BatsmenSuit = &batsman;
    suit->BowlerSuit = &bowler;
    suit->avatarData = {{"Reds", &redsOld}, {"Blues", &blues}, {"Reds", &reds}};
  }
  void Sides(const char* batting, const char* bowling) {
    CurrentPlay::battingTeam = batting;
    CurrentPlay::bowlingTeam = bowling;
  }
  void DressWithFetch() {
    fetch->CurrentTeam();
    fetch->OppositeTeam();
  }

  static Sprite Named(const char* name) {
    Sprite s;
    s.name = name;
    return s;
  }

  // reds and redsOld share a name but are separate objects, so comparing texture addresses shows
  // which of the two "Reds" entries won.
  Sprite reds = Named("Reds"), redsOld = Named("Reds"), blues = Named("Blues"), plain = Named("plain");
  ClothesAvatar avatar;
  Material batsman{"bat", &plain}, bowler{"bowl", &plain};
  FetchAvatar* fetch = nullptr;
  AvatarSuit* suit = nullptr;
};

TEST_F(KitsTest, TheBatsmanWearsTheBattingSideAndTheKitsSwapAfterTheInnings) {
  const std::pair<const char*, std::function<void()>> dressers[] = {
      {"FetchAvatar", [this] { DressWithFetch(); }},
      {"Avatar_Siut", [this] { suit->Init(); }},
  };
  for (const auto& [name, dress] : dressers) {
    SCOPED_TRACE(name);
    // Both dressers write to the same materials, so without this reset the second could pass on
    // textures the first had left.
    batsman.mainTexture = bowler.mainTexture = &plain;
    Sides("Reds", "Blues");
    dress();
    EXPECT_EQ(batsman.mainTexture, &reds);
    EXPECT_EQ(bowler.mainTexture, &blues);
    Sides("Blues", "Reds");  // the second innings
    dress();
    EXPECT_EQ(batsman.mainTexture, &blues);
    EXPECT_EQ(bowler.mainTexture, &reds);
  }
}

TEST_F(KitsTest, ASideWithNoKitLeavesTheMaterialAsItWas) {
  Sides("Reds", "Blues");
  DressWithFetch();
  // Neither kit list has an entry for "Greens", so the batsman's material must keep the reds from
  // the earlier dressing.
  Sides("Greens", "");
  DressWithFetch();
  suit->Init();
  EXPECT_EQ(batsman.mainTexture, &reds);
  EXPECT_EQ(bowler.mainTexture, &blues);
  fetch->batsmanClothes = nullptr;  // not wired: nothing to dress
  fetch->clothesAvatar = nullptr;
  // No expectation follows: the check is that both calls return with these references null.
  // bowlerClothes is still set, so OppositeTeam meets only the missing kit list.
  fetch->CurrentTeam();
  fetch->OppositeTeam();
}

}  // namespace
}  // namespace crease
