// The authored animation tables and the loader's checks.
#include "content/AnimationContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/hub/Enums.h"

namespace crease {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// Parses the authored file anew on each call, so a test may alter its copy without changing what
// the next call returns. Json is the ordered kind, so members keep the file's order when dumped
// again. A file that cannot be read makes the parse throw, which fails the calling test at once.
Json Authored() {
  std::ifstream in(DefaultAnimationFile());
  return Json::parse(in);
}

class AnimationFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name gives each test of the fixture a directory of its own, so one test's
    // TearDown cannot remove a file that another still reads.
    dir = std::filesystem::temp_directory_path() /
          ("crease_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Each call replaces the file of the call before it. The name animations.json matters, because
  // the expected errors begin with it.
  AnimationContentResult LoadText(const std::string& text) {
    const auto file = dir / "animations.json";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the loader opens it. A named stream could leave text in its
    // buffer.
    std::ofstream(file) << text;
    return LoadAnimationContent(file);
  }

  std::filesystem::path dir;
};

TEST_F(AnimationFileTest, TheAuthoredTablesLoadAndTheStandInPassesTheSameChecks) {
  const AnimationContentResult loaded = LoadAnimationContent(DefaultAnimationFile());
  // An ASSERT, because the next lines dereference content; on failure the loader's own message is
  // printed.
  ASSERT_NE(loaded.content, nullptr) << loaded.error;
  EXPECT_EQ(CheckAnimationContent(*loaded.content), "");
  EXPECT_EQ(CheckAnimationContent(BuiltInAnimations()), "");
  EXPECT_EQ(loaded.content->batsmanAnims.size(), 5u);
  // Compares addresses, not values: two loads would give equal tables at different addresses.
  EXPECT_EQ(&AuthoredAnimations(), &AuthoredAnimations()) << "loaded once";
  EXPECT_NE(&AuthoredAnimations(), &BuiltInAnimations());
}

// A name's index in its array is the enumerator's value, so reordering either the names or the
// enumeration alone fails here. The file stores names, so a mismatch would attach an entry to the
// wrong outcome.
TEST(AnimationNamesTest, TheFilesNamesAreTheGamesEnumerations) {
  for (int i = 0; i < static_cast<int>(kOutcomeNames.size()); ++i) {
    EXPECT_EQ(kOutcomeNames[i], ToString(static_cast<BatsmanEnums>(i)));
  }
  for (int i = 0; i < static_cast<int>(kBowlerKindNames.size()); ++i) {
    EXPECT_EQ(kBowlerKindNames[i], ToString(static_cast<BowlerEnum>(i)));
  }
  for (int i = 0; i < static_cast<int>(kBallForceNames.size()); ++i) {
    EXPECT_EQ(kBallForceNames[i], ToString(static_cast<BallForceEnum>(i)));
  }
}

// Each case spoils a fresh copy of the authored file, loads it from disk and expects no content,
// plus an error that gives both the field and the reason.
TEST_F(AnimationFileTest, EachFaultIsNamedByItsField) {
  struct Change {
    // A JSON pointer, where list indices are plain segments: "/batsmenanims/1/BallLandposition/0"
    // is the field that the error calls batsmenanims[1].BallLandposition[0].
    const char* pointer;
    // The braces choose the JSON kind: {5, 0, 5} becomes an array, while a list of pairs that each
    // start with a string becomes an object.
    Json value;
  };
  // The changes are applied together before the load. A rule between neighbours is reported on
  // what holds them: release at 0.2 with the swing at 2.0 is a fault of events, not of one event's
  // time.
  struct Case {
    std::vector<Change> changes;
    const char* path;
    const char* why;
  };
  // batsmanAnims: 0 Out, 1 Four, 2 Six, 3 Runs, 4 Dot; bowler state 1 is Fast_One with its events
  // release, bat swing, end in that order.
  const std::vector<Case> cases = {
      {{{"/batsmenanims/1/BallLandposition/0", {5, 0, 5}}},
       "batsmenanims[1].BallLandposition[0]",
       "a four lands out in the field"},
      {{{"/batsmenanims/2/BallLandposition/1", {20, 0, 20}}},
       "batsmenanims[2].BallLandposition[1]",
       "beyond the boundary"},
      {{{"/batsmenanims/3/BallLandposition/2", {30, 0, 10}}},
       "batsmenanims[3].BallLandposition[2]",
       "short of the deep field"},
      {{{"/batsmenanims/4/BallLandposition/0", {1, 3, 2}}},
       "batsmenanims[4].BallLandposition[0]",
       "on the ground"},
      {{{"/batsmenanims/1/Ballhitposition/0", {3, 1, 0}}},
       "batsmenanims[1].Ballhitposition[0]",
       "within 1.5 m"},
      {{{"/batsmenanims/1/AnimName", {"Cover_Drive", "Pull_Shot"}}},
       "batsmenanims[1].AnimName",
       "expected 3 entries"},
      {{{"/batsmenanims/1/AnimName/0", "Helicopter"}},
       "batsmenanims[1].AnimName[0]",
       "not a state of the batsman"},
      {{{"/batsmenanims/2/ProjectileCurve", 2.5}},
       "batsmenanims[2].ProjectileCurve",
       "removed 2 s after its launch"},
      {{{"/batsmenanims/2/batsmenenum", "Four"}},
       "batsmenanims[2].batsmenenum",
       "already has batsmenanims[1]"},
      {{{"/batsmenanims/2/batsmenenum", "Boundary"}},
       "batsmenanims[2].batsmenenum",
       "unknown name \"Boundary\""},
      {{{"/batsmenanims/3/audioclip", "applause"}}, "batsmenanims[3].audioclip", "unknown sound"},
      {{{"/controllers/bowler/states/1/events/1/time", 0.9}},
       "controllers.bowler.states[1].events",
       "before the dice settle"},
      {{{"/controllers/bowler/states/1/events/0/time", 0.2},
        {"/controllers/bowler/states/1/events/1/time", 2.0}},
       "controllers.bowler.states[1].events",
       "before the shot sets where it meets the bat"},
      {{{"/controllers/bowler/states/1/events/0/function", "BatsmenAction"}},
       "controllers.bowler.states[1].events",
       "appears twice"},
      {{{"/controllers/bowler/states/1/name", "Slow_One"}},
       "controllers.bowler.states",
       "no state \"Fast_One\""},
      {{{"/controllers/bowler/states/1/events/2/function", "Dance"}},
       "controllers.bowler.states[1].events[2].function",
       "unknown operation"},
      {{{"/controllers/bowler/states/1/events/2/time", 4}},
       "controllers.bowler.states[1].events[2].time",
       "within the clip"},
      {{{"/controllers/Stumps/states/1/events", {{{"time", 0.5}, {"function", "BatterOut"}}}}},
       "controllers.Stumps.states[1].events[0]",
       "no operations for animation events"},
      {{{"/controllers/Umpire/default", "Sleep"}}, "controllers.Umpire.default", "not one of the states"},
      {{{"/controllers/Batsmen/states/0/loop", 1}},
       "controllers.Batsmen.states[0].loop",
       "expected true or false"},
      {{{"/stumpswickets/BallLandposition/0", {2, 0.4, -1.2}}},
       "stumpswickets.BallLandposition[0]",
       "hits the stumps"},
      {{{"/umpireAnims/0/UmpireState", "four"}}, "umpireAnims[0].UmpireState", "unknown outcome"},
      {{{"/bowlersAnims/3/bowlerenum", "Fast"}}, "bowlersAnims[3].bowlerenum", "already has bowlersAnims[2]"},
      {{{"/stage/speed", 0}}, "stage.speed", "must lie in"},
      {{{"/stage/LeftPinchPosition", {0, 0, 30}}},
       "stage.LeftPinchPosition",
       "between the bowler and the batsman"},
      {{{"/stage/extra", 1}}, "stage.extra", "unknown member"},
      {{{"/sounds/Crowd", 7}}, "sounds.Crowd", "expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Json doc = Authored();
    for (const Change& change : c.changes) {
      // The pointer form of operator[] creates a missing member, which is how "/stage/extra" adds
      // one the loader does not know. For a field that exists it replaces the value.
      doc[Json::json_pointer(change.pointer)] = change.value;
    }
    const AnimationContentResult loaded = LoadText(doc.dump());
    EXPECT_EQ(loaded.content, nullptr);
    // The colon after the path pins its end: an error about events[1].time would not satisfy a
    // case that expects events.
    EXPECT_THAT(loaded.error, HasSubstr("animations.json: " + std::string(c.path) + ": "));
    EXPECT_THAT(loaded.error, HasSubstr(c.why));
  }
  // Every outcome the match plays needs its shot.
  Json doc = Authored();
  // Index 4 is the Dot entry, the last one, so the others keep their indices and only the missing
  // outcome is left to report.
  doc["batsmenanims"].erase(4);
  EXPECT_THAT(LoadText(doc.dump()).error, HasSubstr("batsmenanims: no entry for the outcome \"Dot\""));
}

TEST_F(AnimationFileTest, ABrokenOrMissingFileIsAClearError) {
  EXPECT_THAT(LoadText("{\"stage\": ").error, HasSubstr("not valid JSON"));
  EXPECT_THAT(LoadText("[1, 2]").error, HasSubstr("expected an object"));
  EXPECT_THAT(LoadAnimationContent(dir / "none.json").error, HasSubstr("file not found"));
  Json doc = Authored();
  // Finite as a double but far above the largest float, about 3.4e38, so the text is valid JSON
  // and the error must come from the check of the number.
  doc["stage"]["speed"] = 1e300;
  EXPECT_THAT(LoadText(doc.dump()).error, HasSubstr("stage.speed: the number is out of range"));
}

}  // namespace
}  // namespace crease
