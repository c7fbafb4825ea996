// What the match shows around the ball: the scoreboard names the bowling side beside its flag, and
// the squad screen shows the user's own name where the user bats.
#include <gtest/gtest.h>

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
