// The die tap, the timed roll behind the "stopthat" lock, and the chances the two dice give.
#include <array>
#include <map>
#include <vector>

#include "common/GameplayFixture.h"

namespace crease {
namespace {

using testing::GameplayTest;

// Stands in for the bowler's animation, which listens for the run-up request.
class BowlerRecorder : public Component {
 public:
  std::vector<BowlerEnum> requests;
  void OnEnable() override { EventSystem::BowlerFunc.Subscribe(this, &BowlerRecorder::PlayBowlerAnimation); }
  void OnDisable() override {
    EventSystem::BowlerFunc.Unsubscribe(this, &BowlerRecorder::PlayBowlerAnimation);
  }
  void PlayBowlerAnimation(BowlerEnum style) { requests.push_back(style); }
};

class RollTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    bowler = engine->CreateObject("BowlerRecorder")->AddComponent<BowlerRecorder>();
  }
  const Sprite* Face(int face) const { return psl->diceSides[static_cast<std::size_t>(face - 1)]; }
  BowlerRecorder* bowler = nullptr;
};

TEST_F(RollTest, BothDiceTumbleTogetherForTwentyOneWaitsThenTheBallResolves) {
  // The computer rolls 2; the tumbling draws walk through every face the user's die can show.
  const std::array<int, 21> draws = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 4};
  engine->random().Script({2});
  engine->random().Script(std::vector<int>(draws.begin(), draws.end()));
  Tap();
  EXPECT_EQ(PlayerPrefs::GetInt("stopthat"), 1);
  for (std::size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psl->userDieImage->sprite, Face(draws[i] + 1)) << "faces 2 to 6 only";
    EXPECT_EQ(psl->computerDieImage->sprite, Face(draws[i] + 1));
    EXPECT_EQ(Label("Playernum"), "0");
    engine->RunFrames(i + 1 < draws.size() ? 3 : 2);
  }
  EXPECT_EQ(psl->innings.ballsThisOver, 0) << "not resolved before the 21st wait ends";
  EXPECT_EQ(PlayerPrefs::GetInt("stopthat"), 1);
  engine->RunFrames(1);
  EXPECT_EQ(psl->innings.ballsThisOver, 1);
  EXPECT_EQ(psl->userDie, 5);
  EXPECT_EQ(psl->computerDie, 2);
  EXPECT_EQ(psl->userDieImage->sprite, Face(5));
  EXPECT_EQ(psl->computerDieImage->sprite, Face(2)) << "the computer's die settles on its own value";
  EXPECT_EQ(Label("Playernum"), "5");
  EXPECT_EQ(Label("AInum"), "2");
  EXPECT_EQ(PlayerPrefs::GetInt("stopthat"), 0);
}

TEST_F(RollTest, TapDuringARollStartsNoSecondRollButCallsTheBowlerAgain) {
  psl->deliveryStyle = BowlerEnum::Fast;
  ScriptRoll(6, 1);
  Tap();
  engine->RunFrames(30);
  Tap();  // nothing more is scripted: a second roll would draw and count another ball
  engine->RunFor(3.0);
  EXPECT_EQ(psl->innings.ballsThisOver, 1);
  EXPECT_EQ(psl->innings.score, 6);
  EXPECT_EQ(engine->random().ScriptedLeft(), 0u);
  EXPECT_EQ(bowler->requests, (std::vector<BowlerEnum>{BowlerEnum::Fast, BowlerEnum::Fast}));
}

TEST_F(RollTest, LockLeftFromAnEarlierRunBlocksEveryRollUntilCleared) {
  PlayerPrefs::SetInt("stopthat", 1);  // a roll cut short by leaving the scene
  for (int i = 0; i < 3; ++i) {
    Tap();
    engine->RunFor(2.0);
  }
  EXPECT_EQ(psl->innings.ballsThisOver, 0);
  EXPECT_EQ(Label("Playernum"), "0");
  EXPECT_EQ(bowler->requests.size(), 3u) << "the bowler still runs in on each tap";
  PlayerPrefs::SetInt("stopthat", 0);  // what the menu scene's start stores
  Roll(4, 1);
  EXPECT_EQ(psl->innings.score, 4);
}

TEST_F(RollTest, ChangeBowlerDrawsOneOfTheFourStyles) {
  engine->random().Script({0, 3, 2});
  psl->ChooseDeliveryStyle();
  EXPECT_EQ(psl->deliveryStyle, BowlerEnum::Spinner);
  psl->ChooseDeliveryStyle();
  EXPECT_EQ(psl->deliveryStyle, BowlerEnum::LegSpin);
  psl->ChooseDeliveryStyle();
  EXPECT_EQ(psl->deliveryStyle, BowlerEnum::Fast);
}

// Over many seeded rolls: the user's die never shows 1, and the outcomes follow the chance table.
// The dice need no scene, so a bare controller keeps the thousands of rolls cheap.
using RollStatisticsTest = testing::EngineTest;

TEST_F(RollStatisticsTest, SeededRollsFollowTheChanceTable) {
  constexpr int kBalls = 3000;
  constexpr double kTolerance = 0.025;
  CurrentModeData modeData;
  modeData.gameData.GameOvers = 1'000'000;  // one endless innings: no break
  auto* psl = engine->CreateObject("scriptpsl")->AddComponent<GameplayController>();
  psl->currentModeData = &modeData;
  struct Expected {
    int elect;
    double dot, wicket, one, each;  // `each`: 2, 3, 4 and 6 runs
  };
  const Expected sides[] = {{1, 1.0 / 5, 2.0 / 15, 0, 1.0 / 6}, {2, 1.0 / 6, 2.0 / 15, 1.0 / 6, 2.0 / 15}};
  for (const Expected& e : sides) {
    SCOPED_TRACE(e.elect == 1 ? "user bats" : "computer bats");
    psl->battingSide = static_cast<BattingSide>(e.elect);
    std::map<std::string, int> seen;
    std::array<int, 7> userFaces{};
    for (int i = 0; i < kBalls; ++i) {
      psl->innings.wickets = 0;  // and no all out
      psl->OnDicePressed();
      engine->RunFrames(testing::kRollFrames);
      ASSERT_EQ(PlayerPrefs::GetInt("stopthat"), 0);
      ASSERT_GE(psl->userDie, 2);
      ASSERT_LE(psl->userDie, 6);
      ++userFaces[static_cast<std::size_t>(psl->userDie)];
      const BatsmanEnums out = EventSystem::BallOutcome;
      ++seen[out == BatsmanEnums::Dot   ? "dot"
             : out == BatsmanEnums::Out ? "wicket"
                                        : std::to_string(psl->innings.battingDie)];
    }
    EXPECT_EQ(userFaces[1], 0);
    for (int face = 2; face <= 6; ++face) {
      EXPECT_NEAR(userFaces[static_cast<std::size_t>(face)] / double(kBalls), 0.2, kTolerance)
          << "face " << face;
    }
    EXPECT_NEAR(seen["dot"] / double(kBalls), e.dot, kTolerance);
    EXPECT_NEAR(seen["wicket"] / double(kBalls), e.wicket, kTolerance);
    EXPECT_NEAR(seen["1"] / double(kBalls), e.one, kTolerance);
    for (const char* runs : {"2", "3", "4", "6"}) {
      EXPECT_NEAR(seen[runs] / double(kBalls), e.each, kTolerance) << runs << " runs";
    }
    EXPECT_EQ(seen.count("5"), 0u);
  }
}

}  // namespace
}  // namespace crease
