// Loading the career, trophy and season records from the store: what is absent stays absent, and a
// stored text that does not read back is kept aside, logged, and replaced by the authored record.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/ContentFixture.h"
#include "common/EngineFixture.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/json/Record.h"
#include "game/GameAssets.h"
#include "game/frontend/MenuController.h"
#include "game/hub/CurrentPlay.h"
#include "game/records/ModeRecordsFetch.h"

namespace crease {
namespace {

// Each test gets fresh assets, mode 1 as the mode in play, and every log line captured in
// logLines, so a test can ask whether a key was named in the log.
class StoredRecordsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    assets = &testing::FreshAssets();
    CurrentPlay::mode = 1;
    // The lambda holds this fixture's address, so the sink must not outlive the fixture; the one
    // it replaces is kept for TearDown to put back.
    previousSink_ = SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    SetLogSink(previousSink_);
    // The mode is global to the process, so it goes back to 0 lest the next test start in mode 1.
    CurrentPlay::mode = 0;
    EngineTest::TearDown();
  }
  const GameContent& content() const { return *assets->content; }
  // Looks for the key anywhere in a line, so the tests don't depend on the wording of the message.
  bool Logged(std::string_view key) const {
    for (const std::string& line : logLines) {
      if (line.find(key) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  GameAssets* assets = nullptr;
  std::vector<std::string> logLines;

 private:
  LogSink previousSink_;
};

TEST_F(StoredRecordsTest, ADamagedCareerRecordIsKeptAsideAndTheAuthoredOneUsed) {
  PlayerStats quick = content().Career(3);
  // A figure set apart from the authored record, so that finding it again after each fetch shows
  // that damage under mode 1's key leaves mode 3's record alone.
  quick.HighestRuns = 71;
  PlayerPrefs::SetString(PlayerRecords::Key(3), ToJson(quick));
  const char* damaged[] = {
      R"({"HighestRuns":12,"MostFours":)",  // cut short by a crash
      R"({"HighestRuns":"many"})",          // a member of the wrong type
      R"({"MostSixes":3000000000})",        // outside 32 bits
      "[1,2,3]",                            // not an object
  };
  for (const char* text : damaged) {
    PlayerPrefs::SetString(PlayerRecords::Key(1), text);
    // The copy of the round before has to go first: with "Playerrecorddata1.damaged" already taken
    // by another text, this one would be kept under ".damaged-2" and the check of the copy would
    // fail.
    PlayerPrefs::DeleteKey(PlayerRecords::Key(1) + ".damaged");
    logLines.clear();
    assets->playerRecords.FetchData();
    EXPECT_EQ(assets->playerRecords.pslStats, content().Career(1)) << text;
    // The current record is mode 1's because SetUp chose that mode, so it gets the same
    // replacement as pslStats.
    EXPECT_EQ(assets->playerRecords.currentModeStats, content().Career(1)) << text;
    // The key is spelled out here instead of built with Key(1), which also pins the name under
    // which players' records are stored.
    EXPECT_EQ(PlayerPrefs::GetString("Playerrecorddata1.damaged"), text);
    EXPECT_TRUE(Logged("Playerrecorddata1")) << text;
    EXPECT_FALSE(assets->playerRecords.iplStats.has_value()) << "nothing stored stays absent";
    EXPECT_EQ(assets->playerRecords.quickPlayStats, quick);
  }
  // Neither an absent record (mode 2) nor a sound one (mode 3) may leave a copy behind.
  EXPECT_FALSE(PlayerPrefs::HasKey("Playerrecorddata2.damaged"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Playerrecorddata3.damaged"));
}

TEST_F(StoredRecordsTest, EachDamagedTextGetsItsOwnCopy) {
  const std::string key = PlayerRecords::Key(1);
  PlayerPrefs::SetString(key, "{broken");
  assets->playerRecords.FetchData();
  assets->playerRecords.FetchData();  // the first reload stored the default: this one finds it sound
  EXPECT_EQ(PlayerPrefs::GetString(key + ".damaged"), "{broken");
  EXPECT_FALSE(PlayerPrefs::HasKey(key + ".damaged-2")) << "the same text is kept once";
  // A different damaged text must not overwrite the first copy: it takes the next free name, and
  // both texts can still be read.
  PlayerPrefs::SetString(key, "{broken again");
  assets->playerRecords.FetchData();
  EXPECT_EQ(PlayerPrefs::GetString(key + ".damaged"), "{broken");
  EXPECT_EQ(PlayerPrefs::GetString(key + ".damaged-2"), "{broken again");
}

TEST_F(StoredRecordsTest, AnEmptyTextIsNoRecordNotADamagedOne) {
  PlayerPrefs::SetString(PlayerRecords::Key(1), "");
  PlayerPrefs::SetString(TrophyRecords::kKey, "");
  assets->playerRecords.FetchData();
  assets->trophyRecords.FetchData();
  // An empty string counts as nothing stored: no authored record is put in its place, unlike for a
  // damaged text, and no copy is made.
  EXPECT_FALSE(assets->playerRecords.currentModeStats.has_value());
  EXPECT_FALSE(assets->trophyRecords.teamsTrophies.has_value());
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayerRecords::Key(1) + ".damaged"));
  EXPECT_FALSE(PlayerPrefs::HasKey(std::string(TrophyRecords::kKey) + ".damaged"));
}

TEST_F(StoredRecordsTest, TheTrophyRecordFallsBackToTheAuthoredList) {
  // This is well-formed JSON, but TeamName is a number where the record holds a string, so reading
  // it back fails.
  PlayerPrefs::SetString(TrophyRecords::kKey, R"({"trophiesdetails":[{"Trophies":2,"TeamName":7}]})");
  assets->trophyRecords.FetchData();
  EXPECT_EQ(assets->trophyRecords.teamsTrophies, content().trophies);
  EXPECT_EQ(PlayerPrefs::GetString("TrophiesData.damaged"),
            R"({"trophiesdetails":[{"Trophies":2,"TeamName":7}]})");
  EXPECT_TRUE(Logged("TrophiesData"));

  // With the key gone, a new fetch must also clear the list left in memory by the fetch before,
  // not go on showing the authored one.
  PlayerPrefs::DeleteKey(TrophyRecords::kKey);
  assets->trophyRecords.FetchData();
  EXPECT_FALSE(assets->trophyRecords.teamsTrophies.has_value());
}

// Records that read as JSON but could not have come from play: kept aside, replaced in memory and
// in the store by the defaults.
TEST_F(StoredRecordsTest, TrophyAndCareerRecordsTheContentCannotHoldAreReplaced) {
  const TeamsTrophies& authored = content().trophies;
  // The cases below change entries 0 and 1, so a shorter authored list has to stop the test here.
  ASSERT_GE(authored.trophiesdetails.size(), 2u);
  // Each variant breaks one rule of the list: a team appears once, no team is left out, no count
  // is below zero, and each name is one the content knows.
  TeamsTrophies twice = authored;
  twice.trophiesdetails.push_back(twice.trophiesdetails[0]);
  TeamsTrophies missing = authored;
  missing.trophiesdetails.pop_back();
  TeamsTrophies negative = authored;
  negative.trophiesdetails[1].Trophies = -1;
  TeamsTrophies unknown = authored;
  unknown.trophiesdetails[0].TeamName = "Nowhere Nomads";
  // The bare "{}" is a readable object with no teams in it, and is refused like the others.
  for (const std::string& text :
       {std::string("{}"), ToJson(twice), ToJson(missing), ToJson(negative), ToJson(unknown)}) {
    SCOPED_TRACE(text);
    PlayerPrefs::DeleteKey("TrophiesData.damaged");
    PlayerPrefs::SetString(TrophyRecords::kKey, text);
    assets->trophyRecords.FetchData();
    EXPECT_EQ(assets->trophyRecords.teamsTrophies, authored);
    // The default is written back too, so the next fetch finds a sound record and makes no further
    // copy.
    EXPECT_EQ(PlayerPrefs::GetString(TrophyRecords::kKey), ToJson(authored));
    EXPECT_EQ(PlayerPrefs::GetString("TrophiesData.damaged"), text);
  }
  // The counterpart of the refused variants: a count of 2 differs from the authored list yet
  // breaks no rule, so the fetch must not reset it.
  TeamsTrophies won = authored;
  won.trophiesdetails[1].Trophies = 2;
  PlayerPrefs::SetString(TrophyRecords::kKey, ToJson(won));
  assets->trophyRecords.FetchData();
  EXPECT_EQ(assets->trophyRecords.teamsTrophies, won) << "a sound record is kept";

  PlayerStats negativeCount = content().Career(1);
  negativeCount.MostSixes = -4;
  PlayerStats oddFigure = content().Career(1);
  // BestFigure is a string, so this text has the right type and reads back; it is refused for what
  // it says.
  oddFigure.BestFigure = "lots";
  for (const PlayerStats& stats : {negativeCount, oddFigure}) {
    PlayerPrefs::DeleteKey("Playerrecorddata1.damaged");
    PlayerPrefs::SetString(PlayerRecords::Key(1), ToJson(stats));
    assets->playerRecords.FetchData();
    EXPECT_EQ(assets->playerRecords.pslStats, content().Career(1));
    EXPECT_EQ(PlayerPrefs::GetString(PlayerRecords::Key(1)), ToJson(content().Career(1)));
    EXPECT_EQ(PlayerPrefs::GetString("Playerrecorddata1.damaged"), ToJson(stats));
  }
}

TEST_F(StoredRecordsTest, SeasonRecordsTheContentCannotPlayAreReplaced) {
  GameData unknownTeam = content().Mode(1);
  // The table has its full length, but one name is not a team of the content.
  unknownTeam.Pointtable_Teams[0] = "Nowhere Nomads";
  GameData shortTable = content().Mode(2);
  // The won column is now one entry shorter than authored, so it no longer lines up with the
  // table's teams.
  shortTable.Pointtable_Won.pop_back();
  GameData kept = content().Mode(3);
  // Four trophies make this sound record differ from the authored one; getting it back unchanged
  // shows that it was read, not replaced.
  kept.Trophies = 4;
  PlayerPrefs::SetString("GameData1", ToJson(unknownTeam));
  PlayerPrefs::SetString("GameData2", ToJson(shortTable));
  PlayerPrefs::SetString("GameData3", ToJson(kept));
  CurrentModeData data;
  // One call reads all three modes, so two damaged records must not keep the third from loading.
  FetchAllModeData(data);
  EXPECT_EQ(data.Psl, content().Mode(1));
  EXPECT_EQ(data.Ipl, content().Mode(2));
  EXPECT_EQ(data.QuickMode, kept);
  EXPECT_EQ(PlayerPrefs::GetString("GameData1.damaged"), ToJson(unknownTeam));
  EXPECT_EQ(PlayerPrefs::GetString("GameData2.damaged"), ToJson(shortTable));
  EXPECT_FALSE(PlayerPrefs::HasKey("GameData3.damaged"));

  // The current record is chosen by the global mode: 3 leads to the data under "GameData3", which
  // is the kept record.
  CurrentPlay::mode = 3;
  FetchCurrentData(data);
  EXPECT_EQ(data.gameData, kept);
}

}  // namespace
}  // namespace crease
