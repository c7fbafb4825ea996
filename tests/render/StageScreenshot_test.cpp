// The 3D stage as a person sees it: the real binary in a window, driven from the splash into a
// quick-play match, before the first ball and with the struck ball in the air. Where the pitch
// and the batsman should be is worked out from the same scene built headless in this process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotSession.h"
#include "game/hub/Scenes.h"
#include "render/StageRenderer.h"
#include "render/StageScene.h"

namespace crease::testing {
namespace {

using Pixel = std::array<int, 3>;

// The pitch's clay, lit: warm, red over blue; grass is green over both.
bool IsClay(const Pixel& p) {
  return p[0] >= 140 && p[0] > p[2] + 35 && p[0] + 12 >= p[1];
}
bool IsGrass(const Pixel& p) {
  return p[1] > p[0] + 20 && p[1] > p[2] + 20;
}

// Where the stand-in camera puts points of the quick-play stage in a picture of this size.
struct Expected {
  std::vector<std::pair<int, int>> pitch;  // points down the middle of the pitch, in front of the bat
  PixelBox batsman;                        // around the batsman's joints
};

Expected ExpectedPlaces(int width, int height) {
  FreshAssets();
  Engine engine(std::make_unique<MemoryPrefStore>());
  RegisterScenes(engine);
  engine.LoadSceneNow(GameplaySceneOf(kQuickPlayMode));
  render::StageFrame frame;
  render::CollectStage(engine, static_cast<float>(width) / static_cast<float>(height), frame);
  const render::Mat4 viewProj = frame.camera.projection * frame.camera.view;
  auto toPixel = [&](Vec3 world) {
    const Vec3 ndc = viewProj.Project(world);
    return std::pair{static_cast<int>((ndc.x + 1) / 2 * static_cast<float>(width)),
                     static_cast<int>((1 - ndc.y) / 2 * static_cast<float>(height))};
  };
  Expected e;
  const GameObject* batsman = engine.Find("*/Batsmen");
  EXPECT_NE(batsman, nullptr);
  if (batsman == nullptr) {
    return e;
  }
  const Vec3 at = batsman->transform().position();
  for (float z = 2.5f; z <= 6.5f; z += 1) {
    for (const float x : {-0.6f, 0.0f, 0.6f}) {
      e.pitch.push_back(toPixel(at + Vec3{x, 0, z}));
    }
  }
  e.batsman = {width, height, 0, 0};
  for (const char* joint : {"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/LeftLeg", "Hips/RightLeg"}) {
    const render::PosedTransform* p = frame.Find(batsman->Find(joint));
    EXPECT_NE(p, nullptr) << joint;
    if (p == nullptr) {
      continue;
    }
    for (const Vec3 q : {p->position, p->position + Vec3{0, 0.2f, 0}, p->position - Vec3{0, 0.5f, 0}}) {
      const auto [x, y] = toPixel(q);
      e.batsman = {std::min(e.batsman.x0, x - 4), std::min(e.batsman.y0, y - 4),
                   std::max(e.batsman.x1, x + 5), std::max(e.batsman.y1, y + 5)};
    }
  }
  e.batsman = {std::clamp(e.batsman.x0, 0, width), std::clamp(e.batsman.y0, 0, height),
               std::clamp(e.batsman.x1, 0, width), std::clamp(e.batsman.y1, 0, height)};
  return e;
}

// From the splash to the first ball of a quick-play season, as a player taps through it.
void PlayIntoAQuickPlayMatch(ScreenshotSession& game) {
  const std::vector<std::string> journey = {
      "pref-set-int GameTutorial 1",  // the tutorial was seen on an earlier run
      "step 3.2",
      "click */quick_play",
      "type */playername/playername Sam",
      "click */Playername_text",
      "click */quickbuttons_0",
      "click */Confirm_GameEdition",
      "rng 0",  // the coin lands the way it was called
      "click */HeadButton",
      "wait */Tosswon 15",
      "click */BatButton",
      "wait Canvas/Pointtable/PlayButton 30",
      "click Canvas/Pointtable/PlayButton",
      "step 0.5",
  };
  for (const std::string& command : journey) {
    ASSERT_EQ(game.Send(command), "ok") << command;
  }
  // Leaving the table may bring an ad up first; it is sat through and closed.
  if (game.Send("active */InterstitialAd") == "ok true") {
    ASSERT_EQ(game.Send("wait */InterstitialAd/AdClose 15"), "ok");
    ASSERT_EQ(game.Send("click */InterstitialAd/AdClose"), "ok");
    ASSERT_EQ(game.Send("step 0.3"), "ok");
  }
  ASSERT_EQ(game.Send("scene"), "ok " + std::to_string(GameplaySceneOf(kQuickPlayMode)));
  ASSERT_EQ(game.Send("active */dicebutton"), "ok true");
}

TEST(StageScreenshot, ThePitchAndPlayersAreDrawnAndTheStruckBallFliesOverThem) {
  ScreenshotSession game;
  if (game.skipped()) {
    GTEST_SKIP() << game.skipReason();
  }
  PlayIntoAQuickPlayMatch(game);
  if (HasFatalFailure()) {
    return;
  }

  const render::Picture ready = game.Capture("stage_before_the_first_ball");
  ASSERT_EQ(ready.width, kScreenWidth);
  ASSERT_EQ(ready.height, kScreenHeight);
  const Expected where = ExpectedPlaces(ready.width, ready.height);

  // The field between the board and the die: grass, clay, figures, shade, the crowd beyond.
  const PixelBox field = PixelBoxOf(ready, {300, 250, 1100, 650});
  render::Picture middle;
  middle.width = field.x1 - field.x0;
  middle.height = field.y1 - field.y0;
  for (int y = field.y0; y < field.y1; ++y) {
    for (int x = field.x0; x < field.x1; ++x) {
      const Pixel p = PixelAt(ready, x, y);
      middle.rgba.insert(middle.rgba.end(), {static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1]),
                                             static_cast<std::uint8_t>(p[2]), 255});
    }
  }
  EXPECT_GE(DistinctColours(middle), 60u) << "the stage is flat or missing";

  int clay = 0;
  for (const auto& [x, y] : where.pitch) {
    ASSERT_TRUE(x >= 0 && x < ready.width && y >= 0 && y < ready.height) << x << "," << y;
    clay += IsClay(PixelAt(ready, x, y)) ? 1 : 0;
  }
  EXPECT_GE(clay, static_cast<int>(where.pitch.size()) * 4 / 5)
      << "the pitch is not where the camera puts it";

  // The batsman: within his box, pixels that are neither the pitch nor the grass behind him.
  ASSERT_GT(where.batsman.x1 - where.batsman.x0, 8);
  ASSERT_GT(where.batsman.y1 - where.batsman.y0, 30) << "the batsman is too small to see";
  long player = 0, all = 0;
  for (int y = where.batsman.y0; y < where.batsman.y1; ++y) {
    for (int x = where.batsman.x0; x < where.batsman.x1; ++x) {
      const Pixel p = PixelAt(ready, x, y);
      player += !IsClay(p) && !IsGrass(p) ? 1 : 0;
      ++all;
    }
  }
  EXPECT_GT(static_cast<double>(player) / static_cast<double>(all), 0.2) << "no batsman in his box";

  // A six: the bat's die shows 6, the bowler's 2; then the struck ball in the air.
  std::string script = "rng 2";
  for (int k = 0; k < 20; ++k) {
    script += " 3";
  }
  ASSERT_EQ(game.Send(script + " 5"), "ok");
  ASSERT_EQ(game.Send("click */dicebutton"), "ok");
  ASSERT_EQ(game.Send("step 3.7"), "ok");
  ASSERT_EQ(game.Send("active */Balls"), "ok true") << "the struck ball is in the air";
  const render::Picture flight = game.Capture("stage_ball_in_flight");
  ASSERT_EQ(flight.width, kScreenWidth);
  // Its path is drawn as dots over the field.
  const Pixel dot{static_cast<int>(render::kFlightPathColour.r * 255 + 0.5f),
                  static_cast<int>(render::kFlightPathColour.g * 255 + 0.5f),
                  static_cast<int>(render::kFlightPathColour.b * 255 + 0.5f)};
  const double share = ShareOfColour(flight, {0, 0, flight.width, flight.height}, dot);
  EXPECT_GT(share * flight.width * flight.height, 40) << "no flight path to be seen";
  EXPECT_EQ(ShareOfColour(ready, {0, 0, ready.width, ready.height}, dot), 0) << "a path before any ball";
  EXPECT_GE(DistinctColours(flight), 60u);
}

}  // namespace
}  // namespace crease::testing
