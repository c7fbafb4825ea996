/*
 * Checks how the engine swaps scenes and what outlives the swap. The fixture registers builders
 * for scenes 0 and 2, and trackers in scene 0 log when their objects are disabled or destroyed.
 * Tests load scene 0 directly, request a change or write a preference, and run one frame to let
 * the request take effect.
 */
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Facades.h"
#include "engine/Log.h"

namespace crease {
namespace {

using testing::EngineTest;

class Tracker : public Component {
 public:
  explicit Tracker(std::vector<std::string>& calls) : calls_(calls) {}
  // Reads the owner's name during the call, so the game object must still be intact while its
  // components are being disabled and destroyed.
  void OnDisable() override { calls_.push_back(gameObject()->name() + ".OnDisable"); }
  void OnDestroy() override { calls_.push_back(gameObject()->name() + ".OnDestroy"); }
  std::vector<std::string>& calls_;
};

class ScenesTest : public EngineTest {
 protected:
  ScenesTest() {
    engine->RegisterScene(0, [this](Engine& e) {
      e.CreateObject("SplashRoot")->AddComponent<Tracker>(calls);
      e.CreateObject("Other")->AddComponent<Tracker>(calls);
    });
    engine->RegisterScene(2, [](Engine& e) { e.CreateObject("MenuRoot"); });
  }
  std::vector<std::string> calls;
};

TEST_F(ScenesTest, LoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
  // Takes effect at once, without a frame, unlike LoadScene below.
  engine->LoadSceneNow(0);
  EXPECT_EQ(engine->ActiveSceneIndex(), 0);
  GameObject* keeper = engine->CreateObject("Keeper");
  // Would log if the change disabled or destroyed Keeper; the list expected at the end has entries
  // from the two scene objects only.
  keeper->AddComponent<Tracker>(calls);
  engine->DontDestroyOnLoad(engine->CreateObject("Inner", keeper));  // keeps its root

  class Loader : public Component {
   public:
    bool seenBefore = false;
    void Update() override {
      SceneManager::LoadScene(2);
      // True only if the old object and the old index are both still in place right after the
      // request.
      seenBefore = engine().Find("SplashRoot") != nullptr && SceneManager::ActiveSceneIndex() == 0;
    }
  };
  // Sits on the surviving object, so the pointer can still be read after the scene change.
  auto* loader = keeper->AddComponent<Loader>();
  engine->RunFrames(1);
  EXPECT_TRUE(loader->seenBefore);
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
  EXPECT_EQ(engine->Find("SplashRoot"), nullptr);
  EXPECT_NE(engine->Find("MenuRoot"), nullptr);
  EXPECT_NE(engine->Find("Keeper/Inner"), nullptr);
  EXPECT_EQ(engine->GetRoot(engine->rootCount() - 1)->name(), "Keeper")
      << "survivors stay on top of the new scene";
  // Everything leaving is disabled before anything is destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"SplashRoot.OnDisable", "Other.OnDisable",
                                             "SplashRoot.OnDestroy", "Other.OnDestroy"}));
}

TEST_F(ScenesTest, UnknownBuildIndexIsLoggedAndTheSceneStays) {
  engine->LoadSceneNow(0);
  std::vector<std::string> lines;
  auto previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  engine->LoadScene(7);
  engine->RunFrames(1);
  SetLogSink(previous);
  EXPECT_EQ(engine->ActiveSceneIndex(), 0);
  EXPECT_NE(engine->Find("SplashRoot"), nullptr);
  // An empty list shows that the old scene was not even disabled before the index turned out to be
  // unknown.
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no scene has build index 7"), std::string::npos) << lines[0];
}

TEST_F(ScenesTest, StoreCommitsAtTheEndOfEachFrame) {
  engine->LoadSceneNow(0);
  PlayerPrefs::SetInt("GameTutorial", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GameTutorial"), 1);  // reads see writes at once
  // Nothing but this frame lies between the write and the last check, so the key has to outlast
  // the end of the frame.
  engine->RunFrames(1);
  EXPECT_TRUE(PlayerPrefs::HasKey("GameTutorial"));
}

}  // namespace
}  // namespace crease
