// What the match shows around the ball: the scoreboard names the bowling side beside its flag, and
// the squad screen shows the user's own name where the user bats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SeasonFixture.h"

namespace crease {
namespace {

class HudTest : public testing::SeasonTest {};

TEST_F(HudTest, TheScoreboardNamesTheBowlingSideInEachInnings) {
  NewSeasonScene(3);
  const GameData season = StoredSeason(3);
  EXPECT_EQ(Text("*/TeamBowlingName"), season.vsteams[0]);
  Click("Canvas/Pointtable/PlayButton");
  for (int k = 0; k < 40 && Panel() == "gameplay"; ++k) {
    Bowl(5, 3);
  }
  ASSERT_EQ(Panel(), "summary");
  Click("Canvas/summary/ContinueButton");
  EXPECT_EQ(Text("*/TeamBowlingName"), season.MyTeam) << "the user's team bowls in the chase";
}

TEST_F(HudTest, TheSquadScreenShowsTheUsersOwnNameInTheOpenersSlot) {
  NewSeasonScene(3);
  Click("Canvas/Pointtable/SquadButton");
  EXPECT_EQ(Text("*/playernamestext_0"), kUser);
  EXPECT_EQ(Text("*/batsmenname_0"), kUser) << "where the user bats";
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

class BannerTest : public testing::SeasonTest {
 protected:
  // Taps the die for one ball (the user bats) and watches it to its end: what the banner said.
  std::string WatchBall(int userDie, int computerDie) {
    std::vector<int> values{computerDie};
    values.insert(values.end(), 20, kFillerFace);
    values.push_back(userDie - 1);
    engine->random().Script(values);
    EXPECT_EQ(Do("click */dicebutton"), "ok");
    std::string said;
    for (int k = 0; k < 200 && !Interactable("*/dicebutton"); ++k) {
      if (Shown("*/MomentText") && said.empty()) {
        said = Text("*/MomentText");
      }
      EXPECT_EQ(Do("step 0.05"), "ok");
    }
    EXPECT_FALSE(Shown("*/MomentText")) << "a short banner: gone before the next ball";
    return said;
  }
};

TEST_F(BannerTest, FoursSixesAndWicketsGetABannerAsTheShotIsPlayedOtherBallsNone) {
  NewSeasonScene(3);
  Click("Canvas/Pointtable/PlayButton");
  struct Case {
    int user, computer;
    const char* banner;
  };
  for (const Case& c :
       {Case{4, 1, "FOUR!"}, Case{6, 2, "SIX!"}, Case{2, 3, ""}, Case{5, 5, ""}, Case{3, 3, "OUT!"}}) {
    SCOPED_TRACE(std::to_string(c.user) + " v " + std::to_string(c.computer));
    EXPECT_EQ(WatchBall(c.user, c.computer), c.banner);
  }
}

}  // namespace
}  // namespace crease
