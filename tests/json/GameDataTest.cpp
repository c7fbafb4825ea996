/*
 * Pins the JSON text of the season record that is kept between runs. A filled season and a default
 * one go through ToJson and FromJson, and the results are compared as whole records. Absent
 * members fall back to their defaults, while damaged text or one bad member loses the whole
 * record.
 */
#include "content/records/GameData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/Record.h"

namespace crease {
namespace {

// Gives each member a value other than its default, so one that is lost in the round trip makes
// the comparison fail.
GameData Season() {
  GameData d;
  d.GameEdition = 3;
  d.Completed_edition = 2;
  d.GameMode = 1;
  d.GameOvers = 5;
  d.vsiteration = 2;
  d.Trophies = 1;
  d.Pointtable_Teams = {"Harbour Gulls", "Quarry Foxes", "Saltmarsh Owls", "Tinmoor Hawks"};
  d.Pointtable_Won = {2, 1, 1, 0};
  d.Pointtable_Loss = {0, 1, 1, 2};
  d.Pointtable_Points = {4, 2, 2, 0};
  d.Pointtable_Matches = {2, 2, 2, 2};
  // The accented letter is two UTF-8 bytes and the quotes need escaping, so both must survive the
  // trip.
  d.Player_name = "R\xC3\xA9my \"The Wall\"";
  d.FinalMatch_Status = "won";
  d.MyTeam = "Harbour Gulls";
  d.matchplayed = 2;
  d.vsteams = {"Quarry Foxes", "Saltmarsh Owls", "Tinmoor Hawks"};
  return d;
}

// The exact text pins every member name and the order; saved seasons depend on both.
TEST(GameDataRecord, WritesEveryMemberByNameInOrder) {
  EXPECT_EQ(ToJson(GameData{}),
            R"({"GameEdition":0,"Completed_edition":0,"GameMode":0,"GameOvers":0,"vsiteration":0,)"
            R"("Trophies":0,"Pointtable_Won":[],"Pointtable_Loss":[],"Pointtable_Points":[],)"
            R"("Pointtable_Matches":[],"Pointtable_Teams":[],"Player_name":"","FinalMatch_Status":"",)"
            R"("MyTeam":"","matchplayed":0,"vsteams":[]})");
}

TEST(GameDataRecord, SeasonRoundTrips) {
  const GameData season = Season();
  auto read = FromJson<GameData>(ToJson(season));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, season);
}

TEST(GameDataRecord, OlderSaveWithoutNewerMembersKeepsTheirDefaults) {
  auto read = FromJson<GameData>(R"({"GameEdition":4,"MyTeam":"Quarry Foxes","Pointtable_Won":[1,2]})");
  ASSERT_TRUE(read);
  GameData expected;
  expected.GameEdition = 4;
  expected.MyTeam = "Quarry Foxes";
  expected.Pointtable_Won = {1, 2};
  EXPECT_EQ(*read, expected);
}

TEST(GameDataRecord, DamagedSaveGivesNoRecord) {
  std::string text = ToJson(Season());
  // The cuts drop the closing brace, half the text, and all but the opening brace.
  for (std::size_t cut : {text.size() - 1, text.size() / 2, std::size_t{1}}) {
    EXPECT_FALSE(FromJson<GameData>(text.substr(0, cut))) << cut;
  }
  EXPECT_FALSE(FromJson<GameData>(R"({"Pointtable_Points":[4,"2"]})"));
  // This is 2^32 + 1, which would pass as 1 if it were truncated to 32 bits.
  EXPECT_FALSE(FromJson<GameData>(R"({"Trophies":4294967297})"));
  EXPECT_FALSE(FromJson<GameData>(R"({"vsteams":[["nested"]]})"));
}

}  // namespace
}  // namespace crease
