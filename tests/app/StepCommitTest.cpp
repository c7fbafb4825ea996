// A driver `step` or `wait` headless commits the store once, at its end, before it answers; with a
// screen every frame commits its own writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Driver.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/store/MemoryPrefStore.h"

namespace crease {
namespace {

// The memory store, counting the commits that had something to make durable.
class CountingStore final : public PrefStore {
 public:
  int commits = 0;
  int GetInt(std::string_view key) const override { return inner_.GetInt(key); }
  void SetInt(std::string_view key, int value) override {
    inner_.SetInt(key, value);
    dirty_ = true;
  }
  std::string GetString(std::string_view key) const override { return inner_.GetString(key); }
  void SetString(std::string_view key, std::string_view value) override {
    inner_.SetString(key, value);
    dirty_ = true;
  }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  void DeleteKey(std::string_view key) override {
    inner_.DeleteKey(key);
    dirty_ = true;
  }
  void Commit() override {
    commits += dirty_ ? 1 : 0;
    dirty_ = false;
  }

 private:
  MemoryPrefStore inner_;
  bool dirty_ = false;
};

class WritesEveryFrame : public Component {
 public:
  void Update() override { PlayerPrefs::SetInt("frames", PlayerPrefs::GetInt("frames") + 1); }
};

TEST(StepCommitTest, AHeadlessStepOrWaitCommitsOnceAndAWindowedOneEveryFrame) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "window" : "headless");
    auto owned = std::make_unique<CountingStore>();
    CountingStore& store = *owned;
    Engine engine(std::move(owned));
    engine.CreateObject("writer")->AddComponent<WritesEveryFrame>();
    std::function<std::string(const std::string&)> screenshot;
    if (window) {
      screenshot = [](const std::string&) { return std::string("ok"); };
    }
    Driver driver(
        engine, [&engine] { engine.RunFrames(1); }, screenshot);
    ASSERT_EQ(driver.Execute("step 1"), "ok");
    EXPECT_EQ(store.GetInt("frames"), 60);
    EXPECT_EQ(store.commits, window ? 60 : 1);
    EXPECT_FALSE(engine.commitsDeferred());
    // Between steps (a click, a pref write) frames commit as usual.
    ASSERT_EQ(driver.Execute("pref-set-int Coins 5"), "ok");
    engine.RunFrames(1);
    EXPECT_EQ(store.commits, window ? 61 : 2);
    // A wait fast-forwards the same way, whether it finds its object or runs out of time.
    EXPECT_TRUE(driver.Execute("wait */nowhere 0.5").starts_with("err timed out"));
    EXPECT_EQ(store.GetInt("frames"), 91);
    EXPECT_EQ(store.commits, window ? 91 : 3);
    EXPECT_FALSE(engine.commitsDeferred());
  }
}

}  // namespace
}  // namespace crease
