/*
 * Runs an engine frame by frame and checks which lifecycle calls components get and in what order.
 * Probes append "tag.Method" entries to one list held by the fixture, so calls from different
 * objects can be compared as a single sequence. A test builds objects, changes their state or runs
 * frames, then compares the list. Entries pile up within a test, so one that wants to look at a
 * later step alone must clear the list first.
 */
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Log.h"

namespace crease {
namespace {

using testing::EngineTest;
using Calls = std::vector<std::string>;

class Probe : public Component {
 public:
  // Keeps a reference to the caller's list, so the list must stay alive for as long as the probe
  // can still be called.
  Probe(Calls& calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* what) { calls_.push_back(tag_ + "." + what); }
  Calls& calls_;
  std::string tag_;
};

class LifecycleTest : public EngineTest {
 protected:
  Calls calls;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
  GameObject* o = engine->CreateObject("A");
  o->AddComponent<Probe>(calls, "a");
  // On an active object both calls have already run when AddComponent returns; Start and Update
  // need a frame.
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
  engine->RunFrames(2);
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivationThenReachesChildrenParentFirst) {
  GameObject* panel = engine->CreateObject("Panel");
  panel->SetActive(false);
  GameObject* child = engine->CreateObject("Child", panel);
  panel->AddComponent<Probe>(calls, "panel");
  child->AddComponent<Probe>(calls, "child");
  engine->RunFrames(1);
  EXPECT_TRUE(calls.empty());
  // activeSelf is the object's own flag, still true here, while activeInHierarchy also depends on
  // the parents and is false because Panel is off.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  panel->SetActive(true);
  // Each object finishes both of its calls before its child begins, rather than all Awakes running
  // first.
  EXPECT_EQ(calls, (Calls{"panel.Awake", "panel.OnEnable", "child.Awake", "child.OnEnable"}));
  calls.clear();
  panel->SetActive(false);
  panel->SetActive(true);  // Awake only once; OnEnable every time
  EXPECT_EQ(calls, (Calls{"panel.OnDisable", "child.OnDisable", "panel.OnEnable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ChildInactiveItselfStaysInactiveWhenParentIsShown) {
  GameObject* panel = engine->CreateObject("Panel");
  GameObject* child = engine->CreateObject("Child", panel);
  child->SetActive(false);
  child->AddComponent<Probe>(calls, "child");
  panel->SetActive(false);
  panel->SetActive(true);
  // Not even Awake may run: showing the parent leaves the child's own flag off, so the child has
  // never become active.
  EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
  GameObject* o = engine->CreateObject("A");
  o->SetActive(false);
  auto* p = o->AddComponent<Probe>(calls, "a");
  // Disabled before the object is first activated, so the Awake that follows happens on a
  // component that is already off.
  p->SetEnabled(false);
  o->SetActive(true);
  engine->RunFrames(1);
  EXPECT_EQ(calls, (Calls{"a.Awake"}));
  // Enabling makes up for what was held back: OnEnable now, then Start ahead of the first Update
  // in the next frame.
  p->SetEnabled(true);
  engine->RunFrames(1);
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* a = engine->CreateObject("A");
  GameObject* b = engine->CreateObject("B");
  a->AddComponent<Probe>(calls, "a");
  class Killer : public Component {
   public:
    explicit Killer(GameObject* target) : target_(target) {}
    void Update() override {
      engine().Destroy(target_);
      // Looks the target up by name right after Destroy, within the same Update, to record that it
      // can still be found.
      stillThere = engine().Find("A") != nullptr;
    }
    GameObject* target_;
    bool stillThere = false;
  };
  auto* killer = b->AddComponent<Killer>(a);
  // Run one frame only: afterwards target_ points to a destroyed object, and another Update would
  // pass it to Destroy again.
  engine->RunFrames(1);
  EXPECT_TRUE(killer->stillThere) << "Destroy must not take effect before the end of the frame";
  EXPECT_EQ(engine->Find("A"), nullptr);
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingParentAndChildInEitherOrderIsSafe) {
  for (bool parentFirst : {true, false}) {
    GameObject* parent = engine->CreateObject("P");
    GameObject* child = engine->CreateObject("C", parent);
    child->AddComponent<Probe>(calls, "c");
    // Both requests are queued before the frame ends, so the child is due for destruction twice,
    // by itself and through its parent, yet the count below allows a single OnDestroy.
    if (parentFirst) {
      engine->Destroy(parent);
      engine->Destroy(child);
    } else {
      engine->Destroy(child);
      engine->Destroy(parent);
    }
    engine->RunFrames(1);
    EXPECT_EQ(engine->Find("P"), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDestroy"), 1);
    // The second round reuses the tag "c", so leftover entries would raise its count to 2.
    calls.clear();
  }
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  class Spawner : public Component {
   public:
    explicit Spawner(Calls& calls) : calls_(calls) {}
    void Update() override {
      if (!done_) {
        // Set before adding the probe, so that later frames do not add another and the second
        // expected list stays at four entries.
        done_ = true;
        gameObject()->AddComponent<Probe>(calls_, "late");
      }
    }
    Calls& calls_;
    bool done_ = false;
  };
  engine->CreateObject("S")->AddComponent<Spawner>(calls);
  engine->RunFrames(1);
  // Awake and OnEnable run inside the spawner's Update, but the newcomer gets neither Start nor
  // Update in that frame.
  EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
  engine->RunFrames(1);
  EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, FindsObjectsByPathAndAnywhere) {
  GameObject* canvas = engine->CreateObject("Canvas");
  GameObject* gameplay = engine->CreateObject("Gameplay", canvas);
  GameObject* label = engine->CreateObject("Scoretext", engine->CreateObject("Scoreboard", gameplay));
  gameplay->SetActive(false);  // finding does not depend on activity
  EXPECT_EQ(engine->Find("Canvas/Gameplay/Scoreboard/Scoretext"), label);
  EXPECT_EQ(engine->Find("*/Scoretext"), label);
  EXPECT_EQ(engine->Find("*/Scoreboard/Scoretext"), label);
  // After the wildcard each step must be a direct child: Scoretext sits under Scoreboard, not
  // directly under Gameplay, so nothing matches.
  EXPECT_EQ(engine->Find("*/Gameplay/Scoretext"), nullptr);
  EXPECT_EQ(engine->Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(label->Path(), "Canvas/Gameplay/Scoreboard/Scoretext");
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

TEST_F(LifecycleTest, AThrowingComponentIsLoggedAndTheFrameGoesOn) {
  class Thrower : public Component {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  engine->CreateObject("T")->AddComponent<Thrower>();
  engine->CreateObject("A")->AddComponent<Probe>(calls, "a");
  testing::ExpectCaughtExceptions(1);
  std::vector<std::string> lines;
  // The sink writes to a local vector by reference, so the previous sink has to be put back before
  // this test returns.
  auto previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  engine->RunFrames(1);
  SetLogSink(previous);
  // The probe's Update is the last entry, which shows that the exception ended neither the frame
  // nor the other component's turn.
  EXPECT_EQ(calls.back(), "a.Update");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace crease
