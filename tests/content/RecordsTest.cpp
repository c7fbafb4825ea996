/*
 * Turns two record types into JSON text and back, comparing the text character by character and
 * the reread values with the originals, and checks that one member of the wrong JSON type makes
 * the whole read fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/records/PlayerStats.h"
#include "content/records/TeamsTrophies.h"
#include "engine/json/Record.h"

namespace crease {
namespace {

// The exact texts pin every member name and the order; stored records depend on both.
TEST(CareerAndTrophyRecords, WriteEveryMemberByNameInOrder) {
  // Only BestFigure is set; the other members keep their default of 0 and must still be written,
  // not left out.
  PlayerStats stats;
  stats.BestFigure = "3/12";
  EXPECT_EQ(ToJson(stats),
            R"({"Runsinseason":0,"HighestRuns":0,"TeamHighscore":0,"TeamLowestScore":0,"WicketsinSeason":0,)"
            R"("BestFigure":"3/12","Mostwicketstemp":0,"MostSixes":0,"MostFours":0,"MostWins":0,)"
            R"("Player_SeasonRunstemp":0,"Player_SeasonWicketstemp":0})");
  TeamsTrophies trophies{{{2, "Harbour Gulls", "Psl"}, {0, "Oakhaven Pilots", "Ipl"}}};
  EXPECT_EQ(ToJson(trophies),
            R"({"trophiesdetails":[{"Trophies":2,"TeamName":"Harbour Gulls","CriketLeague":"Psl"},)"
            R"({"Trophies":0,"TeamName":"Oakhaven Pilots","CriketLeague":"Ipl"}]})");
}

TEST(CareerAndTrophyRecords, RoundTripAndRefuseDamage) {
  // Each member gets a value other than its default, so one lost on the way out or back makes the
  // comparison fail.
  PlayerStats stats{75, 45, 96, 60, 7, "3/30", 3, 4, 8, 3, 75, 7};
  const auto stats2 = FromJson<PlayerStats>(ToJson(stats));
  ASSERT_TRUE(stats2);
  EXPECT_EQ(*stats2, stats);
  TeamsTrophies trophies{{{1, "Quarry Foxes", "Psl"}}};
  const auto trophies2 = FromJson<TeamsTrophies>(ToJson(trophies));
  ASSERT_TRUE(trophies2);
  EXPECT_EQ(*trophies2, trophies);
  EXPECT_FALSE(FromJson<PlayerStats>(R"({"BestFigure":3})"));
  EXPECT_FALSE(FromJson<TeamsTrophies>(R"({"trophiesdetails":[{"Trophies":"1"}]})"));
}

}  // namespace
}  // namespace crease
